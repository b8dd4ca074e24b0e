#include "cli/UpdateCommand.h"

#include "cli/CliMessages.h"
#include "cli/TextExchange.h"
#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"
#include "project/ProjectUpdate.h"
#include "project/Utf8.h"

#include <filesystem>
#include <iomanip>
#include <ostream>

namespace verdanis {

const char* const kUpdateHelp =
    R"(Usage: verdanis-cli update OLD.ktr MAP NEW.ktr [--report FILE.csv] [--force] [--codepage CP]

Makes NEW.ktr for MAP, a new version of the map of OLD.ktr, and gives it the work of OLD.ktr by
text, whatever numbers and lines the new version gave its texts. OLD.ktr is only read, and its
map need not exist any more (it may have been replaced by MAP). For each entry of MAP:
  kept     its text was in the same list of OLD.ktr: translation and mark carried; of
           several entries with one text, the n-th new gets the n-th old one's work
  moved    its text was in the other list (script <-> trigger strings): translation
           carried, not marked
  similar  an entry of the same list had a similar text (a number changed, a word added):
           its translation carried, not marked, for review
  new      nothing like it: left as create leaves it
and gone counts the entries of OLD.ktr whose text MAP no longer holds. NEW.ktr keeps the
number of builds of OLD.ktr and the default output map of MAP.

  --report FILE   write a CSV row for every moved, similar and gone entry:
                  change,id,old source,new source,translation
  --force         replace an existing NEW.ktr (never OLD.ktr)
  --codepage CP   the ANSI code page of the projects' texts (default: the system's)
)";

namespace {

namespace fs = std::filesystem;
constexpr const char* kProgram = "verdanis-cli";

std::string Absolute(const std::string& path)
{
    std::error_code error;
    fs::path absolute = fs::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

bool Names(const std::string& a, const std::string& b)
{
    return a == b || SameFile(a, b);
}

void AppendCsvField(std::string& out, std::string_view field)
{
    const bool quote = field.find_first_of(",\"\r\n") != std::string_view::npos ||
                       (!field.empty() && (field.front() == ' ' || field.back() == ' '));
    if (!quote) {
        out += field;
        return;
    }
    out += '"';
    for (char c : field) {
        if (c == '"') {
            out += '"';
        }
        out += c;
    }
    out += '"';
}

const char* ChangeName(UpdateChange change)
{
    switch (change) {
    case UpdateChange::Moved:
        return "moved";
    case UpdateChange::Similar:
        return "similar";
    case UpdateChange::Gone:
        return "gone";
    }
    return "";
}

// UTF-8 like the exchange files; ids as export writes them, so a row can be found in an export.
std::string ReportCsv(const std::vector<UpdateRow>& rows)
{
    std::string csv = "change,id,old source,new source,translation\r\n";
    for (const UpdateRow& row : rows) {
        csv += ChangeName(row.Change);
        csv += ',';
        AppendCsvField(csv, row.List == EntryList::TriggerStrings ? TriggerStringKey(row.Position, row.Index)
                                                                  : ScriptLiteralKey(row.Line, row.Index));
        for (const std::string* text : {&row.OldSource, &row.NewSource, &row.Translation}) {
            csv += ',';
            AppendCsvField(csv, AnsiToUtf8(*text));
        }
        csv += "\r\n";
    }
    return csv;
}

void PrintCounts(std::ostream& out, const char* label, const UpdateCounts& counts)
{
    out << label;
    for (std::int32_t value : {counts.Kept, counts.Moved, counts.Similar, counts.New, counts.Gone}) {
        out << std::setw(9) << value;
    }
    out << '\n';
}

} // namespace

int RunUpdate(const UpdateArguments& arguments, std::ostream& out, std::ostream& err,
              const TProgressProc& progress, const std::function<void()>& endProgress)
{
    auto fail = [&](int code, const std::string& message) {
        endProgress();
        err << kProgram << ": " << message << '\n';
        return code;
    };
    auto failWith = [&](const ProjectError& error) { return fail(ExitCodeFor(error), DescribeError(error)); };

    const std::string oldProject = Absolute(arguments.OldProject);
    const std::string map = Absolute(arguments.Map);
    const std::string newProject = Absolute(arguments.NewProject);
    // The old project is the translator's only record of the old version: never replaced.
    if (Names(newProject, oldProject)) {
        return fail(kExitRefused, newProject + " is the old project; the update writes a new one beside it");
    }
    std::error_code error;
    if (!arguments.Force && fs::exists(newProject, error)) {
        return fail(kExitRefused, newProject + " already exists; give --force to replace it");
    }
    std::string report;
    if (arguments.Report) {
        report = Absolute(*arguments.Report);
        for (const std::string* other : {&oldProject, &newProject, &map}) {
            if (Names(report, *other)) {
                return fail(kExitRefused, "the report " + report + " would replace " + *other);
            }
        }
    }

    // Read without its map: the map it was made for has usually been replaced by the new version.
    auto old = TKtrProject::OpenProject(oldProject, MapCheck::Skipped);
    if (!old) {
        return failWith(old.error());
    }
    auto updated = UpdateProject(**old, map, newProject, progress);
    if (!updated) {
        return failWith(updated.error());
    }
    endProgress();
    const TKtrProject& project = *updated->Project;
    if (auto saved = project.SaveToFile(); !saved) {
        return failWith(saved.error());
    }

    out << "Project: " << project.ProjectFile << '\n'
        << "Map:     " << project.MapFile << '\n'
        << "Output:  " << project.OutputFile << '\n'
        << "                     kept    moved  similar      new     gone\n";
    PrintCounts(out, "Trigger strings:", updated->TriggerStrings);
    PrintCounts(out, "Script literals:", updated->ScriptLiterals);
    out << CountsText(project) << '\n';

    if (arguments.Report) {
        std::expected<void, std::error_code> written;
        auto file = AtomicFile::Create(report);
        if (!file) {
            written = std::unexpected(file.error());
        } else if (written = file->Write(ReportCsv(updated->Report)); written) {
            written = file->Commit();
        }
        if (!written) {
            return fail(kExitWriteFailed, "cannot write the report " + report + ": " +
                                              SystemMessage(written.error()) + " (the project was written)");
        }
        out << "Report:  " << report << " (" << updated->Report.size() << " rows)\n";
    }
    return kExitOk;
}

} // namespace verdanis
