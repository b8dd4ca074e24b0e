/*
 * Runs the check and update commands on a campaign project, whose members each hold a map's
 * project. The check reads each member's script syntax and runs the project checks. It prints
 * every finding under a key joining the member name and entry id, then totals the errors,
 * warnings, reported entries and entries a build would leave out. The update checks its three
 * paths and reads the old campaign project without its campaign. It then makes a new project from
 * the campaign file, carries translations across members matched by name, prints a table of counts
 * per member and saves the new project.
 */
#include "cli/CampaignCommands.h"

#include "cli/CliMessages.h"
#include "exchange/CampaignExchange.h"
#include "exchange/TextExchange.h"
#include "platform/FileSystem.h"
#include "project/campaign/CampaignProject.h"
#include "project/checks/TextChecks.h"
#include "project/update/ProjectUpdate.h"

#include <filesystem>

namespace verdanis {

std::string DescribeFinding(const Finding& finding); // CheckCommand.cpp

namespace {

// Grouped digits followed by the word that fits the count: 1 gives "1 error", while 0 and 2 take
// the plural.
std::string Plural(std::int64_t n, const char* one, const char* many)
{
    return GroupDigits(static_cast<std::uint64_t>(n)) + " " + (n == 1 ? one : many);
}

// Looks the pair up by position in the list the entry belongs to, and forms the same key that the
// build uses when it lists skipped entries.
std::string EntryId(const TKtrProject& project, const EntryFindings& entry)
{
    const TStrPair& pair = entry.List == EntryList::TriggerStrings
                               ? project.TriggerStrings()[static_cast<std::size_t>(entry.Position)]
                               : project.ScriptLiterals()[static_cast<std::size_t>(entry.Position)];
    return entry.List == EntryList::TriggerStrings ? TriggerStringKey(entry.Position, pair.Index)
                                                   : ScriptLiteralKey(pair.LineNumber(), pair.Index);
}

// Adds one counter, chosen by member pointer, from the trigger-string counts and the
// script-literal counts: Kept 3 and 5 give 8.
std::int32_t Sum(const UpdateCounts& a, std::int32_t UpdateCounts::*field, const UpdateCounts& b)
{
    return a.*field + b.*field;
}

} // namespace

int RunCampaignCheck(CommandContext& context, const Invocation& call)
{
    auto opened = CampaignProject::OpenCampaign(call.Positionals[0]);
    if (!opened) {
        return context.Fail(opened.error());
    }
    const CampaignProject& project = **opened;
    std::ostream& out = context.Out();
    std::int64_t errors = 0;
    std::int64_t warnings = 0;
    std::int64_t entries = 0;
    std::int64_t leftOut = 0;
    // The first member whose script syntax cannot be read ends the check with that error; findings
    // already printed stay printed.
    for (std::int32_t m = 0; m < project.MemberCount(); ++m) {
        const CampaignMember& member = project.Member(m);
        auto syntax = project.ReadMemberScriptSyntax(m);
        if (!syntax) {
            return context.Fail(syntax.error());
        }
        const ProjectFindings found = CheckProject(*member.Project, *syntax);
        for (const EntryFindings& entry : found.Entries) {
            const std::string id = MemberKey(member.Name, EntryId(*member.Project, entry));
            for (const Finding& finding : entry.Findings) {
                out << id << ": " << (finding.Level == Severity::Error ? "error" : "warning") << ": "
                    << DescribeFinding(finding) << " [" << KindName(finding.Kind) << "]\n";
            }
        }
        errors += found.Errors;
        warnings += found.Warnings;
        entries += static_cast<std::int64_t>(found.Entries.size());
        leftOut += found.MarkedEntriesWithErrors;
    }
    out << Plural(errors, "error", "errors") << ", " << Plural(warnings, "warning", "warnings") << " in "
        << Plural(entries, "entry", "entries");
    if (leftOut > 0) {
        out << "; a build leaves out " << Plural(leftOut, "entry", "entries");
    }
    out << '\n';
    // Errors always fail the check, while warnings fail it only with --strict: 0 errors and 2
    // warnings give kExitOk without the flag and kExitFindings with it.
    return errors > 0 || (call.Has("--strict") && warnings > 0) ? kExitFindings : kExitOk;
}

int RunCampaignUpdate(CommandContext& context, const Invocation& call)
{
    const std::string oldProject = Absolute(call.Positionals[0]);
    const std::string campaign = Absolute(call.Positionals[1]);
    const std::string newProject = Absolute(call.Positionals[2]);
    // The positionals are the old project, the campaign and the new project, in that order, and
    // each must be of its kind.
    if (!CampaignProject::IsCampaignProjectFile(oldProject) || !CampaignProject::IsCampaignFile(campaign) ||
        !CampaignProject::IsCampaignProjectFile(newProject)) {
        return context.Usage("a campaign is updated from a .ktc, with a .w3n, into a new .ktc", "update");
    }
    if (call.Value("--report")) {
        return context.Usage("--report is written for a map's project only", "update");
    }
    std::error_code error;
    // equivalent fails, and returns false, when the new file does not exist yet; the comparison of
    // the absolute path strings still catches the same name given twice.
    if (std::filesystem::equivalent(PathFromText(oldProject), PathFromText(newProject), error) ||
        oldProject == newProject) {
        return context.Fail(kExitRefused,
                            newProject + " is the old project; the update writes a new one beside it");
    }
    // With an error_code, exists returns false when it cannot tell, so an unreadable path is not
    // refused here.
    if (!call.Has("--force") && std::filesystem::exists(PathFromText(newProject), error)) {
        return context.Fail(kExitRefused, newProject + " already exists; give --force to replace it");
    }
    // Taken before any work and handed to the new project as the file on disk it will replace; a
    // failed lookup is passed on as nullopt.
    const auto newBefore = IdentityOf(PathFromText(newProject));
    // Read without its campaign: that has usually been replaced by the new version.
    auto old = CampaignProject::OpenCampaign(oldProject, MapCheck::Skipped);
    if (!old) {
        return context.Fail(old.error());
    }
    auto fresh = CampaignProject::NewCampaign(newProject, campaign);
    fresh->AdoptProjectFileOnDisk(newBefore ? *newBefore : std::nullopt);
    auto notices = fresh->ExtractStrings(context.Progress("Updating"));
    context.EndProgress();
    if (!notices) {
        return context.Fail(notices.error());
    }
    // Members the extraction left out are only reported on the error stream; the update goes on
    // without them.
    for (const MemberNotice& notice : *notices) {
        context.Err() << kProgram << ": " << campaign << ": " << notice.Name << " left out\n";
    }
    // The build count carries over from the old project, so the user's record of runs continues.
    fresh->BuildCount = (*old)->BuildCount;
    std::ostream& out = context.Out();
    out << "                                 kept    moved  similar      new     gone\n";
    // Each member's work goes to the member of the same name, by the rules of a map's update.
    for (std::int32_t m = 0; m < fresh->MemberCount(); ++m) {
        CampaignMember& member = fresh->Member(m);
        // FindMember gives a negative index for a name the old project lacks. Such a member counts
        // all its trigger strings and script literals as new.
        const std::int32_t before = (*old)->FindMember(member.Name);
        UpdateResult result;
        if (before >= 0) {
            CarryTranslations(*(*old)->Member(before).Project, *member.Project, result);
        } else {
            result.TriggerStrings.New = member.Project->TriggerStringCount();
            result.ScriptLiterals.New = member.Project->ScriptLiteralCount();
        }
        const UpdateCounts& t = result.TriggerStrings;
        const UpdateCounts& s = result.ScriptLiterals;
        // The name is cut or padded to 28 characters and each sum is right-aligned under the
        // header. Even eleven-character numbers need under 90 bytes, well within 160.
        char line[160];
        std::snprintf(line, sizeof line, "%-28.28s %9d %8d %8d %8d %8d\n", member.Name.c_str(),
                      Sum(t, &UpdateCounts::Kept, s), Sum(t, &UpdateCounts::Moved, s),
                      Sum(t, &UpdateCounts::Similar, s), Sum(t, &UpdateCounts::New, s),
                      Sum(t, &UpdateCounts::Gone, s));
        out << line;
    }
    // Old members whose names are no longer in the campaign are only named; their translations are
    // not carried and stay in the old project file.
    for (std::int32_t m = 0; m < (*old)->MemberCount(); ++m) {
        if (fresh->FindMember((*old)->Member(m).Name) < 0) {
            out << (*old)->Member(m).Name << ": no longer in the campaign; its work stays in " << oldProject
                << '\n';
        }
    }
    // The table is already printed when a save fails, and the error is then returned as the exit
    // code.
    if (auto saved = fresh->SaveToFile(); !saved) {
        return context.Fail(saved.error());
    }
    out << "Project: " << fresh->ProjectFile << '\n' << "Total:   " << fresh->TotalCountsText() << '\n';
    return kExitOk;
}

} // namespace verdanis
