/*
 * Runs the commands on a campaign project: create, info, build, export, import, and writing one
 * member map out to a project of its own. Each command opens or makes a CampaignProject, works
 * through it, prints the outcome on the context's streams and returns an exit code. Every failure
 * goes through context.Fail, which reports it and yields that code. Create, build and import save
 * the project with SaveToFile, and IsCampaignCall decides from the file names whether a call
 * belongs here.
 */
#include "cli/CampaignCommands.h"

#include "cli/CliMessages.h"
#include "cli/CommandFunctions.h"
#include "cli/ExchangeCommands.h"
#include "exchange/CampaignExchange.h"
#include "exchange/ExchangeFile.h"
#include "platform/FileSystem.h"
#include "project/campaign/CampaignProject.h"

#include <algorithm>
#include <filesystem>

namespace verdanis {
namespace {

// On failure the error is reported at once through context.Fail and only its exit code comes back,
// so each caller simply returns it.
std::expected<std::unique_ptr<CampaignProject>, int> OpenCampaign(CommandContext& context,
                                                                  const std::string& file)
{
    auto project = CampaignProject::OpenCampaign(file);
    if (!project) {
        return std::unexpected(context.Fail(project.error()));
    }
    return std::move(*project);
}

// One line on a member the campaign's extraction left out. An unreadable or non-map member is
// described by its attached error when there is one, else by a general sentence.
std::string DescribeNotice(const MemberNotice& notice)
{
    std::string why;
    switch (notice.Problem) {
    case MemberProblem::NotInArchive:
        why = "war3campaign.w3f names it, but the campaign does not hold it";
        break;
    case MemberProblem::Unreadable:
    case MemberProblem::NotAMap:
        why = notice.Error ? DescribeError(*notice.Error) : "it is not a map archive that can be read";
        break;
    case MemberProblem::NestedCampaign:
        why = "it is a campaign itself; a campaign inside a campaign is not opened";
        break;
    case MemberProblem::NameTaken:
        why = "another member has the same name";
        break;
    }
    return notice.Name + " left out: " + why;
}

void PrintMembers(std::ostream& out, const CampaignProject& project)
{
    out << "Members:\n";
    for (std::int32_t m = 0; m < project.MemberCount(); ++m) {
        const CampaignMember& member = project.Member(m);
        out << "  " << member.Name << "  \"" << member.Title << "\"  " << project.CountsText(m) << '\n';
    }
    out << "Total:   " << project.TotalCountsText() << '\n';
}

} // namespace

// True when any positional, in any place, has a campaign project's or a campaign's extension; one
// such file is enough to route the whole call here.
bool IsCampaignCall(const Invocation& call)
{
    return std::ranges::any_of(call.Positionals, [](const std::string& argument) {
        return CampaignProject::IsCampaignProjectFile(argument) || CampaignProject::IsCampaignFile(argument);
    });
}

// Indexes the first two positionals unchecked, so the call must give the project file and then the
// campaign; both are made absolute before their extensions are tested.
int RunCampaignCreate(CommandContext& context, const Invocation& call)
{
    const std::string projectFile = Absolute(call.Positionals[0]);
    const std::string campaignFile = Absolute(call.Positionals[1]);
    if (!CampaignProject::IsCampaignProjectFile(projectFile) ||
        !CampaignProject::IsCampaignFile(campaignFile)) {
        return context.Usage("a campaign (.w3n) is kept in a campaign project (.ktc)", "create");
    }
    std::error_code error;
    // The error_code form of exists returns false instead of throwing when the path cannot be
    // examined, so such a path counts as free.
    if (!call.Has("--force") && std::filesystem::exists(PathFromText(projectFile), error)) {
        return context.Fail(kExitRefused, projectFile + " already exists; give --force to replace it");
    }
    // As for a map's project: what is there now (or that nothing is) is what the new project may
    // replace, so that a project another command wrote meanwhile is not lost.
    const auto before = IdentityOf(PathFromText(projectFile));
    auto project = CampaignProject::NewCampaign(projectFile, campaignFile);
    project->AdoptProjectFileOnDisk(before ? *before : std::nullopt);
    auto notices = project->ExtractStrings(context.Progress("Extracting"));
    context.EndProgress();
    if (!notices) {
        return context.Fail(notices.error());
    }
    // Left-out members are notices, not a failure: each goes to the error stream and the project
    // is still saved. Only an error of the extraction itself stops the command before anything is
    // written.
    for (const MemberNotice& notice : *notices) {
        context.Err() << kProgram << ": " << campaignFile << ": " << DescribeNotice(notice) << '\n';
    }
    if (auto saved = project->SaveToFile(); !saved) {
        return context.Fail(saved.error());
    }
    context.Out() << "Project: " << project->ProjectFile << '\n'
                  << "Output:  " << project->OutputFile << '\n';
    PrintMembers(context.Out(), *project);
    return kExitOk;
}

int RunCampaignInfo(CommandContext& context, const Invocation& call)
{
    auto project = OpenCampaign(context, call.Positionals[0]);
    if (!project) {
        return project.error();
    }
    const CampaignProject& p = **project;
    const auto size = FileSize(p.CampaignFile);
    context.Out() << "Project:  " << Absolute(p.ProjectFile) << '\n'
                  << "Campaign: " << p.CampaignFile << '\n'
                  << "Output:   " << p.OutputFile << '\n'
                  << "Size:     " << GroupDigits(size ? *size : 0) << " Bytes\n"
                  << "Builds:   " << p.BuildCount << '\n';
    PrintMembers(context.Out(), p);
    return kExitOk;
}

int RunCampaignBuild(CommandContext& context, const Invocation& call)
{
    auto opened = OpenCampaign(context, call.Positionals[0]);
    if (!opened) {
        return opened.error();
    }
    CampaignProject& project = **opened;
    // The output path from before any --output is kept so a failed build can put it back; the
    // override is stored in the project only when the build succeeds.
    const std::string previousOutput = project.OutputFile;
    if (auto output = call.Value("--output")) {
        project.OutputFile = Absolute(*output);
    }
    const bool protect = call.Has("--protect");
    auto built = project.BuildLocalizedCampaign(context.Progress("Building"), protect);
    context.EndProgress();
    if (!built) {
        project.OutputFile = previousOutput;
    }
    // The project is saved either way. On failure the build's error is reported first and its code
    // returned, with a save failure reported after it; on success the report is printed before a
    // save failure becomes the exit code.
    auto saved = project.SaveToFile();
    if (!built) {
        const int code = context.Fail(built.error());
        if (!saved) {
            context.Fail(saved.error());
        }
        return code;
    }
    std::ostream& out = context.Out();
    out << (protect ? "Translation & Protection completed!" : "Translation completed!") << '\n';
    out << "Output:  " << project.OutputFile << '\n' << "Builds:  " << project.BuildCount << '\n';
    for (const MemberBuildReport& member : built->Members) {
        const std::int32_t index = project.FindMember(member.Name);
        out << member.Name << ": replaced script literals: " << member.Report.ReplacedLiterals << '\n';
        // Skipped entries are listed only for a member that has some and that FindMember still
        // finds in the project.
        if (member.Report.Skipped.empty() || index < 0) {
            continue;
        }
        TKtrProject& lists = *project.Member(index).Project;
        out << member.Name << ": left out " << member.Report.Skipped.size() << " entries:\n";
        for (const SkippedEntry& skipped : member.Report.Skipped) {
            // An entry GetEntry cannot resolve is named by its bare position, such as "#12".
            // Otherwise a trigger string's id comes from its position and index, and a script
            // literal's from its line and index.
            const TStrPair* pair = lists.GetEntry(skipped.List, skipped.Position);
            std::string key = "#" + std::to_string(skipped.Position);
            if (pair != nullptr) {
                key = skipped.List == EntryList::TriggerStrings
                          ? TriggerStringKey(skipped.Position, pair->Index)
                          : ScriptLiteralKey(pair->LineNumber(), pair->Index);
            }
            out << "  " << MemberKey(member.Name, key) << ": " << DescribeSkipReason(skipped.Reason) << '\n';
        }
    }
    if (!saved) {
        return context.Fail(saved.error());
    }
    return kExitOk;
}

int RunCampaignExport(CommandContext& context, const Invocation& call)
{
    const std::string& file = call.Positionals[1];
    // The export request is read before the campaign is opened, so a bad request fails without
    // reading the project.
    auto request = ReadExportRequest(context, call);
    if (!request) {
        return request.error();
    }
    auto project = OpenCampaign(context, call.Positionals[0]);
    if (!project) {
        return project.error();
    }
    auto written = WriteExchangeEntries(file, request->Format,
                                        ExportCampaignEntries(**project, request->Options), request->Options);
    if (!written) {
        return context.Fail(kExitWriteFailed, DescribeExchangeError(written.error(), file));
    }
    context.Out() << "Exported " << written->Written << " entries to " << file << '\n';
    if (auto warning = ExportSizeWarning(file, written->Bytes)) {
        context.Err() << kProgram << ": " << *warning << '\n';
    }
    ReportLeftOutOfXml(context, *written);
    return kExitOk;
}

int RunCampaignImport(CommandContext& context, const Invocation& call)
{
    const std::string& file = call.Positionals[1];
    // The format comes from the file name and is checked before the campaign is opened.
    const auto format = ImportFormatOf(context, file);
    if (!format) {
        return format.error();
    }
    auto project = OpenCampaign(context, call.Positionals[0]);
    if (!project) {
        return project.error();
    }
    auto entries = ReadImportFile(context, file, *format);
    if (!entries) {
        return entries.error();
    }
    // Problems are listed whether or not the import applied. An unapplied import returns through
    // RefuseUnappliedImport without saving, and the project is written only when at least one
    // entry changed.
    const ImportReport report = ImportCampaignEntries(**project, *entries, call.Has("--partial"));
    ListImportProblems(context, file, report);
    if (!report.Applied) {
        return RefuseUnappliedImport(context, file, report);
    }
    if (report.Changed > 0) {
        if (auto saved = (*project)->SaveToFile(); !saved) {
            return context.Fail(saved.error());
        }
    }
    ReportImported(context, report);
    context.Out() << (*project)->TotalCountsText() << '\n';
    return kExitOk;
}

int RunExportMember(CommandContext& context, const Invocation& call)
{
    auto project = OpenCampaign(context, call.Positionals[0]);
    if (!project) {
        return project.error();
    }
    const std::string& name = call.Positionals[1];
    const std::int32_t member = (*project)->FindMember(name);
    // Only a member of kind Map can be written out; an unknown name or a member of another kind is
    // refused.
    if (member < 0 || (*project)->Member(member).Kind != MemberKind::Map) {
        return context.Fail(kExitRefused, "the campaign has no map named " + name);
    }
    const std::string projectFile = Absolute(call.Positionals[2]);
    std::string memberName = (*project)->Member(member).Name;
    // Backslashes become slashes so that filename() takes the last part of the member's name on
    // every platform. Without --map, the map goes beside the project under that part: member
    // Maps\Ch1.w3x and project /out/ch1.ktc give /out/Ch1.w3x.
    std::ranges::replace(memberName, '\\', '/');
    const std::string mapFile = Absolute(call.Value("--map").value_or(
        PathToText(PathFromText(projectFile).parent_path() / PathFromText(memberName).filename())));
    std::error_code error;
    if (!call.Has("--force") && (std::filesystem::exists(PathFromText(projectFile), error) ||
                                 std::filesystem::exists(PathFromText(mapFile), error))) {
        return context.Fail(kExitRefused,
                            projectFile + " or " + mapFile + " already exists; give --force to replace them");
    }
    if (auto exported = (*project)->ExportMember(member, projectFile, mapFile); !exported) {
        return context.Fail(exported.error());
    }
    context.Out() << "Project: " << projectFile << '\n'
                  << "Map:     " << mapFile << '\n'
                  << CountsText(*(*project)->Member(member).Project) << '\n';
    return kExitOk;
}

} // namespace verdanis
