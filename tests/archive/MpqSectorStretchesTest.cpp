#include "archive/MpqLayout.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace verdanis::mpq {
namespace {

// A file of 10,000 bytes in 4 KB sectors: 4096 + 4096 + 1808, its table 4 words (16 bytes).
constexpr std::uint32_t kFileSize = 10000;
constexpr std::uint32_t kSectorSize = 4096;

struct StretchCase
{
    const char* Label;
    std::vector<std::uint32_t> Offsets;
    std::uint32_t StoredSize;
    std::optional<std::vector<SectorStretch>> Expected;
};

void PrintTo(const StretchCase& c, std::ostream* out)
{
    *out << c.Label;
}

class SectorStretchesTest : public ::testing::TestWithParam<StretchCase>
{
};

// Sectors copied as they are must be exactly the ones the library copies, and a table of any other
// kind is left to the library: a wrong stretch would put bytes in the wrong place of a map.
TEST_P(SectorStretchesTest, TellsKeptSectorsFromPackedOnesAsTheLibraryDoes)
{
    const StretchCase& c = GetParam();
    EXPECT_EQ(SectorStretches(c.Offsets, kFileSize, kSectorSize, c.StoredSize), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, SectorStretchesTest,
    ::testing::Values(
        StretchCase{
            "AllKept", {16, 4112, 8208, 10016}, 10016, std::vector<SectorStretch>{{true, 16, 0, 10000}}},
        StretchCase{"AllPacked", {16, 116, 216, 300}, 300, std::vector<SectorStretch>{{false, 16, 0, 10000}}},
        StretchCase{"Mixed",
                    {16, 4112, 4200, 6008},
                    6008,
                    std::vector<SectorStretch>{
                        {true, 16, 0, 4096}, {false, 4112, 4096, 4096}, {true, 4200, 8192, 1808}}},
        StretchCase{"LastSectorPacked",
                    {16, 4112, 8208, 9000},
                    9000,
                    std::vector<SectorStretch>{{true, 16, 0, 8192}, {false, 8208, 8192, 1808}}},
        StretchCase{"TableNotWhereTheFirstSectorStarts", {20, 4116, 8212, 10020}, 10020, std::nullopt},
        StretchCase{"ChecksumsAfterTheTable", {20, 4116, 8212, 10020, 10032}, 10032, std::nullopt},
        StretchCase{"TableCut", {16, 4112, 8208}, 8208, std::nullopt},
        StretchCase{"SectorBackwards", {16, 4112, 100, 1908}, 10016, std::nullopt},
        StretchCase{"SectorLongerThanItMakes", {16, 4200, 8296, 10104}, 10104, std::nullopt},
        StretchCase{"PastTheStoredBytes", {16, 4112, 8208, 10016}, 10000, std::nullopt}),
    [](const auto& info) { return std::string(info.param.Label); });

TEST(SectorStretches, NoStretchesForAnEmptyFileOrNoSectorSize)
{
    const std::vector<std::uint32_t> offsets = {8, 8};
    EXPECT_EQ(SectorStretches(offsets, 0, kSectorSize, 8), std::nullopt);
    EXPECT_EQ(SectorStretches(offsets, kFileSize, 0, 8), std::nullopt);
}

} // namespace
} // namespace verdanis::mpq
