// A memory file that is damaged, newer, read-only or shared by several writers at once.
#include "TestSupport.h"
#include "memory/TranslationMemory.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <thread>

namespace verdanis {
namespace {

namespace fs = std::filesystem;
using test::ReadFileBytes;
using test::TempDir;
using test::WriteFileBytes;

// A memory written and closed, so that its whole content is in the main file.
void MakeMemory(const fs::path& file)
{
    // The memory handle is released when the function returns, which closes the connection.
    auto memory = TranslationMemory::Open(file);
    ASSERT_TRUE(memory);
    ASSERT_TRUE(
        (*memory)->AddUnits(std::vector{MemoryUnit{"Victory", "Victoire", "en", "fr", "a.w3x", "wts:0:1"}}));
}

// The schema version lives at byte 60 of the file's header, big-endian.
void SetSchemaVersion(const fs::path& file, std::uint32_t version)
{
    std::string bytes = ReadFileBytes(file);
    // Requires the whole four-byte field at offsets 60 to 63 to exist. A failed ASSERT here leaves
    // only this helper, not the test that called it.
    ASSERT_GT(bytes.size(), 64u);
    for (int i = 0; i < 4; ++i) {
        // Writes the most significant byte first: version 7 becomes the bytes 0, 0, 0, 7. In an
        // SQLite file header, offset 60 holds the user-version field.
        bytes[60 + i] = static_cast<char>(version >> (24 - 8 * i));
    }
    WriteFileBytes(file, bytes);
}

struct FaultCase
{
    const char* Name;
    // Prepare builds the file at the given path before Open is tried on it.
    void (*Prepare)(const fs::path& file);
    MemoryErrorCode Code;
};

class DamagedMemory : public testing::TestWithParam<FaultCase>
{
};

TEST_P(DamagedMemory, IsRefusedAndLeftAsItWas)
{
    TempDir dir;
    const fs::path file = dir / "memory.sqlite";
    GetParam().Prepare(file);
    // The bytes are taken before Open, so that the test can show a refused open wrote nothing to
    // the file.
    const std::string before = ReadFileBytes(file);

    auto memory = TranslationMemory::Open(file);
    ASSERT_FALSE(memory);
    EXPECT_EQ(memory.error().Code, GetParam().Code);
    // The error must name the path that was opened.
    EXPECT_EQ(memory.error().File, file.string());
    EXPECT_EQ(ReadFileBytes(file), before);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedMemory,
    testing::Values(FaultCase{"NewerVersion",
                              [](const fs::path& file) {
                                  MakeMemory(file);
                                  // Version 2 must be read as newer than this program knows.
                                  SetSchemaVersion(file, 2);
                              },
                              MemoryErrorCode::NewerVersion},
                    FaultCase{"TextFile",
                              [](const fs::path& file) { WriteFileBytes(file, std::string(4096, 'x')); },
                              MemoryErrorCode::Damaged},
                    // A database of this program's layout that does not say it is a memory: someone else's.
                    FaultCase{"OtherDatabase",
                              [](const fs::path& file) {
                                  MakeMemory(file);
                                  // Version 0 marks an SQLite database that was never set up as a
                                  // memory.
                                  SetSchemaVersion(file, 0);
                              },
                              MemoryErrorCode::Damaged}),
    [](const testing::TestParamInfo<FaultCase>& info) { return info.param.Name; });

TEST(DamagedMemory, NewerVersionNamesItsVersion)
{
    TempDir dir;
    const fs::path file = dir / "memory.sqlite";
    MakeMemory(file);
    SetSchemaVersion(file, 7);
    auto memory = TranslationMemory::Open(file);
    ASSERT_FALSE(memory);
    // The error carries the version found in the file, here 7.
    EXPECT_EQ(memory.error().Version, 7);
}

TEST(DamagedMemory, MissingFolderOrAFolderInPlaceCannotBeOpened)
{
    TempDir dir;
    // Two paths that cannot be opened: one inside a folder that does not exist, and one that is
    // itself a folder.
    for (const fs::path& file : {dir / "no such folder" / "memory.sqlite", dir.Path()}) {
        auto memory = TranslationMemory::Open(file);
        ASSERT_FALSE(memory);
        EXPECT_EQ(memory.error().Code, MemoryErrorCode::CannotOpen);
    }
}

TEST(ReadOnlyMemory, IsReadButRefusesToAdd)
{
    if (geteuid() == 0) {
        // The permission changes below have no effect for root, so the test would prove nothing.
        GTEST_SKIP() << "file permissions do not bind root";
    }
    TempDir dir;
    const fs::path file = dir / "memory.sqlite";
    MakeMemory(file);
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);
    // A read-only folder also stops any new file from being created beside the memory.
    fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    auto memory = TranslationMemory::Open(file);
    // Both outcomes are accepted. Either the memory opens, lookups work and AddUnits fails with
    // ReadOnly, or Open itself refuses with ReadOnly or CannotOpen.
    if (memory) {
        auto matches = (*memory)->Lookup("Victory", "fr");
        ASSERT_TRUE(matches);
        EXPECT_EQ(matches->size(), 1u);
        auto added =
            (*memory)->AddUnits(std::vector{MemoryUnit{"Defeat", "Défaite", "en", "fr", "a.w3x", "x"}});
        ASSERT_FALSE(added);
        EXPECT_EQ(added.error().Code, MemoryErrorCode::ReadOnly);
    } else {
        EXPECT_TRUE(memory.error().Code == MemoryErrorCode::ReadOnly ||
                    memory.error().Code == MemoryErrorCode::CannotOpen);
    }
    // Restores write access so that TempDir can remove the folder.
    fs::permissions(dir.Path(), fs::perms::owner_all);
}

// With 3 writers, each writes 40 × 25 = 1000 units, so 3000 in all, plus the one unit from
// MakeMemory.
constexpr int kRounds = 40;
constexpr int kUnitsPerRound = 25;

// Writer w's units, in rounds of one transaction each.
void Write(const fs::path& file, int writer)
{
    // Each writer opens its own connection, so the writers only meet inside the database file.
    auto memory = TranslationMemory::Open(file);
    ASSERT_TRUE(memory) << memory.error().Detail;
    for (int round = 0; round < kRounds; ++round) {
        std::vector<MemoryUnit> units;
        for (int i = 0; i < kUnitsPerRound; ++i) {
            // Each id is unique per writer, round and index, for example "2-39-24", so no unit is
            // dropped as a duplicate.
            const std::string id =
                std::to_string(writer) + "-" + std::to_string(round) + "-" + std::to_string(i);
            units.push_back({"Text " + id, "Texte " + id, "en", "fr", "w.w3x", id});
        }
        auto added = (*memory)->AddUnits(units);
        ASSERT_TRUE(added) << added.error().Detail;
        // AddUnits reports how many units it newly stored, and every unit in a round is new.
        ASSERT_EQ(*added, static_cast<std::size_t>(kUnitsPerRound));
    }
}

std::int64_t UnitCount(const fs::path& file)
{
    auto memory = TranslationMemory::Open(file);
    EXPECT_TRUE(memory);
    auto stats = (*memory)->Stats();
    EXPECT_TRUE(stats);
    // Stats returns one row per language pair. Every unit here is en to fr, so the first row holds
    // the whole count, and an empty result counts as 0.
    return stats->empty() ? 0 : stats->front().Units;
}

TEST(ConcurrentWriters, ThreadsWithTheirOwnConnectionsLoseNothing)
{
    TempDir dir;
    const fs::path file = dir / "memory.sqlite";
    MakeMemory(file);
    std::vector<std::thread> writers;
    for (int w = 0; w < 3; ++w) {
        // Capturing file by reference holds because every thread is joined before file goes out of
        // scope.
        writers.emplace_back([&file, w] { Write(file, w); });
    }
    for (std::thread& writer : writers) {
        writer.join();
    }
    EXPECT_EQ(UnitCount(file), 1 + 3 * kRounds * kUnitsPerRound);
}

TEST(ConcurrentWriters, ProcessesLoseNothing)
{
    TempDir dir;
    const fs::path file = dir / "memory.sqlite";
    MakeMemory(file);
    std::vector<pid_t> children;
    for (int w = 0; w < 2; ++w) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Write(file, w);
            // _exit ends the child without running the parent's exit handlers. The exit status
            // reports any gtest failure in the child back to the parent.
            _exit(testing::Test::HasFailure() ? 1 : 0);
        }
        children.push_back(child);
    }
    // The parent is the third writer, which makes the expected count the same as in the thread
    // test.
    Write(file, 2);
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(UnitCount(file), 1 + 3 * kRounds * kUnitsPerRound);
}

} // namespace
} // namespace verdanis
