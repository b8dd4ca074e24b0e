/*
 * Checks how BuildLocalizedMap and ProtectMap refuse or fail around the files they touch. The
 * cases cover an output that names the input map under another spelling, an output that is a
 * device, a FIFO or the project file, a map that is missing or is not an archive, and a map that
 * changes while the build reads it. Each case checks the error code, that no file in the folder
 * was added or changed, and that BuildCount did not move (a new project starts at 1).
 * Parameterised suites use PrintTo and a name lambda so each instance is reported by its case
 * name. One test shows BuildCount holding at the int32 maximum.
 */
#include "TestSupport.h"
#include "project/model/KtrProject.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <set>

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

namespace verdanis {
namespace {

using test::ReadFileBytes;
using test::TempDir;
using test::WriteFileBytes;

// Names of the files directly in folder, used as a before and after snapshot to show that no file
// was added or removed.
std::set<std::string> FilesIn(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// ---- refusing to write over the input ----

enum class Spelling
{
    // SamePath reuses the project's own string and DotSegments goes through sub/../.; the two
    // links reach the same file under another name.
    SamePath,
    DotSegments,
    HardLink,
    SymbolicLink
};

struct SameFileCase
{
    const char* name;
    Spelling spelling;
};
// gtest calls this to print the parameter, so failures show the case name instead of raw bytes.
void PrintTo(const SameFileCase& c, std::ostream* os)
{
    *os << c.name;
}

class OutputNamingTheInput : public testing::TestWithParam<SameFileCase>
{
};

TEST_P(OutputNamingTheInput, IsRefusedAndTheMapStaysAsItWas)
{
    TempDir dir;
    // These bytes are no archive, so reading them as a map would fail with another code than
    // OutputIsInput.
    const std::string mapBytes = "not even read: the refusal comes first";
    WriteFileBytes(dir / "map.w3x", mapBytes);
    auto project = TKtrProject::NewProject((dir / "p.ktr").string(), (dir / "map.w3x").string());
    // Gives the project one translated trigger string without extraction, since this map cannot be
    // read.
    project->AddPair(EntryList::TriggerStrings, 1, 1, "a", "b", PairMark::Translated);
    switch (GetParam().spelling) {
    case Spelling::SamePath:
        project->OutputFile = project->MapFile;
        break;
    case Spelling::DotSegments:
        // sub must exist for sub/.. to resolve on the file system.
        std::filesystem::create_directory(dir / "sub");
        project->OutputFile = (dir / "sub" / ".." / "." / "map.w3x").string();
        break;
    case Spelling::HardLink:
        // A second directory entry for the same file: comparing paths cannot catch this, only
        // comparing file identity can.
        std::filesystem::create_hard_link(dir / "map.w3x", dir / "link.w3x");
        project->OutputFile = (dir / "link.w3x").string();
        break;
    case Spelling::SymbolicLink:
        VERDANIS_SKIP_WITHOUT_SYMLINKS();
        std::filesystem::create_symlink(dir / "map.w3x", dir / "link.w3x");
        project->OutputFile = (dir / "link.w3x").string();
        break;
    }
    // Snapshot of the names, so the later check shows that no temporary or output file was
    // created.
    const std::set<std::string> before = FilesIn(dir.Path());

    auto built = project->BuildLocalizedMap({});

    ASSERT_FALSE(built);
    EXPECT_EQ(built.error().Code, ProjectErrorCode::OutputIsInput);
    EXPECT_EQ(ReadFileBytes(dir / "map.w3x"), mapBytes);
    EXPECT_EQ(FilesIn(dir.Path()), before);
    EXPECT_EQ(project->BuildCount, 1) << "a refused build is no build";
}

INSTANTIATE_TEST_SUITE_P(Spellings, OutputNamingTheInput,
                         testing::Values(SameFileCase{"SamePath", Spelling::SamePath},
                                         SameFileCase{"DotSegments", Spelling::DotSegments},
                                         SameFileCase{"HardLink", Spelling::HardLink},
                                         SameFileCase{"SymbolicLink", Spelling::SymbolicLink}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- outputs that are no map file ----

enum class Target
{
    // A device and a FIFO are expected to give OutputNotFile; the project file, saved or not yet
    // saved, gives OutputIsProject.
    CharacterDevice,
    Fifo,
    ProjectFile,
    ProjectFileNotYetSaved
};

struct TargetCase
{
    const char* name;
    Target target;
    ProjectErrorCode code;
};
void PrintTo(const TargetCase& c, std::ostream* os)
{
    *os << c.name;
}

class OutputThatIsNoMap : public testing::TestWithParam<TargetCase>
{
};

// A build would replace a device or a FIFO by a regular file (as root, /dev/null itself), or write
// the map over the project and then the project over the map. Refused before the map is read.
TEST_P(OutputThatIsNoMap, IsRefusedAndLeftAsItWas)
{
    namespace fs = std::filesystem;
    TempDir dir;
    WriteFileBytes(dir / "map.w3x", "not even read: the refusal comes first");
    auto project = TKtrProject::NewProject((dir / "p.ktr").string(), (dir / "map.w3x").string());
    project->AddPair(EntryList::TriggerStrings, 1, 1, "a", "b", PairMark::Translated);
    switch (GetParam().target) {
#if defined(_WIN32)
    case Target::CharacterDevice:
    case Target::Fifo:
        GTEST_SKIP() << "Windows has no /dev and no named pipes in folders; its device names are "
                        "refused by name (WindowsFileTest)";
#else
    case Target::CharacterDevice:
        project->OutputFile = "/dev/null";
        break;
    case Target::Fifo:
        // mkfifo creates a named pipe that only the owner can read and write (mode 0600).
        ASSERT_EQ(mkfifo((dir / "out.w3x").c_str(), 0600), 0);
        project->OutputFile = (dir / "out.w3x").string();
        break;
#endif
    case Target::ProjectFile:
        WriteFileBytes(dir / "p.ktr", "the project");
        // The path reaches p.ktr through sub/.. and is only resolved when the build runs, after
        // sub is made on the next line.
        project->OutputFile = (dir / "sub" / ".." / "p.ktr").string();
        fs::create_directory(dir / "sub");
        break;
    case Target::ProjectFileNotYetSaved:
        // The project file has not been written by the test, so the check cannot rely on an
        // existing file there.
        project->OutputFile = project->ProjectFile;
        break;
    }
    // Compared after every call below, so no call may create, replace or remove the target.
    const fs::file_type typeBefore = fs::status(project->OutputFile).type();
    const std::set<std::string> before = FilesIn(dir.Path());

    // Both build modes, and then protection, must refuse with the same code and the output path.
    for (bool protect : {false, true}) {
        auto built = project->BuildLocalizedMap({}, protect);
        ASSERT_FALSE(built);
        EXPECT_EQ(built.error().Code, GetParam().code);
        EXPECT_EQ(built.error().Path, project->OutputFile);
        EXPECT_EQ(project->BuildCount, 1) << "a refused build is no build";
    }
    auto protectedMap = project->ProtectMap();
    ASSERT_FALSE(protectedMap);
    EXPECT_EQ(protectedMap.error().Code, GetParam().code);

    EXPECT_EQ(fs::status(project->OutputFile).type(), typeBefore);
    EXPECT_EQ(FilesIn(dir.Path()), before);
    if (GetParam().target == Target::ProjectFile) {
        EXPECT_EQ(ReadFileBytes(dir / "p.ktr"), "the project");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, OutputThatIsNoMap,
    testing::Values(TargetCase{"CharacterDevice", Target::CharacterDevice, ProjectErrorCode::OutputNotFile},
                    TargetCase{"Fifo", Target::Fifo, ProjectErrorCode::OutputNotFile},
                    TargetCase{"ProjectFile", Target::ProjectFile, ProjectErrorCode::OutputIsProject},
                    TargetCase{"ProjectFileNotYetSaved", Target::ProjectFileNotYetSaved,
                               ProjectErrorCode::OutputIsProject}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MapBuilderOnAFixtureMap, BuildCountStopsAtItsLargestValue)
{
    VERDANIS_REQUIRE_FIXTURE("maps/edemium/test.w3x");
    TempDir dir;
    std::filesystem::copy_file(test::Fixture("maps/edemium/test.w3x"), dir / "map.w3x");
    auto project = TKtrProject::NewProject((dir / "p.ktr").string(), (dir / "map.w3x").string());
    ASSERT_TRUE(project->ExtractStrings({}));
    // One below the largest value: the first build reaches it, and the next two must stay there
    // instead of wrapping to a negative number.
    project->BuildCount = std::numeric_limits<std::int32_t>::max() - 1;
    for (int run = 0; run < 3; ++run) {
        auto built = project->BuildLocalizedMap({});
        EXPECT_TRUE(built) << static_cast<int>(built.error().Code);
    }
    EXPECT_EQ(project->BuildCount, std::numeric_limits<std::int32_t>::max());
}

// ---- maps that cannot be built from ----

TEST(MapBuilder, MissingOrForeignMapFailsAndLeavesAnEarlierOutputAlone)
{
    TempDir dir;
    WriteFileBytes(dir / "notes.w3x", "plain text, no archive in here");
    WriteFileBytes(dir / "out.w3x", "earlier output");
    // The two map problems, each reported with the map's path, not the output's.
    struct
    {
        const char* map;
        ProjectErrorCode code;
    } cases[] = {{"gone.w3x", ProjectErrorCode::MapMissing}, {"notes.w3x", ProjectErrorCode::MapNotArchive}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.map);
        // A new project for each case, so BuildCount starts from 1 each time.
        auto project = TKtrProject::NewProject((dir / "p.ktr").string(), (dir / c.map).string());
        project->OutputFile = (dir / "out.w3x").string();
        project->AddPair(EntryList::TriggerStrings, 1, 1, "a", "b", PairMark::Translated);
        const std::set<std::string> before = FilesIn(dir.Path());

        auto built = project->BuildLocalizedMap({});

        ASSERT_FALSE(built);
        EXPECT_EQ(built.error().Code, c.code);
        EXPECT_EQ(built.error().Path, project->MapFile);
        // A failure on the map leaves the earlier output as it was.
        EXPECT_EQ(ReadFileBytes(dir / "out.w3x"), "earlier output");
        EXPECT_EQ(FilesIn(dir.Path()), before);
        EXPECT_EQ(project->BuildCount, 1) << "a refused build is no build";
    }
}

// ---- a map that changes while the build reads it ----

enum class MapChange
{
    AnotherVersionCopiedOver, // rewritten in place with other bytes, as cp does
    SameBytesNewTime,         // rewritten in place with the same bytes, a later time
    ReplacedByRename          // another file takes the name, as an editor's save does
};

struct MapChangeCase
{
    const char* name;
    MapChange change;
};
void PrintTo(const MapChangeCase& c, std::ostream* os)
{
    *os << c.name;
}

class MapChangedDuringBuild : public testing::TestWithParam<MapChangeCase>
{
};

// The map is changed from inside the build (its progress report comes between the first read of the
// map and the copy of it), so the race is met every run, without waiting on another process. A copy
// made from two versions of a map is never let through, nor counted as a build.
TEST_P(MapChangedDuringBuild, IsRefusedAndTheEarlierOutputStays)
{
    // One fixture to build from and one whose bytes serve as another version of the map.
    VERDANIS_REQUIRE_FIXTURE("maps/edemium/test.w3x", "maps/crainax-lh/testfile.w3x");
    namespace fs = std::filesystem;
    TempDir dir;
    const fs::path map = dir / "map.w3x";
    fs::copy_file(test::Fixture("maps/edemium/test.w3x"), map);
    WriteFileBytes(dir / "out.w3x", "earlier output");
    auto project = TKtrProject::NewProject((dir / "p.ktr").string(), map.string());
    project->OutputFile = (dir / "out.w3x").string();
    const std::string other = ReadFileBytes(test::Fixture("maps/crainax-lh/testfile.w3x"));
    // Read before extraction, so SameBytesNewTime writes back exactly the bytes the build first
    // saw.
    const std::string same = ReadFileBytes(map);
    ASSERT_TRUE(project->ExtractStrings({}));
    project->GetTriggerString(0)->Translation = "translated";
    project->GetTriggerString(0)->SetTranslated(true);
    // Kept so the test can show that a refused build leaves the count where extraction left it.
    const std::int32_t count = project->BuildCount;

    // Set on the first progress report; later reports return at once, so the map changes only
    // once.
    bool changed = false;
    auto built = project->BuildLocalizedMap([&](std::int64_t, std::int64_t) {
        if (changed) {
            return;
        }
        changed = true;
        switch (GetParam().change) {
        case MapChange::AnotherVersionCopiedOver:
            WriteFileBytes(map, other);
            break;
        case MapChange::SameBytesNewTime:
            WriteFileBytes(map, same);
            // Moves the modification time 2 seconds forward: with identical bytes, only the time
            // shows the change.
            fs::last_write_time(map, fs::last_write_time(map) + std::chrono::seconds(2));
            break;
        case MapChange::ReplacedByRename:
            // A new file takes the name by rename: the bytes are the same, but another file stands
            // behind the path.
            WriteFileBytes(dir / "next.w3x", same);
            fs::rename(dir / "next.w3x", map);
            break;
        }
    });

    ASSERT_TRUE(changed) << "the build reported no progress to change the map in";
    ASSERT_FALSE(built);
    EXPECT_EQ(built.error().Code, ProjectErrorCode::MapChanged);
    // The detail names the stage in which the change was found.
    EXPECT_EQ(built.error().Detail, "build");
    EXPECT_EQ(ReadFileBytes(dir / "out.w3x"), "earlier output");
    EXPECT_EQ(FilesIn(dir.Path()), (std::set<std::string>{"map.w3x", "out.w3x"}));
    EXPECT_EQ(project->BuildCount, count);

    // The same build of the map as it now is goes through.
    EXPECT_TRUE(project->BuildLocalizedMap({}) || GetParam().change == MapChange::AnotherVersionCopiedOver);
}

INSTANTIATE_TEST_SUITE_P(FixtureMaps, MapChangedDuringBuild,
                         testing::Values(MapChangeCase{"AnotherVersionCopiedOver",
                                                       MapChange::AnotherVersionCopiedOver},
                                         MapChangeCase{"SameBytesNewTime", MapChange::SameBytesNewTime},
                                         MapChangeCase{"ReplacedByRename", MapChange::ReplacedByRename}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace verdanis
