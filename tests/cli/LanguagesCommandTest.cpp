// More languages through the command line: build --add-language, create --from-locale, info, check
// and ls on maps holding languages, run in-process.
#include "CliRun.h"
#include "TestArchive.h"
#include "TestSupport.h"
#include "cli/CliMessages.h"
#include "project/model/KtrProject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace verdanis {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;

// Locale id under which the build puts the ruRU copy of war3map.wts; ReadArchivedFile takes it as
// a third argument to read that copy out of the archive.
constexpr std::uint16_t kRussian = 0x0419;

// Builds a trigger-string file with STRING 1 and STRING 2 in CRLF form, with a blank line between
// them. The tests compare archived files byte for byte against it, so its layout must match what a
// build writes.
std::string Wts(std::string_view one, std::string_view two)
{
    return "STRING 1\r\n{\r\n" + std::string(one) + "\r\n}\r\n\r\nSTRING 2\r\n{\r\n" + std::string(two) +
           "\r\n}\r\n";
}

class Languages : public testing::Test
{
protected:
    void SetUp() override
    {
        // The first map text holds a |cffff0000...|r colour code, which lets check compare the
        // colour codes of each language with the main text's.
        test::MakeTestArchive(map, {{.Name = "war3map.wts", .Bytes = Wts("Red |cffff0000alert|r", "Bye")},
                                    {.Name = "war3map.j",
                                     .Bytes = "function main takes nothing returns nothing\r\n"
                                              "endfunction\r\n"}});
    }

    // A project of the map with the given translations of its two trigger strings (empty: none).
    std::string Project(const std::string& name, const std::string& one, const std::string& two)
    {
        const std::string file = (dir / name).string();
        // The codepage is given as utf-8 so that the accented and coloured texts pass unchanged.
        // EXPECT is used rather than ASSERT because a gtest ASSERT cannot return from a helper
        // that returns a value.
        const CliRun created = Cli({"create", file, map.string(), "--codepage", "utf-8"});
        EXPECT_EQ(created.Code, kExitOk) << created.Err;
        auto project = TKtrProject::OpenProject(file);
        EXPECT_TRUE(project);
        // Entries 0 and 1 are the map's STRING 1 and STRING 2. An empty text leaves that entry
        // untranslated: ru.ktr's first entry later falls back to the map's own "Red" text in the
        // ruRU copy.
        for (std::int32_t i = 0; i < 2; ++i) {
            const std::string& text = i == 0 ? one : two;
            if (!text.empty()) {
                (*project)->GetTriggerString(i)->Translation = text;
                (*project)->GetTriggerString(i)->SetTranslated(true);
            }
        }
        // The later CLI commands read the saved file, so only its path is returned.
        EXPECT_TRUE((*project)->SaveToFile());
        return file;
    }

    test::TempDir dir;
    fs::path map = dir / "map.w3x";
    fs::path output = dir / "map_localize.w3x";
};

TEST_F(Languages, BuildAddsThemAndTheOutputNamesAndGivesThemBack)
{
    const std::string main = Project("main.ktr", "Rouge |cffff0000alerte|r", "");
    const std::string german = Project("de.ktr", "Rot |cffff0000Alarm|r", "Tschuess");
    const std::string russian = Project("ru.ktr", "", "Poka");

    // The second language uses the --add-language=VALUE form and the lower-case code ruru, and the
    // output still names it ruRU. Both option forms and any letter case are accepted.
    const CliRun built = Cli({"build", main, "--codepage", "utf-8", "--add-language", "deDE=" + german,
                              "--add-language=ruru=" + russian, "--classic-locales", "--protect"});
    ASSERT_EQ(built.Code, kExitOk) << built.Err;
    EXPECT_THAT(built.Out, HasSubstr("Languages: deDE ruRU\n"));
    // The main file takes main.ktr's translation for STRING 1 and keeps the map's "Bye" for STRING
    // 2, which main.ktr leaves untranslated.
    EXPECT_EQ(test::ReadArchivedFile(output, "war3map.wts"), Wts("Rouge |cffff0000alerte|r", "Bye"));
    EXPECT_EQ(test::ReadArchivedFile(output, "_Locales\\deDE.w3mod\\war3map.wts"),
              Wts("Rot |cffff0000Alarm|r", "Tschuess"));
    // In the ruRU copy, an entry that ru.ktr does not translate keeps the map's source text, not
    // the main French.
    EXPECT_EQ(test::ReadArchivedFile(output, "war3map.wts", kRussian), Wts("Red |cffff0000alert|r", "Poka"));

    const CliRun listed = Cli({"ls", output.string()});
    ASSERT_EQ(listed.Code, kExitOk) << listed.Err;
    // ls shows deDE twice, once in its _Locales folder and once as a war3map.wts tagged [deDE].
    // The untagged war3map.wts line is the main file.
    EXPECT_THAT(listed.Out, HasSubstr("  _Locales\\deDE.w3mod\\war3map.wts\n"));
    EXPECT_THAT(listed.Out, HasSubstr("  war3map.wts [deDE]\n"));
    EXPECT_THAT(listed.Out, HasSubstr("  war3map.wts [ruRU]\n"));
    EXPECT_THAT(listed.Out, HasSubstr("  war3map.wts\n"));

    // A project of the output: the map's own texts, and the languages it holds.
    const std::string again = (dir / "again.ktr").string();
    // The lower-case code dede is accepted. The deDE texts become the translations, and the
    // output's main texts become the sources.
    const CliRun created =
        Cli({"create", again, output.string(), "--codepage", "utf-8", "--from-locale", "dede"});
    ASSERT_EQ(created.Code, kExitOk) << created.Err;
    EXPECT_THAT(created.Out, HasSubstr("Taken up: 2 trigger strings from deDE\n"));
    auto project = TKtrProject::OpenProject(again);
    ASSERT_TRUE(project);
    EXPECT_EQ((*project)->GetTriggerString(0)->SourceText, "Rouge |cffff0000alerte|r");
    EXPECT_EQ((*project)->GetTriggerString(0)->Translation, "Rot |cffff0000Alarm|r");
    EXPECT_EQ((*project)->GetTriggerString(1)->Translation, "Tschuess");
    // deDE covers both entries, so nothing is left untranslated.
    EXPECT_EQ((*project)->UntranslatedTriggerStrings(), 0);

    const CliRun info = Cli({"info", again});
    ASSERT_EQ(info.Code, kExitOk) << info.Err;
    // For each language the output holds, info lists both places it was found. main.ktr's map
    // holds no languages, so no Languages line appears for it.
    EXPECT_THAT(info.Out, HasSubstr("Languages: deDE (_Locales, locale id) ruRU (_Locales, locale id)\n"));
    EXPECT_THAT(Cli({"info", main}).Out, Not(HasSubstr("Languages:")));
}

TEST_F(Languages, AProjectOfAnotherMapIsRefusedAndNothingWritten)
{
    const std::string main = Project("main.ktr", "Rouge", "");
    const fs::path otherMap = dir / "other.w3x";
    test::MakeTestArchive(otherMap, {{.Name = "war3map.wts", .Bytes = Wts("Red", "Bye bye")}});
    const std::string other = (dir / "other.ktr").string();
    ASSERT_EQ(Cli({"create", other, otherMap.string(), "--codepage", "utf-8"}).Code, kExitOk);

    // other.ktr belongs to a map with different texts. The check runs before anything is written,
    // so no output map appears.
    const CliRun built = Cli({"build", main, "--codepage", "utf-8", "--add-language", "deDE=" + other});
    EXPECT_EQ(built.Code, kExitRefused);
    EXPECT_THAT(built.Err, HasSubstr(other + " (deDE) is not a project of this map"));
    EXPECT_FALSE(fs::exists(output));
}

TEST_F(Languages, CheckReportsEachLanguageByItsCode)
{
    const std::string main = Project("main.ktr", "Rouge |cffff0000alerte|r", "");
    // The German first entry uses a different colour than the main text (00ff00 against ff0000),
    // which check reports as a warning. The second entry contains CRLF followed by a closing
    // brace, which in the layout Wts shows would end the entry early. That is reported as an
    // error, and the entry is left out of a build.
    const std::string german = Project("de.ktr", "Rot |cff00ff00Alarm|r", "Tsch\r\n}uess");
    const CliRun checked = Cli({"check", main, "--codepage", "utf-8", "--add-language", "deDE=" + german});
    EXPECT_EQ(checked.Code, kExitFindings);
    // Findings start with the language code and name the entry as wts:index:number, so STRING 1 is
    // wts:0:1.
    EXPECT_THAT(checked.Out,
                HasSubstr("deDE: wts:0:1: warning: the colour codes differ from the main text's"));
    EXPECT_THAT(checked.Out, HasSubstr("deDE: wts:1:2: error: "));
    EXPECT_THAT(checked.Out, HasSubstr("deDE: 1 warning; a build leaves out 1 entry\n"));
}

// Describes one refused command line. Command is the subcommand, Arguments are appended after its
// usual paths, Words is a part of the expected stderr, and Name names the generated test.
struct UsageCase
{
    const char* Name;
    std::vector<std::string> Arguments; // after the command's project (and map)
    const char* Command;
    const char* Words;
};

// gtest calls PrintTo when it shows a parameter, for example in a failure. Printing only the name
// keeps the argument vector out of the message.
void PrintTo(const UsageCase& c, std::ostream* os)
{
    *os << c.Name;
}

// Derives from Languages, so each case has the map and can save main.ktr.
class LanguageUsage : public Languages, public testing::WithParamInterface<UsageCase>
{
};

TEST_P(LanguageUsage, IsRefusedBeforeAnyWork)
{
    const std::string main = Project("main.ktr", "Rouge", "");
    // create takes a new project path and the map rather than an existing project, so its argument
    // list is rebuilt.
    std::vector<std::string> arguments{GetParam().Command, main};
    if (std::string(GetParam().Command) == "create") {
        arguments = {"create", (dir / "new.ktr").string(), map.string()};
    }
    arguments.insert(arguments.end(), GetParam().Arguments.begin(), GetParam().Arguments.end());
    const CliRun run = Cli(arguments);
    // A usage error with no output map and no new.ktr shows that the options are checked before
    // any file is written.
    EXPECT_EQ(run.Code, kExitUsage);
    EXPECT_THAT(run.Err, HasSubstr(GetParam().Words));
    EXPECT_FALSE(fs::exists(output));
    EXPECT_FALSE(fs::exists(dir / "new.ktr"));
}

// The code "de" is not a full language code. DEDE repeats deDE once letter case is ignored.
// --classic-locales is refused without any --add-language. "russian" is a word, not a code.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageUsage,
    testing::Values(
        UsageCase{"NoProject", {"--add-language", "deDE"}, "build", "takes LOCALE=PROJECT.ktr"},
        UsageCase{"UnknownLanguage", {"--add-language", "de=x.ktr"}, "build", "unknown language \"de\""},
        UsageCase{"LanguageTwice",
                  {"--add-language", "deDE=a.ktr", "--add-language", "DEDE=b.ktr"},
                  "build",
                  "deDE is given twice"},
        UsageCase{"ClassicWithoutLanguages", {"--classic-locales"}, "build", "needs --add-language"},
        UsageCase{"CheckUnknownLanguage", {"--add-language", "xxXX=x.ktr"}, "check", "unknown language"},
        UsageCase{"CreateUnknownLanguage", {"--from-locale", "russian"}, "create", "unknown language"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace verdanis
