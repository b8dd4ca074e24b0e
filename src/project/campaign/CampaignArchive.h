#pragma once

#include "project/campaign/CampaignInfo.h"
#include "project/campaign/CampaignProject.h"
#include "project/campaign/MemberMapFile.h"

#include "archive/MpqClass.h"

#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace verdanis {

inline constexpr std::string_view kCampaignInfoName = "war3campaign.w3f";
inline constexpr std::string_view kCampaignStringsName = "war3campaign.wts";

// The whole of one of the campaign's own files, or nothing when it has none; a file that is there
// but cannot be read whole is MapFileUnreadable.
std::expected<std::optional<std::string>, ProjectError>
ReadCampaignArchiveFile(TMpqArchive& archive, const std::string& campaignFile, std::string_view name);

// The campaign's information. Without one, or with one that cannot be read, the archive is no
// campaign this program can work on: MapFileUnreadable, Detail naming the file and why.
std::expected<CampaignInfo, ProjectError> ReadCampaignArchiveInfo(TMpqArchive& archive,
                                                                  const std::string& campaignFile);

// One map of the campaign taken out into a file of its own, once it is known to be a map archive
// and no campaign itself. Errors name the member; their ProjectError paths name it too.
std::expected<MemberMapFile, MemberNotice>
ReadCampaignMember(TMpqArchive& archive, const std::string& campaignFile, const std::string& name);

// One map of the campaign opened into map for update, where it lies in the campaign (as
// TMpqArchive::OpenNestedArchive opens it), once it is known to be a map archive and no campaign
// itself. Errors as ReadCampaignMember's.
std::expected<void, MemberNotice> OpenCampaignMember(TMpqArchive& archive, const std::string& campaignFile,
                                                     const std::string& name, TMpqArchive& map);

// Progress of one part of a job made of parts steps: each part takes an equal stretch of the bar.
TProgressProc PartProgress(const TProgressProc& progress, std::int64_t part, std::int64_t parts);

} // namespace verdanis
