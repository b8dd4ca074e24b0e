/*
 * Builds a small test campaign in bytes and packs it into an archive. CampaignInfoBytes writes the
 * campaign information fields in a fixed order, using four-byte little-endian integers and
 * zero-terminated texts, so a reader must expect exactly this order. CampaignFiles passes its
 * three buttons through CampaignInfoBytes and lists the result alongside the campaign's strings, a
 * few loose files and three fixture maps. MakeCampaign hands any such list to MakeTestArchive,
 * with only the header block option turned on.
 */
#include "TestCampaign.h"

#include "TestSupport.h"

#include <cstdint>

namespace verdanis::test {
namespace {

// Appends the value as four bytes, lowest first, on any host. For example, 1 becomes 01 00 00 00
// and -1 becomes four 0xff bytes.
void PutInt32(std::string& out, std::int32_t value)
{
    // The cast to unsigned keeps the right shifts of a negative value well defined.
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>((bits >> (8 * i)) & 0xff));
    }
}

// An empty text is written as a single zero byte, so every text field takes at least one byte.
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
    // Three zeroed four-byte fields.
    out.append(3 * 4, '\0'); // fog start, end, density
    out.append("\x10\x20\x30\xff", 4);
    PutInt32(out, 1); // cursor race
    // The button count comes before the buttons. The second list below repeats the count and has
    // one entry per button, in the same order.
    PutInt32(out, static_cast<std::int32_t>(buttons.size()));
    for (const CampaignButtonSpec& button : buttons) {
        // Each button record starts with the integer 1, followed by its three texts.
        PutInt32(out, 1);
        PutText(out, button.ChapterTitle);
        PutText(out, button.MapTitle);
        PutText(out, button.Path);
    }
    PutInt32(out, static_cast<std::int32_t>(buttons.size()));
    // Each entry is an empty text followed by the button's path.
    for (const CampaignButtonSpec& button : buttons) {
        PutText(out, "");
        PutText(out, button.Path);
    }
    return out;
}

// Three STRING blocks with CRLF line ends. The references TRIGSTR_001 (campaign name) and
// TRIGSTR_003 (first button's chapter title) point at blocks 1 and 3. The window tests show them
// as "The Long Road" and "Chapter One - The Crossing".
const std::string kCampaignStrings = "STRING 1\r\n{\r\nThe Long Road\r\n}\r\n\r\n"
                                     "STRING 2\r\n{\r\nThree maps in a row\r\n}\r\n\r\n"
                                     "STRING 3\r\n{\r\nChapter One\r\n}\r\n";

std::vector<TestFile> CampaignFiles()
{
    // One button per title case: a referenced chapter title with a map title, a plain chapter
    // title with no map title, and no titles at all with a path in a subfolder.
    const std::vector<CampaignButtonSpec> buttons = {
        {"TRIGSTR_003", "The Crossing", "Chapter01.w3x"},
        {"Chapter Two", "", "Chapter02.w3m"},
        {"", "", "Maps\\Chapter03.w3x"},
    };
    // The explicit length 12 keeps the zero byte inside "unit data\0\x01\x02": 9 letters plus 3
    // bytes. The map bytes come from the fixture folder, and ReadFileBytes throws if one is
    // missing. Chapter02 is stored, the other maps are zlib-packed.
    return {
        {"war3campaign.w3f", CampaignInfoBytes("TRIGSTR_001", buttons)},
        {"war3campaign.wts", kCampaignStrings},
        {"war3campaign.w3u", std::string("unit data\0\x01\x02", 12)},
        {"war3campaign.imp", "imports"},
        {"war3campaignImported\\banner.blp", std::string(5000, '\x7f')},
        {"Chapter01.w3x", ReadFileBytes(Fixture("maps/edemium/test.w3x")), Packing::Zlib},
        {"Chapter02.w3m", ReadFileBytes(Fixture("maps/crainax-lh/testtest.w3m")), Packing::Stored},
        {"Maps\\Chapter03.w3x", ReadFileBytes(Fixture("maps/crainax-lh/testfile.w3x")), Packing::Zlib, false,
         false, false, 0, false},
    };
}

// All options keep their defaults except HeaderBlock.
void MakeCampaign(const std::filesystem::path& target, const std::vector<TestFile>& files)
{
    TestArchiveOptions options;
    options.HeaderBlock = true;
    MakeTestArchive(target, files, options);
}

} // namespace verdanis::test
