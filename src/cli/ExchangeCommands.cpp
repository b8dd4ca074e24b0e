/*
 * Turns exchange failures into one-line messages and runs export and import of a project's texts
 * against a file. Results go to the given out stream, and failures, prefixed with the program
 * name, go to the err stream. Export hands the whole project to WriteExchangeFile and reports how
 * many entries went out and how many XML could not carry. Import reads the file, lets
 * ImportEntries match it against the project, lists at most kMaxListedImportProblems problems and
 * refuses unless the report says it was applied. The project is saved only when an import changed
 * at least one entry.
 */
#include "cli/ExchangeCommands.h"

#include "cli/CliMessages.h"
#include "platform/FileSystem.h"
#include "project/KtrProject.h"

#include <filesystem>
#include <ostream>

namespace verdanis {

namespace {

constexpr const char* kProgram = "verdanis-cli";

// Cuts a text to its first 40 chars for one line of output and turns CR and LF into spaces so an
// entry cannot break that line; a 50-char text shows as its first 40 followed by "...", while a
// 40-char one shows whole.
std::string Shorten(const std::string& text)
{
    std::string shown;
    for (char c : text.substr(0, 40)) {
        shown += (c == '\r' || c == '\n') ? ' ' : c;
    }
    return text.size() > 40 ? shown + "..." : shown;
}

// Prints "verdanis-cli: message" on the error stream and hands back code, so a caller can return
// Fail(...) in one step.
int Fail(std::ostream& err, int code, const std::string& message)
{
    err << kProgram << ": " << message << '\n';
    return code;
}

} // namespace

// Accepts only these three exact words; any other word, including "All", gives nullopt for the
// caller to report.
std::optional<ExportSelection> ParseExportSelection(const std::string& word)
{
    if (word == "all") {
        return ExportSelection::All;
    }
    if (word == "untranslated") {
        return ExportSelection::Untranslated;
    }
    if (word == "review") {
        return ExportSelection::Review;
    }
    return std::nullopt;
}

// One message per error code, naming the file where it matters; LanguageNeeded names only the
// missing option, since the file itself is not at fault.
std::string DescribeExchangeError(const ExchangeError& error, const std::string& file)
{
    switch (error.Code) {
    case ExchangeErrorCode::NotRegularFile:
        return "cannot import " + file + ": " +
               (error.System == std::errc::is_a_directory ? "it is a folder" : "it is not a regular file");
    case ExchangeErrorCode::Unreadable:
        return "cannot read " + file + ": " + SystemMessage(error.System);
    case ExchangeErrorCode::TooLarge:
        // The size limit is shown in whole MiB: the integer division drops any remainder.
        return "cannot import " + file + ": it is larger than " +
               std::to_string(kMaxExchangeFileBytes / (1024 * 1024)) + " MiB";
    case ExchangeErrorCode::HoldsNul:
        return file + ": line " + std::to_string(error.Line) +
               ": the file holds a NUL byte; an exchange file is UTF-8 text";
    case ExchangeErrorCode::Malformed:
        return file + ": " + error.Detail;
    case ExchangeErrorCode::NoEntries:
        return file + ": the file holds no entries";
    case ExchangeErrorCode::ExportOnly:
        return "cannot import " + file + ": TMX is written for other tools' memories, not read back";
    case ExchangeErrorCode::LanguageNeeded:
        return "a TMX file names the translation's language: give --language (de, pt-BR ...)";
    case ExchangeErrorCode::WriteFailed:
        return "cannot write " + file + ": " + SystemMessage(error.System);
    }
    // Reached only when Code holds a value that none of the cases name.
    return file + ": failed";
}

int ExportProjectTexts(const TKtrProject& project, const std::string& file, ExchangeFormat format,
                       const ExportOptions& options, std::ostream& out, std::ostream& err)
{
    auto written = WriteExchangeFile(file, format, project, options);
    if (!written) {
        // A missing --language is the user's omission and exits as a usage error; every other
        // write failure exits as a failed write.
        const int code =
            written.error().Code == ExchangeErrorCode::LanguageNeeded ? kExitUsage : kExitWriteFailed;
        return Fail(err, code, DescribeExchangeError(written.error(), file));
    }
    out << "Exported " << written->Written << " entries to " << file << '\n';
    // LeftOut counts entries that were skipped, not failed, so the export still returns success.
    if (written->LeftOut > 0) {
        out << "Left out " << written->LeftOut
            << " entries whose texts hold control characters XML cannot carry; PO and CSV carry them\n";
    }
    return kExitOk;
}

int ImportProjectTexts(TKtrProject& project, const std::string& file, ExchangeFormat format, bool partial,
                       std::ostream& out, std::ostream& err)
{
    auto entries = ReadExchangeFile(file, format);
    if (!entries) {
        // A file that cannot be read or parsed is refused before the project is touched.
        return Fail(err, kExitRefused, DescribeExchangeError(entries.error(), file));
    }

    // The refusal message below relies on an unapplied report leaving the project unchanged;
    // partial is what lets the matched entries go in despite problems.
    const ImportReport report = ImportEntries(project, *entries, partial);
    const std::size_t listed = std::min(report.Problems.size(), kMaxListedImportProblems);
    for (std::size_t i = 0; i < listed; ++i) {
        const ImportProblem& problem = report.Problems[i];
        // An entry without a key is named "(no id)", and its source text is shortened so each
        // problem stays on one line.
        err << kProgram << ": " << file << ": " << (problem.Key.empty() ? "(no id)" : problem.Key) << " \""
            << Shorten(problem.Source) << "\": " << DescribeImportProblem(problem.Kind) << '\n';
    }
    // Problems past the listed ones are only counted: with 12 problems and a limit of 10, two
    // lines are skipped and "... and 2 more" follows.
    if (report.Problems.size() > listed) {
        err << kProgram << ": " << file << ": ... and " << report.Problems.size() - listed << " more\n";
    }
    if (!report.Applied) {
        return Fail(err, kExitRefused,
                    std::to_string(report.Problems.size()) + " entries of " + file +
                        " cannot be applied; the project is unchanged (--partial applies the other " +
                        std::to_string(report.Matched) + ")");
    }
    // Saving only on a change leaves the project file untouched when the imported file matched
    // what the project already held.
    if (report.Changed > 0) {
        if (auto saved = project.SaveToFile(); !saved) {
            return Fail(err, ExitCodeFor(saved.error()), DescribeError(saved.error()));
        }
    }
    out << "Imported " << report.Matched << " entries, " << report.Changed << " changed";
    if (!report.Problems.empty()) {
        out << ", " << report.Problems.size() << " left out";
    }
    out << '\n' << CountsText(project) << '\n';
    return kExitOk;
}

} // namespace verdanis
