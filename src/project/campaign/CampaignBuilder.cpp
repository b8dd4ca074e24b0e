#include "project/campaign/CampaignProject.h"

#include "archive/MpqClass.h"
#include "platform/FileSystem.h"
#include "project/build/ArchiveFailures.h"
#include "project/build/OutputTarget.h"
#include "project/campaign/CampaignArchive.h"
#include "project/campaign/MemberMapFile.h"
#include "project/checks/MapTextsCheck.h"
#include "project/file/ProjectFileAccess.h"
#include "project/wts/TriggerStringFile.h"

#include <filesystem>
#include <limits>

namespace verdanis {
namespace {

// A member is put back as a whole map archive, whose own files are compressed already: packing it
// again would cost a pass over every byte for next to nothing.
constexpr std::uint32_t kMemberFlags = TMpqArchive::kAddReplace;
constexpr std::uint32_t kStringsFlags = TMpqArchive::kAddReplace | TMpqArchive::kAddCompressed;

// A member's failure told as the campaign's: the path of a scratch file means nothing to the user.
ProjectError InCampaign(ProjectError error, const std::string& campaignFile, const std::string& member)
{
    error.Path = campaignFile;
    error.Detail = error.Detail.empty() ? member : member + ": " + error.Detail;
    return error;
}

ProjectError MemberFailure(const MemberNotice& notice, const std::string& campaignFile)
{
    switch (notice.Problem) {
    case MemberProblem::NotInArchive:
        return ProjectError{ProjectErrorCode::MapTextsChanged,
                            campaignFile,
                            {},
                            notice.Name + ": not in the campaign any more"};
    case MemberProblem::NestedCampaign:
    case MemberProblem::NameTaken:
        return ProjectError{
            ProjectErrorCode::MapTextsChanged, campaignFile, {}, notice.Name + ": no longer a map"};
    case MemberProblem::Unreadable:
    case MemberProblem::NotAMap:
        break;
    }
    if (notice.Error) {
        return InCampaign(*notice.Error, campaignFile, notice.Name);
    }
    return ProjectError{ProjectErrorCode::MapNotArchive, campaignFile, {}, notice.Name};
}

// Lends a member's project the scratch files of one build and gives its own fields back afterwards.
class BorrowedMember
{
public:
    BorrowedMember(TKtrProject& project, std::string mapFile, std::string outputFile)
        : m_project(project), m_mapFile(std::move(project.MapFile)),
          m_outputFile(std::move(project.OutputFile)), m_buildCount(project.BuildCount)
    {
        project.MapFile = std::move(mapFile);
        project.OutputFile = std::move(outputFile);
    }
    ~BorrowedMember()
    {
        m_project.MapFile = std::move(m_mapFile);
        m_project.OutputFile = std::move(m_outputFile);
        m_project.BuildCount = m_buildCount;
    }
    BorrowedMember(const BorrowedMember&) = delete;
    BorrowedMember& operator=(const BorrowedMember&) = delete;

private:
    TKtrProject& m_project;
    std::string m_mapFile;
    std::string m_outputFile;
    std::int32_t m_buildCount;
};

} // namespace

std::expected<CampaignBuildReport, ProjectError>
CampaignProject::BuildLocalizedCampaign(const TProgressProc& progress, bool protect)
{
    if (BuildCount < std::numeric_limits<std::int32_t>::max()) {
        ++BuildCount;
    }
    if (OutputFile.empty()) {
        return std::unexpected(ProjectError{ProjectErrorCode::OutputNotWritable,
                                            OutputFile,
                                            std::make_error_code(std::errc::invalid_argument),
                                            {}});
    }
    if (auto target = CheckOutputTarget(OutputFile, CampaignFile, ProjectFile); !target) {
        return std::unexpected(target.error());
    }
    // The rule a project applies to its map when it opens, applied again: the campaign may have been
    // replaced while the project was open.
    auto time = ReadMapCreationTime(CampaignFile);
    if (!time) {
        return std::unexpected(time.error());
    }
    if (CampaignCreationTime != 0 && !SameMapTime(*time, CampaignCreationTime)) {
        return std::unexpected(ProjectError{ProjectErrorCode::MapChanged, CampaignFile, {}, {}});
    }
    if (auto replaceable = CheckReplaceable(OutputFile); !replaceable) {
        return std::unexpected(replaceable.error());
    }

    // Every member is built and recorded in the copy before anything is written: a member that
    // fails leaves no output at all, and the campaign itself is only ever read.
    TMpqArchive output;
    output.SetFolder("");
    if (!output.OpenArchiveCopy(CampaignFile, OutputFile)) {
        const ArchiveErrorCode code = output.LastError().Code;
        if (code == ArchiveErrorCode::NotAnArchive || code == ArchiveErrorCode::OpenFailed) {
            return std::unexpected(MapOpenFailure(output, CampaignFile));
        }
        return std::unexpected(UpdateFailure(output, OutputFile, "open"));
    }
    if (auto info = ReadCampaignArchiveInfo(output, CampaignFile); !info) {
        return std::unexpected(info.error());
    }

    CampaignBuildReport report;
    const auto parts = static_cast<std::int64_t>(m_members.size());
    for (std::size_t i = 0; i < m_members.size(); ++i) {
        CampaignMember& member = m_members[i];
        const TProgressProc part = PartProgress(progress, static_cast<std::int64_t>(i), parts);
        MemberBuildReport built{member.Name, {}};
        switch (member.Kind) {
        case MemberKind::CampaignStrings: {
            auto strings = ReadCampaignArchiveFile(output, CampaignFile, kCampaignStringsName);
            if (!strings) {
                return std::unexpected(strings.error());
            }
            const std::deque<TStrPair>& entries = member.Project->TriggerStrings();
            if (auto same = CheckMapTexts(CampaignFile, *strings, entries); !same) {
                return std::unexpected(InCampaign(same.error(), CampaignFile, member.Name));
            }
            if (!*strings) {
                break; // nothing to translate, and nothing to add
            }
            auto spliced = SpliceTriggerStrings(**strings, entries, built.Report.Skipped, part);
            if (!spliced) {
                return std::unexpected(
                    ProjectError{ProjectErrorCode::MapTextsChanged, CampaignFile, {}, member.Name});
            }
            if (output.AddFileFromMemory(std::move(*spliced), kCampaignStringsName, kStringsFlags) == 0) {
                return std::unexpected(UpdateFailure(output, OutputFile, "add " + member.Name));
            }
            break;
        }
        case MemberKind::Map: {
            auto input = ReadCampaignMember(output, CampaignFile, member.Name);
            if (!input) {
                return std::unexpected(MemberFailure(input.error(), CampaignFile));
            }
            std::error_code ignored;
            const std::uint64_t inputSize = std::filesystem::file_size(PathFromText(input->Path()), ignored);
            auto builtMap = MemberMapFile::Create({}, ignored ? 0 : inputSize + inputSize / 8);
            if (!builtMap) {
                return std::unexpected(builtMap.error());
            }
            std::expected<BuildReport, ProjectError> result;
            {
                BorrowedMember borrowed(*member.Project, input->Path(), builtMap->Path());
                result = member.Project->BuildLocalizedMap(part, protect);
            }
            if (!result) {
                return std::unexpected(InCampaign(result.error(), CampaignFile, member.Name));
            }
            built.Report = std::move(*result);
            auto bytes = ReadProjectBytes(builtMap->Path());
            if (!bytes) {
                return std::unexpected(InCampaign(bytes.error(), CampaignFile, member.Name));
            }
            if (output.AddFileFromMemory(std::move(*bytes), member.Name, kMemberFlags) == 0) {
                return std::unexpected(UpdateFailure(output, OutputFile, "add " + member.Name));
            }
            break;
        }
        }
        report.Members.push_back(std::move(built));
    }

    // The campaign's own files stay, for the game reads them all; only the listing goes, as from a map.
    if (protect && !output.RemoveFile("(listfile)") &&
        output.LastError().Code != ArchiveErrorCode::FileNotFound) {
        return std::unexpected(UpdateFailure(output, OutputFile, "remove (listfile)"));
    }
    if (!output.Compact()) {
        return std::unexpected(UpdateFailure(output, OutputFile, "compact"));
    }
    if (!output.CloseArchive()) {
        return std::unexpected(UpdateFailure(output, OutputFile, "close"));
    }
    return report;
}

} // namespace verdanis
