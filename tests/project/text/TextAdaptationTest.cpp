// A translation carried to a text that differs only in numbers or colour codes.
#include "project/text/TextAdaptation.h"

#include <gtest/gtest.h>

#include <optional>

namespace verdanis {
namespace {

// One adaptation: the old source, its translation and the new source, with the translation
// expected for the new source.
struct AdaptationCase
{
    const char* Name;
    const char* OldSource;
    const char* OldTranslation;
    const char* NewSource;
    // std::nullopt when the translation cannot be carried over without doubt.
    std::optional<std::string> Adapted;
};

class TextAdaptation : public testing::TestWithParam<AdaptationCase>
{
};

// AdaptTranslation puts the tokens of the new source where the matching tokens of the old source
// stand in the old translation, or gives nothing.
TEST_P(TextAdaptation, PutsTheNewTokensWhereTheOldOnesStood)
{
    const AdaptationCase& c = GetParam();
    EXPECT_EQ(AdaptTranslation(c.OldSource, c.OldTranslation, c.NewSource), c.Adapted);
}

// Colour codes are |c and eight hex digits, matched without regard to case, so in
// "|cffffcc006-Star" the 6 is a number of its own; no result comes when a token is written out or
// repeated, when equal old tokens would split, when a word or the token count or kind changes, or
// when nothing changed.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextAdaptation,
    testing::Values(
        AdaptationCase{"OneNumber", "Deals 50 damage", "Inflige 50 dégâts", "Deals 60 damage",
                       "Inflige 60 dégâts"},
        AdaptationCase{"NumbersMovedInTheTranslation", "Deals 50 damage within 300 range",
                       "Dans un rayon de 300, inflige 50 dégâts", "Deals 75 damage within 350 range",
                       "Dans un rayon de 350, inflige 75 dégâts"},
        // Two numbers trading places is still a placement without doubt: each old value has one new one.
        AdaptationCase{"Swapped", "5 to 6", "de 5 à 6", "6 to 7", "de 6 à 7"},
        AdaptationCase{"Decimal", "+0.05x multiplier up to 2.90x", "+0.05x jusqu'à 2.90x",
                       "+0.10x multiplier up to 3.5x", "+0.10x jusqu'à 3.5x"},
        AdaptationCase{"ColourCode", "|cffff0000Fire|r", "|cFFFF0000Feu|r", "|cff00ff00Fire|r",
                       "|cff00ff00Feu|r"},
        AdaptationCase{"ColourDigitsAreNoNumber", "|cffffcc006-Star|r", "|cffffcc006 étoiles|r",
                       "|cffffcc007-Star|r", "|cffffcc007 étoiles|r"},
        AdaptationCase{"NumberWrittenOut", "Wait 5 seconds", "Attendez cinq secondes", "Wait 6 seconds",
                       std::nullopt},
        AdaptationCase{"NumberTwiceInTheTranslation", "Deals 50 damage", "Inflige 50 dégâts (50)",
                       "Deals 60 damage", std::nullopt},
        AdaptationCase{"OneOfTwoEqualNumbersChanged", "10% for 10x", "10 % pour 10x", "15% for 10x",
                       std::nullopt},
        AdaptationCase{"WordChanged", "Deals 50 damage", "Inflige 50 dégâts", "Heals 60 damage",
                       std::nullopt},
        AdaptationCase{"NumberAdded", "Level", "Niveau", "Level 2", std::nullopt},
        AdaptationCase{"NumberBecameColour", "Rank 12345678", "Rang 12345678", "Rank |cff123456",
                       std::nullopt},
        AdaptationCase{"Equal", "Deals 50 damage", "Inflige 50 dégâts", "Deals 50 damage", std::nullopt},
        // 150 is not 50: tokens are whole runs of digits.
        AdaptationCase{"LongerNumberUntouched", "Deals 50 damage", "Inflige 50 dégâts, 150 au plus",
                       "Deals 60 damage", "Inflige 60 dégâts, 150 au plus"}),
    [](const testing::TestParamInfo<AdaptationCase>& info) { return info.param.Name; });

} // namespace
} // namespace verdanis
