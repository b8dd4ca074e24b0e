// A map that already holds other languages: they stay through builds and protection, extraction
// reads the map's own file, info names them, and a project can take one up.
#include "project/build/MapLanguages.h"
#include "TestArchive.h"
#include "TestSupport.h"
#include "project/build/LocaleBuild.h"
#include "project/checks/LanguageChecks.h"
#include "project/model/KtrProject.h"
#include "project/text/CodePage.h"

#include <gtest/gtest.h>

namespace verdanis {
namespace {

namespace fs = std::filesystem;
using test::KeyOf;
using test::ReadArchivedFile;

// Locale ids on the tagged copies of war3map.wts; ReadMapLanguages is expected to name 0x0419 as
// ruRU, while 0x0405 comes back only as its hex string.
constexpr std::uint16_t kRussian = 0x0419;
constexpr std::uint16_t kCzech = 0x0405; // a locale id of no language the game ships

// A two-entry trigger-string file with CRLF line ends and no byte-order mark, numbered 1 and 2
// like the map's own file.
std::string Wts(std::string_view one, std::string_view two)
{
    return "STRING 1\r\n{\r\n" + std::string(one) + "\r\n}\r\n\r\nSTRING 2\r\n{\r\n" + std::string(two) +
           "\r\n}\r\n";
}

// The map's own texts. "Bye" is the same in the Russian file, so only entry 0 differs there.
const std::string kNeutral = Wts("Hello", "Bye");
const std::string kRussianWts = Wts("Privet", "Bye");
// Only the German file starts with a byte-order mark, to show that take-up and builds leave it out
// of the text.
const std::string kGermanWts = "\xEF\xBB\xBF" + Wts("Hallo", "Tschuess");
const std::string kCzechWts = Wts("Ahoj", "Nashle");

// Every way a map may already hold languages, each file stored its own way.
std::vector<test::TestFile> MapWithLanguages()
{
    // Three entries share the name war3map.wts and differ only by locale (none, Russian, Czech),
    // while the German files sit under _Locales. Packing, encryption and FixKey vary between the
    // entries, so each stored form is read and written back.
    return {{.Name = "war3map.wts", .Bytes = kNeutral},
            {.Name = "war3map.wts", .Bytes = kRussianWts, .Locale = kRussian},
            {.Name = "war3map.wts", .Bytes = kCzechWts, .Pack = test::Packing::Stored, .Locale = kCzech},
            {.Name = "_Locales\\deDE.w3mod\\war3map.wts", .Bytes = kGermanWts, .Encrypted = true},
            {.Name = "_Locales\\deDE.w3mod\\war3map.w3i", .Bytes = "german map info", .FixKey = true},
            {.Name = "war3map.j", .Bytes = "function main takes nothing returns nothing\r\nendfunction\r\n"},
            {.Name = "war3map.wtg", .Bytes = "triggers"}};
}

// The files that are other languages' and no build of the main project may change.
const std::vector<test::ArchiveKey> kLanguageFiles{
    KeyOf("war3map.wts", kRussian), KeyOf("war3map.wts", kCzech), KeyOf("_Locales\\deDE.w3mod\\war3map.wts"),
    KeyOf("_Locales\\deDE.w3mod\\war3map.w3i")};

struct ExistingCase
{
    const char* Name;
    // Whether the test archive is made with a listfile; the unlisted case checks that the
    // languages are found without one.
    bool Listfile;
    // Passed to the builds, so protection is covered as well.
    bool Protect;
};

void PrintTo(const ExistingCase& c, std::ostream* os)
{
    *os << c.Name;
}

class ExistingLanguages : public testing::TestWithParam<ExistingCase>
{
protected:
    void SetUp() override
    {
        // The process-wide code page is set to UTF-8 here and reset in TearDown, so the setting
        // does not leak into other tests.
        SetAnsiCodePage(ParseCodePage("utf-8"));
        test::MakeTestArchive(m_map, MapWithLanguages(), {.Listfile = GetParam().Listfile});
    }
    void TearDown() override { SetAnsiCodePage(std::nullopt); }

    // Makes a fresh project from the map on each call, all with the same .ktr path. EXPECT is used
    // instead of ASSERT because a fatal gtest assertion cannot be used in a function that returns
    // a value.
    std::unique_ptr<TKtrProject> Project()
    {
        auto project = TKtrProject::NewProject((m_dir / "p.ktr").string(), m_map.string());
        EXPECT_TRUE(project->ExtractStrings({}));
        return project;
    }

    test::TempDir m_dir;
    fs::path m_map = m_dir / "map.w3x";
};

TEST_P(ExistingLanguages, StayAsTheyAreThroughBuildAndProtection)
{
    // Snapshot of every file, keyed by name and locale, so the language copies can be compared
    // after the build and after protection.
    const auto before = test::ReadAllFiles(m_map);
    auto project = Project();
    // Extraction reads the map's own file, not a language's.
    ASSERT_EQ(project->TriggerStringCount(), 2);
    EXPECT_EQ(project->GetTriggerString(0)->SourceText, "Hello");
    project->GetTriggerString(0)->Translation = "Salut";
    project->GetTriggerString(0)->SetTranslated(true);

    ASSERT_TRUE(project->BuildLocalizedMap({}, GetParam().Protect));
    const fs::path output = project->OutputFile;
    // Only entry 1 is changed in the map's own file; entry 2 stays "Bye".
    EXPECT_EQ(ReadArchivedFile(output, "war3map.wts"), Wts("Salut", "Bye"));
    auto after = test::ReadAllFiles(output);
    // Each language file must still be present with identical bytes; the name for the message is
    // taken from the snapshot made before.
    for (const auto& key : kLanguageFiles) {
        ASSERT_TRUE(after.contains(key)) << before.at(key).Name;
        EXPECT_TRUE(after.at(key).Bytes == before.at(key).Bytes) << before.at(key).Name;
    }
    // Protection runs on the same output and must not change them either.
    ASSERT_TRUE(project->ProtectMap());
    after = test::ReadAllFiles(output);
    for (const auto& key : kLanguageFiles) {
        ASSERT_TRUE(after.contains(key)) << before.at(key).Name;
        EXPECT_TRUE(after.at(key).Bytes == before.at(key).Bytes) << before.at(key).Name;
    }
    // VerifyArchive reports no problems with the protected output.
    EXPECT_TRUE(test::VerifyArchive(output).empty());
}

TEST_P(ExistingLanguages, AnAddedLanguageTakesThePlaceOfItsOwnFilesOnly)
{
    const auto before = test::ReadAllFiles(m_map);
    auto project = Project();
    // A second project from the same map serves as the Russian translation.
    auto russian = Project();
    russian->GetTriggerString(1)->Translation = "Poka";
    russian->GetTriggerString(1)->SetTranslated(true);
    // Each added language pairs a locale code with a project; the caller keeps ownership, and only
    // raw pointers are passed.
    const std::vector<AddedLanguage> languages{{"ruRU", russian.get()}};
    // With ClassicLocales the Russian texts are written both as the locale-tagged war3map.wts and
    // under _Locales\ruRU.w3mod, as the next two checks show.
    auto built =
        BuildWithLanguages(*project, languages, {.Protect = GetParam().Protect, .ClassicLocales = true}, {});
    ASSERT_TRUE(built) << built.error().Project.Detail;

    const fs::path output = project->OutputFile;
    // Entry 0 is untranslated in the Russian project, so its source "Hello" is written, replacing
    // the map's "Privet".
    EXPECT_EQ(ReadArchivedFile(output, "war3map.wts", kRussian), Wts("Hello", "Poka"));
    EXPECT_EQ(ReadArchivedFile(output, "_Locales\\ruRU.w3mod\\war3map.wts"), Wts("Hello", "Poka"));
    // The main project has no translation, so the neutral file keeps its bytes.
    EXPECT_EQ(ReadArchivedFile(output, "war3map.wts"), kNeutral);
    const auto after = test::ReadAllFiles(output);
    // The Russian files are not checked here because the build replaced them.
    for (const auto& key : {KeyOf("war3map.wts", kCzech), KeyOf("_Locales\\deDE.w3mod\\war3map.wts")}) {
        ASSERT_TRUE(after.contains(key));
        EXPECT_TRUE(after.at(key).Bytes == before.at(key).Bytes) << before.at(key).Name;
    }
}

TEST_P(ExistingLanguages, AreNamedByCodeOrByLocaleId)
{
    // Read straight from the map, without a project.
    auto languages = ReadMapLanguages(m_map.string());
    ASSERT_TRUE(languages) << languages.error().Detail;
    // Czech and Russian are found by locale tag and German by its _Locales folder; the expected
    // order is the ascending order of the names.
    ASSERT_EQ(languages->size(), 3u);
    EXPECT_EQ((*languages)[0].Locale, "0x0405");
    EXPECT_TRUE((*languages)[0].LocaleTagged);
    EXPECT_FALSE((*languages)[0].InLocalesFolder);
    EXPECT_EQ((*languages)[1].Locale, "deDE");
    EXPECT_TRUE((*languages)[1].InLocalesFolder);
    EXPECT_FALSE((*languages)[1].LocaleTagged);
    EXPECT_EQ((*languages)[2].Locale, "ruRU");
    EXPECT_TRUE((*languages)[2].LocaleTagged);
}

TEST_P(ExistingLanguages, ATranslationTheMapHoldsIsTakenUpAsMarkedTranslations)
{
    // From a locale id: only the entry whose text differs becomes a translation.
    auto russian = Project();
    // The code is given in lower case and is still found.
    auto taken = TakeUpLanguage(*russian, "ruru");
    ASSERT_TRUE(taken);
    // 1, because only entry 0 differs ("Privet" against "Hello"); "Bye" is the same in both files,
    // so entry 1 stays untranslated.
    EXPECT_EQ(*taken, 1);
    EXPECT_EQ(russian->GetTriggerString(0)->SourceText, "Hello");
    EXPECT_EQ(russian->GetTriggerString(0)->Translation, "Privet");
    EXPECT_TRUE(russian->GetTriggerString(0)->Translated());
    EXPECT_FALSE(russian->GetTriggerString(1)->Translated());

    // From a _Locales folder, its byte-order mark no part of the text.
    auto german = Project();
    // Both German entries differ from the source, so 2.
    ASSERT_EQ(TakeUpLanguage(*german, "deDE"), 2);
    EXPECT_EQ(german->GetTriggerString(0)->Translation, "Hallo");
    EXPECT_EQ(german->GetTriggerString(1)->Translation, "Tschuess");

    // A project taken up is one of this map: it goes back in as its language.
    const std::vector<AddedLanguage> languages{{"deDE", german.get()}, {"ruRU", russian.get()}};
    auto main = Project();
    ASSERT_TRUE(BuildWithLanguages(*main, languages, {}, {}));
    // Written without the byte-order mark that the map's German file had.
    EXPECT_EQ(ReadArchivedFile(main->OutputFile, "_Locales\\deDE.w3mod\\war3map.wts"),
              Wts("Hallo", "Tschuess"));

    auto french = Project();
    // A valid code that the map lacks gives LocaleMissing with that code; a name that is no code
    // gives UnknownLocale.
    auto missing = TakeUpLanguage(*french, "frFR");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().Code, LanguageErrorCode::LocaleMissing);
    EXPECT_EQ(missing.error().Locale, "frFR");
    EXPECT_EQ(TakeUpLanguage(*french, "french").error().Code, LanguageErrorCode::UnknownLocale);
    // Neither failed take-up marks any entry as translated.
    EXPECT_EQ(french->UntranslatedTriggerStrings(), 2);
}

// The listfile-less archive is run only with protection.
INSTANTIATE_TEST_SUITE_P(Maps, ExistingLanguages,
                         testing::Values(ExistingCase{"Listed", true, false},
                                         ExistingCase{"ListedProtected", true, true},
                                         ExistingCase{"UnlistedProtected", false, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

// One trigger string checked for an added language: the main project's text of it, the added
// project's translation, and what the check gives.
struct LanguageCheckCase
{
    const char* Name;
    const char* Source;
    const char* Main; // the main project's translation, nullptr when it has none
    const char* Translation;
    // The expected finding kinds, in entry order and then in finding order, as the test flattens
    // them.
    std::vector<FindingKind> Kinds;
    // How many entries the check reports as left out of the language.
    std::int64_t LeftOut;
};

void PrintTo(const LanguageCheckCase& c, std::ostream* os)
{
    *os << c.Name;
}

class LanguageCheck : public testing::TestWithParam<LanguageCheckCase>
{
};

TEST_P(LanguageCheck, ComparesWithTheMainText)
{
    const auto& c = GetParam();
    TKtrProject main;
    // The main pair counts as translated only when Main is given; that translation is then what
    // the added text is compared with.
    main.AddPair(1, 1, c.Source, c.Main != nullptr ? c.Main : "", c.Main != nullptr, true);
    TKtrProject added;
    added.AddPair(1, 1, c.Source, c.Translation, true, true);
    auto found = CheckLanguage(main, {"plPL", &added});
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Locale, "plPL");
    EXPECT_EQ(found->LeftOut, c.LeftOut);
    std::vector<FindingKind> kinds;
    for (const auto& entry : found->Entries) {
        for (const auto& finding : entry.Findings) {
            kinds.push_back(finding.Kind);
        }
    }
    EXPECT_EQ(kinds, c.Kinds);
}

// In AgainstTheMainTranslation the added colour matches the source but not the main translation,
// and ColourCodes is still reported, so the main translation replaces the source as the reference.
// In LeftOut a translation holding a line break followed by } gives BreaksTriggerEntry, and the
// entry counts as left out.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageCheck,
    testing::Values(
        LanguageCheckCase{
            "SameMarkup", "|cffff0000Red|r|nline", nullptr, "|cffff0000Czerwony|r|nlinia", {}, 0},
        LanguageCheckCase{"ColourDiffers",
                          "|cffff0000Red|r",
                          nullptr,
                          "|cff00ff00Czerwony|r",
                          {FindingKind::ColourCodes},
                          0},
        LanguageCheckCase{"ColourEndMissing",
                          "|cffff0000Red|r",
                          nullptr,
                          "|cffff0000Czerwony",
                          {FindingKind::ColourEnds},
                          0},
        LanguageCheckCase{"LineCodeMissing", "one|ntwo", nullptr, "jeden dwa", {FindingKind::LineCodes}, 0},
        LanguageCheckCase{"OtherWarningsAreNotThisChecks", "Red ", nullptr, "Czerwony", {}, 0},
        LanguageCheckCase{"AgainstTheMainTranslation",
                          "|cffff0000Red|r",
                          "|cff00ff00Rouge|r",
                          "|cffff0000Czerwony|r",
                          {FindingKind::ColourCodes},
                          0},
        LanguageCheckCase{"LeftOut", "Red", nullptr, "Czer\r\n}wony", {FindingKind::BreaksTriggerEntry}, 1}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(LanguageCheck, AProjectOfAnotherMapIsRefused)
{
    TKtrProject main;
    main.AddPair(1, 1, "Red", "", false, true);
    TKtrProject added;
    added.ProjectFile = "other.ktr";
    // Same source text, but the second number differs from the main pair, so the added project is
    // taken as one of another map; the error carries that project's path.
    added.AddPair(1, 2, "Red", "Czerwony", true, true);
    auto found = CheckLanguage(main, {"plPL", &added});
    ASSERT_FALSE(found);
    EXPECT_EQ(found.error().Code, LanguageErrorCode::OtherMap);
    EXPECT_EQ(found.error().Project.Path, "other.ktr");
}

} // namespace
} // namespace verdanis
