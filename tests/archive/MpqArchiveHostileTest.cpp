#include "ArchiveTestUtil.h"
#include "TestArchive.h"
#include "TestSupport.h"
#include "archive/MpqClass.h"
#include "archive/MpqFormat.h"
#include "archive/MpqLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>

namespace verdanis::test {
namespace {

namespace fs = std::filesystem;

// The files of a small map: a script of several sectors, trigger strings, a stored file, an
// encrypted one and one left out of the list.
std::vector<TestFile> MapFiles()
{
    std::string script;
    for (int i = 0; script.size() < 20000; ++i) {
        script += "    call DisplayTextToPlayer(Player(0), 0, 0, \"line " + std::to_string(i) + "\")\r\n";
    }
    std::string strings;
    for (int i = 1; strings.size() < 9000; ++i) {
        strings +=
            "STRING " + std::to_string(i) + "\r\n{\r\nText number " + std::to_string(i) + "\r\n}\r\n\r\n";
    }
    std::vector<TestFile> files = {{"war3map.j", script}, {"war3map.wts", strings}};
    files.push_back({"war3map.w3i", std::string(3000, 'i'), Packing::Stored});
    TestFile secret{"war3map.wct", std::string(6000, 'c')};
    secret.Encrypted = true;
    files.push_back(secret);
    TestFile unlisted{"hidden\\unlisted.txt", std::string(5000, 'u')};
    unlisted.Listed = false;
    files.push_back(unlisted);
    return files;
}

// An archive's bytes with its header and tables decrypted, to be damaged one field at a time.
struct RawArchive
{
    std::string Bytes;
    std::size_t HeaderAt = 0;
    mpq::Header Header;
    std::vector<mpq::HashEntry> Hash;
    std::vector<mpq::BlockEntry> Blocks;
    std::size_t HashAt = 0; // where the tables were read from, and are written back to
    std::size_t BlockAt = 0;

    explicit RawArchive(const fs::path& path) : Bytes(ReadFileBytes(path))
    {
        while (HeaderAt + sizeof(Header) <= Bytes.size() && Bytes.compare(HeaderAt, 4, "MPQ\x1A") != 0) {
            HeaderAt += 512;
        }
        std::memcpy(&Header, Bytes.data() + HeaderAt, sizeof(Header));
        Hash.resize(Header.HashTableSize);
        Blocks.resize(Header.BlockTableSize);
        HashAt = HeaderAt + Header.HashTablePos;
        BlockAt = HeaderAt + Header.BlockTablePos;
        std::memcpy(Hash.data(), Bytes.data() + HashAt, Hash.size() * 16);
        std::memcpy(Blocks.data(), Bytes.data() + BlockAt, Blocks.size() * 16);
        mpq::DecryptBlock(Hash.data(), Hash.size() * 16, mpq::HashString("(hash table)", mpq::kHashFileKey));
        mpq::DecryptBlock(Blocks.data(), Blocks.size() * 16,
                          mpq::HashString("(block table)", mpq::kHashFileKey));
    }

    mpq::BlockEntry& BlockOf(std::string_view name)
    {
        const auto [name1, name2, locale] = KeyOf(name);
        for (const auto& entry : Hash) {
            if (entry.Name1 == name1 && entry.Name2 == name2 && entry.Block < Blocks.size()) {
                return Blocks[entry.Block];
            }
        }
        throw std::runtime_error("no block for " + std::string(name));
    }

    // A file's sector offset table, decrypted; written back encrypted again by SetSectorTable.
    std::vector<std::uint32_t> SectorTable(std::string_view name)
    {
        const auto& block = BlockOf(name);
        std::vector<std::uint32_t> table((block.FileSize - 1) / SectorSize() + 2);
        std::memcpy(table.data(), Bytes.data() + HeaderAt + block.Position, table.size() * 4);
        if (auto key = FileKeyOf(block, name)) {
            mpq::DecryptBlock(table.data(), table.size() * 4, *key - 1);
        }
        return table;
    }
    void SetSectorTable(std::string_view name, std::vector<std::uint32_t> table)
    {
        const auto& block = BlockOf(name);
        if (auto key = FileKeyOf(block, name)) {
            mpq::EncryptBlock(table.data(), table.size() * 4, *key - 1);
        }
        std::memcpy(Bytes.data() + HeaderAt + block.Position, table.data(), table.size() * 4);
    }
    // Sets the first byte of a compressed sector, the packing the library unpacks it by.
    void SetPacking(std::string_view name, std::uint32_t sector, std::uint8_t packing)
    {
        const auto& block = BlockOf(name);
        const auto table = SectorTable(name);
        char* data = Bytes.data() + HeaderAt + block.Position + table[sector];
        const std::uint32_t size = table[sector + 1] - table[sector];
        const auto key = FileKeyOf(block, name);
        if (key) {
            mpq::DecryptBlock(data, size, *key + sector);
        }
        data[0] = static_cast<char>(packing);
        if (key) {
            mpq::EncryptBlock(data, size, *key + sector);
        }
    }

    // The tables as they are now, encrypted again in their places; the header's counts as set.
    void Save(const fs::path& path)
    {
        auto hash = Hash;
        auto blocks = Blocks;
        mpq::EncryptBlock(hash.data(), hash.size() * 16, mpq::HashString("(hash table)", mpq::kHashFileKey));
        mpq::EncryptBlock(blocks.data(), blocks.size() * 16,
                          mpq::HashString("(block table)", mpq::kHashFileKey));
        std::memcpy(Bytes.data() + HashAt, hash.data(), hash.size() * 16);
        std::memcpy(Bytes.data() + BlockAt, blocks.data(), blocks.size() * 16);
        std::memcpy(Bytes.data() + HeaderAt, &Header, sizeof(Header));
        WriteFileBytes(path, Bytes);
    }

private:
    std::uint32_t SectorSize() const { return 512u << Header.SectorSizeShift; }
    // Nothing for a file not encrypted.
    static std::optional<std::uint32_t> FileKeyOf(const mpq::BlockEntry& block, std::string_view name)
    {
        if ((block.Flags & mpq::kFileEncrypted) == 0) {
            return std::nullopt;
        }
        return mpq::FileKey(name, block.Position, block.FileSize, block.Flags);
    }
};

struct HostileCase
{
    const char* Label;
    std::function<void(RawArchive&)> Damage;
    bool Refused;
    bool Listfile = true;
};

void PrintTo(const HostileCase& c, std::ostream* out)
{
    *out << c.Label;
}

class HostileArchive : public ::testing::TestWithParam<HostileCase>
{
protected:
    void SetUp() override
    {
        MakeTestArchive(m_clean, MapFiles(), {.HeaderBlock = true, .Listfile = GetParam().Listfile});
        RawArchive raw(m_clean);
        GetParam().Damage(raw);
        raw.Save(m_damaged);
    }

    TempDir m_dir;
    fs::path m_clean = m_dir / "clean.w3x";
    fs::path m_damaged = m_dir / "damaged.w3x";
    fs::path m_output = m_dir / "output.w3x";
};

// Either the archive is refused as one, or the script and trigger strings read whole, and a copy
// loses nothing StormLib reads in the damaged map: by name or by number.
TEST_P(HostileArchive, IsRefusedOrLosesNothing)
{
    TMpqArchive archive;
    archive.SetFolder("");
    const bool opened = archive.OpenArchive(m_damaged.string(), true);
    if (GetParam().Refused) {
        EXPECT_FALSE(opened);
        EXPECT_EQ(archive.LastError().Code, ArchiveErrorCode::NotAnArchive);
        EXPECT_FALSE(archive.LastError().Detail.empty());
        TMpqArchive copy;
        EXPECT_FALSE(copy.OpenArchiveCopy(m_damaged.string(), m_output.string()));
        EXPECT_FALSE(fs::exists(m_output));
        return;
    }
    ASSERT_TRUE(opened) << archive.LastError().Detail;
    const auto files = MapFiles();
    EXPECT_EQ(archive.ReadWholeFile("war3map.j").value_or("<unread>"), files[0].Bytes);
    EXPECT_EQ(archive.ReadWholeFile("war3map.wts").value_or("<unread>"), files[1].Bytes);
    archive.CloseArchive();

    TMpqArchive copy;
    ASSERT_TRUE(copy.OpenArchiveCopy(m_damaged.string(), m_output.string())) << copy.LastError().Detail;
    ASSERT_EQ(copy.AddFileFromMemory(files[1].Bytes, "war3map.wts", TMpqArchive::kAddReplace), 2);
    ASSERT_TRUE(copy.CloseArchive()) << copy.LastError().Detail;

    EXPECT_EQ(ReadArchivedFile(m_output, "war3map.j"), files[0].Bytes);
    EXPECT_EQ(ReadArchivedFile(m_output, "war3map.wts"), files[1].Bytes);
    const auto before = ReadAllFiles(m_damaged);
    const auto after = ReadAllFiles(m_output);
    for (const auto& [key, file] : before) {
        if (key == KeyOf("(listfile)") || key == KeyOf("(attributes)")) {
            continue;
        }
        auto found = after.find(key);
        ASSERT_NE(found, after.end()) << "lost " << file.Name;
        EXPECT_EQ(found->second.Bytes, file.Bytes) << file.Name;
    }
    auto byNumber = ReadAllNumbered(m_damaged);
    const auto output = ReadAllNumbered(m_output);
    for (const char* own : {"(listfile)", "(attributes)"}) {
        if (auto bytes = ReadArchivedFile(m_damaged, own)) {
            byNumber.erase(std::remove(byNumber.begin(), byNumber.end(), *bytes), byNumber.end());
        }
    }
    EXPECT_TRUE(std::includes(output.begin(), output.end(), byNumber.begin(), byNumber.end()))
        << "a file read by number was lost";
}

auto SetShift(std::uint16_t field)
{
    return [field](RawArchive& raw) { raw.Header.SectorSizeShift = field; };
}

auto SetStoredSize(std::string name, std::uint32_t size)
{
    return [name, size](RawArchive& raw) { raw.BlockOf(name).CompressedSize = size; };
}

void SetBlockHighBits(RawArchive& raw)
{
    for (auto& entry : raw.Hash) {
        if (entry.Block < mpq::kHashEntryDeleted) {
            entry.Block |= 0x10000000;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Damages, HostileArchive,
    ::testing::Values(
        // The library reads only the low byte of the shift: a high byte is a harmless lie.
        HostileCase{"ShiftWithHighByte", SetShift(0x0103), false}, HostileCase{"Shift13", SetShift(13), true},
        HostileCase{"Shift15", SetShift(15), true}, HostileCase{"Shift22", SetShift(22), true},
        // From 23 on the library's sector size wraps to zero and it divides by it.
        HostileCase{"Shift23", SetShift(23), true}, HostileCase{"Shift31", SetShift(31), true},
        HostileCase{"Shift255", SetShift(0x00FF), true},
        // One byte of the count: the library would allocate gigabytes for the table.
        HostileCase{"HashCountPastTheEnd", [](RawArchive& raw) { raw.Header.HashTableSize |= 0x01000000; },
                    true},
        HostileCase{
            "HashTablePastTheEnd",
            [](RawArchive& raw) { raw.Header.HashTablePos = static_cast<std::uint32_t>(raw.Bytes.size()); },
            true},
        // A protector's count far beyond the table while every file's entry is there.
        HostileCase{"BlockCountOverstated", [](RawArchive& raw) { raw.Header.BlockTableSize = 0x00319601; },
                    false},
        // ... but not one that would have the library allocate gigabytes for the entries it claims.
        HostileCase{"BlockCountPastTheEnd", [](RawArchive& raw) { raw.Header.BlockTableSize = 0x0A7D11FF; },
                    true},
        HostileCase{"BlockNumbersWithHighBits", SetBlockHighBits, false},
        HostileCase{"UnnamedBlockNumbersWithHighBits", SetBlockHighBits, false, false},
        HostileCase{"ScriptStoredSizeZero", SetStoredSize("war3map.j", 0), false},
        HostileCase{"ScriptStoredSizeShort", SetStoredSize("war3map.j", 100), false},
        HostileCase{"EncryptedStoredSizeZero", SetStoredSize("war3map.wct", 0), false},
        HostileCase{"StoredFileStoredSizeZero", SetStoredSize("war3map.w3i", 0), false}),
    [](const auto& info) { return std::string(info.param.Label); });

// Stored bytes of one file that the library would not refuse but crash on: reading that file fails,
// and the rest of the map reads as before. Under the tests' address sanitizer a read that reached
// the library would stop the test.
struct StoredDamage
{
    const char* Label;
    const char* File;
    std::function<void(RawArchive&)> Damage;
    const char* Says;     // in the error's detail: the check refused it, not the library
    bool Listfile = true; // without it the file is read by number, and an encrypted one's key is found as
                          // the library finds it
};

void PrintTo(const StoredDamage& c, std::ostream* out)
{
    *out << c.Label;
}

auto SetFirstOffset(const char* name, std::uint32_t offset)
{
    return [name, offset](RawArchive& raw) {
        auto table = raw.SectorTable(name);
        table[0] = offset;
        raw.SetSectorTable(name, table);
    };
}

auto SetPacking(const char* name, std::uint8_t packing)
{
    return [name, packing](RawArchive& raw) { raw.SetPacking(name, 0, packing); };
}

class DamagedStoredFile : public ::testing::TestWithParam<StoredDamage>
{
};

TEST_P(DamagedStoredFile, FailsToReadAndLeavesTheRest)
{
    TempDir dir;
    MakeTestArchive(dir / "clean.w3x", MapFiles(), {.HeaderBlock = true, .Listfile = GetParam().Listfile});
    RawArchive raw(dir / "clean.w3x");
    const std::string name = GetParam().Listfile ? std::string(GetParam().File)
                                                 : mpq::NumberedName(static_cast<std::uint32_t>(
                                                       &raw.BlockOf(GetParam().File) - raw.Blocks.data()));
    GetParam().Damage(raw);
    raw.Save(dir / "damaged.w3x");

    TMpqArchive archive;
    archive.SetFolder("");
    ASSERT_TRUE(archive.OpenArchive((dir / "damaged.w3x").string(), true)) << archive.LastError().Detail;
    const auto damaged = archive.ReadWholeFile(name);
    ASSERT_FALSE(damaged.has_value());
    EXPECT_EQ(damaged.error().Code, ArchiveErrorCode::ReadFailed);
    EXPECT_NE(damaged.error().Detail.find(GetParam().Says), std::string::npos) << damaged.error().Detail;
    const auto strings = archive.ReadWholeFile("war3map.wts");
    ASSERT_TRUE(strings.has_value()) << strings.error().Detail;
    EXPECT_EQ(*strings, MapFiles()[1].Bytes);
    archive.CloseArchive();
}

INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedStoredFile,
    ::testing::Values(
        // The library reads as many bytes again as the first offset says, into whole words.
        StoredDamage{"FirstOffsetWithinAWord", "war3map.j", SetFirstOffset("war3map.j", 6 * 4 + 1),
                     "sector table"},
        StoredDamage{"FirstOffsetPastTheFile", "war3map.j", SetFirstOffset("war3map.j", 0x7FFFFFF0),
                     "sector table"},
        // Huffman and ADPCM pack sounds; the library's decoder crashes on a damaged stream.
        StoredDamage{"HuffmanSector", "war3map.j", SetPacking("war3map.j", 0x01), "packed as"},
        StoredDamage{"AdpcmSector", "war3map.j", SetPacking("war3map.j", 0x41), "packed as"},
        // LZMA is unknown to archives of this version: the library asserts.
        StoredDamage{"LzmaSector", "war3map.j", SetPacking("war3map.j", 0x12), "packed as"},
        StoredDamage{"LzmaSectorOfEncryptedFile", "war3map.wct", SetPacking("war3map.wct", 0x12),
                     "packed as"},
        StoredDamage{"LzmaSectorOfEncryptedUnlistedFile", "war3map.wct", SetPacking("war3map.wct", 0x12),
                     "packed as", false}),
    [](const auto& info) { return std::string(info.param.Label); });

// No file of a real map is one the check refuses.
TEST(HostileArchiveTables, EveryFileOfEveryFixtureMapPassesTheStoredFileCheck)
{
    VERDANIS_REQUIRE_FIXTURE("maps");
    for (const auto& map : RealMaps()) {
        TMpqArchive archive;
        archive.SetFolder("");
        ASSERT_TRUE(archive.OpenArchive(map.string(), true)) << map;
        const auto files = archive.ListFiles({});
        ASSERT_TRUE(files.has_value()) << map;
        for (const auto& file : *files) {
            const auto read = archive.ReadWholeFile(file.Name);
            // A protected map may hold blocks nothing reads; only the check's own refusals count here.
            const bool refusedByCheck =
                !read && (read.error().Detail.find("packed as") != std::string::npos ||
                          read.error().Detail.find("sector table") != std::string::npos);
            EXPECT_FALSE(refusedByCheck) << map << ": " << file.Name << ": " << read.error().Detail;
        }
        archive.CloseArchive();
    }
}

// The end of the file falls inside the block table: the files of the entries cut off are gone for
// the library too, so the archive is refused rather than copied without them.
TEST(HostileArchiveTables, BlockTableCutOffByTheEndOfTheFileIsRefused)
{
    TempDir dir;
    MakeTestArchive(dir / "clean.w3x", MapFiles(), {.HeaderBlock = true});
    RawArchive raw(dir / "clean.w3x");
    const std::size_t tableEnd = raw.BlockAt + raw.Blocks.size() * 16;
    ASSERT_EQ(tableEnd, raw.Bytes.size()) << "the block table is the last thing in the file";
    for (std::size_t cut : {8u, 16u, 40u}) {
        WriteFileBytes(dir / "cut.w3x", raw.Bytes.substr(0, tableEnd - cut));
        TMpqArchive archive;
        EXPECT_FALSE(archive.OpenArchive((dir / "cut.w3x").string(), true)) << cut;
        EXPECT_EQ(archive.LastError().Code, ArchiveErrorCode::NotAnArchive) << cut;
    }
}

// The check works on bytes alone, so that the parsing can be fed anything.
TEST(HostileArchiveTables, CheckOnBytesFindsTheHeaderTheLibraryTakes)
{
    TempDir dir;
    MakeTestArchive(dir / "clean.w3x", MapFiles(), {.HeaderBlock = true});
    const std::string bytes = ReadFileBytes(dir / "clean.w3x");
    const auto tables = mpq::CheckArchiveTables(bytes);
    ASSERT_TRUE(tables.has_value()) << tables.error();
    EXPECT_EQ(tables->ArchiveOffset, 512u);
    EXPECT_EQ(tables->SectorSizeShift, 3u);
    EXPECT_EQ(tables->BlockTableInFile, tables->BlockTableSize);

    for (std::string_view junk : {std::string_view{}, std::string_view("MPQ\x1A"), std::string_view("x")}) {
        EXPECT_FALSE(mpq::CheckArchiveTables(junk).has_value());
    }
    // A header size below 32 is passed over, as the library does; the next header is taken.
    std::string twoHeaders = std::string(512, '\0') + bytes.substr(512);
    std::memcpy(twoHeaders.data(), "MPQ\x1A\x10\0\0\0", 8);
    const auto second = mpq::CheckArchiveTables(twoHeaders);
    ASSERT_TRUE(second.has_value()) << second.error();
    EXPECT_EQ(second->ArchiveOffset, 512u);
}

TEST(HostileArchiveTables, EveryFixtureMapPassesTheCheck)
{
    VERDANIS_REQUIRE_FIXTURE("maps");
    for (const auto& map : RealMaps()) {
        const auto tables = mpq::CheckArchiveTables(ReadFileBytes(map));
        EXPECT_TRUE(tables.has_value()) << map << ": " << tables.error();
    }
}

} // namespace
} // namespace verdanis::test

namespace verdanis::test {
namespace {

// A decompression bomb needs no gigabytes on disk: a table may state any size. The stated size is
// weighed before anything is unpacked, 2 GB and more too (which the library would not open at all,
// so that the file looked absent).
TEST(HostileArchiveSizes, AFileStatedLargerThanTheLimitIsRefusedUnread)
{
    TempDir dir;
    MakeTestArchive(dir / "map.w3x", MapFiles());
    for (const std::uint32_t stated : {300u * 1024 * 1024, 0x80000000u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(stated);
        RawArchive raw(dir / "map.w3x");
        raw.BlockOf("war3map.wts").FileSize = stated;
        raw.Save(dir / "bomb.w3x");
        TMpqArchive archive;
        archive.SetFolder("");
        ASSERT_TRUE(archive.OpenArchive((dir / "bomb.w3x").string(), true));
        auto read = archive.ReadWholeFile("war3map.wts", 256u * 1024 * 1024);
        ASSERT_FALSE(read);
        EXPECT_EQ(read.error().Code, ArchiveErrorCode::ReadFailed);
        EXPECT_EQ(read.error().System, std::errc::file_too_large);
        EXPECT_EQ(read.error().Size, stated);
        EXPECT_TRUE(archive.ReadWholeFile("war3map.j", 256u * 1024 * 1024)) << "the other files still read";
    }
}

} // namespace
} // namespace verdanis::test
