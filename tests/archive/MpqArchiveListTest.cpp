#include "ArchiveTestUtil.h"
#include "TestArchive.h"
#include "TestSupport.h"
#include "archive/MpqClass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <utility>

namespace verdanis::test {
namespace {

std::string NumberedName(std::uint32_t number)
{
    char name[32];
    std::snprintf(name, sizeof(name), "File%08u.xxx", number);
    return name;
}

bool IsHidden(const TestFile& file)
{
    return !file.Listed;
}

// The bytes VarietyFiles gives a name under a locale; nothing for a name it does not hold.
std::optional<std::string> VarietyBytes(const std::string& name, std::uint16_t locale)
{
    for (const auto& file : VarietyFiles()) {
        if (file.Name == name && file.Locale == locale) {
            return file.Bytes;
        }
    }
    return std::nullopt;
}

// Every entry once: no two share a name and locale, and their count is what the hash table holds.
void ExpectEveryFileOnce(const std::vector<TArchiveEntry>& entries, const std::filesystem::path& path)
{
    EXPECT_EQ(entries.size(), ReadAllFiles(path).size());
    std::set<std::pair<std::string, std::uint16_t>> seen;
    for (const auto& entry : entries) {
        EXPECT_TRUE(seen.emplace(entry.Name, entry.Locale).second) << entry.Name << " " << entry.Locale;
        if (!entry.NameKnown) {
            EXPECT_EQ(entry.Name, NumberedName(entry.Number));
        }
    }
}

using ListVariety = VarietyArchiveTest;

// What a lister of a protected map does: the names a map usually holds as candidates, the others
// unknown. Named files read their own bytes by number; the unnamed ones are exactly the files left
// out of the list, and their numbered names open them.
TEST_P(ListVariety, NamedFilesCarryTheirBytesAndTheRestOpenByNumberedName)
{
    std::vector<std::string> names;
    for (const auto& file : VarietyFiles()) {
        if (!IsHidden(file)) {
            names.push_back(file.Name);
        }
    }
    const std::vector<std::string_view> candidates(names.begin(), names.end());
    const auto entries = m_archive.ListFiles(candidates);
    ASSERT_TRUE(entries.has_value()) << entries.error().Detail;
    ExpectEveryFileOnce(*entries, m_path);

    std::multiset<std::string> unnamed;
    std::size_t named = 0;
    for (const auto& entry : *entries) {
        const auto read = ReadNumber(m_archive, static_cast<std::int32_t>(entry.Number));
        ASSERT_TRUE(read.has_value()) << entry.Name;
        EXPECT_EQ(read->size(), entry.Size) << entry.Name;
        if (!entry.NameKnown) {
            EXPECT_EQ(ReadThrough(m_archive, entry.Name), read) << entry.Name;
            unnamed.insert(*read);
            continue;
        }
        if (entry.Name.starts_with('(')) {
            continue; // (listfile), (attributes): made by the packer
        }
        EXPECT_EQ(read, VarietyBytes(entry.Name, entry.Locale)) << entry.Name << " " << entry.Locale;
        ++named;
    }
    EXPECT_EQ(named, names.size());
    std::multiset<std::string> hidden;
    for (const auto& file : VarietyFiles()) {
        if (IsHidden(file)) {
            hidden.insert(file.Bytes);
        }
    }
    EXPECT_EQ(unnamed, hidden);
}

TEST_P(ListVariety, TwoLocalesOfANameAreTwoEntries)
{
    const auto entries = m_archive.ListFiles();
    ASSERT_TRUE(entries.has_value());
    std::vector<std::pair<std::uint16_t, std::uint32_t>> sounds;
    for (const auto& entry : *entries) {
        if (entry.Name == "war3map.w3s") {
            sounds.emplace_back(entry.Locale, entry.Size);
        }
    }
    if (!GetParam().Options.Listfile) {
        EXPECT_TRUE(sounds.empty()) << "no list and no candidates: no names";
        return;
    }
    std::ranges::sort(sounds);
    EXPECT_EQ(sounds, (std::vector<std::pair<std::uint16_t, std::uint32_t>>{
                          {0, static_cast<std::uint32_t>(VarietyFiles()[13].Bytes.size())},
                          {0x407, static_cast<std::uint32_t>(VarietyFiles()[14].Bytes.size())}}));
}

TEST_P(ListVariety, StoredSizeIsTheSizeInTheArchive)
{
    const std::vector<std::string_view> candidates{"war3map.shd", "war3map.wts"};
    const auto entries = m_archive.ListFiles(candidates);
    ASSERT_TRUE(entries.has_value());
    for (const auto& entry : *entries) {
        if (entry.Name == "war3map.shd") {
            EXPECT_EQ(entry.StoredSize, entry.Size) << "stored unpacked";
        } else if (entry.Name == "war3map.wts") {
            EXPECT_LT(entry.StoredSize, entry.Size) << "a repetitive text packs smaller";
            EXPECT_GT(entry.StoredSize, 0u);
        }
    }
}

// Without a list or candidates every file has a numbered name, and each opens what StormLib opens
// under it.
TEST_P(ListVariety, NumberedNamesOpenWhatStormLibOpensUnderThem)
{
    const auto entries = m_archive.ListFiles();
    ASSERT_TRUE(entries.has_value());
    ExpectEveryFileOnce(*entries, m_path);
    for (const auto& entry : *entries) {
        const auto pseudo = NumberedName(entry.Number);
        const auto expected = ReadArchivedFile(m_path, pseudo);
        if (expected) {
            EXPECT_EQ(ReadThrough(m_archive, pseudo), expected) << entry.Name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Builds, ListVariety,
    ::testing::Values(VarietyCase{"Plain", {}}, VarietyCase{"HeaderBlock", {.HeaderBlock = true}},
                      VarietyCase{"Protected", {.Listfile = false, .Attributes = false}}),
    [](const auto& info) { return std::string(info.param.Label); });

TEST(ListFiles, ShowsTheUpdatesNotYetWritten)
{
    TempDir dir;
    const auto path = dir / "variety.w3x";
    MakeTestArchive(path, VarietyFiles());
    const auto source = dir / "added.txt";
    std::ofstream(source, std::ios::binary) << "fresh contents";

    TMpqArchive archive;
    ASSERT_TRUE(archive.OpenArchive(path.string(), false));
    const auto before = archive.ListFiles();
    ASSERT_TRUE(before.has_value());
    ASSERT_EQ(archive.AddFile(source.string(), "added.txt", TMpqArchive::kAddCompressed), 1);
    ASSERT_EQ(archive.AddFile(source.string(), "war3map.w3s", TMpqArchive::kAddReplace), 2);
    ASSERT_TRUE(archive.RemoveFile("war3map.doo"));
    ASSERT_TRUE(archive.RenameFile("war3map.w3i", "renamed.w3i"));

    const auto after = archive.ListFiles();
    ASSERT_TRUE(after.has_value());
    // +added.txt, the two locales of war3map.w3s become one, -war3map.doo.
    EXPECT_EQ(after->size(), before->size() - 1);
    std::map<std::pair<std::string, std::uint16_t>, TArchiveEntry> byName;
    for (const auto& entry : *after) {
        byName[{entry.Name, entry.Locale}] = entry;
    }
    EXPECT_FALSE(byName.contains({"war3map.doo", 0}));
    EXPECT_FALSE(byName.contains({"war3map.w3i", 0}));
    EXPECT_FALSE(byName.contains({"war3map.w3s", 0x407}));
    for (const char* name : {"added.txt", "war3map.w3s"}) {
        ASSERT_TRUE(byName.contains({name, 0})) << name;
        const auto& entry = byName[{name, 0}];
        EXPECT_EQ(entry.Size, 14u) << name;
        EXPECT_EQ(ReadNumber(archive, static_cast<std::int32_t>(entry.Number)), "fresh contents") << name;
    }
    ASSERT_TRUE(byName.contains({"renamed.w3i", 0}));
    EXPECT_EQ(ReadNumber(archive, static_cast<std::int32_t>(byName[{"renamed.w3i", 0}].Number)),
              VarietyFiles()[2].Bytes);
    archive.CloseArchive();
}

TEST(ListFiles, FailsWithoutAnArchive)
{
    TMpqArchive archive;
    const auto entries = archive.ListFiles();
    ASSERT_FALSE(entries.has_value());
    EXPECT_EQ(entries.error().Code, ArchiveErrorCode::NotOpen);
}

class ListRealMap : public ::testing::TestWithParam<std::filesystem::path>
{
};

TEST_P(ListRealMap, EveryFileOnceWithTheBytesStormLibReads)
{
    TMpqArchive archive;
    ASSERT_TRUE(archive.OpenArchive(GetParam().string(), true)) << archive.LastError().Detail;
    const auto entries = archive.ListFiles();
    ASSERT_TRUE(entries.has_value());
    ExpectEveryFileOnce(*entries, GetParam());
    const auto files = ReadAllFiles(GetParam());
    for (const auto& entry : *entries) {
        const auto read = ReadNumber(archive, static_cast<std::int32_t>(entry.Number));
        ASSERT_TRUE(read.has_value()) << entry.Name;
        EXPECT_EQ(read->size(), entry.Size) << entry.Name;
        if (entry.NameKnown) {
            const auto found = files.find(KeyOf(entry.Name, entry.Locale));
            ASSERT_NE(found, files.end()) << entry.Name;
            EXPECT_EQ(*read, found->second.Bytes) << entry.Name;
        }
    }
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ListRealMap);
INSTANTIATE_TEST_SUITE_P(Fixtures, ListRealMap, ::testing::ValuesIn(RealMaps()), [](const auto& info) {
    std::string name = info.param.parent_path().filename().string() + "_" + info.param.stem().string();
    std::ranges::replace_if(
        name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
});

} // namespace
} // namespace verdanis::test
