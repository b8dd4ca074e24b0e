/*
 * Checks the file-system helpers: Unix times turned into Windows file-time ticks, creation times,
 * opening only regular files, the Windows file-name rule, UTF-8 text to paths and back, exclusive
 * file creation, and comparing byte stretches of two open files. Most tests are parameterised. A
 * case struct holds inputs and the expected result, PrintTo prints it by name, and each
 * INSTANTIATE lambda uses the same name for the instance.
 */
#include "platform/FileSystem.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <thread>

#include <sys/stat.h>

namespace verdanis {
namespace {

using test::WriteFileBytes;

// The Unix epoch in 100-nanosecond ticks since 1601: 11,644,473,600 seconds (the Start1601 case,
// which gives 0) times 10,000,000.
constexpr std::uint64_t kUnixEpoch = 116'444'736'000'000'000ULL;

struct ConversionCase
{
    const char* name;
    // Signed Unix seconds; may be far before 1970 or after any representable tick count.
    std::int64_t seconds;
    // Nanoseconds added forward even when seconds is negative: JustBefore1970 is -1 s plus
    // 999,999,999 ns, one nanosecond before 1970.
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
    // Ticks round down: 99 ns adds nothing, 100 ns adds one tick, and -1 ns falls into the tick
    // before the epoch.
    EXPECT_EQ(FileTimeFromUnixTime(c.seconds, c.nanoseconds), c.expected);
    // The single-count form is tried only where seconds * 1,000,000,000 fits in int64:
    // 9,000,000,000 s gives 9e18 ns, below the int64 maximum of about 9.22e18.
    if (c.seconds > -9'000'000'000 && c.seconds < 9'000'000'000) {
        EXPECT_EQ(FileTimeFromUnixNanoseconds(c.seconds * 1'000'000'000 + c.nanoseconds), c.expected);
    }
}

// NewYear2021 traced: 1,609,459,200 s times 10,000,000 plus kUnixEpoch is 132,539,328,000,000,000,
// and 123,456,789 ns adds 1,234,567 ticks with the last 89 ns dropped; results below 1601 clamp to
// 0 and past the largest count to the uint64 maximum.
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
    // A fresh temporary folder for each test, also reused by the OpenFileStream test.
    test::TempDir dir;
};

TEST_F(FileCreationTimeTest, OnlyARegularFileHasOne)
{
    auto missing = FileCreationTime(dir / "missing");
    ASSERT_FALSE(missing);
    // A missing path reports no_such_file_or_directory, and a folder reports is_a_directory
    // instead of giving a time.
    EXPECT_EQ(missing.error(), std::errc::no_such_file_or_directory);

    auto folder = FileCreationTime(dir.Path());
    ASSERT_FALSE(folder);
    EXPECT_EQ(folder.error(), std::errc::is_a_directory);

    WriteFileBytes(dir / "file", "x");
    ASSERT_TRUE(FileCreationTime(dir / "file"));
    // The link check needs symbolic links, so it comes after the checks every system can run.
    VERDANIS_SKIP_WITHOUT_SYMLINKS();
    std::filesystem::create_symlink(dir / "file", dir / "link");
    EXPECT_EQ(FileCreationTime(dir / "link"), FileCreationTime(dir / "file"))
        << "a link reaches its file's time";
}

TEST_F(FileCreationTimeTest, SurvivesARewriteInPlaceButNotAReplacement)
{
    std::filesystem::path file = dir / "map.w3x";
    WriteFileBytes(file, "first");
    // Without a birth time, the value reported changes with each write, so the first check below
    // could not hold.
    if (!FileHasBirthTime(file)) {
        GTEST_SKIP() << "this file system keeps no birth time; the last-write time stands in";
    }
    if (test::UnderWine()) {
        GTEST_SKIP() << "Wine keeps no creation time of its own: what it reports changes with a rewrite";
    }
    std::uint64_t born = FileCreationTime(file).value();

    // A 2 ms pause gives the rewrite a later write time; an unchanged creation time then shows it
    // is not the write time.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    WriteFileBytes(file, "rewritten in place, other size and write time");
    EXPECT_EQ(FileCreationTime(file).value(), born);

    WriteFileBytes(dir / "other", "second");
    // The rename puts a different file at the same path, and that file brings its own creation
    // time.
    std::filesystem::rename(dir / "other", file);
    EXPECT_NE(FileCreationTime(file).value(), born);
}

#if !defined(_WIN32)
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
    // "bytes" is 5 bytes, fewer than the 8-byte buffer, so fread returns 5.
    EXPECT_EQ(std::fread(read, 1, sizeof read, *plain), 5u);
    std::fclose(*plain);
    // A FIFO and a character device are refused with NotRegularFile without blocking.
    EXPECT_EQ(OpenRegularFileForReading(dir / "fifo").error(), FileError::NotRegularFile);
    EXPECT_EQ(OpenRegularFileForReading("/dev/zero").error(), FileError::NotRegularFile);
    // A folder gets is_a_directory rather than NotRegularFile.
    EXPECT_EQ(OpenRegularFileForReading(dir / "folder").error(), std::errc::is_a_directory);
    EXPECT_EQ(OpenRegularFileForReading(dir / "missing").error(), std::errc::no_such_file_or_directory);
}
#endif

struct WindowsNameCase
{
    const char* name;
    const char* file;
    // An empty error_code means the name is accepted.
    std::error_code expected;
};

void PrintTo(const WindowsNameCase& c, std::ostream* out)
{
    *out << c.name;
}

class WindowsFileNameRule : public testing::TestWithParam<WindowsNameCase>
{
};

// The rule itself, on every system; AtomicFile applies it on Windows only.
TEST_P(WindowsFileNameRule, RefusesDevicesAndNamesWindowsWouldChange)
{
    // The folder names are ordinary, so each verdict comes from the last name alone.
    const std::filesystem::path folder = std::filesystem::path("maps") / "sub";
    EXPECT_EQ(CheckWindowsFileName(folder / GetParam().file), GetParam().expected);
}

// Device names match in any case, with one or more extensions and with spaces before the dot ("NUL
// .ktr"); COM0, COM10, a device name inside a longer word, or one after a dot are plain names; a
// trailing dot or space is a separate error.
INSTANTIATE_TEST_SUITE_P(
    Names, WindowsFileNameRule,
    testing::Values(WindowsNameCase{"Con", "CON", PathNameError::ReservedDeviceName},
                    WindowsNameCase{"LowerNul", "nul", PathNameError::ReservedDeviceName},
                    WindowsNameCase{"DeviceWithExtension", "Aux.w3x", PathNameError::ReservedDeviceName},
                    WindowsNameCase{"DeviceWithTwoExtensions", "prn.tar.gz",
                                    PathNameError::ReservedDeviceName},
                    WindowsNameCase{"DeviceThenSpace", "NUL .ktr", PathNameError::ReservedDeviceName},
                    WindowsNameCase{"Com1", "COM1", PathNameError::ReservedDeviceName},
                    WindowsNameCase{"Lpt9", "lpt9.txt", PathNameError::ReservedDeviceName},
                    WindowsNameCase{"ConsoleInput", "CONIN$", PathNameError::ReservedDeviceName},
                    WindowsNameCase{"TrailingDot", "map.w3x.", PathNameError::TrailingDotOrSpace},
                    WindowsNameCase{"TrailingSpace", "map.w3x ", PathNameError::TrailingDotOrSpace},
                    WindowsNameCase{"Com0IsAName", "COM0", std::error_code{}},
                    WindowsNameCase{"Com10IsAName", "COM10", std::error_code{}},
                    WindowsNameCase{"DeviceInsideAName", "console.w3x", std::error_code{}},
                    WindowsNameCase{"DeviceAfterADot", "map.con", std::error_code{}},
                    WindowsNameCase{"Chinese", "\xE5\x9C\xB0\xE5\x9B\xBE.w3x", std::error_code{}},
                    WindowsNameCase{"LeadingDot", ".hidden", std::error_code{}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PathText, RoundTripsAnyName)
{
    // 地图 Привет café: outside any single ANSI code page together.
    const std::string text = "maps/\xE5\x9C\xB0\xE5\x9B\xBE \xD0\x9F\xD1\x80\xD0\xB8 caf\xC3\xA9.w3x";
    const std::filesystem::path path = PathFromText(text);
    // Turning the text into a path and back gives the same bytes, for the whole path and for its
    // file name.
    EXPECT_EQ(PathToText(path), text);
    EXPECT_EQ(PathToText(path.filename()),
              "\xE5\x9C\xB0\xE5\x9B\xBE \xD0\x9F\xD1\x80\xD0\xB8 caf\xC3\xA9.w3x");
#if defined(_WIN32)
    // On Windows the native wide string holds the characters themselves, not a reading through the
    // code page.
    EXPECT_EQ(path.filename().native(), L"\u5730\u56FE \u041F\u0440\u0438 caf\u00E9.w3x");
#endif
    // Empty text gives an empty path.
    EXPECT_TRUE(PathFromText("").empty());
}

TEST_F(FileCreationTimeTest, OpenFileStreamReachesANameOutsideTheCodePage)
{
    const std::filesystem::path file = dir.Path() / PathFromText("\xE5\x9C\xB0\xE5\x9B\xBE.w3x");
    // "x" in the mode makes the open fail when the file already exists.
    std::FILE* created = OpenFileStream(file, "wbx");
    ASSERT_NE(created, nullptr);
    std::fputs("map", created);
    std::fclose(created);
    EXPECT_EQ(OpenFileStream(file, "wbx"), nullptr) << "x: an existing file is never taken over";
    // The refused open sets errno to EEXIST and leaves "map" untouched.
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(test::ReadFileBytes(file), "map");
    // FileCreationTime reaches this name too.
    EXPECT_TRUE(FileCreationTime(file));
}

struct SameBytesCase
{
    const char* Label;
    // Offset in file a at which the compared stretch starts.
    std::uint64_t OffsetA;
    // Offset in file b at which the compared stretch starts.
    std::uint64_t OffsetB;
    // Number of bytes compared from each offset.
    std::uint64_t Size;
    std::int64_t Changed;         // the byte of b changed, counted from OffsetB; -1 for none
    std::optional<bool> Expected; // nothing: an error
};

void PrintTo(const SameBytesCase& c, std::ostream* out)
{
    *out << c.Label;
}

class SameFileBytesTest : public testing::TestWithParam<SameBytesCase>
{
};

// Offsets off the page boundaries and stretches longer than the pieces compared at a time, with a
// difference at either end of a piece.
TEST_P(SameFileBytesTest, FindsTheFirstDifferenceAnywhereInTheStretch)
{
    const SameBytesCase& c = GetParam();
    // 9 MiB plus 4,321 bytes, which is 9,441,505, longer than the 8 MiB that the case names treat
    // as one piece.
    constexpr std::uint64_t kLength = (9u << 20) + 4321;
    std::string bytes(kLength, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Bytes vary with their position, so comparing the two files at mismatched offsets would
        // find a difference.
        bytes[i] = static_cast<char>((i * 2654435761u) >> 13);
    }
    test::TempDir dir;
    // Prefixes of 'a' and 'b' put the same bytes at OffsetA in a and at OffsetB in b; the prefixes
    // differ, so only the offsets make the stretches line up.
    WriteFileBytes(dir / "a", std::string(c.OffsetA, 'a') + bytes);
    std::string other = std::string(c.OffsetB, 'b') + bytes;
    if (c.Changed >= 0) {
        // Flips the lowest bit of one byte of b, counted from OffsetB.
        other[c.OffsetB + static_cast<std::uint64_t>(c.Changed)] ^= 1;
    }
    WriteFileBytes(dir / "b", other);
    std::FILE* a = OpenFileStream(dir / "a", "rb");
    std::FILE* b = OpenFileStream(dir / "b", "rb");
    ASSERT_TRUE(a != nullptr && b != nullptr);

    const auto same = SameFileBytes(a, c.OffsetA, b, c.OffsetB, c.Size);

    std::fclose(a);
    std::fclose(b);
    // An error must come exactly when the case expects one; otherwise the answer must match.
    ASSERT_EQ(same.has_value(), c.Expected.has_value());
    if (same) {
        EXPECT_EQ(*same, *c.Expected);
    }
}

// The same length as kLength, needed again for the case table.
constexpr std::uint64_t kWhole = (9u << 20) + 4321;

// DifferenceAfterTheStretch changes byte 1000 but compares bytes 0 to 999, so true; PastTheEnd
// asks one byte more than follows OffsetB, so an error; Empty compares nothing and is true.
INSTANTIATE_TEST_SUITE_P(
    Stretches, SameFileBytesTest,
    testing::Values(SameBytesCase{"Same", 0, 0, kWhole, -1, true},
                    SameBytesCase{"SameAtOddOffsets", 4097, 513, kWhole, -1, true},
                    SameBytesCase{"FirstByteDiffers", 7, 3, kWhole, 0, false},
                    SameBytesCase{"LastByteOfAPieceDiffers", 7, 3, kWhole, (8 << 20) - 1, false},
                    SameBytesCase{"FirstByteOfTheNextPieceDiffers", 7, 3, kWhole, 8 << 20, false},
                    SameBytesCase{"LastByteDiffers", 7, 3, kWhole, kWhole - 1, false},
                    SameBytesCase{"DifferenceAfterTheStretch", 7, 3, 1000, 1000, true},
                    SameBytesCase{"PastTheEnd", 7, 3, kWhole + 1, -1, std::nullopt},
                    SameBytesCase{"Empty", 7, 3, 0, -1, true}),
    [](const auto& info) { return std::string(info.param.Label); });

} // namespace
} // namespace verdanis
