/*
 * Tests the binary project file from end to end through TKtrProject's open, load and save calls,
 * and the ProjectFileReader and ProjectFileWriter underneath them. The local helpers build the
 * expected bytes by hand so that saved output can be compared byte for byte. The fixture writes a
 * map file into a fresh temporary folder before each test, because a project file records its
 * map's creation time and the reader refuses a map that does not match. The tests cover exact
 * layout and round trips, map identity to the millisecond, refusal of damaged or unreadable files,
 * all-or-nothing saves under injected write failures, and refusal of a save over a version the
 * project did not read.
 */
#include "TestSupport.h"
#include "WriteFaults.h"
#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"
#include "project/file/ProjectFileReader.h"
#include "project/file/ProjectFileWriter.h"
#include "project/model/KtrProject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>
#include <thread>

namespace verdanis {
namespace {

using test::ReadFileBytes;
using test::WriteFileBytes;

// A FileCreationTime value counts 100 ns ticks, so 10,000 ticks make one millisecond; dividing by
// this value compares times at millisecond precision.
constexpr std::uint64_t kTicksPerMillisecond = 10'000;

// Encodes a value as 4 little-endian bytes, low byte first: U32(0x01020304) gives
// "\x04\x03\x02\x01".
std::string U32(std::uint32_t value)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i) {
        bytes[static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xff);
    }
    return bytes;
}

// A length-prefixed text: a 4-byte little-endian length, then the raw bytes with no terminator, so
// Text("ab") is U32(2) + "ab" and an empty text is four zero bytes.
std::string Text(std::string_view text)
{
    return U32(static_cast<std::uint32_t>(text.size())) + std::string(text);
}

// One list entry as Line, Index, SourceText, Translation; negative Line and Index values are
// stored as their two's-complement bit pattern, so -1 becomes ff ff ff ff.
std::string Entry(std::int32_t line, std::int32_t index, std::string_view source,
                  std::string_view translation)
{
    return U32(static_cast<std::uint32_t>(line)) + U32(static_cast<std::uint32_t>(index)) + Text(source) +
           Text(translation);
}

// Sorted so that comparisons against expected name lists do not depend on the order in which the
// directory is listed; it also exposes any temporary file a failed save leaves behind.
std::vector<std::string> FolderNames(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(folder)) {
        names.push_back(item.path().filename().string());
    }
    std::ranges::sort(names);
    return names;
}

// Puts a new file in place of `file` (made beside it, renamed over it), waiting until the new file
// was born in another millisecond than the old one, so the two cannot pass for the same map.
void ReplaceWithNewFile(const std::filesystem::path& file, std::string_view bytes)
{
    // The old birth time is read before the loop, so each attempt is measured against the file
    // being replaced.
    std::uint64_t before = FileCreationTime(file).value();
    std::filesystem::path fresh = file;
    fresh += ".new";
    for (int attempt = 0; attempt < 200; ++attempt) {
        WriteFileBytes(fresh, bytes);
        // Compared in whole milliseconds, the same precision the reader uses (see StoredMapTime):
        // a new file born in the same millisecond would still pass as the old map, so it is
        // discarded and retried after a 2 ms pause.
        if (FileCreationTime(fresh).value() / kTicksPerMillisecond != before / kTicksPerMillisecond) {
            std::filesystem::rename(fresh, file);
            return;
        }
        std::filesystem::remove(fresh);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // After 200 attempts, roughly 400 ms or more of waiting, the test fails instead of running
    // with a map the reader cannot tell apart from the old one.
    FAIL() << "no new birth time for " << file;
}

// The sample project below as the file layout lays it out, built by hand.
std::string SampleLayout(const std::string& mapFile, std::uint64_t mapTime)
{
    // Layout: BuildCount, the 64-bit map time as low word then high word, MapFile, OutputFile,
    // trigger string count with its entries, then script literal count with its entries; the
    // untranslated entries carry a negative Line (-1, -88), which is how AddPair stores
    // PairMark::Untranslated.
    return U32(4) + U32(static_cast<std::uint32_t>(mapTime)) +
           U32(static_cast<std::uint32_t>(mapTime >> 32)) + Text(mapFile) +
           Text(TKtrProject::DefaultOutputFile(mapFile)) + U32(3) +
           Entry(1, 7, "Welcome, hero!", "Willkommen, Held!") + Entry(-1, 12, "Line one\r\nLine two", "") +
           Entry(-1, 3000, "caf\xe9 \"quoted\" \xff", "caf\xe9 \"zitiert\" \xff") + U32(2) +
           Entry(-88, 0, "Gold: ", "Gold: ") + Entry(88, 1, "|cffff0000Boss|r", "|cffff0000Chef|r");
}

// Each test gets its own TempDir, so file names such as ruins.ktr never collide between tests.
class ProjectFileTest : public testing::Test
{
protected:
    // A map must exist before any save, because saving records its creation time and fails with
    // MapMissing otherwise.
    void SetUp() override { WriteFileBytes(MapPath(), "MPQ\x1a stand-in map"); }
    // Clears any injected write failure even when an ASSERT left a test early, so the fault cannot
    // leak into the next test.
    void TearDown() override { test::FailWritesAfter(std::nullopt); }

    std::filesystem::path MapPath() const { return dir / "Ruins.w3x"; }
    std::filesystem::path ProjectPath() const { return dir / "ruins.ktr"; }

    // Holds the same data as SampleLayout, with marks given as PairMark values instead of Line
    // signs; tests compare it with what a hand-built file opens to.
    std::unique_ptr<TKtrProject> SampleProject() const
    {
        auto project = TKtrProject::NewProject(ProjectPath().string(), MapPath().string());
        project->BuildCount = 4;
        project->AddPair(EntryList::TriggerStrings, 1, 7, "Welcome, hero!", "Willkommen, Held!",
                         PairMark::Translated);
        project->AddPair(EntryList::TriggerStrings, 1, 12, "Line one\r\nLine two", "",
                         PairMark::Untranslated);
        project->AddPair(EntryList::TriggerStrings, 1, 3000, "caf\xe9 \"quoted\" \xff",
                         "caf\xe9 \"zitiert\" \xff", PairMark::Untranslated);
        project->AddPair(EntryList::ScriptLiterals, 88, 0, "Gold: ", "Gold: ", PairMark::Untranslated);
        project->AddPair(EntryList::ScriptLiterals, 88, 1, "|cffff0000Boss|r", "|cffff0000Chef|r",
                         PairMark::Translated);
        return project;
    }

    std::uint64_t MapTime() const { return FileCreationTime(MapPath()).value(); }

    std::string SampleBytes(std::uint64_t mapTime) const { return SampleLayout(MapPath().string(), mapTime); }

    test::TempDir dir;
};

// ASSERT on the size returns early on a mismatch, so the loop below never indexes past the shorter
// list; Line is compared with its sign, which also checks the translated mark.
void ExpectSameEntries(const std::deque<TStrPair>& actual, const std::deque<TStrPair>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE("entry " + std::to_string(i));
        EXPECT_EQ(actual[i].Line, expected[i].Line);
        EXPECT_EQ(actual[i].Index, expected[i].Index);
        EXPECT_EQ(actual[i].SourceText, expected[i].SourceText);
        EXPECT_EQ(actual[i].Translation, expected[i].Translation);
    }
}

// ProjectFile is left out because it is not stored in the file; it comes from the path that was
// opened.
void ExpectSameProject(const TKtrProject& actual, const TKtrProject& expected)
{
    EXPECT_EQ(actual.BuildCount, expected.BuildCount);
    EXPECT_EQ(actual.MapFile, expected.MapFile);
    EXPECT_EQ(actual.OutputFile, expected.OutputFile);
    ExpectSameEntries(actual.TriggerStrings(), expected.TriggerStrings());
    ExpectSameEntries(actual.ScriptLiterals(), expected.ScriptLiterals());
}

// The saved bytes must equal the hand-built layout for the map's real creation time, which pins
// field order, widths and endianness together.
TEST_F(ProjectFileTest, SavesExactlyTheLittleEndianLayout)
{
    auto project = SampleProject();
    ASSERT_TRUE(project->SaveToFile());

    std::string bytes = ReadFileBytes(ProjectPath());
    EXPECT_EQ(bytes, SampleBytes(MapTime()));
    // Spot check of the byte order, independent of the helpers above.
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x04\x00\x00\x00", 4));
    // The project's own path must not appear in its bytes, so a file can be moved or copied and
    // still open under its new name.
    EXPECT_EQ(bytes.find(ProjectPath().string()), std::string::npos) << "ProjectFile must not be stored";
}

// Reading a hand-built file and writing it back checks the reader and the writer against the same
// layout independently.
TEST_F(ProjectFileTest, OpensAHandBuiltFileAndSavesItBackByteForByte)
{
    std::string bytes = SampleBytes(MapTime());
    WriteFileBytes(ProjectPath(), bytes);

    auto opened = TKtrProject::OpenProject(ProjectPath().string());
    ASSERT_TRUE(opened) << opened.error().Detail;
    ExpectSameProject(**opened, *SampleProject());
    EXPECT_EQ((*opened)->ProjectFile, ProjectPath().string());
    // Two trigger strings are stored with Line -1 and one script literal with Line -88, so these
    // counts come from the sign of Line.
    EXPECT_EQ((*opened)->UntranslatedTriggerStrings(), 2);
    EXPECT_EQ((*opened)->UntranslatedScriptLiterals(), 1);

    // The file is removed first so that the bytes compared below can only come from this save, not
    // from the file written by hand.
    std::filesystem::remove(ProjectPath());
    ASSERT_TRUE((*opened)->SaveToFile());
    EXPECT_EQ(ReadFileBytes(ProjectPath()), bytes);
}

// NewProject starts at BuildCount 1, and clearing OutputFile makes its text an empty length
// prefix.
TEST_F(ProjectFileTest, EmptyListsAndTextsAreZeroCountsAndLengths)
{
    auto project = TKtrProject::NewProject(ProjectPath().string(), MapPath().string());
    project->OutputFile.clear();
    ASSERT_TRUE(project->SaveToFile());

    std::uint64_t time = MapTime();
    // After the map text come three zero words: the empty OutputFile's length, the trigger string
    // count and the script literal count.
    EXPECT_EQ(ReadFileBytes(ProjectPath()), U32(1) + U32(static_cast<std::uint32_t>(time)) +
                                                U32(static_cast<std::uint32_t>(time >> 32)) +
                                                Text(MapPath().string()) + U32(0) + U32(0) + U32(0));
    auto opened = TKtrProject::OpenProject(ProjectPath().string());
    ASSERT_TRUE(opened);
    ExpectSameProject(**opened, *project);
}

TEST_F(ProjectFileTest, LargeProjectWithHugeTextsRoundTrips)
{
    // Enough bytes to pass through the writer in many chunks, with texts larger than one chunk.
    auto project = TKtrProject::NewProject(ProjectPath().string(), MapPath().string());
    // A fixed seed keeps the text lengths (0 to 199 bytes) the same on every run; entries
    // alternate between the two lists and every third one is marked translated.
    std::mt19937 random(7);
    for (int i = 0; i < 3000; ++i) {
        std::string text(random() % 200, static_cast<char>('a' + i % 26));
        project->AddPair(i % 2 == 0 ? EntryList::TriggerStrings : EntryList::ScriptLiterals, 1 + i, i, text,
                         text + "!", i % 3 == 0 ? PairMark::Translated : PairMark::Untranslated);
    }
    // A 700 KiB source and a 300 KiB translation are each larger than one write chunk; the small
    // entry after them checks that reading resumes at the right offset.
    project->AddPair(EntryList::ScriptLiterals, 5, 0, std::string(700 * 1024, 'x'),
                     std::string(300 * 1024, '\xfe'), PairMark::Translated);
    project->AddPair(EntryList::ScriptLiterals, 6, 0, "after the giant", "", PairMark::Untranslated);
    ASSERT_TRUE(project->SaveToFile());

    auto opened = TKtrProject::OpenProject(ProjectPath().string());
    ASSERT_TRUE(opened) << opened.error().Detail;
    ExpectSameProject(**opened, *project);
}

// --- The map must still be the one the project was made for ---

TEST_F(ProjectFileTest, MissingMapIsRefusedAndLeavesTheProjectUntouched)
{
    // Saved while the map exists, then the map is deleted, so only the map check can fail.
    ASSERT_TRUE(SampleProject()->SaveToFile());
    std::filesystem::remove(MapPath());

    // A default project is loaded into directly, so the checks below can show that a refused load
    // leaves BuildCount at 0 and the paths empty.
    TKtrProject project;
    auto loaded = project.LoadFromFile(ProjectPath().string());
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error().Code, ProjectErrorCode::MapMissing);
    EXPECT_EQ(loaded.error().Path, MapPath().string());
    EXPECT_EQ(loaded.error().System, std::errc::no_such_file_or_directory);
    EXPECT_EQ(project.BuildCount, 0);
    EXPECT_TRUE(project.MapFile.empty());
    EXPECT_TRUE(project.ProjectFile.empty());
}

TEST_F(ProjectFileTest, ReplacedMapIsRefusedButAMapRewrittenInPlaceIsAccepted)
{
    // Without a real birth time the reader falls back to the last-write time, which changes on an
    // in-place rewrite, so this test cannot hold on such a file system.
    if (!FileHasBirthTime(MapPath())) {
        GTEST_SKIP() << "this file system keeps no birth time; the last-write time stands in";
    }
    if (test::UnderWine()) {
        GTEST_SKIP() << "Wine keeps no creation time of its own: what it reports changes with a rewrite";
    }
    ASSERT_TRUE(SampleProject()->SaveToFile());

    // Same inode, new contents: what a map editor saving in place does. Size and write time play no part.
    WriteFileBytes(MapPath(), "a map edited in place, longer than before");
    // Accepted because the birth time, not the contents or the size, identifies the map.
    auto sameMap = TKtrProject::OpenProject(ProjectPath().string());
    EXPECT_TRUE(sameMap) << sameMap.error().Detail;

    // Same path, same bytes as at setup, but a new file born in another millisecond, so it must be
    // refused as MapChanged.
    ReplaceWithNewFile(MapPath(), "MPQ\x1a stand-in map");
    auto replaced = TKtrProject::OpenProject(ProjectPath().string());
    ASSERT_FALSE(replaced);
    EXPECT_EQ(replaced.error().Code, ProjectErrorCode::MapChanged);
    EXPECT_EQ(replaced.error().Path, MapPath().string());
}

// One stored map time, placed relative to the start of the map's real millisecond, and whether the
// reader must accept it.
struct StoredTimeCase
{
    const char* name;
    std::int64_t offsetFromMillisecondStart; // in 100 ns ticks
    bool accepted;
};

void PrintTo(const StoredTimeCase& c, std::ostream* out)
{
    *out << c.name;
}

// Reuses ProjectFileTest's folder and sample map, driven by one StoredTimeCase per instance.
class StoredMapTime : public ProjectFileTest, public testing::WithParamInterface<StoredTimeCase>
{
};

TEST_P(StoredMapTime, IsComparedToTheMillisecond)
{
    ASSERT_TRUE(SampleProject()->SaveToFile());
    std::uint64_t actual = MapTime();
    // Rounds the real time down to the start of its millisecond and adds the offset: with a real
    // time of 1,234,567 ticks, the start is 1,230,000, offset 9,999 stores 1,239,999 (same
    // millisecond, accepted) and offset -1 stores 1,229,999 (the millisecond before, refused).
    std::uint64_t stored = actual - actual % kTicksPerMillisecond + GetParam().offsetFromMillisecondStart;
    std::string bytes = ReadFileBytes(ProjectPath());
    // Bytes 4 to 11 hold the map time, low word first, right after the 4-byte BuildCount.
    bytes.replace(4, 8,
                  U32(static_cast<std::uint32_t>(stored)) + U32(static_cast<std::uint32_t>(stored >> 32)));
    WriteFileBytes(ProjectPath(), bytes);

    auto opened = TKtrProject::OpenProject(ProjectPath().string());
    if (GetParam().accepted) {
        EXPECT_TRUE(opened) << opened.error().Detail;
    } else {
        ASSERT_FALSE(opened);
        EXPECT_EQ(opened.error().Code, ProjectErrorCode::MapChanged);
    }
}

// The last offset, 4,000,000,000,000,000 ticks, is far above 2^32, so it changes the high word of
// the stored time; a check of the low word alone would not see it.
INSTANTIATE_TEST_SUITE_P(Offsets, StoredMapTime,
                         testing::Values(StoredTimeCase{"StartOfTheSameMillisecond", 0, true},
                                         StoredTimeCase{"EndOfTheSameMillisecond", 9'999, true},
                                         StoredTimeCase{"LastTickOfThePreviousMillisecond", -1, false},
                                         StoredTimeCase{"FirstTickOfTheNextMillisecond", 10'000, false},
                                         StoredTimeCase{"FourHundredYearsLater", 4'000'000'000'000'000LL,
                                                        false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Damaged files are refused, never trusted ---

TEST_F(ProjectFileTest, FileTruncatedAtEveryLengthIsRefusedAsDamaged)
{
    // Every proper prefix of a valid file, from empty to one byte short, must be refused as
    // damaged with a non-empty reason, never read as a shorter valid project.
    ASSERT_TRUE(SampleProject()->SaveToFile());
    std::string whole = ReadFileBytes(ProjectPath());
    for (std::size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE("length " + std::to_string(length));
        WriteFileBytes(ProjectPath(), whole.substr(0, length));
        auto opened = TKtrProject::OpenProject(ProjectPath().string());
        ASSERT_FALSE(opened);
        EXPECT_EQ(opened.error().Code, ProjectErrorCode::ProjectDamaged);
        EXPECT_EQ(opened.error().Path, ProjectPath().string());
        EXPECT_FALSE(opened.error().Detail.empty());
    }
}

// Where DamagedProjectFile writes its patch into the saved sample project.
enum class Spot
{
    End,                   // the patch is appended
    MapFileLength,         // the patch overwrites MapFile's length
    TriggerStringCount,    // ... the count of trigger strings
    FirstSourceTextLength, // ... the SourceText length of the first trigger string
    FirstLine              // ... the Line of the first trigger string
};

// One way of corrupting a saved file, and a phrase that the refusal's Detail must contain.
struct DamageCase
{
    const char* name;
    Spot spot;
    std::string patch;       // bytes written over the saved sample project
    const char* detailNames; // words the reason must carry
};

void PrintTo(const DamageCase& c, std::ostream* out)
{
    *out << c.name;
}

class DamagedProjectFile : public ProjectFileTest, public testing::WithParamInterface<DamageCase>
{
};

TEST_P(DamagedProjectFile, IsRefusedWithAReason)
{
    ASSERT_TRUE(SampleProject()->SaveToFile());
    std::string bytes = ReadFileBytes(ProjectPath());
    const DamageCase& damage = GetParam();
    // Byte offset of the trigger string count: 4 for BuildCount plus 8 for the map time, then each
    // of the two texts as a 4-byte length and its bytes; within the first entry that follows, Line
    // is at +4, Index at +8 and the SourceText length at +12.
    std::size_t triggerCount = 12 + 4 + MapPath().string().size() + 4 + SampleProject()->OutputFile.size();
    switch (damage.spot) {
    case Spot::End:
        bytes += damage.patch;
        break;
    case Spot::MapFileLength:
        bytes.replace(12, 4, damage.patch);
        break;
    case Spot::TriggerStringCount:
        bytes.replace(triggerCount, 4, damage.patch);
        break;
    case Spot::FirstSourceTextLength:
        bytes.replace(triggerCount + 12, 4, damage.patch);
        break;
    case Spot::FirstLine:
        bytes.replace(triggerCount + 4, 4, damage.patch);
        break;
    }
    WriteFileBytes(ProjectPath(), bytes);

    // Loaded into a default project so that, after the refusal, nothing partly read remains in its
    // lists or BuildCount.
    TKtrProject project;
    auto loaded = project.LoadFromFile(ProjectPath().string());
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error().Code, ProjectErrorCode::ProjectDamaged);
    EXPECT_NE(loaded.error().Detail.find(damage.detailNames), std::string::npos) << loaded.error().Detail;
    EXPECT_EQ(project.TriggerStringCount() + project.ScriptLiteralCount(), 0);
    EXPECT_EQ(project.BuildCount, 0);
}

// In the patches, 0xffffffff reads as length -1, 0x80000000 as the most negative count, and
// 0x7fffffff as a count that no remaining bytes could hold; CountOneTooLarge (4 instead of 3)
// makes the reader take the script literal count and the first script literal as a fourth trigger
// string, so the failure is reported while reading script literals; a Line of 0x80000000 has no
// positive twin to carry the mark.
INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedProjectFile,
    testing::Values(
        DamageCase{"TrailingByte", Spot::End, std::string(1, '\0'), "after the last entry"},
        DamageCase{"TrailingEntry", Spot::End, Entry(1, 1, "x", "y"), "after the last entry"},
        DamageCase{"NegativeMapFileLength", Spot::MapFileLength, U32(0xffffffffU),
                   "negative length of MapFile"},
        DamageCase{"MapFileLongerThanTheFile", Spot::MapFileLength, U32(0x7fffffffU), "exceeds"},
        DamageCase{"NegativeTriggerStringCount", Spot::TriggerStringCount, U32(0x80000000U),
                   "negative count of trigger strings"},
        DamageCase{"HugeTriggerStringCount", Spot::TriggerStringCount, U32(0x7fffffffU), "cannot fit"},
        DamageCase{"CountOneTooLarge", Spot::TriggerStringCount, U32(4), "script literal"},
        DamageCase{"SourceTextLengthPastTheEnd", Spot::FirstSourceTextLength, U32(1'000'000),
                   "SourceText of trigger string 0"},
        DamageCase{"LineWithoutOppositeSign", Spot::FirstLine, U32(0x80000000U), "Line of trigger string 0"}),
    [](const auto& info) { return std::string(info.param.name); });

// Whatever bytes it is given, the reader either refuses them with a reason or accepts exactly what
// the writer would write for the result: nothing is half-read or silently dropped.
TEST_F(ProjectFileTest, RandomByteFlipsAreRefusedOrReadExactly)
{
    // A fixed seed and a fixed map path and time make every round reproducible from its round
    // number.
    std::string original = SampleLayout("C:\\Maps\\Ruins.w3x", 0x01d9'0000'1234'5678ULL);
    std::mt19937 random(20261212);
    int refused = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string bytes = original;
        // One to four bytes change per round: a third of the changes flip a single bit, the rest
        // set a random byte.
        int flips = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < flips; ++i) {
            std::size_t at = random() % bytes.size();
            bytes[at] = static_cast<char>(random() % 3 == 0 ? bytes[at] ^ (1 << (random() % 8)) : random());
        }
        // One round in eight is also cut to a random shorter length, mixing truncation with
        // corruption.
        if (random() % 8 == 0) {
            bytes.resize(random() % bytes.size());
        }
        // The reader is called on the bytes directly, without touching the file system or checking
        // the map.
        auto contents = ProjectFileReader::Read(bytes);
        if (!contents) {
            ASSERT_FALSE(contents.error().empty());
            ++refused;
            continue;
        }
        TKtrProject project;
        project.BuildCount = contents->BuildCount;
        project.MapFile = contents->MapFile;
        project.OutputFile = contents->OutputFile;
        // Translated is passed so that AddPair keeps each Line exactly as read, sign included; the
        // byte comparison below depends on that.
        for (const TStrPair& pair : contents->TriggerStrings) {
            project.AddPair(EntryList::TriggerStrings, pair.Line, pair.Index, pair.SourceText,
                            pair.Translation, PairMark::Translated);
        }
        for (const TStrPair& pair : contents->ScriptLiterals) {
            project.AddPair(EntryList::ScriptLiterals, pair.Line, pair.Index, pair.SourceText,
                            pair.Translation, PairMark::Translated);
        }
        std::string rewritten;
        // The writer hands its output to the callback in chunks; gathering them into one string
        // allows a byte-exact comparison with the accepted input.
        ASSERT_TRUE(ProjectFileWriter::Write(project, contents->MapCreationTime, [&](std::string_view chunk) {
            rewritten += chunk;
            return std::expected<void, std::error_code>{};
        }));
        ASSERT_EQ(rewritten, bytes) << "round " << round;
    }
    // Makes sure the mutations actually reach the refusal paths, not only harmless byte changes.
    EXPECT_GT(refused, 0);
}

// A path that cannot be read as a regular file gets ProjectUnreadable with the system's reason,
// not ProjectDamaged, which is reserved for bad contents.
TEST_F(ProjectFileTest, UnreadableProjectFileIsNotCalledDamaged)
{
    auto missing = TKtrProject::OpenProject((dir / "nowhere.ktr").string());
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().Code, ProjectErrorCode::ProjectUnreadable);
    EXPECT_EQ(missing.error().System, std::errc::no_such_file_or_directory);

    auto folder = TKtrProject::OpenProject(dir.Path().string());
    ASSERT_FALSE(folder);
    EXPECT_EQ(folder.error().Code, ProjectErrorCode::ProjectUnreadable);
    EXPECT_EQ(folder.error().System, std::errc::is_a_directory);

#if !defined(_WIN32) // Windows has no /dev; its device names are refused by name (WindowsFileTest)
    // A device is not read at all: /dev/zero would never end.
    auto device = TKtrProject::OpenProject("/dev/zero");
    // A device is rejected with invalid_argument before any read, so the call returns instead of
    // reading without end.
    ASSERT_FALSE(device);
    EXPECT_EQ(device.error().Code, ProjectErrorCode::ProjectUnreadable);
    EXPECT_EQ(device.error().System, std::errc::invalid_argument);
#endif
}

// --- A save is whole or not at all, and a failure is told ---

TEST_F(ProjectFileTest, SaveWithoutItsMapWritesNothing)
{
    // An existing project file must survive a refused save unchanged.
    std::string old = "an older project, not to be touched";
    WriteFileBytes(ProjectPath(), old);
    std::filesystem::remove(MapPath());

    auto saved = SampleProject()->SaveToFile();
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().Code, ProjectErrorCode::MapMissing);
    EXPECT_EQ(saved.error().Path, MapPath().string());
    EXPECT_EQ(ReadFileBytes(ProjectPath()), old);
    EXPECT_EQ(FolderNames(dir.Path()), std::vector<std::string>{"ruins.ktr"});

    // With no earlier file in place, the refused save must not create one, not even an empty or
    // temporary file.
    std::filesystem::remove(ProjectPath());
    ASSERT_FALSE(SampleProject()->SaveToFile());
    EXPECT_TRUE(FolderNames(dir.Path()).empty()) << "no project file may be created";
}

// A project path that cannot be written, relative to the test folder, and the error code the save
// must report.
struct UnwritableCase
{
    const char* name;
    const char* projectFile; // below the test folder
    std::error_code reason;
};

void PrintTo(const UnwritableCase& c, std::ostream* out)
{
    *out << c.name;
}

#if defined(_WIN32)
// The same path "plain-file/p.ktr" yields a different errc on each platform, so the expected code
// is chosen at compile time.
constexpr std::errc kFileUsedAsFolder = std::errc::no_such_file_or_directory;
#else
constexpr std::errc kFileUsedAsFolder = std::errc::not_a_directory;
#endif

class UnwritableProjectPath : public ProjectFileTest, public testing::WithParamInterface<UnwritableCase>
{
};

// Tests run as root, so permissions cannot make a place unwritable; the path itself has to. A project
// named like its own map is refused too: saving it would destroy the map.
TEST_P(UnwritableProjectPath, IsReportedAsAFailedWriteAndTouchesNothing)
{
    // A plain file and an empty folder named like a project give the cases below something to
    // collide with.
    WriteFileBytes(dir / "plain-file", "a file, not a folder");
    std::filesystem::create_directory(dir / "folder.ktr");
    auto project = SampleProject();
    // Only ProjectFile is redirected; MapFile still names the real map, which the last two cases
    // try to overwrite.
    project->ProjectFile = (dir / GetParam().projectFile).string();

    auto saved = project->SaveToFile();
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().Code, ProjectErrorCode::WriteFailed);
    EXPECT_EQ(saved.error().Path, project->ProjectFile);
    EXPECT_EQ(saved.error().System, GetParam().reason) << saved.error().System.message();
    // The folder must still hold exactly these three entries after the failure, so no temporary
    // file is left behind and the map is neither removed nor replaced.
    EXPECT_EQ(FolderNames(dir.Path()), (std::vector<std::string>{"Ruins.w3x", "folder.ktr", "plain-file"}));
    EXPECT_TRUE(std::filesystem::is_empty(dir / "folder.ktr"));
    EXPECT_EQ(ReadFileBytes(MapPath()), "MPQ\x1a stand-in map");
}

INSTANTIATE_TEST_SUITE_P(
    Places, UnwritableProjectPath,
    testing::Values(UnwritableCase{"MissingFolder", "no-such-folder/p.ktr",
                                   std::make_error_code(std::errc::no_such_file_or_directory)},
                    // Windows calls a file used as a folder a missing path.
                    UnwritableCase{"FileUsedAsFolder", "plain-file/p.ktr",
                                   std::make_error_code(kFileUsedAsFolder)},
                    UnwritableCase{"ProjectNameIsAFolder", "folder.ktr", FileError::NotRegularFile},
                    UnwritableCase{"ProjectNameIsTheMap", "Ruins.w3x",
                                   std::make_error_code(std::errc::operation_not_permitted)},
                    UnwritableCase{"ProjectNameReachesTheMap", "folder.ktr/../Ruins.w3x",
                                   std::make_error_code(std::errc::operation_not_permitted)}),
    [](const auto& info) { return std::string(info.param.name); });

// Saves fail after n bytes for many values of n, and each failure must leave the old file
// byte-identical, leave no other file, and be reported as DiskFull.
TEST_F(ProjectFileTest, SaveFailingAtAnyByteLeavesTheOldFileByteIdentical)
{
    auto project = SampleProject();
    project->AddPair(EntryList::ScriptLiterals, 9, 9, std::string(300 * 1024, 'b'),
                     "big enough for several chunks", PairMark::Untranslated);
    std::string old = "the previous save of this project";
    WriteFileBytes(ProjectPath(), old);
    // A dry run into a counting sink gives the total size; map time 0 is enough because the time
    // always takes 8 bytes, whatever its value.
    std::uint64_t total = 0;
    ASSERT_TRUE(ProjectFileWriter::Write(*project, 0, [&](std::string_view chunk) {
        total += chunk.size();
        return std::expected<void, std::error_code>{};
    }));

    // Every byte count through the header and the small entries, then a sweep across the big text
    // and the chunk boundary behind it.
    std::vector<std::uint64_t> failAt;
    for (std::uint64_t n = 0; n < 600; ++n) {
        failAt.push_back(n);
    }
    // The 4099-byte step is not a multiple of any power of two, so successive failures land at
    // varied offsets within chunks.
    for (std::uint64_t n = 600; n < 320 * 1024; n += 4099) {
        failAt.push_back(n);
    }
    // The trailing 0 is only a placeholder: it is overwritten with total - 1 just below, so the
    // last byte is tested too.
    for (std::uint64_t n : {256u * 1024 - 1, 256u * 1024, 256u * 1024 + 1, 300u * 1024, 0u}) {
        failAt.push_back(n);
    }
    failAt.back() = total - 1;
    // Drops any count at or past the total, where the write would complete and the save would
    // succeed.
    std::erase_if(failAt, [&](std::uint64_t n) { return n >= total; });
    for (std::uint64_t n : failAt) {
        SCOPED_TRACE("failing after " + std::to_string(n) + " bytes");
        test::FailWritesAfter(n);
        auto saved = project->SaveToFile();
        // The fault is cleared right after the save, before the checks, so reading the file back
        // and a failing ASSERT both run without injected failures.
        test::FailWritesAfter(std::nullopt);
        ASSERT_FALSE(saved);
        EXPECT_EQ(saved.error().Code, ProjectErrorCode::DiskFull);
        EXPECT_EQ(saved.error().System, std::errc::no_space_on_device);
        // ASSERT stops at the first failing count, keeping the trace to the n that broke.
        ASSERT_EQ(ReadFileBytes(ProjectPath()), old);
        ASSERT_EQ(FolderNames(dir.Path()), (std::vector<std::string>{"Ruins.w3x", "ruins.ktr"}));
    }

    ASSERT_TRUE(project->SaveToFile());
    auto opened = TKtrProject::OpenProject(ProjectPath().string());
    ASSERT_TRUE(opened);
    ExpectSameProject(**opened, *project);
}

// --- A save replaces only the version it read ---

// Two windows or commands that opened the same file: the later save would drop the earlier one's
// work while both report success. It is refused instead, and the file keeps the earlier save.
TEST_F(ProjectFileTest, TheSecondOfTwoSavesOfOneVersionIsRefused)
{
    // Both opened projects remember the same version of the file on disk.
    ASSERT_TRUE(SampleProject()->SaveToFile());
    auto first = TKtrProject::OpenProject(ProjectPath().string());
    auto second = TKtrProject::OpenProject(ProjectPath().string());
    ASSERT_TRUE(first && second);
    // Nothing has changed yet, so the second project does not see a change.
    EXPECT_FALSE((*second)->ProjectFileChanged());

    (*first)->GetTriggerString(0)->Translation = "from the first";
    (*second)->GetScriptLiteral(0)->Translation = "from the second";
    // The first save changes the file on disk, so from here on the second project reports
    // ProjectFileChanged.
    ASSERT_TRUE((*first)->SaveToFile());
    const std::string saved = ReadFileBytes(ProjectPath());
    EXPECT_TRUE((*second)->ProjectFileChanged());
    auto refused = (*second)->SaveToFile();
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().Code, ProjectErrorCode::WriteFailed);
    EXPECT_EQ(refused.error().System, FileError::TargetChanged);
    EXPECT_EQ(refused.error().Path, ProjectPath().string());
    EXPECT_EQ(ReadFileBytes(ProjectPath()), saved);
    EXPECT_EQ(FolderNames(dir.Path()), (std::vector<std::string>{"Ruins.w3x", "ruins.ktr"}));

    // Its own saves do not count as changes: it may save again and again.
    ASSERT_TRUE((*first)->SaveToFile());
    // A project's own save becomes its new known version, so the first project still sees no
    // change.
    EXPECT_FALSE((*first)->ProjectFileChanged());

    // Told to overwrite (the window, once its user chose to), it takes the file as it is now.
    (*second)->AdoptProjectFileOnDisk();
    // AdoptProjectFileOnDisk makes the current file the known version, which lets the next save
    // replace it.
    EXPECT_FALSE((*second)->ProjectFileChanged());
    ASSERT_TRUE((*second)->SaveToFile());
    EXPECT_EQ((*TKtrProject::OpenProject(ProjectPath().string()))->GetScriptLiteral(0)->Translation,
              "from the second");
}

// Only the file a project was opened from is guarded: a copy, or a save after ProjectFile is
// pointed elsewhere, writes over whatever is there.
TEST_F(ProjectFileTest, ACopyOrASaveUnderANewNameIsNotHeldToTheVersionRead)
{
    ASSERT_TRUE(SampleProject()->SaveToFile());
    auto project = TKtrProject::OpenProject(ProjectPath().string());
    ASSERT_TRUE(project);
    WriteFileBytes(dir / "elsewhere.ktr", "an older file under the new name");
    // Saving a copy must not change the version the project holds, and a file at the new
    // ProjectFile name has not been read by it.
    ASSERT_TRUE((*project)->SaveCopyTo((dir / "copy.ktr").string()));
    (*project)->ProjectFile = (dir / "elsewhere.ktr").string();
    // With ProjectFile changed to a new path, no version has been read from there, so no change is
    // reported.
    EXPECT_FALSE((*project)->ProjectFileChanged());
    ASSERT_TRUE((*project)->SaveToFile()) << "a save as replaces what is there, as it always did";

    // A file that appears where a new project was to go is not replaced unseen.
    auto fresh = SampleProject();
    // A new project for a path where nothing exists yet.
    fresh->ProjectFile = (dir / "fresh.ktr").string();
    // Adopting while nothing is there records that absence, so a file that appears later counts as
    // a change.
    fresh->AdoptProjectFileOnDisk();
    WriteFileBytes(dir / "fresh.ktr", "made meanwhile");
    // The file made after adopting is not overwritten: the save fails with TargetChanged and the
    // file keeps its bytes.
    EXPECT_EQ(fresh->SaveToFile().error().System, FileError::TargetChanged);
    EXPECT_EQ(ReadFileBytes(dir / "fresh.ktr"), "made meanwhile");
}

// A file larger than any project is damaged whatever its first bytes say, and is refused before it
// is read: a sparse file of gigabytes of zeros would otherwise be read whole first.
TEST_F(ProjectFileTest, AFileLargerThanAnyProjectIsRefusedUnread)
{
    // Valid bytes at the start show that the refusal depends on the size alone.
    WriteFileBytes(ProjectPath(), SampleBytes(MapTime()));
    // Extending the file one byte past kMaxProjectFileBytes may leave it sparse; it must be
    // refused from its size, before any read.
    std::filesystem::resize_file(ProjectPath(), kMaxProjectFileBytes + 1);
    auto opened = TKtrProject::OpenProject(ProjectPath().string());
    ASSERT_FALSE(opened);
    EXPECT_EQ(opened.error().Code, ProjectErrorCode::ProjectDamaged);
    // The reason carries the actual size, kMaxProjectFileBytes + 1, in decimal.
    EXPECT_THAT(opened.error().Detail, testing::HasSubstr(std::to_string(kMaxProjectFileBytes + 1)));
}

} // namespace
} // namespace verdanis
