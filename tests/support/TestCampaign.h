#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace verdanis::test {

// One map button of a test campaign's "war3campaign.w3f".
struct CampaignButtonSpec
{
    std::string ChapterTitle;
    std::string MapTitle;
    std::string Path;
};

// A "war3campaign.w3f" of format 1 (docs/campaigns.md): the given name, every other text empty, one
// button per entry, and the buttons' paths as the playing order.
std::string CampaignInfoBytes(std::string_view name, const std::vector<CampaignButtonSpec>& buttons);

} // namespace verdanis::test
