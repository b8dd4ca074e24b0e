#pragma once

#include "TestArchive.h"
#include "TestSupport.h"

#include <filesystem>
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

// A small campaign made from the fixture maps: its information, its strings ("The Long Road",
// "Three maps in a row", "Chapter One"), a few of its own files and three maps inside:
// "Chapter01.w3x" (edemium/test.w3x), "Chapter02.w3m" (crainax-lh/testtest.w3m, stored) and
// "Maps\Chapter03.w3x" (crainax-lh/testfile.w3x, unlisted).
std::vector<TestFile> CampaignFiles();
extern const std::string kCampaignStrings;

// Skips the test, naming what is missing, unless the fixture maps CampaignFiles() packs are there.
#define VERDANIS_REQUIRE_CAMPAIGN_FIXTURES()                                                                 \
    VERDANIS_REQUIRE_FIXTURE("maps/edemium/test.w3x", "maps/crainax-lh/testtest.w3m",                        \
                             "maps/crainax-lh/testfile.w3x")

// The archive at target with the map header block a campaign has.
void MakeCampaign(const std::filesystem::path& target, const std::vector<TestFile>& files);

} // namespace verdanis::test
