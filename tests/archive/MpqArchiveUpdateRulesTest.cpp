/*
 * Checks what TMpqArchive writes when opened for update: removals, replacement across locales,
 * renames and moves of encrypted files, AddFile results, folder prefixing, compaction callbacks
 * and hash-table growth. The Variety fixture builds a fresh variety archive with a header block
 * and opens it writable. Tests change it through the wrapper, then close or compact it and inspect
 * the file with ReadArchivedFile, ReadLayout or VerifyArchive. Faults injected with
 * FailWritesAfter show that a failed Compact or close leaves the archive's bytes as they were.
 * Headers edited in place show that archives with oversized block or hash-table sizes are
 * rewritten without losing their files.
 */
#include "ArchiveTestUtil.h"
#include "TestArchive.h"
#include "TestSupport.h"
#include "WriteFaults.h"
#include "archive/MpqClass.h"
#include "archive/MpqFormat.h"
#include "platform/AtomicFile.h"

#include <gtest/gtest.h>

#include <cstring>

namespace verdanis::test {
namespace {

// AddFile with these flags returns 1 for a new file, 2 for a replaced one and 0 on failure, as the
// AddFile test below checks.
constexpr std::uint32_t kReplaceCompressed = TMpqArchive::kAddReplace | TMpqArchive::kAddCompressed;

// Finds the variety entry with this exact name and locale. The list is built once, and a name not
// in it throws logic_error, so a misspelt name fails the test loudly.
const TestFile& VarietyFile(std::string_view name, std::uint16_t locale = 0)
{
    static const auto files = VarietyFiles();
    for (const auto& file : files) {
        if (file.Name == name && file.Locale == locale) {
            return file;
        }
    }
    throw std::logic_error("no such variety file");
}

class Variety : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each test gets a new archive with a header block, opened writable because the second
        // argument is false.
        MakeTestArchive(m_path, VarietyFiles(), {.HeaderBlock = true});
        ASSERT_TRUE(m_archive.OpenArchive(m_path.string(), false));
    }
    // Writes the bytes to a file of that name in the temp dir and returns its path for AddFile.
    // Reusing a name overwrites the earlier contents.
    std::string Source(std::string_view name, std::string_view bytes)
    {
        auto path = m_dir / name;
        WriteFileBytes(path, bytes);
        return path.string();
    }

    // m_dir is declared before m_path, so it is built first, which m_path's initialiser needs.
    TempDir m_dir;
    std::filesystem::path m_path = m_dir / "variety.w3x";
    TMpqArchive m_archive;
};

TEST_F(Variety, RemovedContentIsNotInTheFileNorReachableByNumber)
{
    const auto& stored = VarietyFile("war3map.shd");
    ASSERT_NE(ReadFileBytes(m_path).find("STORED-MARKER-"), std::string::npos);
    ASSERT_TRUE(m_archive.RemoveFile("war3map.shd"));
    const auto numbers = ReadLayout(m_path).BlockTableSize;
    for (std::uint32_t n = 0; n < numbers; ++n) {
        EXPECT_NE(ReadNumber(m_archive, static_cast<std::int32_t>(n)), stored.Bytes)
            << "before the rewrite, " << n;
    }
    ASSERT_TRUE(m_archive.Compact());
    EXPECT_EQ(ReadFileBytes(m_path).find("STORED-MARKER-"), std::string::npos);
    for (std::uint32_t n = 0; n < numbers + 2; ++n) {
        EXPECT_NE(ReadNumber(m_archive, static_cast<std::int32_t>(n)), stored.Bytes) << n;
    }
}

TEST_F(Variety, RemovingANameRemovesEveryLocaleOfIt)
{
    ASSERT_TRUE(m_archive.RemoveFile("war3map.w3s"));
    ASSERT_TRUE(m_archive.CloseArchive());
    EXPECT_FALSE(ReadArchivedFile(m_path, "war3map.w3s"));
    EXPECT_FALSE(ReadArchivedFile(m_path, "war3map.w3s", 0x407));
    EXPECT_EQ(ReadArchivedFile(m_path, "war3mapMisc.txt", 0x407),
              VarietyFile("war3mapMisc.txt", 0x407).Bytes);
}

TEST_F(Variety, ReplacingANameUnderTwoLocalesLeavesOnlyTheNewFile)
{
    EXPECT_EQ(m_archive.AddFile(Source("s", "new sounds"), "war3map.w3s", kReplaceCompressed), 2);
    ASSERT_TRUE(m_archive.CloseArchive());
    EXPECT_EQ(ReadArchivedFile(m_path, "war3map.w3s"), "new sounds");
    EXPECT_EQ(ReadArchivedFile(m_path, "war3map.w3s", 0x407), "new sounds") << "no German file is left over";
}

// Encrypted files keyed by name or by position stay readable when renamed or moved.
struct RekeyCase
{
    // Suffix of the generated test name.
    const char* Label;
    // Variety file that is renamed or moved.
    const char* Name;
    const char* NewName; // empty: not renamed, only moved by removing a file before it
};

class Rekeyed : public Variety, public ::testing::WithParamInterface<RekeyCase>
{
};

TEST_P(Rekeyed, ReadsBackUnderItsName)
{
    const auto& file = VarietyFile(GetParam().Name);
    // An empty NewName keeps the file's current name.
    const std::string newName = *GetParam().NewName ? GetParam().NewName : GetParam().Name;
    ASSERT_TRUE(m_archive.RemoveFile("war3map.wts")); // the first file: everything after it moves
    if (newName != GetParam().Name) {
        ASSERT_TRUE(m_archive.RenameFile(GetParam().Name, newName));
    }
    ASSERT_TRUE(m_archive.CloseArchive()) << m_archive.LastError().Detail;
    EXPECT_EQ(ReadArchivedFile(m_path, newName), file.Bytes);
    EXPECT_EQ(VerifyArchive(m_path), std::vector<std::string>{});
}

// The cases mix files keyed by name and by position, stored and compressed, listed and unlisted,
// and moved only or also renamed.
INSTANTIATE_TEST_SUITE_P(Files, Rekeyed,
                         ::testing::Values(RekeyCase{"EncryptedRenamedIntoFolder", "war3map.wct",
                                                     "scripts\\war3map.wct"},
                                           RekeyCase{"EncryptedRenamed", "war3map.wct", "war3map.xyz"},
                                           RekeyCase{"StoredEncryptedRenamed", "war3map.imp", "other.imp"},
                                           RekeyCase{"PositionKeyedMoved", "war3mapUnits.doo", ""},
                                           RekeyCase{"PositionKeyedRenamed", "war3mapUnits.doo", "units.doo"},
                                           RekeyCase{"StoredPositionKeyedMoved", "war3map.w3r", ""},
                                           RekeyCase{"UnlistedPositionKeyedMoved", "hidden\\keyed.txt", ""}),
                         [](const auto& info) { return std::string(info.param.Label); });

TEST_F(Variety, AddFileTellsNewFromReplacedAndRefusesWhatItCannotDo)
{
    EXPECT_EQ(m_archive.AddFile((m_dir / "missing").string(), "a.txt", kReplaceCompressed), 0);
    EXPECT_EQ(m_archive.LastError().Code, ArchiveErrorCode::SourceUnreadable);
    EXPECT_EQ(m_archive.AddFile(Source("a", "A"), "war3map.j", TMpqArchive::kAddCompressed), 0);
    EXPECT_EQ(m_archive.LastError().Code, ArchiveErrorCode::AlreadyExists);
    EXPECT_EQ(m_archive.AddFile(Source("a", "A"), "new.txt", TMpqArchive::kAddCompressed), 1);
    EXPECT_EQ(m_archive.AddFile(Source("b", "B"), "NEW.TXT", kReplaceCompressed), 2) << "names ignore case";
    EXPECT_EQ(m_archive.AddFile(Source("empty", ""), "empty.txt", kReplaceCompressed), 1);
    EXPECT_EQ(m_archive.AddFile(Source("c", std::string(10000, 'c')), "stored.txt", TMpqArchive::kAddReplace),
              1);
    ASSERT_TRUE(m_archive.CloseArchive());
    EXPECT_EQ(ReadArchivedFile(m_path, "new.txt"), "B");
    EXPECT_EQ(ReadArchivedFile(m_path, "empty.txt"), "");
    EXPECT_EQ(ReadArchivedFile(m_path, "stored.txt"), std::string(10000, 'c'));
    EXPECT_NE(ReadFileBytes(m_path).find(std::string(10000, 'c')), std::string::npos) << "stored as asked";
}

TEST_F(Variety, FolderIsPutBeforeArchivedNamesOnly)
{
    m_archive.SetFolder("hidden");
    EXPECT_EQ(m_archive.AddFile(Source("n", "note"), "note.txt", kReplaceCompressed), 1);
    EXPECT_TRUE(m_archive.RenameFile("secret.txt", "public.txt"));
    EXPECT_TRUE(m_archive.RemoveFile("keyed.txt"));
    ASSERT_TRUE(m_archive.CloseArchive());
    EXPECT_EQ(ReadArchivedFile(m_path, "hidden\\note.txt"), "note");
    EXPECT_EQ(ReadArchivedFile(m_path, "hidden\\public.txt"), VarietyFile("hidden\\secret.txt").Bytes);
    EXPECT_FALSE(ReadArchivedFile(m_path, "hidden\\keyed.txt"));
}

TEST_F(Variety, RenameRefusesMissingAndTakenNames)
{
    EXPECT_FALSE(m_archive.RenameFile("missing.j", "x.j"));
    EXPECT_EQ(m_archive.LastError().Code, ArchiveErrorCode::FileNotFound);
    EXPECT_FALSE(m_archive.RenameFile("war3map.j", "war3map.wts"));
    EXPECT_EQ(m_archive.LastError().Code, ArchiveErrorCode::AlreadyExists);
    EXPECT_TRUE(m_archive.RenameFile("war3map.j", "WAR3MAP.J"));
    EXPECT_FALSE(m_archive.RemoveFile("missing.j"));
}

TEST_F(Variety, RemovingTheListfileLeavesNoListAfterTheRewrite)
{
    ASSERT_TRUE(m_archive.RemoveFile("(listfile)"));
    ASSERT_TRUE(m_archive.RemoveFile("(attributes)"));
    EXPECT_EQ(m_archive.AddFile(Source("a", "A"), "added.txt", kReplaceCompressed), 1);
    ASSERT_TRUE(m_archive.CloseArchive());
    EXPECT_FALSE(ReadLayout(m_path).HasListfile);
    EXPECT_EQ(ReadArchivedFile(m_path, "added.txt"), "A");
}

// Progress callback in the form Compact takes. It counts calls in the int passed as userData and
// ignores the other arguments.
void CountCalls(void* userData, std::uint32_t, std::uint64_t, std::uint64_t)
{
    ++*static_cast<int*>(userData);
}

TEST_F(Variety, CompactCallbackLivesForThatCallOnly)
{
    int calls = 0;
    ASSERT_TRUE(m_archive.Compact(CountCalls, &calls));
    const int during = calls;
    EXPECT_GT(during, 0);
    ASSERT_TRUE(m_archive.RemoveFile("war3map.j"));
    ASSERT_TRUE(m_archive.Compact());
    ASSERT_TRUE(m_archive.RemoveFile("war3map.wts"));
    ASSERT_TRUE(m_archive.CloseArchive());
    EXPECT_EQ(calls, during);
}

TEST_F(Variety, CompactCallbackGoesEvenWhenCompactingFails)
{
    int calls = 0;
    test::FailWritesAfter(0);
    EXPECT_FALSE(m_archive.Compact(CountCalls, &calls));
    // std::nullopt turns fault injection off, so later writes succeed.
    test::FailWritesAfter(std::nullopt);
    const int during = calls;
    ASSERT_TRUE(m_archive.RemoveFile("war3map.wts"));
    ASSERT_TRUE(m_archive.Compact());
    ASSERT_TRUE(m_archive.CloseArchive());
    EXPECT_EQ(calls, during);
}

TEST_F(Variety, CloseArchiveForgetsHandlesEvenWhenWritingFails)
{
    ASSERT_TRUE(m_archive.OpenFile("war3map.j"));
    ASSERT_TRUE(m_archive.RemoveFile("war3map.wts"));
    const auto before = ReadFileBytes(m_path);
    test::FailWritesAfter(100);
    EXPECT_FALSE(m_archive.CloseArchive());
    test::FailWritesAfter(std::nullopt);
    EXPECT_EQ(m_archive.LastError().Code, ArchiveErrorCode::WriteFailed);
    EXPECT_FALSE(m_archive.IsArchiveOpen());
    EXPECT_FALSE(m_archive.IsFileOpen());
    EXPECT_TRUE(ReadFileBytes(m_path) == before);
}

// A write that fails anywhere leaves the archive byte for byte as it was, and no stray file.
// The parameter is where the disk fills up, in thousandths of the old archive's size.
class FailedWrite : public Variety, public ::testing::WithParamInterface<std::uint64_t>
{
};

TEST_P(FailedWrite, LeavesTheArchiveAsItWas)
{
    ASSERT_TRUE(m_archive.RemoveFile("war3map.wts"));
    ASSERT_EQ(m_archive.AddFile(Source("j", std::string(50000, 'j')), "war3map.j", kReplaceCompressed), 2);
    // The source is deleted before any write, yet the later close still writes its bytes, so
    // AddFile does not need the source after it returns.
    std::filesystem::remove(m_dir / "j");
    const auto before = ReadFileBytes(m_path);
    // Worked case: with a 100000-byte archive and parameter 300, writes fail after 30000 bytes.
    test::FailWritesAfter(before.size() * GetParam() / 1000);
    EXPECT_FALSE(m_archive.Compact());
    test::FailWritesAfter(std::nullopt);
    EXPECT_EQ(m_archive.LastError().Code, ArchiveErrorCode::WriteFailed);
    EXPECT_TRUE(m_archive.LastError().System);
    EXPECT_TRUE(ReadFileBytes(m_path) == before);
    std::size_t entries = 0;
    // Exactly one entry, the archive, must remain in the folder, so any file written during the
    // failed attempt was removed.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(m_dir.Path())) {
        ++entries;
    }
    EXPECT_EQ(entries, 1u) << "only the archive itself";

    // The updates are still recorded: a later close writes them.
    ASSERT_TRUE(m_archive.CloseArchive()) << m_archive.LastError().Detail;
    EXPECT_FALSE(ReadArchivedFile(m_path, "war3map.wts"));
    EXPECT_EQ(ReadArchivedFile(m_path, "war3map.j"), std::string(50000, 'j'));
}

// 0 fails the first write, and the others fail at 0.5%, 2%, 30% and 70% of the old size.
INSTANTIATE_TEST_SUITE_P(AfterThousandths, FailedWrite, ::testing::Values(0, 5, 20, 300, 700));

TEST(HashTable, FullTableGrowsToTheNextPowerOfTwo)
{
    TempDir dir;
    std::vector<TestFile> files;
    for (int i = 0; i < 14; ++i) {
        files.push_back({"file" + std::to_string(i) + ".txt", "contents " + std::to_string(i)});
    }
    MakeTestArchive(dir / "full.w3x", files, {.Attributes = false, .HashTableSize = 16});
    ASSERT_EQ(ReadLayout(dir / "full.w3x").HashTableSize, 16u);
    WriteFileBytes(dir / "src", "added");
    TMpqArchive archive;
    ASSERT_TRUE(archive.OpenArchive((dir / "full.w3x").string(), false));
    for (int i = 0; i < 6; ++i) {
        ASSERT_EQ(
            archive.AddFile((dir / "src").string(), "added" + std::to_string(i) + ".txt", kReplaceCompressed),
            1);
    }
    ASSERT_TRUE(archive.CloseArchive()) << archive.LastError().Detail;
    EXPECT_EQ(ReadLayout(dir / "full.w3x").HashTableSize, 32u);
    for (const auto& file : files) {
        EXPECT_EQ(ReadArchivedFile(dir / "full.w3x", file.Name), file.Bytes);
    }
    EXPECT_EQ(ReadArchivedFile(dir / "full.w3x", "added5.txt"), "added");
}

TEST(HashTable, FullTableWithUnknownNamesFailsAndKeepsTheArchive)
{
    TempDir dir;
    std::vector<TestFile> files;
    for (int i = 0; i < 15; ++i) {
        files.push_back(
            {"file" + std::to_string(i) + ".txt", "contents", Packing::Zlib, false, false, false, 0, i != 3});
    }
    MakeTestArchive(dir / "full.w3x", files, {.Listfile = false, .Attributes = false, .HashTableSize = 16});
    WriteFileBytes(dir / "src", "added");
    const auto before = ReadFileBytes(dir / "full.w3x");
    TMpqArchive archive;
    ASSERT_TRUE(archive.OpenArchive((dir / "full.w3x").string(), false));
    ASSERT_EQ(archive.AddFile((dir / "src").string(), "a.txt", kReplaceCompressed), 1);
    ASSERT_EQ(archive.AddFile((dir / "src").string(), "b.txt", kReplaceCompressed), 1);
    EXPECT_FALSE(archive.Compact());
    EXPECT_EQ(archive.LastError().Code, ArchiveErrorCode::WriteFailed);
    EXPECT_FALSE(archive.CloseArchive());
    EXPECT_TRUE(ReadFileBytes(dir / "full.w3x") == before);
}

// Protectors write block sizes past the end of the file; what is there is kept, nothing crashes.
TEST(Malformed, BlockSizesBeyondTheEndAreCutToTheFile)
{
    TempDir dir;
    const auto path = dir / "protected.w3x";
    MakeTestArchive(path, {{"war3map.j", "script"}, {"war3map.wts", "strings"}, {"extra.txt", "extra"}},
                    {.Attributes = false});
    auto bytes = ReadFileBytes(path);
    std::uint32_t blockPos, blockCount;
    // Header bytes 20 and 28 are read as the block table's offset and entry count.
    std::memcpy(&blockPos, bytes.data() + 20, 4);
    std::memcpy(&blockCount, bytes.data() + 28, 4);
    std::vector<mpq::BlockEntry> blocks(blockCount);
    std::memcpy(blocks.data(), bytes.data() + blockPos, blockCount * sizeof(mpq::BlockEntry));
    // The block table is decrypted with the key hashed from "(block table)", changed, then
    // encrypted again with the same key.
    const auto key = mpq::HashString("(block table)", mpq::kHashFileKey);
    mpq::DecryptBlock(blocks.data(), blocks.size() * sizeof(mpq::BlockEntry), key);
    // The extra entry starts 8 bytes before the end of the file and claims sizes of 0x7FFFFFFF,
    // far beyond it.
    blocks.push_back({static_cast<std::uint32_t>(bytes.size() - 8), 0x7FFFFFFF, 0x7FFFFFFF, 0x80000200});
    mpq::EncryptBlock(blocks.data(), blocks.size() * sizeof(mpq::BlockEntry), key);
    // The new table is appended at the old end of the file, and the header's offset and count are
    // changed to point at it.
    const std::uint32_t newPos = static_cast<std::uint32_t>(bytes.size());
    const std::uint32_t newCount = static_cast<std::uint32_t>(blocks.size());
    bytes.append(reinterpret_cast<const char*>(blocks.data()), blocks.size() * sizeof(mpq::BlockEntry));
    std::memcpy(bytes.data() + 20, &newPos, 4);
    std::memcpy(bytes.data() + 28, &newCount, 4);
    WriteFileBytes(path, bytes);

    TMpqArchive archive;
    ASSERT_TRUE(archive.OpenArchive(path.string(), false)) << archive.LastError().Detail;
    // Removing a file forces a full rewrite at close, which must cope with the oversized entry.
    ASSERT_TRUE(archive.RemoveFile("extra.txt"));
    EXPECT_TRUE(archive.CloseArchive()) << archive.LastError().Detail;
    EXPECT_EQ(ReadArchivedFile(path, "war3map.j"), "script");
    EXPECT_EQ(ReadArchivedFile(path, "war3map.wts"), "strings");
    EXPECT_FALSE(ReadArchivedFile(path, "extra.txt"));
}

// Protectors also claim a hash table larger than the file; the library reads what is there.
TEST(Malformed, HashTableSizeBeyondTheEndIsSurvived)
{
    TempDir dir;
    const auto path = dir / "protected.w3x";
    MakeTestArchive(path, {{"war3map.j", "script"}, {"war3map.wts", "strings"}}, {.Attributes = false});
    auto bytes = ReadFileBytes(path);
    // Header byte 24 is overwritten with a hash-table size far larger than the file.
    const std::uint32_t claimed = 0x00100000;
    std::memcpy(bytes.data() + 24, &claimed, 4);
    WriteFileBytes(path, bytes);
    const auto before = ReadArchivedFile(path, "war3map.j");

    TMpqArchive archive;
    // If the wrapper cannot open the file, StormLib must also have failed to read the script
    // before.
    if (!archive.OpenArchive(path.string(), false)) {
        EXPECT_EQ(before, std::nullopt) << "opens wherever StormLib reads it";
        return;
    }
    EXPECT_EQ(ReadThrough(archive, "war3map.j"), before);
    // The result is not checked. What matters is that the close then rewrites the archive
    // correctly.
    archive.RemoveFile("war3map.wts");
    EXPECT_TRUE(archive.CloseArchive()) << archive.LastError().Detail;
    EXPECT_EQ(ReadArchivedFile(path, "war3map.j"), "script");
    EXPECT_FALSE(ReadArchivedFile(path, "war3map.wts"));
    const auto layout = ReadLayout(path);
    // x & (x-1) is 0 only for powers of two or 0, e.g. 16 & 15 = 0, while 24 & 23 = 16.
    EXPECT_EQ(layout.HashTableSize & (layout.HashTableSize - 1), 0u);
}

} // namespace
} // namespace verdanis::test
