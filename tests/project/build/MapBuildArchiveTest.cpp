// Builds and protections of small archives made for the test, read back through StormLib.
#include "TestArchive.h"
#include "TestSupport.h"
#include "WriteFaults.h"
#include "platform/AtomicFile.h"
#include "project/model/KtrProject.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace verdanis {
namespace {

namespace fs = std::filesystem;
using test::ReadArchivedFile;
using test::ReadFileBytes;
using test::TempDir;
using test::TestFile;
using test::WriteFileBytes;
using Calls = std::vector<std::pair<std::int64_t, std::int64_t>>;

// Two trigger strings, the second with a comment line above its body; the leading byte-order mark,
// the blank line and the comment let the first test show that the output keeps everything around a
// replaced body byte for byte.
const std::string kWts =
    "\xEF\xBB\xBF"
    "STRING 1\r\n{\r\nFootman\r\n}\r\n\r\nSTRING 2\r\n// Units: Knight\r\n{\r\nKnight\r\n}\r\n";
const std::string kScript = "function f takes nothing returns nothing\r\n"
                            "call g(\"Hello\", \"TRIGSTR_001\", \"World\")\r\n"
                            "endfunction\r\n";
// Opaque bytes with embedded NULs, built with an explicit length of 7 so the string does not end
// at the first NUL; the tests only check that they come out unchanged.
const std::string kInfo = std::string("W3I\0\x01\x02\0", 7);

// File names (not paths) of the direct entries of folder, not recursive; the tests compare this
// set to show that no temporary or backup file was left beside the map.
std::set<std::string> FilesIn(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// A map made in a folder of its own, a project for it with its texts extracted.
class BuildOnArchive : public testing::Test
{
protected:
    // Makes the archive, keeps its bytes so the tests can show that the source map is never
    // written, and extracts its strings into a new project whose output is m_output. A failed
    // extraction is a fatal gtest failure that returns from this helper only; the calling test
    // keeps running.
    void MakeMap(const std::vector<TestFile>& files)
    {
        test::MakeTestArchive(m_map, files);
        m_mapBytes = ReadFileBytes(m_map);
        m_project = TKtrProject::NewProject((m_dir / "map.ktr").string(), m_map.string());
        m_project->OutputFile = m_output.string();
        ASSERT_TRUE(m_project->ExtractStrings({}));
    }
    // i is the position within the given list; the entry is used without a null check, so i must
    // exist in the extracted project.
    void Translate(EntryList list, std::int32_t i, std::string translation)
    {
        TStrPair* pair = m_project->GetEntry(list, i);
        pair->Translation = std::move(translation);
        pair->SetTranslated(true);
    }
    // Reads one named file out of the built copy; nullopt is what the tests expect for a file the
    // copy does not hold.
    std::optional<std::string> Output(std::string_view name) const
    {
        return ReadArchivedFile(m_output, name);
    }

    TempDir m_dir;
    // The map and the output sit together in m_dir, which is why the FilesIn sets in the tests
    // list both names.
    fs::path m_map = m_dir / "map.w3x";
    fs::path m_output = m_dir / "map_localize.w3x";
    // The bytes of the map just after it was made; tests and FailedBuild::TearDown compare against
    // them to show that building and protection leave the map untouched.
    std::string m_mapBytes;
    std::unique_ptr<TKtrProject> m_project;
};

TEST_F(BuildOnArchive, WritesTheTranslatedCopyAndLeavesTheMapAlone)
{
    MakeMap({{"war3map.wts", kWts},
             {"war3map.j", kScript},
             {"scripts\\war3map.j", "// stale copy"},
             {"war3map.w3i", kInfo},
             {"war3mapImported\\hero.mdx", "model bytes"}});
    // Trigger-string position 0 is STRING 1 (Footman), and script-literal position 1 is "World".
    Translate(EntryList::TriggerStrings, 0, "Fusilier");
    Translate(EntryList::ScriptLiterals, 1, "Monde");
    Calls calls;

    auto built = m_project->BuildLocalizedMap([&](auto p, auto t) { calls.emplace_back(p, t); });

    // The error code is cast to int so that the enum prints as a number beside the detail.
    ASSERT_TRUE(built) << static_cast<int>(built.error().Code) << " " << built.error().Detail;
    EXPECT_TRUE(built->Skipped.empty());
    EXPECT_EQ(built->ReplacedLiterals, 1);
    // The map's own file with the one translated body replaced: its byte-order mark, blank line and
    // comment stay.
    EXPECT_EQ(Output("war3map.wts"),
              "\xEF\xBB\xBF"
              "STRING 1\r\n{\r\nFusilier\r\n}\r\n\r\nSTRING 2\r\n// Units: Knight\r\n{\r\nKnight\r\n}\r\n");
    EXPECT_EQ(Output("war3map.j"), "function f takes nothing returns nothing\r\n"
                                   "call g(\"Hello\", \"TRIGSTR_001\", \"Monde\")\r\n"
                                   "endfunction\r\n");
    EXPECT_EQ(Output("scripts\\war3map.j"), std::nullopt);
    EXPECT_EQ(Output("war3map.w3i"), kInfo);
    EXPECT_EQ(Output("war3mapImported\\hero.mdx"), "model bytes");
    EXPECT_EQ(ReadFileBytes(m_map), m_mapBytes);
    // Pins the exact progress reports: any change in how often the build reports progress, or with
    // which numbers, breaks this line.
    EXPECT_EQ(calls, (Calls{{1, 2}, {2, 2}, {2, 2}}));
    // A new project starts at 1 (the refused-build tests expect 1), so one successful build gives
    // 2.
    EXPECT_EQ(m_project->BuildCount, 2);
    // Only the map and the output remain; a temporary or backup file beside them would fail this
    // check.
    EXPECT_EQ(FilesIn(m_dir.Path()), (std::set<std::string>{"map.w3x", "map_localize.w3x"}));
}

TEST_F(BuildOnArchive, ScriptKeptOnlyUnderScriptsFolderComesOutAsWar3mapJ)
{
    MakeMap({{"war3map.wts", kWts}, {"scripts\\war3map.j", kScript}});
    Translate(EntryList::ScriptLiterals, 0, "Bonjour");

    ASSERT_TRUE(m_project->BuildLocalizedMap({}));

    EXPECT_EQ(Output("scripts\\war3map.j"), std::nullopt);
    auto script = Output("war3map.j");
    ASSERT_TRUE(script);
    EXPECT_NE(script->find("call g(\"Bonjour\", \"TRIGSTR_001\", \"World\")\r\n"), std::string::npos);
}

TEST_F(BuildOnArchive, MapWithoutScriptReportsItsMarkedLiteralsAsNotFound)
{
    MakeMap({{"war3map.wts", kWts}, {"war3map.j", kScript}});
    Translate(EntryList::ScriptLiterals, 1, "Monde");
    // The map is replaced by one without a script after extraction.
    fs::remove(m_map);
    test::MakeTestArchive(m_map, {{"war3map.wts", kWts}});

    // The project still holds the literal from the first map; with no script in the map the build
    // still succeeds, lists that literal as skipped and writes the trigger strings.
    auto built = m_project->BuildLocalizedMap({});

    ASSERT_TRUE(built);
    ASSERT_EQ(built->Skipped.size(), 1u);
    EXPECT_EQ(built->Skipped[0].List, EntryList::ScriptLiterals);
    EXPECT_EQ(built->Skipped[0].Position, 1);
    EXPECT_EQ(built->Skipped[0].Reason, SkipReason::LiteralNotFound);
    // No script is made up for the output.
    EXPECT_EQ(Output("war3map.j"), std::nullopt);
    EXPECT_TRUE(Output("war3map.wts"));
}

TEST_F(BuildOnArchive, ShiftedScriptGetsNoTranslationInTheWrongPlace)
{
    MakeMap({{"war3map.j", kScript}});
    Translate(EntryList::ScriptLiterals, 0, "Bonjour");
    // Literal positions are tied to the lines as they were extracted; one added line above them
    // must not make the build write "Bonjour" into another literal.
    const std::string edited = "// a new first line\r\n" + kScript;
    fs::remove(m_map);
    test::MakeTestArchive(m_map, {{"war3map.j", edited}});

    auto built = m_project->BuildLocalizedMap({});

    ASSERT_TRUE(built);
    ASSERT_EQ(built->Skipped.size(), 1u);
    EXPECT_EQ(built->Skipped[0].Reason, SkipReason::LiteralNotFound); // line 2 now holds no literal
    // Nothing is replaced, so the edited script is copied over as it is.
    EXPECT_EQ(Output("war3map.j"), edited);
}

TEST_F(BuildOnArchive, SecondBuildReplacesTheOutputWhole)
{
    MakeMap({{"war3map.wts", kWts}, {"war3map.j", kScript}});
    Translate(EntryList::TriggerStrings, 0, "First");
    ASSERT_TRUE(m_project->BuildLocalizedMap({}));
    Translate(EntryList::TriggerStrings, 0, "Second");
    // Each build starts from the source map, not from the previous output, so the result holds
    // only "Second".
    ASSERT_TRUE(m_project->BuildLocalizedMap({}));

    EXPECT_EQ(Output("war3map.wts"),
              "\xEF\xBB\xBF"
              "STRING 1\r\n{\r\nSecond\r\n}\r\n\r\nSTRING 2\r\n// Units: Knight\r\n{\r\nKnight\r\n}\r\n");
    // 1, then 2 after the first build, then 3.
    EXPECT_EQ(m_project->BuildCount, 3);
    EXPECT_EQ(FilesIn(m_dir.Path()), (std::set<std::string>{"map.w3x", "map_localize.w3x"}));
}

// A map whose trigger strings are no longer the project's (another count or other numbers) offers
// no place for the translations, and writing the project's texts would replace the map's own: the
// build refuses before it writes anything.
TEST_F(BuildOnArchive, TriggerStringsThatAreNoLongerTheProjectsAreRefused)
{
    MakeMap({{"war3map.wts", kWts}, {"war3map.j", kScript}});
    Translate(EntryList::TriggerStrings, 0, "Fusilier");
    // STRING 3 is appended after extraction, so the map now has three trigger strings against the
    // project's two.
    test::MakeTestArchive(
        m_map, {{"war3map.wts", kWts + "STRING 3\r\n{\r\nPaladin\r\n}\r\n"}, {"war3map.j", kScript}});
    auto built = m_project->BuildLocalizedMap({});
    ASSERT_FALSE(built);
    EXPECT_EQ(built.error().Code, ProjectErrorCode::MapTextsChanged);
    // Refused before any write: no output file is created.
    EXPECT_FALSE(std::filesystem::exists(m_project->OutputFile));
}

// ---- failures: an earlier output stays as it was, nothing is left behind ----

class FailedBuild : public BuildOnArchive
{
protected:
    // Every failure test starts from a project with one translation, and the temporary-folder
    // variable points at m_tmp so that TearDown can see any temporary file a failed build leaves
    // behind; the old value is kept for restoring.
    void SetUp() override
    {
        MakeMap({{"war3map.wts", kWts}, {"war3map.j", kScript}});
        Translate(EntryList::TriggerStrings, 0, "Fusilier");
        if (const char* tmp = std::getenv(test::TempFolderVariable())) {
            m_oldTmp = tmp;
        }
        test::SetEnv(test::TempFolderVariable(), m_tmp.Path().string());
    }
    void TearDown() override
    {
        // Fault injection is cleared even when a test stopped part-way, so it cannot reach the
        // next test.
        test::FailWritesAfter(std::nullopt);
        test::SetEnv(test::TempFolderVariable(), m_oldTmp);
        // Every failure must leave the temporary folder empty and the map as it was.
        EXPECT_TRUE(fs::is_empty(m_tmp.Path())) << "temporary files left behind";
        EXPECT_EQ(ReadFileBytes(m_map), m_mapBytes);
    }

    TempDir m_tmp;
    // Empty when the variable was not set before the test; passed as it is to SetEnv in TearDown.
    std::optional<std::string> m_oldTmp;
};

// With or without protection in the same pass.
class FailedBuildWrite : public FailedBuild, public testing::WithParamInterface<bool>
{
};

TEST_P(FailedBuildWrite, FullDiskWhileWritingTheCopyKeepsTheEarlierOutput)
{
    // An earlier output exists so that the test can show a failed write leaves it exactly as it
    // was.
    WriteFileBytes(m_output, "earlier output");
    test::FailWritesAfter(100); // the updated archive is written through AtomicFile

    // GetParam chooses protection, so the same failure is checked for both kinds of build.
    auto built = m_project->BuildLocalizedMap({}, GetParam());

    ASSERT_FALSE(built);
    EXPECT_EQ(built.error().Code, ProjectErrorCode::DiskFull);
    EXPECT_EQ(built.error().Path, m_project->OutputFile);
    EXPECT_EQ(ReadFileBytes(m_output), "earlier output");
    EXPECT_EQ(FilesIn(m_dir.Path()), (std::set<std::string>{"map.w3x", "map_localize.w3x"}));
    // The count is 2 though the write failed: unlike a refused build, a build that fails while
    // writing the copy still advances it.
    EXPECT_EQ(m_project->BuildCount, 2);
}

// Suffixes the test names with Plain or Protected instead of 0 and 1.
INSTANTIATE_TEST_SUITE_P(Protection, FailedBuildWrite, testing::Bool(),
                         [](const auto& info) { return info.param ? "Protected" : "Plain"; });

// The new texts go into the copy from memory: a build needs no temporary folder at all.
TEST_F(FailedBuild, UnusableTemporaryFolderDoesNotStopTheBuild)
{
    WriteFileBytes(m_output, "earlier output");
    // Set after SetUp, so m_tmp itself stays empty and TearDown's check still holds.
    test::SetEnv(test::TempFolderVariable(), (m_tmp / "missing").string());

    auto built = m_project->BuildLocalizedMap({});

    ASSERT_TRUE(built) << built.error().Detail;
    // The earlier output has been replaced by the new copy.
    EXPECT_NE(ReadFileBytes(m_output), "earlier output");
    EXPECT_EQ(FilesIn(m_dir.Path()), (std::set<std::string>{"map.w3x", "map_localize.w3x"}));
}

TEST_F(FailedBuild, OutputInAMissingFolderIsNotWritable)
{
    // The parent folder does not exist; the error carries the output path, and no stray file
    // appears in m_dir.
    m_project->OutputFile = (m_dir / "no such folder" / "out.w3x").string();

    auto built = m_project->BuildLocalizedMap({});

    ASSERT_FALSE(built);
    EXPECT_EQ(built.error().Code, ProjectErrorCode::OutputNotWritable);
    EXPECT_EQ(built.error().Path, m_project->OutputFile);
    EXPECT_EQ(FilesIn(m_dir.Path()), (std::set<std::string>{"map.w3x"}));
}

TEST_F(FailedBuild, OutputThatIsAFolderStaysAndNoCopyIsLeft)
{
    // The output path is taken by a folder with content, which the build must neither remove nor
    // replace.
    fs::create_directory(m_output);
    WriteFileBytes(m_output / "inside.txt", "mine");

    auto built = m_project->BuildLocalizedMap({});

    ASSERT_FALSE(built);
    EXPECT_EQ(built.error().Code, ProjectErrorCode::OutputNotWritable);
    EXPECT_EQ(ReadFileBytes(m_output / "inside.txt"), "mine");
    EXPECT_EQ(FilesIn(m_dir.Path()), (std::set<std::string>{"map.w3x", "map_localize.w3x"}));
}

// ---- protection ----

const char* const kProtectedAway[] = {"(attributes)", "war3map.wtg",      "war3map.wct",
                                      "war3map.w3c",  "war3map.w3r",      "war3map.w3s",
                                      "war3map.imp",  "war3mapUnits.doo", "(listfile)"};

TEST_F(BuildOnArchive, ProtectionMovesTheScriptAndRemovesTheEditorFiles)
{
    // Files that protection must keep: the strings file, the map info, the doodads, a name it does
    // not know, and an imported model.
    std::vector<TestFile> files = {{"war3map.wts", kWts},
                                   {"war3map.j", kScript},
                                   {"war3map.w3i", kInfo},
                                   {"war3map.doo", "doodads"},
                                   {"war3map.unknown", "kept though unknown"},
                                   {"war3mapImported\\hero.mdx", "model bytes"}};
    // The listfile and the attributes are not added as ordinary files; the built copy's listfile
    // is checked below, and every other name is added with its own distinct bytes.
    for (const char* name : kProtectedAway) {
        if (std::string_view(name) != "(listfile)" && std::string_view(name) != "(attributes)") {
            files.push_back({name, std::string("editor data of ") + name});
        }
    }
    MakeMap(files);
    Translate(EntryList::ScriptLiterals, 0, "Bonjour");
    // Protection works on the output, so a build has to come first.
    ASSERT_TRUE(m_project->BuildLocalizedMap({}));
    const auto builtScript = Output("war3map.j");
    const auto builtWts = Output("war3map.wts");
    ASSERT_TRUE(builtScript);
    ASSERT_TRUE(Output("(listfile)")) << "the copy should still list its files before protection";

    for (int run = 0; run < 2; ++run) { // a second run finds nothing more to do
        SCOPED_TRACE(run);
        auto protectedMap = m_project->ProtectMap();
        ASSERT_TRUE(protectedMap) << static_cast<int>(protectedMap.error().Code) << " "
                                  << protectedMap.error().Detail;

        EXPECT_EQ(Output("scripts\\war3map.j"), builtScript);
        EXPECT_EQ(Output("war3map.j"), std::nullopt);
        for (const char* name : kProtectedAway) {
            EXPECT_EQ(Output(name), std::nullopt) << name;
        }
        EXPECT_EQ(Output("war3map.wts"), builtWts);
        EXPECT_EQ(Output("war3map.w3i"), kInfo);
        EXPECT_EQ(Output("war3map.doo"), "doodads");
        EXPECT_EQ(Output("war3map.unknown"), "kept though unknown");
        EXPECT_EQ(Output("war3mapImported\\hero.mdx"), "model bytes");
    }
    // Protection is not counted as a build.
    EXPECT_EQ(m_project->BuildCount, 2);
    EXPECT_EQ(ReadFileBytes(m_map), m_mapBytes);
}

TEST_F(BuildOnArchive, ProtectionOfAMissingOrForeignOutputFailsAndChangesNothing)
{
    MakeMap({{"war3map.j", kScript}});

    // No output exists yet: protection is refused and does not create the file.
    auto missing = m_project->ProtectMap();
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().Code, ProjectErrorCode::OutputNotWritable);
    EXPECT_FALSE(fs::exists(m_output));

    WriteFileBytes(m_output, "not a map");
    auto foreign = m_project->ProtectMap();
    ASSERT_FALSE(foreign);
    EXPECT_EQ(foreign.error().Code, ProjectErrorCode::MapNotArchive);
    EXPECT_EQ(foreign.error().Path, m_project->OutputFile);
    EXPECT_EQ(ReadFileBytes(m_output), "not a map");
}

TEST_F(BuildOnArchive, ProtectionRefusesToOverwriteAScriptAlreadyUnderScriptsFolder)
{
    // Not an output of a build (a build never leaves "scripts\war3map.j"): which script is the map's
    // own cannot be told, so nothing is changed.
    MakeMap({{"war3map.j", kScript}});
    // The output is made by hand with both script names, which a build does not produce.
    test::MakeTestArchive(m_output,
                          {{"war3map.j", kScript}, {"scripts\\war3map.j", "// other"}, {"war3map.wtg", "x"}});
    const std::string before = ReadFileBytes(m_output);

    auto protectedMap = m_project->ProtectMap();

    ASSERT_FALSE(protectedMap);
    EXPECT_EQ(protectedMap.error().Code, ProjectErrorCode::ArchiveUpdateFailed);
    EXPECT_EQ(ReadFileBytes(m_output), before);
}

} // namespace
} // namespace verdanis
