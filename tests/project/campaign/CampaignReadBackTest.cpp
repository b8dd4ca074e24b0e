// The read-back a campaign build makes of its output before the rename: each map is checked where it
// lies in the campaign, against the same map in the input.
#include "TestArchive.h"
#include "TestCampaign.h"
#include "TestSupport.h"
#include "project/build/OutputCheck.h"

#include <gtest/gtest.h>

#include <cstring>

namespace verdanis {
namespace {

namespace fs = std::filesystem;
using test::ReadFileBytes;
using test::TempDir;

const std::string kMember = "Maps\\Chapter01.w3x";

// A map whose script cannot be read: its one packed sector marked as packed a way no map text is
// (Huffman), which the archive layer refuses to unpack.
std::string MapBytes(bool damaged)
{
    TempDir dir;
    const fs::path map = dir / "map.w3x";
    const std::string strings = "STRING 1\r\n{\r\nHello\r\n}\r\n";
    // The script's bytes follow the trigger strings, stored as they are.
    test::MakeTestArchive(map,
                          {{"war3map.wts", strings, test::Packing::Stored},
                           {"war3map.j", std::string(3000, 'j'), test::Packing::Zlib}},
                          {.HeaderBlock = true, .Listfile = false, .Attributes = false});
    std::string bytes = ReadFileBytes(map);
    if (damaged) {
        // The script's sector table, [8, end], then its one sector, opening with zlib's mark.
        const std::size_t script = bytes.find(strings) + strings.size();
        std::uint32_t first = 0;
        std::memcpy(&first, bytes.data() + script, 4);
        EXPECT_EQ(first, 8u);
        EXPECT_EQ(bytes[script + 8], '\x02');
        bytes[script + 8] = '\x01';
    }
    return bytes;
}

fs::path MakeCampaign(const fs::path& path, std::string member)
{
    test::MakeTestArchive(path,
                          {{"war3campaign.w3f", test::CampaignInfoBytes("Read back", {{"One", "", kMember}})},
                           {kMember, std::move(member), test::Packing::Stored}},
                          {.HeaderBlock = true});
    return path;
}

struct ReadBackCase
{
    const char* Label;
    std::string Input;  // the member map in the campaign the build read
    std::string Output; // the member map in the campaign written
    bool Passes;
};

void PrintTo(const ReadBackCase& c, std::ostream* out)
{
    *out << c.Label;
}

class CampaignReadBack : public ::testing::TestWithParam<ReadBackCase>
{
};

TEST_P(CampaignReadBack, RefusesAMapThatDoesNotReadWhereItLies)
{
    TempDir dir;
    const fs::path input = MakeCampaign(dir / "in.w3n", GetParam().Input);
    const fs::path written = MakeCampaign(dir / "out.w3n", GetParam().Output);
    const std::vector<std::string> maps = {kMember};

    auto checked = CheckCampaignReadsBack(written, input.string(), "translated.w3n", maps);

    if (GetParam().Passes) {
        EXPECT_TRUE(checked) << checked.error().Detail;
        return;
    }
    ASSERT_FALSE(checked);
    EXPECT_EQ(checked.error().Code, ProjectErrorCode::ArchiveUpdateFailed);
    EXPECT_EQ(checked.error().Path, "translated.w3n");
    EXPECT_NE(checked.error().Detail.find(kMember), std::string::npos) << checked.error().Detail;
}

INSTANTIATE_TEST_SUITE_P(
    Maps, CampaignReadBack,
    ::testing::Values(ReadBackCase{"Whole", MapBytes(false), MapBytes(false), true},
                      // A map that carried the damage in already passes it on; that is no fault of
                      // the build.
                      ReadBackCase{"DamagedInTheInputToo", MapBytes(true), MapBytes(true), true},
                      ReadBackCase{"DamagedByTheBuild", MapBytes(false), MapBytes(true), false},
                      ReadBackCase{"NoMapAnyMore", MapBytes(false), "not an archive", false}),
    [](const auto& info) { return std::string(info.param.Label); });

} // namespace
} // namespace verdanis
