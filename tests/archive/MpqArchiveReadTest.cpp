/*
 * Checks reading through TMpqArchive against a reference reader by comparing bytes got by name, by
 * file number or through ReadWholeFile with the source list or with ReadArchivedFile on the same
 * path. The parameterized VarietyArchiveTest fixture supplies m_archive and m_path for four
 * archive builds. Separate suites cover the numbered-name form, folder normalising, calls made
 * with no archive open, open failures, refusal of updates in read-only mode, and real or packed
 * fixture maps. Many tests also assert that no file stays open afterwards, since opening a file
 * replaces any file already open.
 */
#include "ArchiveTestUtil.h"
#include "TestArchive.h"
#include "TestSupport.h"
#include "archive/MpqClass.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace verdanis::test {
namespace {

using VarietyArchive = VarietyArchiveTest;

// Files under a non-zero locale are skipped because a lookup by name gives the neutral-locale
// entry, as the two-locale test shows, so their own bytes would not match.
TEST_P(VarietyArchive, EveryFileReadsByNameWithItsOwnBytes)
{
    for (const auto& file : VarietyFiles()) {
        if (file.Locale != 0) {
            continue;
        }
        EXPECT_EQ(ReadThrough(m_archive, file.Name), file.Bytes) << file.Name;
        // ReadThrough must close what it opened, so nothing stays open between iterations.
        EXPECT_FALSE(m_archive.IsFileOpen());
    }
}

// Every variety file, including the locale ones, must read the same through ReadWholeFile as
// through an open-and-read pass, and ReadWholeFile must leave no file open.
TEST_P(VarietyArchive, WholeFileReadGivesWhatOpenAndReadGive)
{
    for (const auto& file : VarietyFiles()) {
        const auto expected = ReadThrough(m_archive, file.Name);
        const auto whole = m_archive.ReadWholeFile(file.Name);
        // On failure the error's Detail is printed next to the name, so the cause shows in the
        // test log.
        ASSERT_TRUE(whole.has_value()) << file.Name << ": " << whole.error().Detail;
        EXPECT_EQ(*whole, expected) << file.Name;
        EXPECT_FALSE(m_archive.IsFileOpen());
    }
}

// A missing name reports FileNotFound both in the returned error and in LastError, and it still
// closes the file opened before. The folder prefix and the numbered form also work through
// ReadWholeFile.
TEST_P(VarietyArchive, WholeFileReadTellsMissingFromUnreadable)
{
    ASSERT_TRUE(m_archive.OpenFile("war3map.w3i"));
    const auto missing = m_archive.ReadWholeFile("war3map.missing");
    ASSERT_FALSE(missing.has_value());
    EXPECT_EQ(missing.error().Code, ArchiveErrorCode::FileNotFound);
    EXPECT_EQ(m_archive.LastError().Code, ArchiveErrorCode::FileNotFound);
    EXPECT_FALSE(m_archive.IsFileOpen()) << "the file open before is closed";

    m_archive.SetFolder("hidden");
    // value_or("?") makes a failed read show up as a mismatch instead of reaching into an empty
    // expected.
    EXPECT_EQ(m_archive.ReadWholeFile("secret.txt").value_or("?"), VarietyFiles()[11].Bytes);
    // The folder is cleared first because a numbered name is refused while a folder is set, as the
    // FolderSet case shows.
    m_archive.SetFolder("");
    EXPECT_EQ(m_archive.ReadWholeFile("File00000001.xxx").value_or("?"), ReadNumber(m_archive, 1));
}

TEST_P(VarietyArchive, NameUnderTwoLocalesReadsTheNeutralOne)
{
    // war3map.w3s is stored under locale 0 and under another locale. Entry 13 holds the neutral
    // bytes.
    EXPECT_EQ(ReadThrough(m_archive, "war3map.w3s"), VarietyFiles()[13].Bytes);
}

TEST_P(VarietyArchive, NameOnlyUnderAnotherLocaleStillOpens)
{
    // war3mapMisc.txt exists only under a non-zero locale, yet opening it by name still succeeds.
    EXPECT_EQ(ReadThrough(m_archive, "war3mapMisc.txt"), VarietyFiles()[15].Bytes);
}

TEST_P(VarietyArchive, EveryFileNumberReadsWhatStormLibReadsForIt)
{
    // Each block index from 0 to BlockTableSize-1 is read both through the wrapper and through
    // StormLib's pseudo-name. The results are compared only where StormLib succeeds.
    const auto layout = ReadLayout(m_path);
    for (std::uint32_t number = 0; number < layout.BlockTableSize; ++number) {
        char pseudo[32];
        // "%08u" pads to eight digits, so number 5 gives "File00000005.xxx".
        std::snprintf(pseudo, sizeof(pseudo), "File%08u.xxx", number);
        // StormLib cannot find the key of a small stored encrypted file without its name; the
        // wrapper knows the name from the list and reads it all the same.
        const auto expected = ReadArchivedFile(m_path, pseudo);
        const auto read = ReadNumber(m_archive, static_cast<std::int32_t>(number));
        if (expected) {
            EXPECT_EQ(read, expected) << number;
        } else if (GetParam().Options.Listfile) {
            EXPECT_TRUE(read.has_value()) << number;
        }
    }
    // The index equal to the table size and a negative index are both out of range and must be
    // refused.
    EXPECT_FALSE(m_archive.OpenFileByIndex(static_cast<std::int32_t>(layout.BlockTableSize)));
    EXPECT_FALSE(m_archive.OpenFileByIndex(-1));
}

TEST_P(VarietyArchive, FolderIsPutBeforeEveryName)
{
    // With the folder "hidden", a bare name is looked up as hidden\name, so the root-level
    // war3map.j is no longer found.
    m_archive.SetFolder("hidden");
    EXPECT_EQ(ReadThrough(m_archive, "secret.txt"), VarietyFiles()[11].Bytes);
    EXPECT_FALSE(m_archive.OpenFile("war3map.j"));
}

TEST_P(VarietyArchive, MissingFileLeavesNoFileOpenAndTheNextOpenWorks)
{
    ASSERT_TRUE(m_archive.OpenFile("war3map.w3i"));
    EXPECT_FALSE(m_archive.OpenFile("war3map.missing"));
    EXPECT_FALSE(m_archive.IsFileOpen());
    EXPECT_EQ(m_archive.LastError().Code, ArchiveErrorCode::FileNotFound);
    EXPECT_EQ(m_archive.GetFileInfo(TMpqArchive::kFileInfoSize), 0u);
    EXPECT_EQ(ReadThrough(m_archive, "war3map.j"), VarietyFiles()[1].Bytes);
}

TEST_P(VarietyArchive, OpeningAFileClosesTheOneOpen)
{
    ASSERT_TRUE(m_archive.OpenFile("war3map.wts"));
    ASSERT_TRUE(m_archive.OpenFile("war3map.w3i"));
    EXPECT_EQ(m_archive.GetFileInfo(TMpqArchive::kFileInfoSize), VarietyFiles()[2].Bytes.size());
    // An unknown info kind answers 0, the same as when no file is open.
    EXPECT_EQ(m_archive.GetFileInfo(12), 0u) << "only kind 13 is known";
    EXPECT_TRUE(m_archive.CloseFile());
    EXPECT_FALSE(m_archive.CloseFile());
}

// The four builds are: defaults, with a header block, with neither listfile nor attributes, and
// with a header block plus 1024-byte sectors. Each Label becomes the instance name.
INSTANTIATE_TEST_SUITE_P(
    Builds, VarietyArchive,
    ::testing::Values(VarietyCase{"Plain", {}}, VarietyCase{"HeaderBlock", {.HeaderBlock = true}},
                      VarietyCase{"NoListfile", {.Listfile = false, .Attributes = false}},
                      VarietyCase{"SmallSectors", {.HeaderBlock = true, .SectorSize = 1024}}),
    [](const auto& info) { return std::string(info.param.Label); });

// Numbered names: only "File" + 8 characters + a 4-character extension, 16 in all, no folder.
struct NumberedCase
{
    // Suffix of the generated test name.
    const char* Label;
    // Name passed to ReadThrough.
    const char* Name;
    // Whether SetFolder("maps") is applied before the read.
    bool Folder;
    // Whether the read must succeed and give file number 3.
    bool Opens;
};

class NumberedName : public ::testing::TestWithParam<NumberedCase>
{
};

TEST_P(NumberedName, OpensFileNumberThreeOnlyInItsExactForm)
{
    TempDir dir;
    const auto path = dir / "numbered.w3m";
    MakeTestArchive(path, {{"a.txt", "zero"}, {"b.txt", "one"}, {"c.txt", "two"}, {"d.txt", "three"}});
    TMpqArchive archive;
    ASSERT_TRUE(archive.OpenArchive(path.string(), true));
    if (GetParam().Folder) {
        archive.SetFolder("maps");
    }
    const auto read = ReadThrough(archive, GetParam().Name);
    if (GetParam().Opens) {
        // The wrapper's bytes must also match StormLib's pseudo-name read of index 3.
        EXPECT_EQ(read, ReadArchivedFile(path, "File00000003.xxx"));
        EXPECT_EQ(read, "three");
    } else {
        EXPECT_FALSE(read.has_value());
        EXPECT_FALSE(archive.IsFileOpen());
    }
}

// A leading '+' is accepted among the eight characters, and parsing stops at the first letter, so
// "0003xyzw" gives 3. The extension need not be .xxx, "file" in lower case is refused, and 99
// fails because it lies past the block table.
INSTANTIATE_TEST_SUITE_P(
    Names, NumberedName,
    ::testing::Values(NumberedCase{"Exact", "File00000003.txt", false, true},
                      NumberedCase{"SignedNumber", "File+0000003.wav", false, true},
                      NumberedCase{"DigitsStopAtLetter", "File0003xyzw.txt", false, true},
                      NumberedCase{"LowerCaseFile", "file00000003.txt", false, false},
                      NumberedCase{"TwelveCharacters", "File0003.txt", false, false},
                      NumberedCase{"FiveCharacterExtension", "File0000003.text", false, false},
                      NumberedCase{"FolderSet", "File00000003.txt", true, false},
                      NumberedCase{"NumberBeyondTheFiles", "File00000099.txt", false, false}),
    [](const auto& info) { return std::string(info.param.Label); });

struct FolderCase
{
    // Suffix of the generated test name.
    const char* Label;
    // Text passed to SetFolder.
    const char* Given;
    // Value Folder() must return afterwards.
    const char* Folder;
};

class SetFolder : public ::testing::TestWithParam<FolderCase>
{
};

TEST_P(SetFolder, TrimsAndEndsInOneBackslash)
{
    TMpqArchive archive;
    archive.SetFolder(GetParam().Given);
    EXPECT_EQ(archive.Folder(), GetParam().Folder);
}

// Worked case: " \tmaps\\sub \n" trims to "maps\\sub" and gains one backslash, giving
// "maps\\sub\\".
INSTANTIATE_TEST_SUITE_P(Texts, SetFolder,
                         ::testing::Values(FolderCase{"Empty", "", ""},
                                           FolderCase{"BlanksAndControls", " \t\r\n", ""},
                                           FolderCase{"LoneBackslashBetweenSpaces", "  \\  ", ""},
                                           FolderCase{"PlainName", "maps", "maps\\"},
                                           FolderCase{"EndsInBackslash", "maps\\", "maps\\"},
                                           FolderCase{"Trimmed", " \tmaps\\sub \n", "maps\\sub\\"},
                                           FolderCase{"CaseKept", "Maps", "Maps\\"}),
                         [](const auto& info) { return std::string(info.param.Label); });

TEST(NoArchive, EveryOperationFailsAndTouchesNothing)
{
    TMpqArchive archive;
    char buffer[4];
    std::uint32_t read = 7;
    EXPECT_FALSE(archive.OpenFile("war3map.j"));
    EXPECT_EQ(archive.LastError().Code, ArchiveErrorCode::NotOpen);
    EXPECT_FALSE(archive.OpenFileByIndex(0));
    EXPECT_FALSE(archive.OpenFile("File00000000.txt"));
    EXPECT_EQ(archive.GetFileInfo(TMpqArchive::kFileInfoSize), 0u);
    EXPECT_FALSE(archive.Read(buffer, 4, read));
    EXPECT_FALSE(archive.CloseFile());
    EXPECT_EQ(archive.AddFile("/etc/hostname", "x.txt", 0x80000200), 0);
    EXPECT_EQ(archive.AddFileFromMemory("bytes", "x.txt", 0x80000200), 0);
    EXPECT_EQ(archive.ReadWholeFile("war3map.j").error().Code, ArchiveErrorCode::NotOpen);
    EXPECT_FALSE(archive.RemoveFile("war3map.j"));
    EXPECT_FALSE(archive.RenameFile("war3map.j", "scripts\\war3map.j"));
    EXPECT_FALSE(archive.Compact());
    EXPECT_TRUE(archive.CloseArchive());
    EXPECT_TRUE(archive.CloseArchive());
    EXPECT_FALSE(archive.IsArchiveOpen());
}

TEST(OpenArchive, ReportsWhyItFails)
{
    TempDir dir;
    TMpqArchive archive;
    EXPECT_FALSE(archive.OpenArchive((dir / "missing.w3x").string(), true));
    EXPECT_EQ(archive.LastError().Code, ArchiveErrorCode::OpenFailed);
    EXPECT_TRUE(archive.LastError().System);

    WriteFileBytes(dir / "text.w3x", std::string(4096, 'x'));
    EXPECT_FALSE(archive.OpenArchive((dir / "text.w3x").string(), true));
    EXPECT_EQ(archive.LastError().Code, ArchiveErrorCode::NotAnArchive);
    EXPECT_FALSE(archive.IsArchiveOpen());
}

TEST(OpenArchive, OpeningAnotherArchiveClosesTheFirst)
{
    TempDir dir;
    MakeTestArchive(dir / "one.w3x", {{"war3map.j", "one"}});
    MakeTestArchive(dir / "two.w3x", {{"war3map.j", "two"}});
    TMpqArchive archive;
    ASSERT_TRUE(archive.OpenArchive((dir / "one.w3x").string(), true));
    ASSERT_TRUE(archive.OpenFile("war3map.j"));
    ASSERT_TRUE(archive.OpenArchive((dir / "two.w3x").string(), true));
    EXPECT_FALSE(archive.IsFileOpen());
    EXPECT_EQ(ReadThrough(archive, "war3map.j"), "two");
    EXPECT_FALSE(archive.OpenArchive((dir / "three.w3x").string(), true));
    EXPECT_FALSE(archive.IsArchiveOpen());
    EXPECT_FALSE(archive.OpenFile("war3map.j"));
}

TEST(CloseArchive, ForgetsTheOpenFile)
{
    TempDir dir;
    MakeTestArchive(dir / "one.w3x", {{"war3map.j", "one"}});
    TMpqArchive archive;
    ASSERT_TRUE(archive.OpenArchive((dir / "one.w3x").string(), true));
    ASSERT_TRUE(archive.OpenFile("war3map.j"));
    EXPECT_TRUE(archive.CloseArchive());
    EXPECT_FALSE(archive.IsFileOpen());
    EXPECT_FALSE(archive.IsArchiveOpen());
    EXPECT_FALSE(archive.CloseFile());
}

TEST(ReadOnly, UpdatesAreRefused)
{
    TempDir dir;
    MakeTestArchive(dir / "one.w3x", {{"war3map.j", "one"}});
    WriteFileBytes(dir / "new.j", "new");
    const auto before = ReadFileBytes(dir / "one.w3x");
    TMpqArchive archive;
    ASSERT_TRUE(archive.OpenArchive((dir / "one.w3x").string(), true));
    EXPECT_EQ(archive.AddFile((dir / "new.j").string(), "war3map.j", 0x80000200), 0);
    EXPECT_EQ(archive.LastError().Code, ArchiveErrorCode::ReadOnly);
    EXPECT_FALSE(archive.RemoveFile("war3map.j"));
    EXPECT_FALSE(archive.RenameFile("war3map.j", "x.j"));
    EXPECT_FALSE(archive.Compact());
    EXPECT_TRUE(archive.CloseArchive());
    EXPECT_TRUE(ReadFileBytes(dir / "one.w3x") == before);
}

// The real maps: every file StormLib lists reads the same through the wrapper, by name and number.
class RealMap : public ::testing::TestWithParam<std::filesystem::path>
{
};

TEST_P(RealMap, EveryListedFileReadsAsStormLibReadsIt)
{
    TMpqArchive archive;
    ASSERT_TRUE(archive.OpenArchive(GetParam().string(), true)) << archive.LastError().Detail;
    const auto files = ReadAllFiles(GetParam());
    ASSERT_FALSE(files.empty());
    for (const auto& [key, file] : files) {
        if (!file.Name.empty() && std::get<2>(key) == 0) {
            EXPECT_EQ(ReadThrough(archive, file.Name), file.Bytes) << file.Name;
        }
    }
    EXPECT_TRUE(ReadThrough(archive, "war3map.wts").has_value());
    // A map's script may sit at the root or under scripts\\, so finding either name is enough.
    EXPECT_TRUE(ReadThrough(archive, "war3map.j") || ReadThrough(archive, "scripts\\war3map.j"));
}

// RealMaps() may yield no paths, and this macro stops gtest from reporting the suite as
// uninstantiated.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(RealMap);
// Test names allow only letters, digits and underscores, so every other character of the stem
// becomes '_', e.g. "my-map" gives "my_map".
INSTANTIATE_TEST_SUITE_P(Fixtures, RealMap, ::testing::ValuesIn(RealMaps()), [](const auto& info) {
    auto name = info.param.stem().string();
    for (auto& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            c = '_';
        }
    }
    return name;
});

// Unpacked fixture maps packed in the test: the script is found under either of its names.
TEST(PackedFixture, ScriptUnderScriptsFolderIsFoundByTheSecondName)
{
    VERDANIS_REQUIRE_FIXTURE("maps/lastguards");
    TempDir dir;
    const auto path = dir / "lastguards.w3x";
    MakeTestArchive(path, FilesOfFolder(Fixture("maps/lastguards")),
                    {.HeaderBlock = true, .HashTableSize = 64});
    TMpqArchive archive;
    ASSERT_TRUE(archive.OpenArchive(path.string(), true));
    // The fixture stores the script only under scripts\\, so the bare name is not found.
    EXPECT_FALSE(archive.OpenFile("war3map.j"));
    EXPECT_EQ(ReadThrough(archive, "scripts\\war3map.j"),
              ReadFileBytes(Fixture("maps/lastguards/scripts/war3map.j")));
    EXPECT_EQ(ReadThrough(archive, "war3map.wts"), ReadFileBytes(Fixture("maps/lastguards/war3map.wts")));
}

} // namespace
} // namespace verdanis::test
