// Lookups in a memory filled with real map texts: exact, adapted, similar and what is not offered.
#include "memory/TranslationMemory.h"
#include "TestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace verdanis {
namespace {

using test::TempDir;

MemoryUnit Unit(std::string source, std::string translation, std::string target = "fr")
{
    return MemoryUnit{std::move(source), std::move(translation), "en", std::move(target), "dbz.w3x",
                      "wts:0:1"};
}

std::unique_ptr<TranslationMemory> OpenMemory(const std::filesystem::path& file)
{
    auto memory = TranslationMemory::Open(file);
    // On failure the error detail is printed and nullptr is returned, which the callers' ASSERTs
    // catch.
    EXPECT_TRUE(memory) << (memory ? "" : memory.error().Detail);
    return memory ? std::move(*memory) : nullptr;
}

// Texts of maps/dbz-tribute/war3map.wts with a French translation in the memory, and the text of
// an entry looked up.
struct LookupCase
{
    const char* Name;
    const char* Stored;
    const char* StoredTranslation;
    const char* Text;
    int Score; // 0: nothing offered; 100: exact; otherwise the least score expected
    // Whether the stored translation was rewritten to fit the looked-up text.
    bool Adapted;
    const char* Translation; // what the match offers
};

class MemoryLookup : public testing::TestWithParam<LookupCase>
{
};

TEST_P(MemoryLookup, OffersWhatTheTextCalledFor)
{
    const LookupCase& c = GetParam();
    TempDir dir;
    auto memory = OpenMemory(dir / "memory.sqlite");
    ASSERT_TRUE(memory);
    // Another language's translation of the same text is never offered.
    const std::vector<MemoryUnit> units{Unit(c.Stored, c.StoredTranslation),
                                        Unit(c.Stored, "Übersetzung", "de")};
    // The same source under fr and under de are two separate units, so both are stored.
    ASSERT_EQ(memory->AddUnits(units), 2u);

    auto matches = memory->Lookup(c.Text, "fr");
    ASSERT_TRUE(matches);
    if (c.Score == 0) {
        EXPECT_THAT(*matches, testing::IsEmpty());
        return;
    }
    ASSERT_EQ(matches->size(), 1u);
    const MemoryMatch& match = matches->front();
    if (c.Score == 100) {
        EXPECT_EQ(match.Score, 100);
    } else {
        EXPECT_GE(match.Score, c.Score);
        // A fuzzy match must reach the case's floor but stay below exact.
        EXPECT_LT(match.Score, 100);
    }
    EXPECT_EQ(match.Adapted, c.Adapted);
    EXPECT_EQ(match.Translation, c.Translation);
    // The match reports the stored source, not the text that was looked up.
    EXPECT_EQ(match.Source, c.Stored);
    EXPECT_EQ(match.OriginMap, "dbz.w3x");
    EXPECT_EQ(match.OriginId, "wts:0:1");
}

// In OneNumberChanged, 1500u becomes 2000u in the translation as well. In NumberAfterAColourCode,
// the 6 right after the colour code's hex digits is still found and becomes 7 in "6 étoiles". In
// ColourCodeChanged, the new colour code is carried into the translation. Unrelated texts yield no
// offer at all.
INSTANTIATE_TEST_SUITE_P(
    FixtureTexts, MemoryLookup,
    testing::Values(
        LookupCase{"Exact", "+15% base damage", "+15 % de dégâts de base", "+15% base damage", 100, false,
                   "+15 % de dégâts de base"},
        LookupCase{"OneNumberChanged", "+15% Damage Block up to [Str] 1500u",
                   "+15 % de blocage jusqu'à [Str] 1500u", "+15% Damage Block up to [Str] 2000u", 80, true,
                   "+15 % de blocage jusqu'à [Str] 2000u"},
        LookupCase{"NumberAndItsTwinChanged", "+5% spell amp per second up to +15%",
                   "+5 % d'amplification par seconde, jusqu'à +15 %", "+5% spell amp per second up to +20%",
                   80, true, "+5 % d'amplification par seconde, jusqu'à +20 %"},
        LookupCase{"NumberAfterAColourCode", "|cffffcc006-Star Dragon Ball|r",
                   "|cffffcc00Boule de cristal à 6 étoiles|r", "|cffffcc007-Star Dragon Ball|r", 70, true,
                   "|cffffcc00Boule de cristal à 7 étoiles|r"},
        LookupCase{"ColourCodeChanged", "\"|cff808080teraton arm|r\" (+50% attack dmg)",
                   "\"|cff808080bras teraton|r\" (+50 % de dégâts d'attaque)",
                   "\"|cffff2020teraton arm|r\" (+50% attack dmg)", 70, true,
                   "\"|cffff2020bras teraton|r\" (+50 % de dégâts d'attaque)"},
        // "10" stands twice and only one changes: which one in the translation cannot be told.
        LookupCase{"SameNumberChangedOnceOfTwice", "-50% attack damage. 10% chance to crit for 10x damage.",
                   "-50 % de dégâts d'attaque. 10 % de chances de critique à 10x.",
                   "-50% attack damage. 15% chance to crit for 10x damage.", 80, false,
                   "-50 % de dégâts d'attaque. 10 % de chances de critique à 10x."},
        // The translator wrote the number out: there is no place to put the new one.
        LookupCase{"NumberWrittenAsAWord", "+1.3% restore rate per hero killed (max at 15 kills).",
                   "+1.3 % de régénération par héros tué (quinze au plus).",
                   "+1.3% restore rate per hero killed (max at 20 kills).", 80, false,
                   "+1.3 % de régénération par héros tué (quinze au plus)."},
        // A word changed besides the number: similar, offered as it is.
        LookupCase{"WordAndNumberChanged", "+5% spell amp per second up to +20%.",
                   "+5 % d'amplification par seconde, jusqu'à +20 %.", "+5% spell amp per hit up to +25%.",
                   70, false, "+5 % d'amplification par seconde, jusqu'à +20 %."},
        LookupCase{"Unrelated", "+20% spell amp", "+20 % d'amplification", "+25% base damage", 0, false, ""}),
    [](const testing::TestParamInfo<LookupCase>& info) { return info.param.Name; });

TEST(TranslationMemory, KeepsAUnitOnceAndOffersTheBestFirstUpToTheLimit)
{
    TempDir dir;
    auto memory = OpenMemory(dir / "memory.sqlite");
    ASSERT_TRUE(memory);
    const std::vector<MemoryUnit> units{
        Unit("Deals 50 damage to every enemy unit nearby.", "Inflige 50 dégâts à tous les ennemis proches."),
        Unit("Deals 50 damage to every enemy unit nearby.", "Inflige 50 dégâts aux ennemis proches."),
        Unit("Deals 50 damage to every enemy unit nearby.", "Inflige 50 dégâts à tous les ennemis proches."),
        Unit("Deals 50 damage to every enemy hero nearby.", "Inflige 50 dégâts aux héros ennemis proches."),
        Unit("Deals 50 damage to every allied unit nearby.", "Inflige 50 dégâts aux alliés proches."),
        Unit("Heals 50 life of every allied unit nearby.", "Soigne 50 points de vie des alliés proches."),
    };
    // The second identical call adds nothing, so storing the same units is idempotent.
    EXPECT_EQ(memory->AddUnits(units), 5u); // the third is the first again
    EXPECT_EQ(memory->AddUnits(units), 0u);

    // "FR" finds units stored as "fr". The limit of 3 keeps two exact matches, which are the two
    // distinct translations of the same source, and then the best near miss, the "enemy hero"
    // text.
    auto matches = memory->Lookup("Deals 50 damage to every enemy unit nearby.", "FR", 3);
    ASSERT_TRUE(matches);
    ASSERT_EQ(matches->size(), 3u);
    EXPECT_EQ((*matches)[0].Score, 100);
    EXPECT_EQ((*matches)[1].Score, 100);
    EXPECT_LT((*matches)[2].Score, 100);
    EXPECT_EQ((*matches)[2].Translation, "Inflige 50 dégâts aux héros ennemis proches.");

    // Changing 50 to 60 drops every match below 95.
    auto strict = memory->Lookup("Deals 60 damage to every enemy unit nearby.", "fr", 5, 95);
    ASSERT_TRUE(strict);
    EXPECT_THAT(*strict, testing::IsEmpty());
    auto all = memory->Lookup("Deals 60 damage to every enemy unit nearby.", "fr", 5, 50);
    ASSERT_TRUE(all);
    // At 50, the four "Deals 50" units come back. The first is adapted so that its translation
    // says 60, and the scores never rise down the list.
    ASSERT_EQ(all->size(), 4u); // the heal is too far even at 50
    EXPECT_TRUE((*all)[0].Adapted);
    EXPECT_THAT((*all)[0].Translation, testing::HasSubstr("60 dégâts"));
    for (std::size_t i = 1; i < all->size(); ++i) {
        EXPECT_LE((*all)[i].Score, (*all)[i - 1].Score);
    }

    auto stats = memory->Stats();
    ASSERT_TRUE(stats);
    ASSERT_EQ(stats->size(), 1u);
    EXPECT_EQ((*stats)[0].Languages.Source, "en");
    EXPECT_EQ((*stats)[0].Languages.Target, "fr");
    // Five units, because the duplicate was stored only once.
    EXPECT_EQ((*stats)[0].Units, 5);
}

TEST(TranslationMemory, SeesUnitsAnotherConnectionAddsAfterItsIndexWasBuilt)
{
    TempDir dir;
    auto reader = OpenMemory(dir / "memory.sqlite");
    auto writer = OpenMemory(dir / "memory.sqlite");
    ASSERT_TRUE(reader && writer);
    ASSERT_TRUE(writer->AddUnits(std::vector{Unit("Choose your hero", "Choisissez votre héros")}));
    // This first lookup by the reader comes before the writer's second unit exists.
    auto before = reader->Lookup("Choose your heroes", "fr");
    ASSERT_TRUE(before);
    ASSERT_EQ(before->size(), 1u);

    ASSERT_TRUE(writer->AddUnits(std::vector{Unit("Choose your heroes", "Choisissez vos héros")}));
    // The reader must see the unit added after its first lookup. Neither stored text equals
    // "Choose your heroes!", so both come back as fuzzy matches, with the closer plural ahead.
    auto after = reader->Lookup("Choose your heroes!", "fr");
    ASSERT_TRUE(after);
    ASSERT_EQ(after->size(), 2u);
    EXPECT_EQ((*after)[0].Translation, "Choisissez vos héros");
}

TEST(TranslationMemory, KeepsEachProjectsLanguagePairAndEveryUnitForExport)
{
    TempDir dir;
    {
        auto memory = OpenMemory(dir / "memory.sqlite");
        ASSERT_TRUE(memory);
        ASSERT_TRUE(memory->SetProjectLanguages("/maps/a.ktr", {"en", "pt_BR"}));
        // A second call for the same project replaces the first pair, and an empty source is kept
        // as empty.
        ASSERT_TRUE(memory->SetProjectLanguages("/maps/a.ktr", {"", "de"}));
        ASSERT_TRUE(
            memory->AddUnits(std::vector{Unit("Victory", "Victoire"), Unit("Defeat", "Niederlage", "de")}));
    }
    // Reopening shows that the pair and the units were written to the file.
    auto memory = OpenMemory(dir / "memory.sqlite");
    ASSERT_TRUE(memory);
    auto pair = memory->ProjectLanguages("/maps/a.ktr");
    ASSERT_TRUE(pair && *pair);
    EXPECT_EQ((*pair)->Source, "");
    EXPECT_EQ((*pair)->Target, "de");
    auto none = memory->ProjectLanguages("/maps/b.ktr");
    ASSERT_TRUE(none);
    // An unknown project is a success with no pair, not an error.
    EXPECT_FALSE(*none);

    auto units = memory->Units();
    ASSERT_TRUE(units);
    ASSERT_EQ(units->size(), 2u);
    EXPECT_EQ((*units)[0].Source, "Victory");
    EXPECT_EQ((*units)[0].OriginMap, "dbz.w3x");
    // Each unit records a positive Added value.
    EXPECT_GT((*units)[0].Added, 0);
    EXPECT_EQ((*units)[1].TargetLanguage, "de");
}

TEST(LanguageTags, CompareWithoutCaseAndSeparatorKinds)
{
    // Surrounding spaces are trimmed, letters are lowercased and "_" becomes "-". The tag "und"
    // normalizes to empty.
    EXPECT_EQ(NormalizeLanguage(" pt_BR "), "pt-br");
    EXPECT_EQ(NormalizeLanguage("ZH-cn"), "zh-cn");
    EXPECT_EQ(NormalizeLanguage("und"), "");
}

TEST(DefaultMemoryFile, FollowsTheDataFolderTheWindowUses)
{
    const char* saved = std::getenv("XDG_DATA_HOME");
    const std::string previous = saved != nullptr ? saved : "";
    setenv("XDG_DATA_HOME", "/data/home", 1);
    // An absolute XDG_DATA_HOME is used as the base, followed by
    // "Verdanis/Verdanis/memory.sqlite".
    EXPECT_EQ(DefaultMemoryFile(), "/data/home/Verdanis/Verdanis/memory.sqlite");
    setenv("XDG_DATA_HOME", "relative", 1); // not absolute: ignored, as the XDG rules say
    const char* home = std::getenv("HOME");
    // The fallback under HOME is checked only when HOME is set and absolute.
    if (home != nullptr && home[0] == '/') {
        EXPECT_EQ(DefaultMemoryFile(),
                  std::filesystem::path(home) / ".local/share/Verdanis/Verdanis/memory.sqlite");
    }
    // Restores the variable as it was found, removing it if it was unset, so that later tests see
    // the original environment.
    if (saved != nullptr) {
        setenv("XDG_DATA_HOME", previous.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

} // namespace
} // namespace verdanis
