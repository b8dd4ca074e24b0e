#include "cli/CampaignCommands.h"
#include "cli/CliMessages.h"
#include "cli/CommandFunctions.h"
#include "exchange/CsvFormat.h"
#include "exchange/TextExchange.h"
#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"
#include "project/text/Utf8.h"
#include "project/update/ProjectUpdate.h"

#include <filesystem>
#include <iomanip>
#include <ostream>

namespace verdanis {

namespace {

namespace fs = std::filesystem;

bool Names(const std::string& a, const std::string& b)
{
    return a == b || SameFile(PathFromText(a), PathFromText(b));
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
        // An adapted entry is a similar one whose translation took the new numbers or colour codes.
        csv += row.Adapted ? "adapted" : ChangeName(row.Change);
        csv += ',';
        AppendCsvField(csv, row.List == EntryList::TriggerStrings ? TriggerStringKey(row.Position, row.Index)
                                                                  : ScriptLiteralKey(row.Line, row.Index));
        for (const std::string* text : {&row.OldSource, &row.NewSource, &row.Translation}) {
            csv += ',';
            AppendCsvText(csv, AnsiToUtf8(*text));
        }
        csv += "\r\n";
    }
    return csv;
}

void PrintCounts(std::ostream& out, const char* label, const UpdateCounts& counts)
{
    out << label;
    for (std::int32_t value :
         {counts.Kept, counts.Moved, counts.Similar, counts.Adapted, counts.New, counts.Gone}) {
        out << std::setw(9) << value;
    }
    out << '\n';
}

} // namespace

int RunUpdate(CommandContext& context, const Invocation& call)
{
    if (IsCampaignCall(call)) {
        return RunCampaignUpdate(context, call);
    }
    auto fail = [&](int code, const std::string& message) {
        context.EndProgress();
        return context.Fail(code, message);
    };
    auto failWith = [&](const ProjectError& error) {
        context.EndProgress();
        return context.Fail(error);
    };
    std::ostream& out = context.Out();
    const std::optional<std::string> reportOption = call.Value("--report");

    const std::string oldProject = Absolute(call.Positionals[0]);
    const std::string map = Absolute(call.Positionals[1]);
    const std::string newProject = Absolute(call.Positionals[2]);
    // The old project is the translator's only record of the old version: never replaced.
    if (Names(newProject, oldProject)) {
        return fail(kExitRefused, newProject + " is the old project; the update writes a new one beside it");
    }
    std::error_code error;
    if (!call.Has("--force") && fs::exists(PathFromText(newProject), error)) {
        return fail(kExitRefused, newProject + " already exists; give --force to replace it");
    }
    context.SetActivity("updating");
    // The new project replaces only what is there now (or takes the name only while it is free).
    // A path that cannot be looked at holds no file to keep; the save says why it cannot write there.
    const auto newBefore = IdentityOf(PathFromText(newProject));
    std::string report;
    if (reportOption) {
        report = Absolute(*reportOption);
        for (const std::string* other : {&oldProject, &newProject, &map}) {
            if (Names(report, *other)) {
                return fail(kExitRefused, "the report " + report + " would replace " + *other);
            }
        }
    }
    // Turned away before any work, as the writes themselves would: only a regular file is replaced.
    for (const std::string* target : {&newProject, static_cast<const std::string*>(&report)}) {
        const auto status = fs::status(*target, error);
        if (!target->empty() && fs::exists(status) && !fs::is_regular_file(status)) {
            return fail(kExitRefused, "cannot write " + *target + ": " + *target + " is not a regular file");
        }
    }

    // Read without its map: the map it was made for has usually been replaced by the new version.
    auto old = TKtrProject::OpenProject(oldProject, MapCheck::Skipped);
    if (!old) {
        return failWith(old.error());
    }
    auto updated = UpdateProject(**old, map, newProject, context.Progress("Updating"));
    if (!updated) {
        return failWith(updated.error());
    }
    context.EndProgress();
    TKtrProject& project = *updated->Project;
    project.AdoptProjectFileOnDisk(newBefore ? *newBefore : std::nullopt);
    if (auto saved = project.SaveToFile(); !saved) {
        return failWith(saved.error());
    }

    out << "Project: " << project.ProjectFile << '\n'
        << "Map:     " << project.MapFile << '\n'
        << "Output:  " << project.OutputFile << '\n'
        << "                     kept    moved  similar  adapted      new     gone\n";
    PrintCounts(out, "Trigger strings:", updated->TriggerStrings);
    PrintCounts(out, "Script literals:", updated->ScriptLiterals);
    out << CountsText(project) << '\n';

    if (reportOption) {
        std::expected<void, std::error_code> written;
        auto file = AtomicFile::Create(PathFromText(report));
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
