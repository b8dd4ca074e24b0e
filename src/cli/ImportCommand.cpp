#include "cli/CliMessages.h"
#include "cli/CommandFunctions.h"
#include "exchange/CsvFormat.h"
#include "exchange/PoFormat.h"
#include "exchange/TextExchange.h"
#include "platform/FileSystem.h"

#include <cerrno>
#include <fstream>
#include <sstream>

namespace verdanis {

int RunImport(CommandContext& context, const Invocation& call)
{
    const std::string& file = call.Positionals[1];
    const auto format = FormatOf(file);
    if (!format) {
        return context.Usage("cannot tell the format of " + file + " by its extension: use .po or .csv",
                             "import");
    }
    auto project = context.Open(call.Positionals[0]);
    if (!project) {
        return project.error();
    }

    std::expected<std::vector<ExchangeEntry>, std::string> entries;
    if (*format == ExchangeFormat::Po) {
        entries = ReadPo(file);
    } else {
        errno = 0;
        std::ifstream stream(file, std::ios::binary);
        if (!stream) {
            const std::error_code error(errno != 0 ? errno : EIO, std::generic_category());
            return context.Fail(kExitRefused, "cannot read " + file + ": " + SystemMessage(error));
        }
        std::ostringstream text;
        text << stream.rdbuf();
        if (stream.bad()) {
            return context.Fail(kExitRefused, "cannot read " + file);
        }
        entries = ReadCsv(text.str());
    }
    if (!entries) {
        return context.Fail(kExitRefused, file + ": " + entries.error());
    }

    const ImportReport report = ImportEntries(**project, *entries, call.Has("--partial"));
    for (const ImportProblem& problem : report.Problems) {
        context.Err() << kProgram << ": " << file << ": " << (problem.Key.empty() ? "(no id)" : problem.Key)
                      << " \"" << Shorten(problem.Source) << "\": " << DescribeImportProblem(problem.Kind)
                      << '\n';
    }
    if (!report.Applied) {
        return context.Fail(kExitRefused,
                            std::to_string(report.Problems.size()) + " entries of " + file +
                                " cannot be applied; the project is unchanged (--partial applies the other " +
                                std::to_string(report.Matched) + ")");
    }
    if (report.Changed > 0) {
        if (auto saved = (*project)->SaveToFile(); !saved) {
            return context.Fail(saved.error());
        }
    }
    context.Out() << "Imported " << report.Matched << " entries, " << report.Changed << " changed";
    if (!report.Problems.empty()) {
        context.Out() << ", " << report.Problems.size() << " left out";
    }
    context.Out() << '\n' << CountsText(**project) << '\n';
    return kExitOk;
}

} // namespace verdanis
