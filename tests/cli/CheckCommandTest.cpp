// The check command and export --skip-code, run in-process on saved projects.
#include "CliRun.h"
#include "TestArchive.h"
#include "TestSupport.h"
#include "cli/CliMessages.h"
#include "project/model/KtrProject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace verdanis {
namespace {

using testing::HasSubstr;
using testing::Not;

struct Text
{
    std::int32_t Line;
    std::int32_t Index;
    const char* Source;
    const char* Translation;
    bool Trigger;
};

class CheckedProject : public testing::Test
{
protected:
    // The map's script decides the rules for literals, so the map is a real archive: JASS unless a Lua
    // script is given.
    std::string Save(const std::vector<Text>& texts, const std::string& luaScript = {})
    {
        std::vector<test::TestFile> files;
        if (!luaScript.empty()) {
            files.push_back({"war3map.lua", luaScript});
        }
        test::MakeTestArchive(dir / "map.w3x", files);
        auto made = TKtrProject::NewProject(project, (dir / "map.w3x").string());
        for (const Text& t : texts) {
            made->AddPair(t.Trigger ? EntryList::TriggerStrings : EntryList::ScriptLiterals, t.Line, t.Index,
                          t.Source, t.Translation, PairMark::Translated);
        }
        EXPECT_TRUE(made->SaveToFile().has_value());
        return project;
    }

    test::TempDir dir;
    std::string project = (dir / "p.ktr").string();
};

TEST_F(CheckedProject, ListsEveryFindingByItsExportIdAndExitsFiveOnAnError)
{
    Save({{1, 7, "|cffffcc00Gold|r", "|cffffcc00Or|r", true},
          {1, 8, "|cffffcc00Gold|r", "|cffffcc00Or", true},
          {1, 9, "Hero", "Hero\r\n} 2", true},
          {12, 1, "Victory", "say \"hi", false}});

    const CliRun run = Cli({"check", project});

    EXPECT_EQ(run.Code, kExitFindings) << run.Err;
    EXPECT_EQ(run.Out, "wts:1:8: warning: the number of |r differs (source 1, translation 0) [colour-ends]\n"
                       "wts:2:9: error: a line of the translation starts with \"}\" [breaks-trigger-entry]\n"
                       "wts:2:9: warning: the number of line breaks differs (source 0, translation 1) "
                       "[line-breaks]\n"
                       "j:12:1: error: the translation holds an unescaped double quote or ends in a lone "
                       "backslash [breaks-literal]\n"
                       "2 errors, 2 warnings in 3 entries; a build leaves out 2 entries\n");
    EXPECT_EQ(run.Err, "");
}

// The same translations break JASS's rules or Lua's by the script the map holds: the single quote and
// "\z" are Lua's, an unescaped double quote is fine in a long bracket.
TEST_F(CheckedProject, LiteralsOfALuaMapAreCheckedByLuasRules)
{
    Save({{1, 0, "Hello", "say \"hi\"", false}, // between [[ ]]: fine
          {1, 1, "World", "it's", false},       // between ' ': breaks
          {2, 0, "Gold", "50\\%", false},       // an escape Lua refuses
          {2, 1, "Wood", "a \\z  b", false}},   // "\z" is Lua's
         "f([[Hello]], 'World')\ng(\"Gold\", \"Wood\")\n");

    const CliRun run = Cli({"check", project});

    EXPECT_EQ(run.Code, kExitFindings) << run.Err;
    EXPECT_EQ(run.Out,
              "j:1:1: error: an unescaped ' ends the Lua string early; write \\' [breaks-lua-literal]\n"
              "j:2:0: error: \"\\%\": Lua knows no such escape; write \\\\ for a backslash "
              "[unknown-lua-escape]\n"
              "2 errors, 0 warnings in 2 entries; a build leaves out 2 entries\n");
}

TEST_F(CheckedProject, AMapThatIsNoArchiveIsReportedNotCheckedByGuess)
{
    Save({{1, 1, "Hero", "Held", true}});
    // Same size and time, so the project still opens; the check cannot learn the script's rules.
    const auto map = dir / "map.w3x";
    const auto time = std::filesystem::last_write_time(map);
    const auto size = std::filesystem::file_size(map);
    test::WriteFileBytes(map, std::string(size, 'x'));
    std::filesystem::last_write_time(map, time);

    const CliRun run = Cli({"check", project});

    EXPECT_NE(run.Code, kExitOk);
    EXPECT_NE(run.Code, kExitFindings);
    EXPECT_EQ(run.Out, "");
    EXPECT_THAT(run.Err, HasSubstr("map.w3x"));
}

TEST_F(CheckedProject, WarningsFailOnlyWhenStrict)
{
    Save({{1, 1, "|cffffcc00Gold|r", "|cffffcc00Or", true}});
    EXPECT_EQ(Cli({"check", project}).Code, kExitOk);
    const CliRun strict = Cli({"check", project, "--strict"});
    EXPECT_EQ(strict.Code, kExitFindings);
    EXPECT_THAT(strict.Out, HasSubstr("0 errors, 1 warning in 1 entry\n"));
}

TEST_F(CheckedProject, AnUntouchedProjectHasNoFindings)
{
    Save({{1, 1, "say \"hi", "say \"hi", true}, {3, 0, "origin", "origin", false}});
    const CliRun run = Cli({"check", project, "--strict"});
    EXPECT_EQ(run.Code, kExitOk);
    EXPECT_EQ(run.Out, "0 errors, 0 warnings in 0 entries\n");
}

TEST_F(CheckedProject, ExportCanLeaveCodeLikeLiteralsOutAndImportKeepsThem)
{
    Save({{1, 1, "Fine", "Gut", true},
          {5, 0, "Abilities\\\\Spells\\\\Human\\\\Heal\\\\HealTarget.mdl", "x.mdl", false},
          {5, 1, "origin", "origin", false},
          {6, 0, "Victory", "Sieg", false}});
    const std::string file = (dir / "t.csv").string();

    ASSERT_EQ(Cli({"export", project, file, "--skip-code"}).Code, kExitOk);
    const std::string csv = test::ReadFileBytes(file);
    EXPECT_THAT(csv, HasSubstr("wts:0:1,"));
    EXPECT_THAT(csv, HasSubstr("j:6:0,Victory,Sieg"));
    EXPECT_THAT(csv, Not(HasSubstr("j:5:")));

    const CliRun imported = Cli({"import", project, file});
    ASSERT_EQ(imported.Code, kExitOk) << imported.Err;
    auto reopened = TKtrProject::OpenProject(project);
    ASSERT_TRUE(reopened.has_value());
    EXPECT_EQ((*reopened)->GetScriptLiteral(0)->Translation, "x.mdl");

    ASSERT_EQ(Cli({"export", project, file}).Code, kExitOk);
    EXPECT_THAT(test::ReadFileBytes(file), HasSubstr("j:5:1,origin"));
}

// "Hpal" reads like a name; handed to FourCC it is a hero type, and only the script tells the two apart.
TEST_F(CheckedProject, FourCCArgumentsOfALuaMapAreCodeAndItsLiteralsStandInItsScript)
{
    Save({{1, 0, "Hpal", "Hpal-de", false}, {1, 1, "Hpal", "Hpal-de", false}},
         "CreateUnit(p, FourCC(\"Hpal\"), x, y) name = \"Hpal\"\n");

    const CliRun run = Cli({"check", project});
    EXPECT_EQ(run.Code, kExitOk) << run.Err;
    EXPECT_THAT(run.Out, HasSubstr("j:1:0: warning: the source looks like code"));
    EXPECT_THAT(run.Out, Not(HasSubstr("j:1:1:")));

    const std::string file = (dir / "t.csv").string();
    ASSERT_EQ(Cli({"export", project, file, "--skip-code"}).Code, kExitOk);
    const std::string csv = test::ReadFileBytes(file);
    EXPECT_THAT(csv, Not(HasSubstr("j:1:0,")));
    EXPECT_THAT(csv, HasSubstr("j:1:1,Hpal,Hpal-de"));

    // A translator's tool is told where the literal stands: in the Lua script.
    const std::string po = (dir / "t.po").string();
    ASSERT_EQ(Cli({"export", project, po}).Code, kExitOk);
    EXPECT_THAT(test::ReadFileBytes(po), HasSubstr("#: war3map.lua:1\nmsgctxt \"j:1:0\""));
}

} // namespace
} // namespace verdanis
