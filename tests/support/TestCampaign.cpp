#include "TestCampaign.h"

#include <cstdint>

namespace verdanis::test {
namespace {

void PutInt32(std::string& out, std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>((bits >> (8 * i)) & 0xff));
    }
}

void PutText(std::string& out, std::string_view text)
{
    out.append(text);
    out.push_back('\0');
}

} // namespace

std::string CampaignInfoBytes(std::string_view name, const std::vector<CampaignButtonSpec>& buttons)
{
    std::string out;
    PutInt32(out, 1);    // format
    PutInt32(out, 3);    // campaign version
    PutInt32(out, 6072); // editor version
    PutText(out, name);
    PutText(out, "Normal"); // difficulty
    PutText(out, "Tester"); // author
    PutText(out, "TRIGSTR_002");
    PutInt32(out, 3);  // variable difficulty, expansion maps
    PutInt32(out, -1); // background screen
    PutText(out, "");
    PutText(out, "");
    PutInt32(out, 0); // ambient sound
    PutText(out, "");
    PutInt32(out, 0);        // fog style
    out.append(3 * 4, '\0'); // fog start, end, density
    out.append("\x10\x20\x30\xff", 4);
    PutInt32(out, 1); // cursor race
    PutInt32(out, static_cast<std::int32_t>(buttons.size()));
    for (const CampaignButtonSpec& button : buttons) {
        PutInt32(out, 1);
        PutText(out, button.ChapterTitle);
        PutText(out, button.MapTitle);
        PutText(out, button.Path);
    }
    PutInt32(out, static_cast<std::int32_t>(buttons.size()));
    for (const CampaignButtonSpec& button : buttons) {
        PutText(out, "");
        PutText(out, button.Path);
    }
    return out;
}

} // namespace verdanis::test
