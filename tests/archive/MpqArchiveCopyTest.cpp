/*
 * Tests OpenArchiveCopy, which opens a source archive read-only and writes its files, with any
 * recorded edits, to a separate destination. ArchiveCopy runs against generated archives and
 * against real fixture maps, comparing every file by its hash key before and after. VarietyCopy
 * adds a generated source and resets the write-failure hook that FailWritesAfter arms, so its
 * tests can show that a failed write leaves the destination, the source and both folders as they
 * were. The remaining tests cover a destination that is the source itself, a missing or
 * non-archive source, a copy dropped without closing, and opening another archive on the same
 * object.
 */
#include "ArchiveTestUtil.h"
#include "TestArchive.h"
#include "TestSupport.h"
#include "WriteFaults.h"
#include "archive/MpqClass.h"
#include "platform/AtomicFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>

namespace verdanis::test {
namespace {

namespace fs = std::filesystem;

// The AddFile flags: replace an existing file and compress the new one.
constexpr std::uint32_t kReplaceCompressed = TMpqArchive::kAddReplace | TMpqArchive::kAddCompressed;

std::size_t EntriesIn(const fs::path& folder)
{
    // The number of entries in a folder; the tests use it to show that no temporary file was left
    // beside the source or the destination.
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// Whether the file is one of names in any locale; by hashes, since a map need not list its names.
bool Named(const ArchiveKey& key, std::initializer_list<std::string_view> names)
{
    // Only the first two parts of the key are compared, so a file matches the name whatever its
    // locale.
    return std::any_of(names.begin(), names.end(), [&](std::string_view name) {
        const auto other = KeyOf(name);
        return std::get<0>(key) == std::get<0>(other) && std::get<1>(key) == std::get<1>(other);
    });
}

struct CopySource
{
    std::string Label;
    std::function<void(const fs::path&)> Make;
};

// Two generated sources: one with a header block, and one without (listfile) or (attributes), so
// the copy must carry files whose names it cannot list.
std::vector<CopySource> CopySources()
{
    return {
        {"VarietyHeaderBlock",
         [](const auto& p) { MakeTestArchive(p, VarietyFiles(), {.HeaderBlock = true}); }},
        {"VarietyNoListfile",
         [](const auto& p) { MakeTestArchive(p, VarietyFiles(), {.Listfile = false, .Attributes = false}); }},
    };
}

// None without the fixtures.
std::vector<CopySource> RealMapCopySources()
{
    std::vector<CopySource> sources;
    // Each real map becomes a source. Every character that is not a letter or digit becomes '_',
    // so "my-map (2).w3x" is labelled "Real_my_map__2_", a name gtest accepts.
    for (const auto& map : RealMaps()) {
        std::string label = "Real_" + map.stem().string();
        std::replace_if(
            label.begin(), label.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); },
            '_');
        // The lambda holds its own copy of the map path and copies the fixture into place.
        sources.push_back({label, [map](const auto& p) { fs::copy_file(map, p); }});
    }
    return sources;
}

// A copy changed on the way: the source is only read, the destination gets the source's files with
// the edits, and any earlier file at the destination is replaced whole.
class ArchiveCopy : public ::testing::TestWithParam<CopySource>
{
protected:
    void SetUp() override
    {
        fs::create_directories(m_sourceDir);
        fs::create_directories(m_outDir);
        // Once the source is made, its bytes, write time and every file are recorded, so the tests
        // can later compare against them.
        GetParam().Make(m_source);
        m_sourceBytes = ReadFileBytes(m_source);
        m_sourceTime = fs::last_write_time(m_source);
        m_before = ReadAllFiles(m_source);
        // The added file lives outside the source folder, so that folder holds exactly one entry.
        WriteFileBytes(m_added, "added by the copy");
    }
    void ExpectSourceUntouched()
    {
        EXPECT_TRUE(ReadFileBytes(m_source) == m_sourceBytes) << "the source changed";
        EXPECT_EQ(fs::last_write_time(m_source), m_sourceTime);
        EXPECT_EQ(EntriesIn(m_sourceDir), 1u) << "nothing was left beside the source";
    }
    std::string Script() const
    {
        // The script sits at the root in some maps and under "scripts\" in others; whichever name
        // the source has is the one renamed.
        return std::any_of(m_before.begin(), m_before.end(),
                           [](const auto& e) { return Named(e.first, {"war3map.j"}); })
                   ? "war3map.j"
                   : "scripts\\war3map.j";
    }

    TempDir m_dir;
    fs::path m_sourceDir = m_dir / "in";
    fs::path m_outDir = m_dir / "out";
    fs::path m_source = m_sourceDir / "map.w3x";
    fs::path m_destination = m_outDir / "copy.w3x";
    fs::path m_added = m_dir / "added.txt";
    std::string m_sourceBytes;
    fs::file_time_type m_sourceTime;
    std::map<ArchiveKey, ArchivedFile> m_before;
    TMpqArchive m_archive;
};

TEST_P(ArchiveCopy, DestinationHasTheEditsAndSourceStaysAsItWas)
{
    // An earlier file at the destination must be replaced whole.
    WriteFileBytes(m_destination, "an earlier output");
    const std::string script = Script();
    ASSERT_TRUE(m_archive.OpenArchiveCopy(m_source.string(), m_destination.string()))
        << m_archive.LastError().Detail;
    ASSERT_TRUE(m_archive.RenameFile(script, "renamed.j")) << m_archive.LastError().Detail;
    // A replaced war3map.wts is expected to give 2, against the 1 expected for the new name
    // later.txt further down.
    ASSERT_EQ(m_archive.AddFile(m_added.string(), "war3map.wts", kReplaceCompressed), 2);
    // Compact writes the destination before the close.
    ASSERT_TRUE(m_archive.Compact()) << m_archive.LastError().Detail;
    ASSERT_TRUE(m_archive.CloseArchive()) << m_archive.LastError().Detail;
    ExpectSourceUntouched();
    EXPECT_EQ(EntriesIn(m_outDir), 1u) << "no temporary file is left";

    const auto after = ReadAllFiles(m_destination);
    EXPECT_EQ(ReadArchivedFile(m_destination, "war3map.wts"), "added by the copy");
    EXPECT_EQ(ReadArchivedFile(m_destination, "renamed.j"), ReadArchivedFile(m_source, script));
    EXPECT_FALSE(ReadArchivedFile(m_destination, script));
    // Every file not edited or rewritten must reach the destination byte for byte under the same
    // key; (listfile) and (attributes) are rebuilt, so they are skipped.
    for (const auto& [key, file] : m_before) {
        if (Named(key, {"(listfile)", "(attributes)", "war3map.wts", script})) {
            continue;
        }
        auto found = after.find(key);
        ASSERT_NE(found, after.end()) << "lost " << file.Name;
        EXPECT_EQ(found->second.Bytes, file.Bytes) << file.Name;
    }
}

TEST_P(ArchiveCopy, CloseWritesTheCopyEvenWithoutEdits)
{
    // With no edits at all, closing alone must still produce the destination.
    ASSERT_TRUE(m_archive.OpenArchiveCopy(m_source.string(), m_destination.string()));
    ASSERT_TRUE(m_archive.CloseArchive()) << m_archive.LastError().Detail;
    ExpectSourceUntouched();
    const auto after = ReadAllFiles(m_destination);
    for (const auto& [key, file] : m_before) {
        if (!Named(key, {"(listfile)", "(attributes)"})) {
            auto found = after.find(key);
            ASSERT_NE(found, after.end()) << "lost " << file.Name;
            EXPECT_EQ(found->second.Bytes, file.Bytes) << file.Name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sources, ArchiveCopy, ::testing::ValuesIn(CopySources()),
                         [](const auto& info) { return info.param.Label; });
INSTANTIATE_TEST_SUITE_P(Fixtures, ArchiveCopy, ::testing::ValuesIn(RealMapCopySources()),
                         [](const auto& info) { return info.param.Label; });

class VarietyCopy : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fs::create_directories(m_dir / "in");
        fs::create_directories(m_dir / "out");
        MakeTestArchive(m_source, VarietyFiles(), {.HeaderBlock = true});
        m_sourceBytes = ReadFileBytes(m_source);
    }
    // The hook is reset even if a test stops midway, so the next test writes normally.
    void TearDown() override { test::FailWritesAfter(std::nullopt); }

    TempDir m_dir;
    fs::path m_source = m_dir / "in" / "map.w3x";
    fs::path m_destination = m_dir / "out" / "copy.w3x";
    std::string m_sourceBytes;
    TMpqArchive m_archive;
};

// A write that fails anywhere leaves an earlier destination byte for byte, the source too, and no
// stray file; the recorded edits stay for a later try.
class FailedCopy : public VarietyCopy, public ::testing::WithParamInterface<std::uint64_t>
{
};

TEST_P(FailedCopy, KeepsTheEarlierDestination)
{
    const std::string earlier = "an earlier good output";
    WriteFileBytes(m_destination, earlier);
    ASSERT_TRUE(m_archive.OpenArchiveCopy(m_source.string(), m_destination.string()));
    ASSERT_TRUE(m_archive.RemoveFile("war3map.wts"));
    // The failure point is a share of the source size in thousandths: 0 fails on the first write,
    // 20 after 2% and 700 after 70%. With a 100000-byte source and parameter 20, writes fail after
    // 2000 bytes.
    test::FailWritesAfter(m_sourceBytes.size() * GetParam() / 1000);
    EXPECT_FALSE(m_archive.Compact());
    // The hook is reset before the checks, so the reads and the later close are not failed.
    test::FailWritesAfter(std::nullopt);
    EXPECT_EQ(m_archive.LastError().Code, ArchiveErrorCode::WriteFailed);
    EXPECT_TRUE(m_archive.LastError().System);
    EXPECT_EQ(ReadFileBytes(m_destination), earlier);
    EXPECT_TRUE(ReadFileBytes(m_source) == m_sourceBytes);
    EXPECT_EQ(EntriesIn(m_dir / "out"), 1u);
    EXPECT_EQ(EntriesIn(m_dir / "in"), 1u);

    // The removal recorded before the failure is still held, and this close, with writes working
    // again, applies it.
    ASSERT_TRUE(m_archive.CloseArchive()) << m_archive.LastError().Detail;
    EXPECT_FALSE(ReadArchivedFile(m_destination, "war3map.wts"));
    EXPECT_TRUE(ReadArchivedFile(m_destination, "war3map.j"));
    EXPECT_TRUE(ReadFileBytes(m_source) == m_sourceBytes);
}

INSTANTIATE_TEST_SUITE_P(AfterThousandths, FailedCopy, ::testing::Values(0, 20, 700));

TEST_F(VarietyCopy, FailedCloseLeavesNoDestinationWhereThereWasNone)
{
    ASSERT_TRUE(m_archive.OpenArchiveCopy(m_source.string(), m_destination.string()));
    // Writes fail after 100 bytes, during the write that the close performs.
    test::FailWritesAfter(100);
    EXPECT_FALSE(m_archive.CloseArchive());
    test::FailWritesAfter(std::nullopt);
    // A failed close still leaves no archive open, and no destination is created where none
    // existed.
    EXPECT_FALSE(m_archive.IsArchiveOpen());
    EXPECT_FALSE(fs::exists(m_destination));
    EXPECT_EQ(EntriesIn(m_dir / "out"), 0u);
    EXPECT_TRUE(ReadFileBytes(m_source) == m_sourceBytes);
}

// An owner that returns early on a failure drops the copy half-edited: the earlier file stays.
TEST_F(VarietyCopy, CopyDroppedWithoutClosingIsNotWritten)
{
    WriteFileBytes(m_destination, "an earlier good output");
    {
        // The copy is destroyed at the end of this scope without CloseArchive, and the destination
        // must stay as it was.
        TMpqArchive copy;
        ASSERT_TRUE(copy.OpenArchiveCopy(m_source.string(), m_destination.string()));
        ASSERT_TRUE(copy.RemoveFile("war3map.wts"));
    }
    EXPECT_EQ(ReadFileBytes(m_destination), "an earlier good output");
    EXPECT_EQ(EntriesIn(m_dir / "out"), 1u);
    EXPECT_TRUE(ReadFileBytes(m_source) == m_sourceBytes);
}

// Once written, the copy is the archive open: later updates change it, never the source.
TEST_F(VarietyCopy, AfterCompactUpdatesGoToTheCopy)
{
    WriteFileBytes(m_dir / "a", "later");
    ASSERT_TRUE(m_archive.OpenArchiveCopy(m_source.string(), m_destination.string()));
    // After Compact the destination is the open archive, so the AddFile below changes it and not
    // the source.
    ASSERT_TRUE(m_archive.Compact());
    ASSERT_EQ(m_archive.AddFile((m_dir / "a").string(), "later.txt", kReplaceCompressed), 1);
    ASSERT_TRUE(m_archive.CloseArchive()) << m_archive.LastError().Detail;
    EXPECT_EQ(ReadArchivedFile(m_destination, "later.txt"), "later");
    EXPECT_TRUE(ReadFileBytes(m_source) == m_sourceBytes);

    // The next archive opened the ordinary way writes over itself, not over the old destination.
    ASSERT_TRUE(m_archive.OpenArchive(m_destination.string(), false));
    // Removing a file from the archive opened the ordinary way must be written to that same file.
    ASSERT_TRUE(m_archive.RemoveFile("later.txt"));
    ASSERT_TRUE(m_archive.CloseArchive());
    EXPECT_FALSE(ReadArchivedFile(m_destination, "later.txt"));
}

// The source is opened for reading only: a source nobody may write to is copied all the same.
TEST_F(VarietyCopy, ReadOnlySourceIsCopied)
{
    // Every write permission is removed from the source.
    fs::permissions(m_source, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    ASSERT_TRUE(m_archive.OpenArchiveCopy(m_source.string(), m_destination.string()))
        << m_archive.LastError().Detail;
    ASSERT_TRUE(m_archive.RemoveFile("war3map.wts"));
    ASSERT_TRUE(m_archive.CloseArchive()) << m_archive.LastError().Detail;
    EXPECT_FALSE(ReadArchivedFile(m_destination, "war3map.wts"));
    EXPECT_TRUE(ReadFileBytes(m_source) == m_sourceBytes);
}

// A destination that is the source under any name is refused before anything is read or written.
struct SameFileCase
{
    const char* Label;
    std::function<fs::path(const fs::path& source)> Destination;
};

class CopyOntoItself : public VarietyCopy, public ::testing::WithParamInterface<SameFileCase>
{
};

TEST_P(CopyOntoItself, IsRefused)
{
    // Symbolic links may not be available on the platform, so only that case is skipped.
    if (std::string_view(GetParam().Label) == "SymbolicLink") {
        VERDANIS_SKIP_WITHOUT_SYMLINKS();
    }
    const fs::path destination = GetParam().Destination(m_source);
    EXPECT_FALSE(m_archive.OpenArchiveCopy(m_source.string(), destination.string()));
    EXPECT_EQ(m_archive.LastError().Code, ArchiveErrorCode::OpenFailed);
    EXPECT_FALSE(m_archive.IsArchiveOpen());
    // Closing when nothing is open reports success.
    EXPECT_TRUE(m_archive.CloseArchive());
    EXPECT_TRUE(ReadFileBytes(m_source) == m_sourceBytes);
    // For every spelling, the destination path still reads as the source's bytes, so nothing was
    // written through it.
    EXPECT_TRUE(ReadFileBytes(destination) == m_sourceBytes) << "a link is left a link to the source";
}

INSTANTIATE_TEST_SUITE_P(
    Spellings, CopyOntoItself,
    ::testing::Values(SameFileCase{"SamePath", [](const fs::path& s) { return s; }},
                      SameFileCase{"OtherSpelling",
                                   [](const fs::path& s) { return s.parent_path() / "." / s.filename(); }},
                      SameFileCase{"SymbolicLink",
                                   [](const fs::path& s) {
                                       // The links are created beside the source when the case's
                                       // lambda runs.
                                       fs::create_symlink(s, s.parent_path() / "link.w3x");
                                       return s.parent_path() / "link.w3x";
                                   }},
                      SameFileCase{"HardLink",
                                   [](const fs::path& s) {
                                       fs::create_hard_link(s, s.parent_path() / "hard.w3x");
                                       return s.parent_path() / "hard.w3x";
                                   }}),
    [](const auto& info) { return std::string(info.param.Label); });

TEST_F(VarietyCopy, WithoutASourceNothingIsOpenAndNothingWritten)
{
    // A missing source fails as OpenFailed and a plain text file as NotAnArchive; an empty
    // destination is refused as well.
    EXPECT_FALSE(m_archive.OpenArchiveCopy((m_dir / "missing.w3x").string(), m_destination.string()));
    EXPECT_EQ(m_archive.LastError().Code, ArchiveErrorCode::OpenFailed);
    WriteFileBytes(m_dir / "plain.txt", "not an archive");
    EXPECT_FALSE(m_archive.OpenArchiveCopy((m_dir / "plain.txt").string(), m_destination.string()));
    EXPECT_EQ(m_archive.LastError().Code, ArchiveErrorCode::NotAnArchive);
    EXPECT_FALSE(m_archive.OpenArchiveCopy(m_source.string(), ""));

    // After these failures nothing is open, so edits and Compact report NotOpen.
    EXPECT_FALSE(m_archive.IsArchiveOpen());
    EXPECT_FALSE(m_archive.RemoveFile("war3map.wts"));
    EXPECT_EQ(m_archive.LastError().Code, ArchiveErrorCode::NotOpen);
    EXPECT_FALSE(m_archive.Compact());
    EXPECT_EQ(m_archive.LastError().Code, ArchiveErrorCode::NotOpen);
    // The close succeeds and nothing is written to the destination folder.
    EXPECT_TRUE(m_archive.CloseArchive());
    EXPECT_FALSE(fs::exists(m_destination));
    EXPECT_EQ(EntriesIn(m_dir / "out"), 0u);
}

// Opening another archive forgets a copy's destination: a failed open must not leave it armed.
TEST_F(VarietyCopy, ReopeningForgetsTheDestination)
{
    ASSERT_TRUE(m_archive.OpenArchiveCopy(m_source.string(), m_destination.string()));
    const fs::path other = m_dir / "other.w3x";
    fs::copy_file(m_source, other);
    // Opening another archive on the same object first closes the copy, which writes the
    // destination unedited; the removal below goes to the other archive only.
    ASSERT_TRUE(m_archive.OpenArchive(other.string(), false));
    ASSERT_TRUE(m_archive.RemoveFile("war3map.wts"));
    ASSERT_TRUE(m_archive.CloseArchive());
    EXPECT_FALSE(ReadArchivedFile(other, "war3map.wts"));
    EXPECT_TRUE(fs::exists(m_destination)) << "the copy was written when it was closed";
    EXPECT_TRUE(ReadArchivedFile(m_destination, "war3map.wts"));
}

} // namespace
} // namespace verdanis::test
