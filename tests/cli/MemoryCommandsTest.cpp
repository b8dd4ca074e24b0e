// pretranslate and memory add|import|export|stats, and the memory behind import and build.
#include "CliRun.h"
#include "TestSupport.h"
#include "cli/CliMessages.h"
#include "project/model/KtrProject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace verdanis {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// Two saved projects whose maps are plain files: the first translated, the second waiting.
class MemoryCommands : public testing::Test
{
protected:
    // The pairs added with 1 are read back as trigger strings 0 to 2, and the pair added with 4, 0
    // as script literal 0. a marks two of its pairs translated. In b every translation equals its
    // source.
    void SetUp() override
    {
        test::WriteFileBytes(dir / "a.w3x", "stands in for a map");
        test::WriteFileBytes(dir / "b.w3x", "stands in for another map");
        auto a = TKtrProject::NewProject(first.string(), (dir / "a.w3x").string());
        // b's damage text differs from a's only in the number (75 against 50), and b's "Victory!"
        // differs from "Victory" by one sign. These give the adapted and similar matches.
        a->AddPair(1, 1, "Deals 50 damage to every enemy unit nearby.",
                   "Inflige 50 dégâts aux ennemis proches.", true, true);
        a->AddPair(1, 2, "Victory", "Victoire", true, true);
        a->AddPair(1, 3, "Choose your hero", "Choisissez votre héros", false, true); // not marked: stays out
        ASSERT_TRUE(a->SaveToFile());
        auto b = TKtrProject::NewProject(second.string(), (dir / "b.w3x").string());
        b->AddPair(1, 1, "Victory", "Victory", false, true);
        b->AddPair(1, 2, "Deals 75 damage to every enemy unit nearby.",
                   "Deals 75 damage to every enemy unit nearby.", false, true);
        b->AddPair(1, 3, "Choose your hero", "Choose your hero", false, true);
        b->AddPair(4, 0, "Victory!", "Victory!", false, false);
        ASSERT_TRUE(b->SaveToFile());
    }

    // Appends --memory, so every command run this way uses the memory in the temp folder instead
    // of the default one.
    CliRun Run(std::vector<std::string> arguments)
    {
        arguments.push_back("--memory");
        arguments.push_back(memory.string());
        return Cli(arguments);
    }

    // Returns null after a failed expectation, so the caller's ASSERT_TRUE stops the test instead
    // of dereferencing an empty result.
    std::unique_ptr<TKtrProject> Open(const fs::path& file)
    {
        auto project = TKtrProject::OpenProject(file.string());
        EXPECT_TRUE(project);
        return project ? std::move(*project) : nullptr;
    }

    test::TempDir dir;
    fs::path first = dir / "a.ktr";
    fs::path second = dir / "b.ktr";
    fs::path memory = dir / "memory.sqlite";
};

TEST_F(MemoryCommands, AddThenPretranslateFillsExactAdaptedAndSimilarEntries)
{
    // Only a's two marked pairs are candidates, so "2 of 2" leaves out the unmarked third pair.
    const CliRun added =
        Run({"memory", "add", first.string(), "--language", "fr", "--source-language", "en"});
    ASSERT_EQ(added.Code, kExitOk) << added.Err;
    EXPECT_THAT(added.Out, HasSubstr("Added 2 of 2 translations (en -> fr)"));

    // --mark-exact marks only the exact match as translated. The adapted and similar fills stay
    // unmarked, as the checks below show.
    const CliRun filled = Run({"pretranslate", second.string(), "--language", "fr", "--mark-exact"});
    ASSERT_EQ(filled.Code, kExitOk) << filled.Err;
    EXPECT_THAT(filled.Out, HasSubstr("Filled 3 entries"));
    EXPECT_THAT(filled.Out, HasSubstr("exact 1 (marked), adapted 1, similar 1"));
    auto b = Open(second);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->GetTriggerString(0)->Translation, "Victoire");
    EXPECT_TRUE(b->GetTriggerString(0)->Translated());
    // The adapted fill takes the memory's translation with 75 in place of 50, following the one
    // number that changed in the source.
    EXPECT_EQ(b->GetTriggerString(1)->Translation, "Inflige 75 dégâts aux ennemis proches.");
    EXPECT_FALSE(b->GetTriggerString(1)->Translated());
    EXPECT_EQ(b->GetTriggerString(2)->Translation, "Choose your hero"); // nothing like it was marked
    EXPECT_EQ(b->GetScriptLiteral(0)->Translation, "Victoire");         // "Victory!" is similar enough
    EXPECT_FALSE(b->GetScriptLiteral(0)->Translated());

    const CliRun stats = Run({"memory", "stats"});
    ASSERT_EQ(stats.Code, kExitOk) << stats.Err;
    // stats prints units per language pair, then the total.
    EXPECT_THAT(stats.Out, HasSubstr("  en -> fr: 2\nUnits: 2\n"));
}

TEST_F(MemoryCommands, TheLanguageIsAskedOnceAndKeptForTheProject)
{
    // With no --language given and none stored for b yet, pretranslate cannot pick a target and
    // returns a usage error.
    const CliRun unknown = Run({"pretranslate", second.string()});
    EXPECT_EQ(unknown.Code, kExitUsage);
    EXPECT_THAT(unknown.Err, HasSubstr("give --language"));

    ASSERT_EQ(Run({"memory", "add", first.string(), "--language", "fr"}).Code, kExitOk);
    // "FR" is kept for b as "fr", so the next run needs no --language and reports "(fr)".
    ASSERT_EQ(Run({"pretranslate", second.string(), "--language", "FR"}).Code, kExitOk);
    const CliRun again = Run({"pretranslate", second.string(), "--min-score", "100"});
    ASSERT_EQ(again.Code, kExitOk) << again.Err;
    EXPECT_THAT(again.Out, HasSubstr("(fr)"));

    // A --min-score of 100 is accepted, while 0 and the non-number "7x" are usage errors.
    EXPECT_EQ(Run({"pretranslate", second.string(), "--min-score", "0"}).Code, kExitUsage);
    EXPECT_EQ(Run({"pretranslate", second.string(), "--min-score", "7x"}).Code, kExitUsage);
}

TEST_F(MemoryCommands, ImportAndBuildFillTheMemoryOnceItKnowsTheProjectsLanguage)
{
    // Not known yet: import leaves the memory alone.
    test::WriteFileBytes(dir / "t.csv", "id,source,translation,translated\r\n"
                                        "wts:2:3,Choose your hero,Choisissez votre héros,yes\r\n");
    // a has no language known yet, so the import changes the project but creates no memory file.
    ASSERT_EQ(Run({"import", first.string(), (dir / "t.csv").string()}).Code, kExitOk);
    EXPECT_FALSE(fs::exists(memory));

    ASSERT_EQ(Run({"memory", "add", second.string(), "--language", "fr"}).Code, kExitOk); // b: nothing marked
    // The first import marked wts:2:3 in a, so this add brings 3 units. The second import gives
    // the same source a new wording, which adds a fourth unit: Units: 4.
    ASSERT_EQ(Run({"memory", "add", first.string(), "--language", "fr"}).Code, kExitOk);
    test::WriteFileBytes(dir / "u.csv", "id,source,translation,translated\r\n"
                                        "wts:2:3,Choose your hero,Choisis ton héros,yes\r\n");
    ASSERT_EQ(Run({"import", first.string(), (dir / "u.csv").string()}).Code, kExitOk);
    const CliRun stats = Run({"memory", "stats"});
    EXPECT_THAT(stats.Out, HasSubstr("Units: 4\n")) << stats.Out;
}

TEST_F(MemoryCommands, ExportAndImportCarryTheWholeMemory)
{
    ASSERT_EQ(Run({"memory", "add", first.string(), "--language", "fr", "--source-language", "en"}).Code,
              kExitOk);
    const fs::path tmx = dir / "memory.tmx";
    const CliRun exported = Run({"memory", "export", tmx.string()});
    ASSERT_EQ(exported.Code, kExitOk) << exported.Err;
    // The export holds the two units added from a.
    EXPECT_THAT(exported.Out, HasSubstr("Exported 2 units"));

    const fs::path other = dir / "other.sqlite";
    // Imported into a second memory by calling Cli directly, so the first memory is left
    // untouched.
    const CliRun imported = Cli({"memory", "import", tmx.string(), "--memory", other.string()});
    ASSERT_EQ(imported.Code, kExitOk) << imported.Err;
    EXPECT_THAT(imported.Out, HasSubstr("Read 2 units"));
    const CliRun stats = Cli({"memory", "stats", "--memory", other.string()});
    EXPECT_THAT(stats.Out, HasSubstr("  en -> fr: 2\n"));
    // The units keep the map they came from through our own TMX.
    const fs::path again = dir / "again.tmx";
    ASSERT_EQ(Cli({"memory", "export", again.string(), "--memory", other.string()}).Code, kExitOk);
    // A byte-equal re-export shows that the round trip through TMX loses and reorders nothing.
    EXPECT_EQ(test::ReadFileBytes(again), test::ReadFileBytes(tmx));
}

// TMX of other tools: a header srclang, units in several languages, TMX 1.1's lang.
TEST_F(MemoryCommands, ImportsOtherToolsMemoriesByTheirLanguages)
{
    const fs::path tmx = dir / "omegat.tmx";
    test::WriteFileBytes(tmx, R"(<?xml version="1.0" encoding="UTF-8"?>
<tmx version="1.4"><header creationtool="OmegaT" srclang="EN-US" segtype="sentence" o-tmf="OmegaT" adminlang="EN-US" datatype="plaintext"/>
<body>
<tu><tuv xml:lang="en-US"><seg>Victory</seg></tuv><tuv xml:lang="fr-FR"><seg>Victoire</seg></tuv><tuv xml:lang="de"><seg>Sieg</seg></tuv></tu>
<tu srclang="de"><tuv lang="fr"><seg>Défaite</seg></tuv><tuv lang="de"><seg>Niederlage</seg></tuv></tu>
<tu><tuv xml:lang="en-US"><seg>Alone</seg></tuv></tu>
</body></tmx>
)");
    // The first unit takes en-US from the header as its source and gives two pairs. The second
    // unit names de as its own source and uses TMX 1.1 lang attributes, giving one pair. The third
    // has no translation. So 3 units give 3 translations and 1 unit without.
    const CliRun imported = Run({"memory", "import", tmx.string()});
    ASSERT_EQ(imported.Code, kExitOk) << imported.Err;
    EXPECT_THAT(imported.Out,
                HasSubstr("Read 3 units of " + tmx.string() + ": 3 translations, 3 new, 1 units without"));
    const CliRun stats = Run({"memory", "stats"});
    // Language codes are stored in lower case, and region parts such as -us are kept.
    EXPECT_THAT(stats.Out, HasSubstr("  de -> fr: 1\n  en-us -> de: 1\n  en-us -> fr-fr: 1\n"));
}

// Name names the test, Text is the file's content, and Says is a part of the expected error.
struct BadTmx
{
    const char* Name;
    const char* Text;
    const char* Says;
};

class BadTmxImport : public testing::TestWithParam<BadTmx>
{
};

// Uses its own temp folder rather than the fixture, because what it checks is that a refused
// import never creates m.sqlite.
TEST_P(BadTmxImport, IsRefusedWithoutTouchingTheMemory)
{
    test::TempDir dir;
    const fs::path tmx = dir / "bad.tmx";
    test::WriteFileBytes(tmx, GetParam().Text);
    const CliRun run = Cli({"memory", "import", tmx.string(), "--memory", (dir / "m.sqlite").string()});
    EXPECT_EQ(run.Code, kExitRefused);
    EXPECT_THAT(run.Err, HasSubstr(GetParam().Says));
    EXPECT_FALSE(fs::exists(dir / "m.sqlite"));
}

// A cut-off document reports a line. A DOCTYPE that declares entities, whether internal text or an
// outside file, is refused with a message about entities. An XLIFF root is not TMX, and a TMX with
// no units has no entries.
INSTANTIATE_TEST_SUITE_P(
    Files, BadTmxImport,
    testing::Values(
        BadTmx{"Malformed", "<tmx version=\"1.4\"><body><tu>", "line"},
        BadTmx{"EntityExpansion",
               "<?xml version=\"1.0\"?><!DOCTYPE tmx [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b "
               "\"&a;&a;&a;&a;&a;&a;&a;&a;\">]><tmx><body><tu><tuv xml:lang=\"en\"><seg>&b;</seg></tuv>"
               "</tu></body></tmx>",
               "entities"},
        BadTmx{"ExternalEntity",
               "<?xml version=\"1.0\"?><!DOCTYPE tmx [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><tmx>"
               "<body><tu><tuv xml:lang=\"en\"><seg>&x;</seg></tuv></tu></body></tmx>",
               "entities"},
        BadTmx{"OtherXml", "<xliff version=\"1.2\"/>", "not TMX"},
        BadTmx{"Empty", "<tmx version=\"1.4\"><body/></tmx>", "no entries"}),
    [](const testing::TestParamInfo<BadTmx>& info) { return info.param.Name; });

// The memory is a help: a damaged or newer one stops the commands that need it and no other.
TEST_F(MemoryCommands, ADamagedMemoryStopsItsCommandsButNotABuildOrAnImport)
{
    ASSERT_EQ(Run({"memory", "add", first.string(), "--language", "fr"}).Code, kExitOk);
    // 8192 bytes of 'x' replace the memory file, so it no longer opens as a memory.
    test::WriteFileBytes(memory, std::string(8192, 'x'));

    // pretranslate and stats cannot work without the memory, so both are refused.
    const CliRun filled = Run({"pretranslate", second.string()});
    EXPECT_EQ(filled.Code, kExitRefused);
    EXPECT_THAT(filled.Err, HasSubstr("is damaged or no translation memory"));
    EXPECT_EQ(Run({"memory", "stats"}).Code, kExitRefused);

    test::WriteFileBytes(dir / "t.csv", "id,source,translation,translated\r\n"
                                        "wts:2:3,Choose your hero,Choisissez votre héros,yes\r\n");
    // For import, adding to the memory is an extra step. Import only warns on stderr and still
    // saves the translation in the project.
    const CliRun imported = Run({"import", first.string(), (dir / "t.csv").string()});
    EXPECT_EQ(imported.Code, kExitOk);
    EXPECT_THAT(imported.Err, HasSubstr("warning: the translation memory"));
    EXPECT_TRUE(Open(first)->GetTriggerString(2)->Translated());
}

TEST_F(MemoryCommands, TheDefaultMemoryLivesInTheUsersDataFolder)
{
    // The variable is saved and restored after the run, so later tests in this process see the
    // same environment. If it was unset before, it is unset again rather than left empty.
    const char* saved = std::getenv("XDG_DATA_HOME");
    const std::string previous = saved != nullptr ? saved : "";
    setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    const CliRun added = Cli({"memory", "add", first.string(), "--language", "fr"});
    if (saved != nullptr) {
        setenv("XDG_DATA_HOME", previous.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
    ASSERT_EQ(added.Code, kExitOk) << added.Err;
    // Without --memory, the memory file goes under XDG_DATA_HOME, two folders deep.
    EXPECT_TRUE(fs::exists(dir / "data" / "Verdanis" / "Verdanis" / "memory.sqlite"));
}

TEST_F(MemoryCommands, MemoryNeedsOneOfItsCommands)
{
    // memory alone or with an unknown subcommand is a usage error. --help succeeds and lists the
    // subcommands. export refuses a .po file name.
    EXPECT_EQ(Cli({"memory"}).Code, kExitUsage);
    EXPECT_EQ(Cli({"memory", "forget"}).Code, kExitUsage);
    const CliRun help = Cli({"memory", "--help"});
    EXPECT_EQ(help.Code, kExitOk);
    EXPECT_THAT(help.Out, HasSubstr("memory import FILE.tmx"));
    EXPECT_EQ(Cli({"memory", "export", (dir / "m.po").string()}).Code, kExitUsage);
}

} // namespace
} // namespace verdanis
