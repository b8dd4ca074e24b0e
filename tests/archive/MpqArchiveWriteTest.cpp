/*
 * Tests that editing an existing archive in place changes only the files that were named. Each
 * edit removes, replaces, adds or renames files, then compacts and closes the archive. The
 * parameterized fixture UpdatedArchive builds each source archive and records, before opening it
 * for writing, every file's bytes, its layout and how many of its files fail verification. Each
 * test edits through m_archive, closes it, and then checks the result against that record with
 * ExpectOthersUnchanged, ExpectListfile and ExpectSound. Sources are generated variety archives,
 * packed fixture folders and real maps, and each group is instantiated as its own suite.
 */
#include "ArchiveTestUtil.h"
#include "TestArchive.h"
#include "TestSupport.h"
#include "archive/MpqClass.h"
#include "platform/AtomicFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

namespace verdanis::test {
namespace {

// An add with these flags overwrites an existing entry of the same name and stores the new bytes
// compressed.
constexpr std::uint32_t kReplaceCompressed = TMpqArchive::kAddReplace | TMpqArchive::kAddCompressed;

std::string Upper(std::string text)
{
    // The cast to unsigned char is needed because std::toupper is undefined for negative values,
    // which a plain char above 127 would give.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// Case-folding makes listfile names compare regardless of case and collapses duplicates;
// "war3map.WTS" and "War3map.wts" both become the one entry "WAR3MAP.WTS".
std::set<std::string> UpperSet(const std::vector<std::string>& names)
{
    std::set<std::string> set;
    for (const auto& name : names) {
        set.insert(Upper(name));
    }
    return set;
}

// An archive to update: the test variety in several builds, packed fixture maps, real maps.
struct Source
{
    std::string Label;
    std::function<void(const std::filesystem::path&)> Make;
    std::string Fixture = {}; // the fixture it is made of, if any
};

std::vector<Source> Sources()
{
    return {
        {"Variety", [](const auto& p) { MakeTestArchive(p, VarietyFiles()); }},
        {"VarietyHeaderBlock",
         [](const auto& p) { MakeTestArchive(p, VarietyFiles(), {.HeaderBlock = true}); }},
        {"VarietyNoListfile",
         [](const auto& p) { MakeTestArchive(p, VarietyFiles(), {.Listfile = false, .Attributes = false}); }},
    };
}

std::vector<Source> FixtureSources()
{
    std::vector<Source> sources = {
        {"PackedTributeAlliance",
         [](const auto& p) {
             // Fixture folders are packed with a header block, the same as the VarietyHeaderBlock
             // source.
             MakeTestArchive(p, FilesOfFolder(Fixture("maps/tribute-alliance")), {.HeaderBlock = true});
         },
         "maps/tribute-alliance"},
        {"PackedLastGuards",
         [](const auto& p) {
             MakeTestArchive(p, FilesOfFolder(Fixture("maps/lastguards")), {.HeaderBlock = true});
         },
         "maps/lastguards"},
    };
    for (const auto& map : RealMaps()) {
        // Gtest parameter names may hold only letters, digits and underscores, so every other
        // character of the stem becomes '_'; a map "My Map-1.w3x" is labelled "Real_My_Map_1".
        std::string label = "Real_" + map.stem().string();
        std::replace_if(
            label.begin(), label.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); },
            '_');
        // Real maps are copied unchanged rather than rebuilt, and map is captured by value because
        // the lambda outlives this loop iteration.
        sources.push_back({label, [map](const auto& p) { std::filesystem::copy_file(map, p); }});
    }
    return sources;
}

class UpdatedArchive : public ::testing::TestWithParam<Source>
{
protected:
    void SetUp() override
    {
        VERDANIS_REQUIRE_FIXTURE(GetParam().Fixture);
        GetParam().Make(m_path);
        // These snapshots must be taken before m_archive opens the file, so that they describe the
        // archive as it was before any edit.
        m_before = ReadAllFiles(m_path);
        m_layoutBefore = ReadLayout(m_path);
        // ExpectSound later allows at most this many failing files, so an archive that already had
        // unverifiable files is not blamed for them.
        m_unverifiableBefore = VerifyArchive(m_path).size();
        ASSERT_TRUE(m_archive.OpenArchive(m_path.string(), false)) << m_archive.LastError().Detail;
    }

    // Picks whichever script path the source holds, judged from the snapshot, and falls back to
    // scripts\war3map.j when war3map.j is absent.
    std::string Script() const { return Has("war3map.j") ? "war3map.j" : "scripts\\war3map.j"; }
    bool Has(std::string_view name) const
    {
        // The match uses only the two name hashes and ignores the locale, so a name stored under
        // any locale counts as present.
        const auto [n1, n2, locale] = KeyOf(name);
        return std::any_of(m_before.begin(), m_before.end(), [&](const auto& entry) {
            return std::get<0>(entry.first) == n1 && std::get<1>(entry.first) == n2;
        });
    }
    // AddFile takes a path on disk, so the bytes are first written to a scratch file in the
    // temporary folder.
    std::filesystem::path Write(std::string_view name, std::string_view bytes)
    {
        auto path = m_dir / name;
        WriteFileBytes(path, bytes);
        return path;
    }

    // Every file not named in changed reads back byte for byte; the archive's own bookkeeping is
    // checked by its own rule below.
    void ExpectOthersUnchanged(const std::vector<std::string>& changed)
    {
        // Keys here leave out the locale, so every locale of a changed name is excused from the
        // byte comparison.
        std::set<std::pair<std::uint32_t, std::uint32_t>> skip;
        // The archive rewrites its own list and checksums; the list is checked by ExpectListfile,
        // and the checksums must be gone, as asserted below.
        for (const char* own : {"(listfile)", "(attributes)"}) {
            skip.insert({std::get<0>(KeyOf(own)), std::get<1>(KeyOf(own))});
        }
        for (const auto& name : changed) {
            skip.insert({std::get<0>(KeyOf(name)), std::get<1>(KeyOf(name))});
        }
        const auto after = ReadAllFiles(m_path);
        for (const auto& [key, file] : m_before) {
            if (skip.contains({std::get<0>(key), std::get<1>(key)})) {
                continue;
            }
            // The lookup uses the full key, locale included, so each file must survive under the
            // locale it had.
            auto found = after.find(key);
            ASSERT_NE(found, after.end()) << "lost " << file.Name << " locale " << std::get<2>(key);
            EXPECT_EQ(found->second.Bytes, file.Bytes) << file.Name;
        }
        EXPECT_FALSE(after.contains(KeyOf("(attributes)"))) << "stale checksums are dropped";
    }

    void ExpectSound()
    {
        // Without a list, small stored encrypted files have no key StormLib can find: they fail
        // its check before as after; no other file may.
        const auto failed = VerifyArchive(m_path);
        EXPECT_LE(failed.size(), m_unverifiableBefore) << ::testing::PrintToString(failed);
        const auto layout = ReadLayout(m_path);
        // x & (x - 1) is zero only for zero or a power of two; for example 16 & 15 = 0, while 12 &
        // 11 = 8 would fail.
        EXPECT_EQ(layout.HashTableSize & (layout.HashTableSize - 1), 0u);
        // An unchanged offset means any bytes in front of the archive, such as a header block,
        // stay where they were.
        EXPECT_EQ(layout.ArchiveOffset, m_layoutBefore.ArchiveOffset);
    }

    // The new list: the old one's names that are still there, and the names given.
    void ExpectListfile(const std::vector<std::string>& removed, const std::vector<std::string>& added)
    {
        const auto layout = ReadLayout(m_path);
        // An update must neither create nor drop a listfile; archives that never had one skip the
        // name check.
        ASSERT_EQ(layout.HasListfile, m_layoutBefore.HasListfile);
        if (!layout.HasListfile) {
            return;
        }
        auto expected = UpperSet(m_layoutBefore.Listfile);
        for (const auto& name : removed) {
            expected.erase(Upper(name));
        }
        for (const auto& name : added) {
            expected.insert(Upper(name));
        }
        // The expected list leaves out (attributes) because the update removes that file.
        expected.erase("(ATTRIBUTES)");
        EXPECT_EQ(UpperSet(layout.Listfile), expected);
    }

    TempDir m_dir;
    std::filesystem::path m_path = m_dir / "map.w3x";
    std::map<ArchiveKey, ArchivedFile> m_before;
    ArchiveLayout m_layoutBefore;
    std::size_t m_unverifiableBefore = 0;
    TMpqArchive m_archive;
};

TEST_P(UpdatedArchive, RemovedFileIsGoneAndTheRestUnchanged)
{
    ASSERT_TRUE(Has("war3map.wts"));
    EXPECT_TRUE(m_archive.RemoveFile("war3map.wts"));
    // A removal takes effect at once, before Compact writes anything.
    EXPECT_FALSE(m_archive.OpenFile("war3map.wts")) << "gone before the rewrite too";
    EXPECT_TRUE(m_archive.Compact()) << m_archive.LastError().Detail;
    EXPECT_FALSE(m_archive.OpenFile("war3map.wts"));
    EXPECT_TRUE(m_archive.CloseArchive());

    EXPECT_FALSE(ReadArchivedFile(m_path, "war3map.wts"));
    ExpectOthersUnchanged({"war3map.wts"});
    ExpectListfile({"war3map.wts"}, {});
    ExpectSound();
}

TEST_P(UpdatedArchive, ReplacedAndAddedFilesReadBackAndTheRestUnchanged)
{
    const std::string wts = "STRING 1\r\n{\r\nTranslated\r\n}\r\n";
    const std::string big(200000, 'x');
    // As these checks use them, the add calls return 2 for a replaced entry, 1 for a new one and 0
    // for a refused one.
    EXPECT_EQ(m_archive.AddFile(Write("wts", wts).string(), "war3map.wts", kReplaceCompressed), 2);
    EXPECT_EQ(m_archive.AddFileFromMemory(big, "war3mapImported\\big.txt", kReplaceCompressed), 1);
    // Without kAddReplace, the name that was just added is refused.
    EXPECT_EQ(m_archive.AddFileFromMemory("taken", "war3mapImported\\big.txt", TMpqArchive::kAddCompressed),
              0);
    EXPECT_EQ(m_archive.LastError().Code, ArchiveErrorCode::AlreadyExists);
    EXPECT_EQ(ReadThrough(m_archive, "war3map.wts"), wts) << "readable before the rewrite";
    EXPECT_TRUE(m_archive.Compact()) << m_archive.LastError().Detail;
    EXPECT_EQ(ReadThrough(m_archive, "war3map.wts"), wts);
    EXPECT_TRUE(m_archive.CloseArchive());

    EXPECT_EQ(ReadArchivedFile(m_path, "war3map.wts"), wts);
    EXPECT_EQ(ReadArchivedFile(m_path, "war3mapImported\\big.txt"), big);
    ExpectOthersUnchanged({"war3map.wts", "war3mapImported\\big.txt"});
    ExpectListfile({}, {"war3map.wts", "war3mapImported\\big.txt"});
    ExpectSound();
}

TEST_P(UpdatedArchive, RenamedScriptIsReachableUnderTheNewNameOnly)
{
    const auto script = Script();
    // The script moves to whichever of the two script paths the source does not use.
    const std::string moved = script == "war3map.j" ? "scripts\\war3map.j" : "war3map.j";
    const auto bytes = ReadArchivedFile(m_path, script);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_TRUE(m_archive.RenameFile(script, moved));
    EXPECT_FALSE(m_archive.OpenFile(script));
    // There is no Compact here, so CloseArchive alone has to write the rename.
    EXPECT_TRUE(m_archive.CloseArchive()) << m_archive.LastError().Detail;

    EXPECT_FALSE(ReadArchivedFile(m_path, script));
    EXPECT_EQ(ReadArchivedFile(m_path, moved), bytes);
    ExpectOthersUnchanged({script, moved});
    ExpectListfile({script}, {moved});
    ExpectSound();
}

// What the builder and then the protection step do to the output copy, in their order.
TEST_P(UpdatedArchive, BuildThenProtect)
{
    const std::string wts = "STRING 1\r\n{\r\nHallo\r\n}\r\n";
    const std::string script = "function main takes nothing returns nothing\r\nendfunction\r\n";
    m_archive.SetFolder("");
    // The results are left unchecked because a source may hold its script under either path.
    m_archive.RemoveFile("scripts\\war3map.j");
    m_archive.AddFile(Write("wts", wts).string(), "war3map.wts", kReplaceCompressed);
    m_archive.AddFile(Write("j", script).string(), "war3map.j", kReplaceCompressed);
    EXPECT_TRUE(m_archive.Compact()) << m_archive.LastError().Detail;
    EXPECT_TRUE(m_archive.CloseArchive());
    ExpectSound();

    TMpqArchive protect;
    ASSERT_TRUE(protect.OpenArchive(m_path.string(), false));
    EXPECT_TRUE(protect.RenameFile("war3map.j", "scripts\\war3map.j"));
    const std::vector<std::string> editorFiles = {"(attributes)", "war3map.wtg",      "war3map.wct",
                                                  "war3map.w3c",  "war3map.w3r",      "war3map.w3s",
                                                  "war3map.imp",  "war3mapUnits.doo", "(listfile)"};
    for (const auto& name : editorFiles) {
        protect.RemoveFile(name);
    }
    EXPECT_TRUE(protect.Compact()) << protect.LastError().Detail;
    EXPECT_TRUE(protect.CloseArchive());

    EXPECT_EQ(ReadArchivedFile(m_path, "scripts\\war3map.j"), script);
    EXPECT_FALSE(ReadArchivedFile(m_path, "war3map.j"));
    EXPECT_EQ(ReadArchivedFile(m_path, "war3map.wts"), wts);
    for (const auto& name : editorFiles) {
        EXPECT_FALSE(ReadArchivedFile(m_path, name)) << name;
    }
    auto changed = editorFiles;
    changed.insert(changed.end(), {"war3map.wts", "war3map.j", "scripts\\war3map.j"});
    ExpectOthersUnchanged(changed);
    EXPECT_FALSE(ReadLayout(m_path).HasListfile);
    ExpectSound();
}

// An owner that returns early on a failure drops the archive half-edited: as with a dropped copy,
// nothing is written, so no failure of a write can go unheard. What Compact wrote stays.
TEST_P(UpdatedArchive, DroppedWithoutClosingWritesNothing)
{
    // The fixture's writer is closed first so that the recorded bytes are final.
    ASSERT_TRUE(m_archive.CloseArchive());
    const auto untouched = ReadFileBytes(m_path);
    {
        TMpqArchive update;
        ASSERT_TRUE(update.OpenArchive(m_path.string(), false));
        ASSERT_TRUE(update.RemoveFile(Script()));
        // Either outcome will do: a replaced entry or an added one.
        ASSERT_NE(update.AddFileFromMemory("dropped", "war3map.wts", kReplaceCompressed), 0);
    }
    // Leaving the scope without CloseArchive discards every edit, and the file stays byte for byte
    // as it was.
    EXPECT_TRUE(ReadFileBytes(m_path) == untouched);

    {
        TMpqArchive update;
        ASSERT_TRUE(update.OpenArchive(m_path.string(), false));
        ASSERT_EQ(update.AddFileFromMemory("compacted", "war3map.wts", kReplaceCompressed), 2);
        ASSERT_TRUE(update.Compact()) << update.LastError().Detail;
        // Only this edit, made after Compact, is lost when the object is dropped; the compacted
        // bytes remain.
        ASSERT_EQ(update.AddFileFromMemory("dropped", "war3map.wts", kReplaceCompressed), 2);
    }
    EXPECT_EQ(ReadArchivedFile(m_path, "war3map.wts"), "compacted");
}

TEST_P(UpdatedArchive, CompactWithNothingRecordedKeepsEveryFile)
{
    // A Compact with no recorded change must still keep every file and the list.
    EXPECT_TRUE(m_archive.Compact()) << m_archive.LastError().Detail;
    EXPECT_TRUE(m_archive.CloseArchive());
    ExpectOthersUnchanged({});
    ExpectListfile({}, {});
    ExpectSound();
}

// The two instantiations give generated and fixture sources the separate name prefixes "Sources/"
// and "Fixtures/".
INSTANTIATE_TEST_SUITE_P(Sources, UpdatedArchive, ::testing::ValuesIn(Sources()),
                         [](const auto& info) { return std::string(info.param.Label); });
INSTANTIATE_TEST_SUITE_P(Fixtures, UpdatedArchive, ::testing::ValuesIn(FixtureSources()),
                         [](const auto& info) { return std::string(info.param.Label); });

} // namespace
} // namespace verdanis::test
