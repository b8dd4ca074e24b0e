#include "cli/CampaignCommands.h"

#include "cli/CliMessages.h"
#include "cli/CommandFunctions.h"
#include "exchange/CampaignExchange.h"
#include "exchange/ExchangeFile.h"
#include "platform/FileSystem.h"
#include "project/campaign/CampaignProject.h"

#include <algorithm>
#include <filesystem>

namespace verdanis {
namespace {

std::expected<std::unique_ptr<CampaignProject>, int> OpenCampaign(CommandContext& context,
                                                                  const std::string& file)
{
    auto project = CampaignProject::OpenCampaign(file);
    if (!project) {
        return std::unexpected(context.Fail(project.error()));
    }
    return std::move(*project);
}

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

std::optional<ExportSelection> ParseSelection(const std::string& word)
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

} // namespace

bool IsCampaignCall(const Invocation& call)
{
    return std::ranges::any_of(call.Positionals, [](const std::string& argument) {
        return CampaignProject::IsCampaignProjectFile(argument) || CampaignProject::IsCampaignFile(argument);
    });
}

int RunCampaignCreate(CommandContext& context, const Invocation& call)
{
    const std::string projectFile = Absolute(call.Positionals[0]);
    const std::string campaignFile = Absolute(call.Positionals[1]);
    if (!CampaignProject::IsCampaignProjectFile(projectFile) ||
        !CampaignProject::IsCampaignFile(campaignFile)) {
        return context.Usage("a campaign (.w3n) is kept in a campaign project (.ktc)", "create");
    }
    std::error_code error;
    if (!call.Has("--force") && std::filesystem::exists(PathFromText(projectFile), error)) {
        return context.Fail(kExitRefused, projectFile + " already exists; give --force to replace it");
    }
    auto project = CampaignProject::NewCampaign(projectFile, campaignFile);
    auto notices = project->ExtractStrings(context.Progress("Extracting"));
    context.EndProgress();
    if (!notices) {
        return context.Fail(notices.error());
    }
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
        if (member.Report.Skipped.empty() || index < 0) {
            continue;
        }
        TKtrProject& lists = *project.Member(index).Project;
        out << member.Name << ": left out " << member.Report.Skipped.size() << " entries:\n";
        for (const SkippedEntry& skipped : member.Report.Skipped) {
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
    const auto format = ExchangeFormatOf(file);
    if (!format) {
        return context.Usage(
            "cannot tell the format of " + file + " by its extension: use .po, .xlf, .csv or .tmx", "export");
    }
    ExportOptions options;
    options.Language = call.Value("--language").value_or("");
    options.SourceLanguage = call.Value("--source-language").value_or("");
    if (auto only = call.Value("--only")) {
        auto selection = ParseSelection(*only);
        if (!selection) {
            return context.Usage("--only takes untranslated, review or all", "export");
        }
        options.Only = *selection;
    }
    if (*format == ExchangeFormat::Tmx && options.Language.empty()) {
        return context.Usage("a TMX file names the translation's language: give --language", "export");
    }
    options.SkipCodeLike = call.Has("--skip-code");
    auto project = OpenCampaign(context, call.Positionals[0]);
    if (!project) {
        return project.error();
    }
    auto written = WriteExchangeEntries(file, *format, ExportCampaignEntries(**project, options), options);
    if (!written) {
        return context.Fail(kExitWriteFailed, DescribeExchangeError(written.error(), file));
    }
    context.Out() << "Exported " << written->Written << " entries to " << file << '\n';
    if (written->LeftOut > 0) {
        context.Out()
            << "Left out " << written->LeftOut
            << " entries whose texts hold control characters XML cannot carry; PO and CSV carry them\n";
    }
    return kExitOk;
}

int RunCampaignImport(CommandContext& context, const Invocation& call)
{
    const std::string& file = call.Positionals[1];
    const auto format = ExchangeFormatOf(file);
    if (!format || !CanImport(*format)) {
        return context.Usage("cannot import " + file + ": use .po, .xlf/.xliff or .csv", "import");
    }
    auto project = OpenCampaign(context, call.Positionals[0]);
    if (!project) {
        return project.error();
    }
    auto entries = ReadExchangeFile(file, *format);
    if (!entries) {
        return context.Fail(kExitRefused, DescribeExchangeError(entries.error(), file));
    }
    const ImportReport report = ImportCampaignEntries(**project, *entries, call.Has("--partial"));
    const std::size_t listed = std::min(report.Problems.size(), kMaxListedImportProblems);
    for (std::size_t i = 0; i < listed; ++i) {
        const ImportProblem& problem = report.Problems[i];
        context.Err() << kProgram << ": " << file << ": " << (problem.Key.empty() ? "(no id)" : problem.Key)
                      << " \"" << Shorten(problem.Source) << "\": " << DescribeImportProblem(problem.Kind)
                      << '\n';
    }
    if (report.Problems.size() > listed) {
        context.Err() << kProgram << ": " << file << ": ... and " << report.Problems.size() - listed
                      << " more\n";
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
    context.Out() << '\n' << (*project)->TotalCountsText() << '\n';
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
    if (member < 0 || (*project)->Member(member).Kind != MemberKind::Map) {
        return context.Fail(kExitRefused, "the campaign has no map named " + name);
    }
    const std::string projectFile = Absolute(call.Positionals[2]);
    std::string memberName = (*project)->Member(member).Name;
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
