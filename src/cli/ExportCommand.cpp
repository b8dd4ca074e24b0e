#include "cli/CliMessages.h"
#include "cli/CommandFunctions.h"
#include "exchange/CsvFormat.h"
#include "exchange/PoFormat.h"
#include "exchange/TextExchange.h"
#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"

#include <filesystem>

namespace verdanis {

int RunExport(CommandContext& context, const Invocation& call)
{
    const std::string& file = call.Positionals[1];
    const auto format = FormatOf(file);
    if (!format) {
        return context.Usage("cannot tell the format of " + file + " by its extension: use .po or .csv",
                             "export");
    }
    auto project = context.Open(call.Positionals[0]);
    if (!project) {
        return project.error();
    }
    const auto entries = ExportEntries(**project, call.Has("--skip-code"));
    const std::string text =
        *format == ExchangeFormat::Po
            ? WritePo(entries, std::filesystem::path((*project)->MapFile).filename().string())
            : WriteCsv(entries);
    auto target = AtomicFile::Create(file);
    if (!target) {
        return context.Fail(kExitWriteFailed, "cannot write " + file + ": " + SystemMessage(target.error()));
    }
    auto written = target->Write(text);
    if (written) {
        written = target->Commit();
    }
    if (!written) {
        return context.Fail(kExitWriteFailed, "cannot write " + file + ": " + SystemMessage(written.error()));
    }
    context.Out() << "Exported " << entries.size() << " entries to " << file << '\n';
    return kExitOk;
}

} // namespace verdanis
