// verdanis-cli update, run in-process on maps made for the test.
#include "CliRun.h"
#include "TestArchive.h"
#include "TestSupport.h"
#include "cli/CliMessages.h"
#include "project/model/KtrProject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace verdanis {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::StartsWith;

// Writes each entry with the given number, with no blank line between entries. Numbers may skip,
// as version 2's 5, 6 and 7 do.
std::string Wts(const std::vector<std::pair<int, std::string>>& entries)
{
    std::string wts;
    for (const auto& [number, text] : entries) {
        wts += "STRING " + std::to_string(number) + "\r\n{\r\n" + text + "\r\n}\r\n";
    }
    return wts;
}

// Version 1 with a saved project (two entries translated), and version 2 beside it.
class UpdateCommand : public testing::Test
{
protected:
    // Version 1 has STRING 1 to 3 and the script literal "Victory". Version 2 renumbers its
    // entries to 5, 6 and 7, has "Victory" as a trigger string, drops the Knight entry, changes 50
    // to 75 and has "Defeat" in the script.
    void SetUp() override
    {
        test::MakeTestArchive(map, {{"war3map.wts", Wts({{1, "Footman"},
                                                         {2, "Deals 50 damage to every enemy unit nearby."},
                                                         {3, "Knight, the \"brave\""}})},
                                    {"war3map.j", "call f(\"Victory\")\r\n"}});
        auto project = TKtrProject::NewProject(oldProject.string(), map.string());
        // Fills trigger strings 0 to 2 and script literal 0, which the loop and the lines after it
        // set.
        ASSERT_TRUE(project->ExtractStrings({}));
        for (auto [i, translation] :
             {std::pair{0, "Fantassin"}, {1, "Inflige 50 degats, a tous"}, {2, "Chevalier"}}) {
            project->GetTriggerString(i)->Translation = translation;
            project->GetTriggerString(i)->SetTranslated(true);
        }
        project->GetScriptLiteral(0)->Translation = "Victoire";
        project->GetScriptLiteral(0)->SetTranslated(true);
        // BuildCount 9 is checked later to show that it carries over to the new project.
        project->BuildCount = 9;
        ASSERT_TRUE(project->SaveToFile());
        // oldBytes lets each test show that update never rewrites the old project.
        oldBytes = test::ReadFileBytes(oldProject);
        test::MakeTestArchive(
            version2,
            {{"war3map.wts",
              Wts({{5, "Victory"}, {6, "Footman"}, {7, "Deals 75 damage to every enemy unit nearby."}})},
             {"war3map.j", "call f(\"Defeat\")\r\n"}});
    }

public:
    test::TempDir dir;
    fs::path map = dir / "map.w3x";
    fs::path version2 = dir / "map2.w3x";
    fs::path oldProject = dir / "old.ktr";
    fs::path newProject = dir / "new.ktr";
    std::string oldBytes;
};

TEST_F(UpdateCommand, WritesTheNewProjectPrintsTheCountsAndTheReport)
{
    const fs::path report = dir / "report.csv";
    const CliRun run = Cli(
        {"update", oldProject.string(), version2.string(), newProject.string(), "--report", report.string()});

    ASSERT_EQ(run.Code, kExitOk) << run.Err;
    EXPECT_EQ(run.Err, "");
    // Each row's counts sit in fixed-width columns, so the match includes the exact spacing.
    EXPECT_THAT(run.Out,
                HasSubstr("Trigger strings:        1        1        1        1        0        2\n"));
    EXPECT_THAT(run.Out,
                HasSubstr("Script literals:        0        0        0        0        1        0\n"));
    EXPECT_THAT(run.Out, HasSubstr("N: 2/3  J: 1/1"));
    // The old project is byte-identical after the run.
    EXPECT_EQ(test::ReadFileBytes(oldProject), oldBytes);

    auto opened = TKtrProject::OpenProject(newProject.string());
    ASSERT_TRUE(opened);
    const TKtrProject& p = **opened;
    // The new project points to version 2 and to that map's default output file.
    EXPECT_EQ(p.MapFile, version2.string());
    EXPECT_EQ(p.OutputFile, TKtrProject::DefaultOutputFile(version2.string()));
    EXPECT_EQ(p.BuildCount, 9);
    ASSERT_EQ(p.TriggerStringCount(), 3);
    EXPECT_EQ(p.GetTriggerString(0)->Translation, "Victoire"); // moved from the script
    // Moved and adapted translations arrive unmarked for review, and only the unchanged Footman
    // stays marked.
    EXPECT_FALSE(p.GetTriggerString(0)->Translated());
    EXPECT_EQ(p.GetTriggerString(1)->Translation, "Fantassin");
    EXPECT_TRUE(p.GetTriggerString(1)->Translated());
    EXPECT_EQ(p.GetTriggerString(2)->Translation, "Inflige 75 degats, a tous"); // similar, adapted
    EXPECT_FALSE(p.GetTriggerString(2)->Translated());
    // "Defeat" has nothing to carry over and holds its own text.
    EXPECT_EQ(p.GetScriptLiteral(0)->Translation, "Defeat");

    // The report is CSV: a field with a comma or quote is quoted and its inner quotes are doubled.
    // moved and adapted rows use the new id (wts:0:5), while gone rows keep the old id (wts:1:2)
    // and have an empty new source.
    EXPECT_EQ(
        test::ReadFileBytes(report),
        "change,id,old source,new source,translation\r\n"
        "moved,wts:0:5,Victory,Victory,Victoire\r\n"
        "adapted,wts:2:7,Deals 50 damage to every enemy unit nearby.,Deals 75 damage to every enemy unit "
        "nearby.,\"Inflige 75 degats, a tous\"\r\n"
        "gone,wts:1:2,Deals 50 damage to every enemy unit nearby.,,\"Inflige 50 degats, a tous\"\r\n"
        "gone,wts:2:3,\"Knight, the \"\"brave\"\"\",,Chevalier\r\n"); // "Victory" is in the map still
}

TEST_F(UpdateCommand, OldMapReplacedByTheNewVersionUnderItsName)
{
    // The version 2 archive takes the old map's name, so the project's map path still matches but
    // its texts do not.
    fs::rename(version2, map);
    ASSERT_FALSE(TKtrProject::OpenProject(oldProject.string())); // the usual open refuses it

    // update accepts the replaced map anyway and carries "Fantassin" to the Footman entry, now at
    // index 1.
    const CliRun run = Cli({"update", oldProject.string(), map.string(), newProject.string()});

    ASSERT_EQ(run.Code, kExitOk) << run.Err;
    auto opened = TKtrProject::OpenProject(newProject.string());
    ASSERT_TRUE(opened);
    EXPECT_EQ((*opened)->GetTriggerString(1)->Translation, "Fantassin");
}

// arguments builds the command line from the fixture's paths, prepare changes files before the
// run, code is the expected exit code, and mentions is a part of stderr.
struct RefusalCase
{
    const char* name;
    std::function<std::vector<std::string>(const UpdateCommand&)> arguments;
    std::function<void(const UpdateCommand&)> prepare;
    int code;
    const char* mentions;
};

class UpdateRefusals : public UpdateCommand, public testing::WithParamInterface<RefusalCase>
{
};

TEST_P(UpdateRefusals, WriteNothingAndLeaveTheOldProjectAlone)
{
    GetParam().prepare(*this);
    // new.ktr may already exist after prepare, and whatever it holds must be unchanged after the
    // refusal.
    const std::string before = fs::exists(newProject) ? test::ReadFileBytes(newProject) : "";
    const CliRun run = Cli(GetParam().arguments(*this));

    EXPECT_EQ(run.Code, GetParam().code) << run.Err;
    EXPECT_THAT(run.Err, StartsWith("verdanis-cli: "));
    EXPECT_THAT(run.Err, HasSubstr(GetParam().mentions));
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(fs::exists(newProject) ? test::ReadFileBytes(newProject) : "", before);
    // The DamagedOldProject case cuts the old project itself, so its bytes are not compared with
    // oldBytes.
    if (fs::exists(oldProject) && std::string(GetParam().name) != "DamagedOldProject") {
        EXPECT_EQ(test::ReadFileBytes(oldProject), oldBytes);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UpdateRefusals,
    testing::Values(
        RefusalCase{"NewProjectExists",
                    [](auto& t) {
                        return std::vector<std::string>{"update", t.oldProject.string(), t.version2.string(),
                                                        t.newProject.string()};
                    },
                    [](auto& t) { test::WriteFileBytes(t.newProject, "earlier"); }, kExitRefused, "--force"},
        RefusalCase{"NewProjectIsTheOldEvenWithForce",
                    [](auto& t) {
                        // sub is created so that sub/.. is a real path on disk. The path still
                        // names old.ktr, and it is recognised as the old project even with
                        // --force.
                        return std::vector<std::string>{"update", t.oldProject.string(), t.version2.string(),
                                                        (t.dir / "sub" / ".." / "old.ktr").string(),
                                                        "--force"};
                    },
                    [](auto& t) { fs::create_directory(t.dir / "sub"); }, kExitRefused, "old project"},
        RefusalCase{"DamagedOldProject",
                    [](auto& t) {
                        return std::vector<std::string>{"update", t.oldProject.string(), t.version2.string(),
                                                        t.newProject.string()};
                    },
                    [](auto& t) { test::WriteFileBytes(t.oldProject, t.oldBytes.substr(0, 20)); },
                    kExitRefused, "damaged"},
        RefusalCase{"MapIsNoArchive",
                    [](auto& t) {
                        // Passes the project file as the map, and that file is not an archive.
                        return std::vector<std::string>{"update", t.oldProject.string(),
                                                        t.oldProject.string(), t.newProject.string()};
                    },
                    [](auto&) {}, kExitRefused, "not a map archive"},
        RefusalCase{"MissingArgument",
                    [](auto& t) {
                        // Only two of the three paths are given, which is a usage error.
                        return std::vector<std::string>{"update", t.oldProject.string(), t.version2.string()};
                    },
                    [](auto&) {}, kExitUsage, "update takes OLD MAP NEW"}),
    [](const auto& info) { return std::string(info.param.name); });

// A build after the map was overwritten by another map is refused with a pointer to the update.
TEST_F(UpdateCommand, BuildIntoAReplacedMapIsRefusedAndPointsToUpdate)
{
    {
        // Written into the same file, so its creation time stays and the project still opens.
        std::ofstream overwrite(map, std::ios::binary | std::ios::in | std::ios::out | std::ios::trunc);
        overwrite << test::ReadFileBytes(version2);
    }
    // Where the open already refuses the map, the build's own refusal cannot be reached, so the
    // test is skipped.
    if (!TKtrProject::OpenProject(oldProject.string())) {
        GTEST_SKIP() << "this file system gives no creation time; the open itself refuses the map";
    }
    const CliRun run = Cli({"build", oldProject.string()});
    EXPECT_EQ(run.Code, kExitRefused);
    EXPECT_THAT(run.Err, HasSubstr("the map's texts no longer match the project"));
    EXPECT_THAT(run.Err, HasSubstr("verdanis-cli update"));
    EXPECT_FALSE(fs::exists(dir / "map_localize.w3x"));
}

} // namespace
} // namespace verdanis
