#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace verdanis {

// One map button of the campaign screen, as "war3campaign.w3f" lists it. Texts are as stored (UTF-8,
// often "TRIGSTR_" references into "war3campaign.wts").
struct CampaignMapButton
{
    bool Visible = false;
    std::string ChapterTitle;
    std::string MapTitle;
    std::string Path; // the map's name inside the campaign archive
};

// What Verdanis reads of "war3campaign.w3f": the campaign's own texts and the maps it names.
struct CampaignInfo
{
    std::int32_t FormatVersion = 0;
    std::string Name;
    std::string Difficulty;
    std::string Author;
    std::string Description;
    std::vector<CampaignMapButton> Buttons;
    std::vector<std::string> MapOrder; // the maps' names in playing order
};

// Reads the file as untrusted input: every count is weighed against the bytes left before anything
// is made, no offset is taken from the file, and nothing past its end is read. The error says which
// field the file stopped making sense at.
std::expected<CampaignInfo, std::string> ReadCampaignInfo(std::string_view w3f);

// The names of the maps the information names: the buttons' paths, then the playing order's, each
// once (archive names compare without regard to case or to "/" against "\"), empty ones left out.
std::vector<std::string> CampaignMapNames(const CampaignInfo& info);

// Whether two names inside an archive name the same file: case and "/" against "\" do not count.
bool SameArchivedName(std::string_view a, std::string_view b);

} // namespace verdanis
