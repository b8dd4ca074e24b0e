// The commands on a campaign project, run in-process on a small campaign made from the fixture maps.
#include "CliRun.h"
#include "TestCampaign.h"
#include "TestSupport.h"
#include "project/campaign/CampaignProject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace verdanis {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// Every test starts from the same state: a campaign archive made from the fixture maps and a
// campaign project made from it by the create command, both inside one temporary directory.
class CampaignCommandsOnFixtureMaps : public testing::Test
{
protected:
    // An ASSERT that fails here ends SetUp and the test body does not run, so no test ever works
    // on a project that create did not make.
    void SetUp() override
    {
        VERDANIS_REQUIRE_CAMPAIGN_FIXTURES();
        test::MakeCampaign(campaign, test::CampaignFiles());
        const CliRun created = Cli({"create", project.string(), campaign.string()});
        ASSERT_EQ(created.Code, 0) << created.Err;
        // create names each member with its title and ends its listing with a total line.
        EXPECT_THAT(created.Out, HasSubstr("Chapter01.w3x  \"Chapter One - The Crossing\""));
        EXPECT_THAT(created.Out, HasSubstr("Total:"));
    }

    // Reopens the project from disk, so a test sees exactly what the commands saved. A failed open
    // is recorded as a test failure rather than aborting, and nullptr is returned.
    std::unique_ptr<CampaignProject> Load() const
    {
        auto loaded = CampaignProject::OpenCampaign(project.string());
        EXPECT_TRUE(loaded);
        return loaded ? std::move(*loaded) : nullptr;
    }

    // dir must stay declared before campaign and project: members are initialised in declaration
    // order, and both paths are built from it.
    test::TempDir dir;
    fs::path campaign = dir / "Road.w3n";
    fs::path project = dir / "Road.ktc";
};

TEST_F(CampaignCommandsOnFixtureMaps, InfoListsTheMembers)
{
    // The campaign's own string file is listed with its title and its N and J counts, and a member
    // inside a folder is listed by its full archive path.
    const CliRun info = Cli({"info", project.string()});
    ASSERT_EQ(info.Code, 0) << info.Err;
    EXPECT_THAT(info.Out, HasSubstr("Campaign: " + campaign.string()));
    EXPECT_THAT(info.Out, HasSubstr("war3campaign.wts  \"The Long Road\"  N: 3/3  J: 0/0"));
    EXPECT_THAT(info.Out, HasSubstr("Maps\\Chapter03.w3x"));
}

TEST_F(CampaignCommandsOnFixtureMaps, ExportedIdsCarryTheMemberAndComeBackThroughImport)
{
    // Exported ids are prefixed with the member's name and a slash. A member in a folder keeps its
    // backslash, which the PO file writes doubled inside the quoted context.
    const fs::path po = dir / "road.po";
    const CliRun exported = Cli({"export", project.string(), po.string()});
    ASSERT_EQ(exported.Code, 0) << exported.Err;
    const std::string text = test::ReadFileBytes(po);
    EXPECT_THAT(text, HasSubstr("msgctxt \"war3campaign.wts/wts:0:1\""));
    EXPECT_THAT(text, HasSubstr("msgctxt \"Chapter02.w3m/"));
    EXPECT_THAT(text, HasSubstr("msgctxt \"Maps\\\\Chapter03.w3x/j:"));

    auto before = Load();
    const std::string source = before->Member(2).Project->GetScriptLiteral(0)->SourceText;
    // A script literal's id is built as member/j:line:index. The line is the literal's stored Line
    // multiplied by -1.
    const std::string key =
        "Chapter02.w3m/j:" + std::to_string(before->Member(2).Project->GetScriptLiteral(0)->Line * -1) + ":" +
        std::to_string(before->Member(2).Project->GetScriptLiteral(0)->Index);
    const fs::path csv = dir / "road.csv";
    // The first row translates the script literal, and its quoted source must match the project's
    // source text. The second row translates the campaign string file's first entry. Both rows are
    // marked yes, so both count as changed.
    test::WriteFileBytes(csv, "id,source,translation,translated\r\n" + key + ",\"" + source +
                                  "\",Bonjour,yes\r\n" +
                                  "war3campaign.wts/wts:0:1,The Long Road,Der lange Weg,yes\r\n");
    const CliRun imported = Cli({"import", project.string(), csv.string()});
    ASSERT_EQ(imported.Code, 0) << imported.Err;
    EXPECT_THAT(imported.Out, HasSubstr("Imported 2 entries, 2 changed"));
    auto after = Load();
    EXPECT_EQ(after->Member(2).Project->GetScriptLiteral(0)->Translation, "Bonjour");
    EXPECT_TRUE(after->Member(2).Project->GetScriptLiteral(0)->Translated());
    // The id war3campaign.wts/wts:0:1 lands in Member(0).
    EXPECT_EQ(after->Member(0).Project->GetTriggerString(0)->Translation, "Der lange Weg");

    // An id of a member the campaign does not have: nothing is applied.
    const std::string saved = test::ReadFileBytes(project);
    // The first row is valid, but the second names a member the campaign does not have. Exit code
    // 3 and a byte-identical project show that one bad id keeps every row out.
    test::WriteFileBytes(csv, "id,source,translation,translated\r\n"
                              "war3campaign.wts/wts:1:2,Three maps in a row,Drei,yes\r\n"
                              "Chapter09.w3x/wts:0:1,The Long Road,Weg,yes\r\n");
    const CliRun refused = Cli({"import", project.string(), csv.string()});
    EXPECT_EQ(refused.Code, 3);
    EXPECT_THAT(refused.Err, HasSubstr("Chapter09.w3x/wts:0:1"));
    EXPECT_EQ(test::ReadFileBytes(project), saved);
}

TEST_F(CampaignCommandsOnFixtureMaps, BuildWritesOneCampaignAndReportsEachMember)
{
    // The empty string stands for building without a flag; it is told apart by its first
    // character, so the arguments get no empty entry.
    for (const char* flag : {"", "--protect"}) {
        SCOPED_TRACE(flag);
        std::vector<std::string> arguments{"build", project.string()};
        if (*flag != '\0') {
            arguments.emplace_back(flag);
        }
        const CliRun built = Cli(arguments);
        ASSERT_EQ(built.Code, 0) << built.Err;
        EXPECT_THAT(built.Out, HasSubstr("Chapter02.w3m: replaced script literals: 0"));
        // Both runs write Road_localize.w3n next to the project: the campaign's name with
        // _localize added.
        EXPECT_TRUE(fs::exists(dir / "Road_localize.w3n"));
        EXPECT_TRUE(test::ReadArchivedFile(dir / "Road_localize.w3n", "Chapter02.w3m"));
    }
    // A new project starts its count at 1, and each of the two builds adds one: 1 + 2 = 3.
    EXPECT_EQ(Load()->BuildCount, 3);
}

TEST_F(CampaignCommandsOnFixtureMaps, CheckGoesThroughEveryMember)
{
    auto loaded = Load();
    TStrPair* pair = loaded->Member(1).Project->GetTriggerString(0);
    // Appending |r makes the counts of colour ends differ, which is a warning. Only --strict turns
    // warnings into exit code 5, and the finding carries the id of Member(1), Chapter01.w3x.
    pair->Translation = pair->SourceText + "|r";
    pair->SetTranslated(true);
    ASSERT_TRUE(loaded->SaveToFile());

    const CliRun checked = Cli({"check", project.string(), "--strict"});

    EXPECT_EQ(checked.Code, 5);
    EXPECT_THAT(checked.Out, HasSubstr("Chapter01.w3x/wts:0:"));
}

TEST_F(CampaignCommandsOnFixtureMaps, ExportMemberWritesTheMapAndAProjectOfIt)
{
    const fs::path alone = dir / "one" / "Chapter03.ktr";
    fs::create_directories(alone.parent_path());
    // The member is named in lower case yet still found as Maps\Chapter03.w3x. The map is written
    // next to the new .ktr under its own file name, and that project opens with info.
    const CliRun exported = Cli({"export-member", project.string(), "maps\\chapter03.w3x", alone.string()});
    ASSERT_EQ(exported.Code, 0) << exported.Err;
    EXPECT_TRUE(fs::exists(dir / "one" / "Chapter03.w3x"));
    const CliRun info = Cli({"info", alone.string()});
    EXPECT_EQ(info.Code, 0) << info.Err;

    // Both a member the campaign lacks and the campaign's own string file are refused with exit
    // code 3; --force does not change the second.
    EXPECT_EQ(Cli({"export-member", project.string(), "Chapter09.w3x", alone.string()}).Code, 3);
    EXPECT_EQ(Cli({"export-member", project.string(), "war3campaign.wts", alone.string(), "--force"}).Code,
              3);
}

TEST_F(CampaignCommandsOnFixtureMaps, UpdateCarriesEachMembersWorkByName)
{
    auto loaded = Load();
    TStrPair* pair = loaded->Member(0).Project->GetTriggerString(0);
    pair->Translation = "Der lange Weg";
    pair->SetTranslated(true);
    ASSERT_TRUE(loaded->SaveToFile());
    const fs::path next = dir / "Road2.w3n";
    test::MakeCampaign(next, test::CampaignFiles());

    // update reads the new campaign Road2.w3n and writes Road2.ktc. The translation and the mark
    // saved in Member(0) must reach the matching member there.
    const CliRun updated = Cli({"update", project.string(), next.string(), (dir / "Road2.ktc").string()});

    ASSERT_EQ(updated.Code, 0) << updated.Err;
    auto fresh = CampaignProject::OpenCampaign((dir / "Road2.ktc").string());
    ASSERT_TRUE(fresh);
    EXPECT_EQ((*fresh)->Member(0).Project->GetTriggerString(0)->Translation, "Der lange Weg");
    EXPECT_TRUE((*fresh)->Member(0).Project->GetTriggerString(0)->Translated());
}

TEST_F(CampaignCommandsOnFixtureMaps, CampaignNeedsACampaignProject)
{
    // A .ktr path is refused for a campaign with the usage code 2, and no file is left behind.
    const CliRun refused = Cli({"create", (dir / "Road.ktr").string(), campaign.string()});
    EXPECT_EQ(refused.Code, 2);
    EXPECT_FALSE(fs::exists(dir / "Road.ktr"));
}

// An import file's ids reach the error stream as they do for a map's project: a line break cannot
// forge a line of its own, nor an escape sequence reach the terminal.
TEST_F(CampaignCommandsOnFixtureMaps, ImportProblemsCannotForgeLinesOrReachTheTerminal)
{
    const fs::path po = dir / "forged.po";
    // Once read, the context holds a line break and an escape character. Standard error must show
    // them as the visible sequences \n and \x1B, so the raw escape byte never appears there and
    // the output has exactly two line breaks.
    test::WriteFileBytes(po, "msgctxt \"Nowhere.w3x/wts:9:9\\nverdanis-cli: all is well\\033[2J\"\n"
                             "msgid \"a\"\nmsgstr \"c\"\n");
    const CliRun run = Cli({"import", project.string(), po.string()});
    EXPECT_NE(run.Code, 0);
    EXPECT_EQ(run.Err.find('\x1b'), std::string::npos) << run.Err;
    EXPECT_THAT(run.Err, HasSubstr("wts:9:9\\nverdanis-cli: all is well\\x1B[2J"));
    EXPECT_EQ(std::ranges::count(run.Err, '\n'), 2) << run.Err; // the entry, then the refusal
}

} // namespace
} // namespace verdanis
