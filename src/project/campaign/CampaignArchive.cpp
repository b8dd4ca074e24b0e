/*
 * Reads a campaign archive's own files and its member maps. ReadCampaignArchiveInfo fetches the
 * information file through ReadCampaignArchiveFile and parses it. ReadCampaignMember copies a
 * member out to a file of its own for reading, while OpenCampaignMember opens it in place for
 * update. Both refuse a member that carries a campaign information file of its own. PartProgress
 * divides one progress callback among the parts of a job.
 */
#include "project/campaign/CampaignArchive.h"

#include "project/build/ArchiveFailures.h"
#include "project/build/MapTextFiles.h"
#include "project/model/WriteFailure.h"

#include <algorithm>

namespace verdanis {

std::expected<std::optional<std::string>, ProjectError>
ReadCampaignArchiveFile(TMpqArchive& archive, const std::string& campaignFile, std::string_view name)
{
    return ReadFirstMapFile(archive, campaignFile, {name});
}

std::expected<CampaignInfo, ProjectError> ReadCampaignArchiveInfo(TMpqArchive& archive,
                                                                  const std::string& campaignFile)
{
    auto bytes = ReadCampaignArchiveFile(archive, campaignFile, kCampaignInfoName);
    if (!bytes) {
        return std::unexpected(bytes.error());
    }
    const std::string name(kCampaignInfoName);
    // An information file that is absent is reported as MapFileUnreadable with
    // no_such_file_or_directory, so a missing and a broken information file stop the caller alike.
    if (!*bytes) {
        return std::unexpected(ProjectError{ProjectErrorCode::MapFileUnreadable, campaignFile,
                                            std::make_error_code(std::errc::no_such_file_or_directory),
                                            name});
    }
    auto info = ReadCampaignInfo(**bytes);
    if (!info) {
        return std::unexpected(
            ProjectError{ProjectErrorCode::MapFileUnreadable, campaignFile, {}, name + ": " + info.error()});
    }
    return std::move(*info);
}

std::expected<MemberMapFile, MemberNotice>
ReadCampaignMember(TMpqArchive& archive, const std::string& campaignFile, const std::string& name)
{
    auto bytes = archive.ReadWholeFile(name);
    if (!bytes) {
        // Only a member the archive lacks is NotInArchive, with no error attached; any other read
        // failure keeps the archive's system error and names the member in Detail.
        if (bytes.error().Code == ArchiveErrorCode::FileNotFound) {
            return std::unexpected(MemberNotice{name, MemberProblem::NotInArchive, std::nullopt});
        }
        return std::unexpected(MemberNotice{
            name, MemberProblem::Unreadable,
            ProjectError{ProjectErrorCode::MapFileUnreadable, campaignFile, bytes.error().System, name}});
    }
    auto file = MemberMapFile::Create(*bytes);
    // The file now holds the bytes, so the buffer is emptied before the member archive is opened.
    bytes->clear();
    if (!file) {
        return std::unexpected(MemberNotice{name, MemberProblem::Unreadable, file.error()});
    }
    TMpqArchive map;
    map.SetFolder("");
    if (!map.OpenArchive(file->Path(), true)) {
        ProjectError error = MapOpenFailure(map, file->Path());
        // The scratch file's path is replaced by the member name, for that path means nothing to
        // the user.
        error.Path = name;
        return std::unexpected(MemberNotice{name, MemberProblem::NotAMap, std::move(error)});
    }
    // A campaign stored as a map of another would be built as a map and lose its own maps' texts.
    auto nested = map.ReadWholeFile(kCampaignInfoName);
    // Any answer but a plain "not found", a failed read included, counts as a nested campaign, so
    // a member whose check cannot finish is refused too.
    if (nested || nested.error().Code != ArchiveErrorCode::FileNotFound) {
        return std::unexpected(MemberNotice{name, MemberProblem::NestedCampaign, std::nullopt});
    }
    map.CloseArchive();
    return std::move(*file);
}

std::expected<void, MemberNotice> OpenCampaignMember(TMpqArchive& archive, const std::string& campaignFile,
                                                     const std::string& name, TMpqArchive& map)
{
    map.SetFolder("");
    if (!map.OpenNestedArchive(archive, name, false)) {
        const ArchiveError& error = map.LastError();
        // WriteFailed is reported as a failed write of a temporary file, with no path.
        // NotAnArchive and OpenFailed mean the member is no map. Every other code is a read
        // failure of the campaign, naming the member.
        switch (error.Code) {
        case ArchiveErrorCode::FileNotFound:
            return std::unexpected(MemberNotice{name, MemberProblem::NotInArchive, std::nullopt});
        case ArchiveErrorCode::WriteFailed:
            return std::unexpected(MemberNotice{
                name, MemberProblem::Unreadable,
                WriteFailure(error.System, ProjectErrorCode::WriteFailed, "", "temporary file")});
        case ArchiveErrorCode::NotAnArchive:
        case ArchiveErrorCode::OpenFailed: {
            ProjectError failure = MapOpenFailure(map, name);
            return std::unexpected(MemberNotice{name, MemberProblem::NotAMap, std::move(failure)});
        }
        default:
            return std::unexpected(MemberNotice{
                name, MemberProblem::Unreadable,
                ProjectError{ProjectErrorCode::MapFileUnreadable, campaignFile, error.System, name}});
        }
    }
    // A campaign stored as a map of another would be built as a map and lose its own maps' texts.
    auto nested = map.ReadWholeFile(kCampaignInfoName);
    if (nested || nested.error().Code != ArchiveErrorCode::FileNotFound) {
        // The caller's map is closed on this refusal, so it never stays open on a nested campaign.
        map.CloseArchive();
        return std::unexpected(MemberNotice{name, MemberProblem::NestedCampaign, std::nullopt});
    }
    return {};
}

TProgressProc PartProgress(const TProgressProc& progress, std::int64_t part, std::int64_t parts)
{
    if (!progress) {
        return {};
    }
    constexpr std::int64_t kStep = 1000;
    // Each part owns a stretch of 1000 units. For part 2 of 5 at position 50 of 200, this gives
    // 2000 + 50 * 1000 / 200 = 2250 of 5000. A total or parts count of zero is treated as 1, so
    // there is never a division by zero.
    return [&progress, part, parts](std::int64_t position, std::int64_t total) {
        progress(part * kStep + position * kStep / std::max<std::int64_t>(total, 1),
                 std::max<std::int64_t>(parts, 1) * kStep);
    };
}

} // namespace verdanis
