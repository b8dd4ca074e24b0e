#include "project/campaign/CampaignProject.h"

#include "archive/MpqClass.h"
#include "platform/FileSystem.h"
#include "project/build/ArchiveFailures.h"
#include "project/build/OutputCheck.h"
#include "project/build/OutputTarget.h"
#include "project/campaign/CampaignArchive.h"
#include "project/checks/MapTextsCheck.h"
#include "project/file/ProjectFileAccess.h"
#include "project/wts/TriggerStringFile.h"

#include <filesystem>
#include <limits>
#include <optional>
#include <vector>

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

    // The campaign as the build first reads it; the output is compared with it before it is let
    // through, so that a campaign rewritten meanwhile never yields a mixed copy.
    const auto campaignBefore = IdentityOf(CampaignFile);
    if (!campaignBefore || !*campaignBefore) {
        return std::unexpected(ProjectError{ProjectErrorCode::MapMissing,
                                            CampaignFile,
                                            campaignBefore
                                                ? std::make_error_code(std::errc::no_such_file_or_directory)
                                                : campaignBefore.error(),
                                            {}});
    }

    // Every member is built and recorded in the copy before anything is written: a member that
    // fails leaves no output at all, and the campaign itself is only ever read. The whole output is
    // read back once, maps and all, before it takes OutputFile's place.
    TMpqArchive output;
    output.SetFolder("");
    std::vector<std::string> maps;
    std::optional<ProjectError> refusal;
    output.SetWriteCheck([&](const std::filesystem::path& written) -> std::expected<void, ArchiveError> {
        if (auto now = IdentityOf(CampaignFile); !now || *now != *campaignBefore) {
            refusal = ProjectError{ProjectErrorCode::MapChanged, CampaignFile, {}, "build"};
        } else if (auto readable = CheckCampaignReadsBack(written, CampaignFile, OutputFile, maps, &output);
                   !readable) {
            refusal = readable.error();
        }
        if (refusal) {
            return std::unexpected(
                ArchiveError{ArchiveErrorCode::WriteFailed, {}, "refused before the rename"});
        }
        return {};
    });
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
    // One part per member, and one for the write, where the maps' bytes are copied.
    const auto parts = static_cast<std::int64_t>(m_members.size()) + 1;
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
            // Read where it lies in the campaign, changed in memory and written straight into the
            // campaign's own rewrite below: its bytes are copied out once and written once.
            TMpqArchive map;
            if (auto opened = OpenCampaignMember(output, CampaignFile, member.Name, map); !opened) {
                return std::unexpected(MemberFailure(opened.error(), CampaignFile));
            }
            auto result = member.Project->BuildInto(map, part, protect);
            if (!result) {
                return std::unexpected(InCampaign(result.error(), CampaignFile, member.Name));
            }
            built.Report = std::move(*result);
            if (output.AddArchive(std::move(map), member.Name, kMemberFlags) == 0) {
                return std::unexpected(UpdateFailure(output, OutputFile, "add " + member.Name));
            }
            maps.push_back(member.Name);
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
    TProgressProc writing = PartProgress(progress, parts - 1, parts);
    const TCompactCallback reportWrite = [](void* userData, std::uint32_t, std::uint64_t done,
                                            std::uint64_t total) {
        const auto& report = *static_cast<const TProgressProc*>(userData);
        if (report) {
            report(static_cast<std::int64_t>(done), static_cast<std::int64_t>(total));
        }
    };
    if (!output.Compact(reportWrite, &writing)) {
        if (refusal) {
            return std::unexpected(*refusal);
        }
        return std::unexpected(UpdateFailure(output, OutputFile, "compact"));
    }
    if (!output.CloseArchive()) {
        return std::unexpected(UpdateFailure(output, OutputFile, "close"));
    }
    return report;
}

} // namespace verdanis
