// More languages in one map: added projects' trigger strings in "_Locales" folders and under locale
// ids, the refusal of a project of another map, and a map that already holds languages.
#include "project/build/LocaleBuild.h"
#include "TestArchive.h"
#include "TestSupport.h"
#include "archive/MpqLocale.h"
#include "project/model/KtrProject.h"
#include "project/text/CodePage.h"
#include "project/wts/TriggerStringFile.h"

#include <gtest/gtest.h>

#include <functional>

namespace verdanis {
namespace {

namespace fs = std::filesystem;
using test::KeyOf;
using test::ReadArchivedFile;

// Locale ids used to look up locale-specific copies of war3map.wts in the output archive.
constexpr std::uint16_t kRussian = 0x0419;
constexpr std::uint16_t kGerman = 0x0407;

// Same UTF-8 code page setup and reset as in the fixture texts tests, for each test here.
class Utf8CodePage : public testing::Test
{
protected:
    void SetUp() override { SetAnsiCodePage(ParseCodePage("utf-8")); }
    void TearDown() override { SetAnsiCodePage(std::nullopt); }
};

// Makes a project of map stored at projectFile and extracts its strings. It uses EXPECT because
// gtest's ASSERT macros work only in functions that return void.
std::unique_ptr<TKtrProject> Extracted(const fs::path& map, const fs::path& projectFile)
{
    auto project = TKtrProject::NewProject(projectFile.string(), map.string());
    EXPECT_TRUE(project->ExtractStrings({}));
    return project;
}

// Every trigger string translated as prefix + source, so each language's file tells its own.
void TranslateAll(TKtrProject& project, const std::string& prefix)
{
    // The loop stops at the first index for which GetTriggerString returns null.
    for (std::int32_t i = 0; TStrPair* pair = project.GetTriggerString(i); ++i) {
        pair->Translation = prefix + pair->SourceText;
        pair->SetTranslated(true);
    }
}

// What the splice makes of the map's war3map.wts with the project's translations.
std::string Spliced(const std::string& mapWts, const TKtrProject& project)
{
    // The skipped list is filled but not checked here. value_or("") makes a failed splice compare
    // as an empty text, while the EXPECT records the failure.
    std::vector<SkippedEntry> skipped;
    auto spliced = SpliceTriggerStrings(mapWts, project.TriggerStrings(), skipped, {});
    EXPECT_TRUE(spliced.has_value());
    return spliced.value_or("");
}

// Classic and Protect are passed on as the build options ClassicLocales and Protect.
struct LanguageBuildCase
{
    const char* Name;
    bool Classic;
    bool Protect;
};

void PrintTo(const LanguageBuildCase& c, std::ostream* os)
{
    *os << c.Name;
}

class FixtureMapLanguages : public Utf8CodePage, public testing::WithParamInterface<LanguageBuildCase>
{
};

// The smallest real map archive of the fixtures (a Russian map with its own trigger strings).
constexpr const char* kRealMap = "maps/edemium/test.w3x";

// Builds the map with two added languages. All three projects come from the same map, and each
// gets its own prefix, so each archived copy shows which project produced it.
TEST_P(FixtureMapLanguages, EveryCopyOfTheTriggerStringsIsTheSpliceOfItsProject)
{
    VERDANIS_REQUIRE_FIXTURE(kRealMap);
    test::TempDir dir;
    const fs::path map = dir / "map.w3x";
    fs::copy_file(test::Fixture(kRealMap), map);
    const std::string mapBytes = test::ReadFileBytes(map);
    const auto mapWts = ReadArchivedFile(map, "war3map.wts");
    ASSERT_TRUE(mapWts.has_value());

    auto main = Extracted(map, dir / "main.ktr");
    ASSERT_GT(main->TriggerStringCount(), 0);
    TranslateAll(*main, "[main]");
    auto german = Extracted(map, dir / "de.ktr");
    TranslateAll(*german, "[de]");
    auto chinese = Extracted(map, dir / "zh.ktr");
    TranslateAll(*chinese, "[zh]");
    const std::vector<AddedLanguage> languages{{"deDE", german.get()}, {"zhcn", chinese.get()}};

    // BuildCount rises by one per BuildWithLanguages run; LanguageRefusal shows that a refused run
    // counts too.
    const auto buildsBefore = main->BuildCount;
    auto built = BuildWithLanguages(
        *main, languages, {.Protect = GetParam().Protect, .ClassicLocales = GetParam().Classic}, {});
    ASSERT_TRUE(built) << built.error().Project.Detail;
    EXPECT_EQ(main->BuildCount, buildsBefore + 1);
    EXPECT_TRUE(built->Main.Skipped.empty());
    ASSERT_EQ(built->Languages.size(), 2u);
    EXPECT_EQ(built->Languages[0].Locale, "deDE");
    EXPECT_EQ(built->Languages[1].Locale, "zhCN");
    EXPECT_TRUE(built->Languages[0].Skipped.empty());

    const fs::path output = main->OutputFile;
    EXPECT_EQ(test::ReadFileBytes(map), mapBytes);
    // Each copy must equal the splice of the map's original war3map.wts with that copy's own
    // project, not a splice of the main output.
    EXPECT_EQ(ReadArchivedFile(output, "war3map.wts"), Spliced(*mapWts, *main));
    EXPECT_EQ(ReadArchivedFile(output, "_Locales\\deDE.w3mod\\war3map.wts"), Spliced(*mapWts, *german));
    EXPECT_EQ(ReadArchivedFile(output, "_Locales\\zhCN.w3mod\\war3map.wts"), Spliced(*mapWts, *chinese));

    // By locale: StormLib finds a locale's own copy, or falls back to the neutral one.
    const auto files = test::ReadAllFiles(output);
    // In classic mode the output also stores war3map.wts under kGerman and under 0x0804, the id
    // the zhCN copy is expected at; otherwise only the _Locales folders hold the added languages.
    EXPECT_EQ(files.contains(KeyOf("war3map.wts", kGerman)), GetParam().Classic);
    EXPECT_EQ(files.contains(KeyOf("war3map.wts", 0x0804)), GetParam().Classic);
    EXPECT_EQ(ReadArchivedFile(output, "war3map.wts", kGerman),
              Spliced(*mapWts, GetParam().Classic ? *german : *main));
    EXPECT_EQ(ReadArchivedFile(output, "war3map.wts", 0x0804),
              Spliced(*mapWts, GetParam().Classic ? *chinese : *main));
    // No Russian copy is added, so a Russian lookup gets the main translation in every case.
    EXPECT_EQ(ReadArchivedFile(output, "war3map.wts", kRussian), Spliced(*mapWts, *main));
    EXPECT_FALSE(files.contains(KeyOf("(attributes)")));
    // scripts\war3map.j exists in the output exactly when the build protects the map.
    EXPECT_EQ(files.contains(KeyOf("scripts\\war3map.j")), GetParam().Protect);
    EXPECT_TRUE(test::VerifyArchive(output).empty());

    // The map's own translation is still what a project of the output reads.
    auto reread = Extracted(output, dir / "out.ktr");
    ASSERT_EQ(reread->TriggerStringCount(), main->TriggerStringCount());
    // The output's first source text is main's translation, so the neutral copy holds main's
    // language.
    EXPECT_EQ(reread->GetTriggerString(0)->SourceText, main->GetTriggerString(0)->Translation);
}

INSTANTIATE_TEST_SUITE_P(Options, FixtureMapLanguages,
                         testing::Values(LanguageBuildCase{"LocalesFolders", false, false},
                                         LanguageBuildCase{"ClassicLocales", true, false},
                                         LanguageBuildCase{"ClassicLocalesProtected", true, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A small map of two trigger strings.
constexpr std::string_view kMapWts = "STRING 1\r\n{\r\nHello\r\n}\r\n\r\nSTRING 2\r\n{\r\nBye\r\n}\r\n";

// A map of the two-entry war3map.wts above (STRING 1 and STRING 2), a minimal script and a
// war3map.wtg.
std::vector<test::TestFile> SmallMap()
{
    return {{.Name = "war3map.wts", .Bytes = std::string(kMapWts)},
            {.Name = "war3map.j", .Bytes = "function main takes nothing returns nothing\r\nendfunction\r\n"},
            {.Name = "war3map.wtg", .Bytes = "triggers"}};
}

// A copy of the main project's trigger strings, each translated.
void CopyTexts(const TKtrProject& main, TKtrProject& added)
{
    // Keeps each entry's Index and SourceText and prefixes "[ru]" to form its translation, so the
    // copy matches the map. Only the cases' own changes or locale codes can then make the build
    // refuse it.
    for (const TStrPair& pair : main.TriggerStrings()) {
        added.AddPair(EntryList::TriggerStrings, 1, pair.Index, pair.SourceText, "[ru]" + pair.SourceText,
                      PairMark::Translated);
    }
}

// Fill builds the added project from the main one, and Code is the error the build must return.
struct RefusalCase
{
    const char* Name;
    std::function<void(const TKtrProject& main, TKtrProject& added)> Fill;
    std::vector<std::string> Locales; // one added language per code, all the same project
    LanguageErrorCode Code;
};

void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.Name;
}

class LanguageRefusal : public Utf8CodePage, public testing::WithParamInterface<RefusalCase>
{
};

TEST_P(LanguageRefusal, NothingIsWrittenAndTheRunCounts)
{
    test::TempDir dir;
    const fs::path map = dir / "map.w3x";
    test::MakeTestArchive(map, SmallMap());
    auto main = Extracted(map, dir / "main.ktr");
    TranslateAll(*main, "[main]");

    TKtrProject added;
    added.ProjectFile = (dir / "added.ktr").string();
    GetParam().Fill(*main, added);
    // A valid language with the main project's entries, added first as deDE.
    TKtrProject good;
    for (const TStrPair& pair : main->TriggerStrings()) {
        good.AddPair(EntryList::TriggerStrings, 1, pair.Index, pair.SourceText, "[de]" + pair.SourceText,
                     PairMark::Translated);
    }
    // A good language before the refused one: nothing of it is written either.
    std::vector<AddedLanguage> languages{{"deDE", &good}};
    for (const std::string& code : GetParam().Locales) {
        languages.push_back({code, &added});
    }

    const auto buildsBefore = main->BuildCount;
    // The run must fail with the case's code and write nothing at all.
    auto built = BuildWithLanguages(*main, languages, {.ClassicLocales = true}, {});
    ASSERT_FALSE(built);
    EXPECT_EQ(built.error().Code, GetParam().Code);
    // Only OtherMap cases check the error's locale, project path and detail.
    if (GetParam().Code == LanguageErrorCode::OtherMap) {
        EXPECT_EQ(built.error().Locale, "ruRU");
        EXPECT_EQ(built.error().Project.Path, added.ProjectFile);
        EXPECT_FALSE(built.error().Project.Detail.empty());
    }
    EXPECT_FALSE(fs::exists(main->OutputFile));
    // The temporary folder still holds only the copied map, so no output file and no partial file
    // were left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1); // the map
    // The refused run still counts as a build.
    EXPECT_EQ(main->BuildCount, buildsBefore + 1);
}

// The map has entries 1 and 2. AnotherMap adds only index 7. The changed-text case changes the
// second copied entry from "Bye" to "Goodbye", and EntryMore adds index 3. "ruRU" and "RURU" clash
// regardless of case. "dede" repeats the deDE already used by the good project.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageRefusal,
    testing::Values(
        RefusalCase{"AnotherMap",
                    [](const TKtrProject&, TKtrProject& added) {
                        added.AddPair(EntryList::TriggerStrings, 1, 7, "Another map", "[ru]Another map",
                                      PairMark::Translated);
                    },
                    {"ruRU"},
                    LanguageErrorCode::OtherMap},
        RefusalCase{"AnotherVersionWithAChangedText",
                    [](const TKtrProject& main, TKtrProject& added) {
                        CopyTexts(main, added);
                        added.GetTriggerString(1)->SourceText = "Goodbye";
                    },
                    {"ruRU"},
                    LanguageErrorCode::OtherMap},
        RefusalCase{"AnotherVersionWithAnEntryMore",
                    [](const TKtrProject& main, TKtrProject& added) {
                        CopyTexts(main, added);
                        added.AddPair(EntryList::TriggerStrings, 1, 3, "New", "[ru]New",
                                      PairMark::Translated);
                    },
                    {"ruRU"},
                    LanguageErrorCode::OtherMap},
        RefusalCase{"UnknownLanguage", &CopyTexts, {"xxXX"}, LanguageErrorCode::UnknownLocale},
        RefusalCase{"LanguageTwice", &CopyTexts, {"ruRU", "RURU"}, LanguageErrorCode::RepeatedLocale},
        RefusalCase{"OneLanguageForTwoProjects", &CopyTexts, {"dede"}, LanguageErrorCode::RepeatedLocale}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace verdanis
