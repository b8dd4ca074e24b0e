/*
 * Runs the import command for a single map's project and provides the import helpers that
 * ExchangeCommands.h declares. The order is fixed: the file's format is checked, the project is
 * opened, the file is read, and its entries are matched by ImportEntries. Problems are listed
 * before the report decides whether anything happened. Only an import that changed entries saves
 * the project and then fills the translation memory from it, after which the counts are printed.
 */
#include "cli/CampaignCommands.h"
#include "cli/CliMessages.h"
#include "cli/CommandFunctions.h"
#include "cli/ExchangeCommands.h"
#include "exchange/ExchangeFile.h"
#include "exchange/TextExchange.h"
#include "platform/FileSystem.h"

#include <algorithm>

namespace verdanis {

int RunImport(CommandContext& context, const Invocation& call)
{
    if (IsCampaignCall(call)) {
        return RunCampaignImport(context, call);
    }
    const std::string& file = call.Positionals[1];
    // The extension is checked before the project is opened, so a wrong file name fails without
    // reading the project.
    const auto format = ImportFormatOf(context, file);
    if (!format) {
        return format.error();
    }
    context.SetActivity("importing");
    auto project = context.Open(call.Positionals[0]);
    if (!project) {
        return project.error();
    }
    auto entries = ReadImportFile(context, file, *format);
    if (!entries) {
        return entries.error();
    }

    // --partial lets the matched entries be applied even when other entries are problems.
    const ImportReport report = ImportEntries(**project, *entries, call.Has("--partial"));
    ListImportProblems(context, file, report);
    // An unapplied report means the project was left as it was, so nothing is saved.
    if (!report.Applied) {
        return RefuseUnappliedImport(context, file, report);
    }
    // Saving first means the memory is filled from what is now on disk; an import that changed
    // nothing neither writes the project nor touches the memory.
    if (report.Changed > 0) {
        if (auto saved = (*project)->SaveToFile(); !saved) {
            return context.Fail(saved.error());
        }
        FillMemoryFrom(context, call, **project);
    }
    ReportImported(context, report);
    context.Out() << CountsText(**project) << '\n';
    return kExitOk;
}

std::expected<ExchangeFormat, int> ImportFormatOf(CommandContext& context, const std::string& file)
{
    const auto format = ExchangeFormatOf(PathFromText(file));
    // A known extension whose format CanImport rejects gets the same message as an unknown one.
    if (!format || !CanImport(*format)) {
        return std::unexpected(
            context.Usage("cannot import " + file + ": use .po, .xlf/.xliff or .csv", "import"));
    }
    return *format;
}

std::expected<std::vector<ExchangeEntry>, int> ReadImportFile(CommandContext& context,
                                                              const std::string& file, ExchangeFormat format)
{
    auto entries = ReadExchangeFile(PathFromText(file), format);
    if (!entries) {
        // A file that cannot be read or taken exits as refused, not as a usage error.
        return std::unexpected(context.Fail(kExitRefused, DescribeExchangeError(entries.error(), file)));
    }
    // Moves the entries out so the vector is not copied.
    return std::move(*entries);
}

void ListImportProblems(CommandContext& context, const std::string& file, const ImportReport& report)
{
    // A file of millions of strangers would bury the answer; the first few hundred show the pattern.
    const std::size_t listed = std::min(report.Problems.size(), kMaxListedImportProblems);
    for (std::size_t i = 0; i < listed; ++i) {
        const ImportProblem& problem = report.Problems[i];
        // Every text from outside (file name, key and shortened source) passes through Printable;
        // an empty key shows as "(no id)".
        context.Err() << kProgram << ": " << Printable(file) << ": "
                      << (problem.Key.empty() ? "(no id)" : Printable(problem.Key)) << " \""
                      << Printable(Shorten(problem.Source)) << "\": " << DescribeImportProblem(problem.Kind)
                      << '\n';
    }
    if (report.Problems.size() > listed) {
        context.Err() << kProgram << ": " << Printable(file) << ": ... and "
                      << report.Problems.size() - listed << " more\n";
    }
}

int RefuseUnappliedImport(CommandContext& context, const std::string& file, const ImportReport& report)
{
    // Matched is the count --partial would apply: for 3 problems and 40 matches the message ends
    // "(--partial applies the other 40)".
    return context.Fail(kExitRefused,
                        std::to_string(report.Problems.size()) + " entries of " + file +
                            " cannot be applied; the project is unchanged (--partial applies the other " +
                            std::to_string(report.Matched) + ")");
}

void ReportImported(CommandContext& context, const ImportReport& report)
{
    // The left-out count is appended only when there were problems, e.g. "Imported 40 entries, 5
    // changed, 3 left out".
    context.Out() << "Imported " << report.Matched << " entries, " << report.Changed << " changed";
    if (!report.Problems.empty()) {
        context.Out() << ", " << report.Problems.size() << " left out";
    }
    context.Out() << '\n';
}

} // namespace verdanis
