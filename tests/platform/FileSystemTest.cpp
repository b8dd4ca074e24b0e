#include "platform/FileSystem.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <thread>

#include <sys/stat.h>

namespace verdanis {
namespace {

using test::WriteFileBytes;

constexpr std::uint64_t kUnixEpoch = 116'444'736'000'000'000ULL;

struct ConversionCase
{
    const char* name;
    std::int64_t seconds;
    std::uint32_t nanoseconds;
    std::uint64_t expected;
};

void PrintTo(const ConversionCase& c, std::ostream* out)
{
    *out << c.name;
}

class FileTimeConversion : public testing::TestWithParam<ConversionCase>
{
};

TEST_P(FileTimeConversion, CountsHundredNanosecondsSince1601)
{
    const ConversionCase& c = GetParam();
    EXPECT_EQ(FileTimeFromUnixTime(c.seconds, c.nanoseconds), c.expected);
    if (c.seconds > -9'000'000'000 && c.seconds < 9'000'000'000) {
        EXPECT_EQ(FileTimeFromUnixNanoseconds(c.seconds * 1'000'000'000 + c.nanoseconds), c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Times, FileTimeConversion,
    testing::Values(ConversionCase{"UnixEpoch", 0, 0, kUnixEpoch},
                    ConversionCase{"SubTickNanosecondsAreDropped", 0, 99, kUnixEpoch},
                    ConversionCase{"OneTick", 0, 100, kUnixEpoch + 1},
                    // 2021-01-01 00:00:00.1234567 UTC, as Windows reports it.
                    ConversionCase{"NewYear2021", 1'609'459'200, 123'456'789, 132'539'328'001'234'567ULL},
                    // One nanosecond before 1970 lies in the tick before the epoch, not in the epoch's.
                    ConversionCase{"JustBefore1970", -1, 999'999'999, kUnixEpoch - 1},
                    ConversionCase{"Start1601", -11'644'473'600, 0, 0},
                    ConversionCase{"Before1601StaysAtZero", -11'644'473'601, 0, 0},
                    ConversionCase{"FarPastDoesNotWrap", std::numeric_limits<std::int64_t>::min(), 0, 0},
                    ConversionCase{"FarFutureDoesNotWrap", std::numeric_limits<std::int64_t>::max(), 0,
                                   std::numeric_limits<std::uint64_t>::max()}),
    [](const auto& info) { return std::string(info.param.name); });

class FileCreationTimeTest : public testing::Test
{
protected:
    test::TempDir dir;
};

TEST_F(FileCreationTimeTest, OnlyARegularFileHasOne)
{
    auto missing = FileCreationTime(dir / "missing");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error(), std::errc::no_such_file_or_directory);

    auto folder = FileCreationTime(dir.Path());
    ASSERT_FALSE(folder);
    EXPECT_EQ(folder.error(), std::errc::is_a_directory);

    WriteFileBytes(dir / "file", "x");
    std::filesystem::create_symlink(dir / "file", dir / "link");
    ASSERT_TRUE(FileCreationTime(dir / "file"));
    EXPECT_EQ(FileCreationTime(dir / "link"), FileCreationTime(dir / "file"))
        << "a link reaches its file's time";
}

TEST_F(FileCreationTimeTest, SurvivesARewriteInPlaceButNotAReplacement)
{
    std::filesystem::path file = dir / "map.w3x";
    WriteFileBytes(file, "first");
    if (!FileHasBirthTime(file)) {
        GTEST_SKIP() << "this file system keeps no birth time; the last-write time stands in";
    }
    std::uint64_t born = FileCreationTime(file).value();

    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    WriteFileBytes(file, "rewritten in place, other size and write time");
    EXPECT_EQ(FileCreationTime(file).value(), born);

    WriteFileBytes(dir / "other", "second");
    std::filesystem::rename(dir / "other", file);
    EXPECT_NE(FileCreationTime(file).value(), born);
}

// A FIFO with no writer would block a plain open forever; here it is refused at once.
TEST(OpenRegularFileForReading, OpensOnlyARegularFileAndNeverWaits)
{
    test::TempDir dir;
    WriteFileBytes(dir / "plain", "bytes");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "folder");

    auto plain = OpenRegularFileForReading(dir / "plain");
    ASSERT_TRUE(plain);
    char read[8] = {};
    EXPECT_EQ(std::fread(read, 1, sizeof read, *plain), 5u);
    std::fclose(*plain);
    EXPECT_EQ(OpenRegularFileForReading(dir / "fifo").error(), FileError::NotRegularFile);
    EXPECT_EQ(OpenRegularFileForReading("/dev/zero").error(), FileError::NotRegularFile);
    EXPECT_EQ(OpenRegularFileForReading(dir / "folder").error(), std::errc::is_a_directory);
    EXPECT_EQ(OpenRegularFileForReading(dir / "missing").error(), std::errc::no_such_file_or_directory);
}

} // namespace
} // namespace verdanis
