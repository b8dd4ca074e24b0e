// Checks of translations against the game's rules, the code-like literal classifier, and the builder
// refusing exactly what the checks call errors.
#include "project/checks/TextChecks.h"
#include "TestSupport.h"
#include "project/checks/CodeLikeLiterals.h"
#include "project/checks/TextRules.h"
#include "project/script/JassLiterals.h"
#include "project/script/JassRewriter.h"
#include "project/text/CodePage.h"
#include "project/text/Utf8.h"
#include "project/wts/TriggerStringWriter.h"
#include "project/wts/TriggerStrings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace verdanis {
namespace {

// Sets the ANSI code page to UTF-8 before each test and clears it after, so the suites built on
// this fixture read texts as UTF-8 and the setting does not reach later tests.
class Utf8CodePage : public testing::Test
{
protected:
    void SetUp() override { SetAnsiCodePage(ParseCodePage("utf-8")); }
    void TearDown() override { SetAnsiCodePage(std::nullopt); }
};

// Keeps only each finding's kind, in order, so a case compares kinds without their texts or
// counts.
std::vector<FindingKind> Kinds(const std::vector<Finding>& findings)
{
    std::vector<FindingKind> kinds;
    for (const Finding& f : findings) {
        kinds.push_back(f.Kind);
    }
    return kinds;
}

// ---- real texts of the fixture maps with the findings their translations must give ----

constexpr EntryList kWts = EntryList::TriggerStrings;
// Short names for the two entry lists the cases below use.
constexpr EntryList kJ = EntryList::ScriptLiterals;
using enum FindingKind;

} // namespace
// Defined in verdanis rather than the unnamed namespace, so argument-dependent lookup from gtest
// finds it for FindingKind and prints kind names instead of numbers.
void PrintTo(FindingKind kind, std::ostream* os)
{
    *os << KindName(kind);
}
namespace {

// One source and translation from a fixture map, with the kinds CheckEntry must give for them, in
// order.
struct PairCase
{
    const char* name;
    EntryList list;
    std::string source;
    std::string translation;
    std::vector<FindingKind> expected;
    // Whether the entry counts as marked translated; only the UnmarkedEmptyIsNotReported case
    // clears it.
    bool marked = true;
};
// Prints the case name in gtest's failure output.
void PrintTo(const PairCase& c, std::ostream* os)
{
    *os << c.name;
}

class RealPairs : public Utf8CodePage, public testing::WithParamInterface<PairCase>
{
};

TEST_P(RealPairs, GiveTheirFindings)
{
    const PairCase& c = GetParam();
    // Findings are compared by kind only, in the order CheckEntry returns them.
    EXPECT_EQ(Kinds(CheckEntry(c.list, c.source, c.translation, c.marked)), c.expected);
}

// The cases show a colour value compared regardless of hex letter case; a seven-digit colour
// giving both ColourCodes and MalformedColourCode; references matched regardless of order; |n
// replaced by "\r\n" giving LineCodes and LineBreaks; "}" opening a line giving
// BreaksTriggerEntry; a translation equal to its source never checked; script literals warned at
// 1024 and 4095 bytes and refused at 4096, while trigger strings have no limit; and a one-letter
// hotkey kept by "Й", two bytes in UTF-8 but one character.
INSTANTIATE_TEST_SUITE_P(
    MapTexts, RealPairs,
    testing::Values(
        // lastguards (Russian)
        PairCase{"RussianTitleKept", kWts, "|cff99ccffПоследние Стражи|r", "|cff99ccffThe Last Guards|r", {}},
        PairCase{"RussianTitleColourEndLost",
                 kWts,
                 "|cff99ccffПоследние Стражи|r",
                 "|cff99ccffThe Last Guards",
                 {ColourEnds}},
        PairCase{"RussianColourValueChanged",
                 kWts,
                 "|cFFFF0000CHLENIX|r АКТИВИРОВАН",
                 "|cFFFF0001CHLENIX|r ACTIVATED",
                 {ColourCodes}},
        PairCase{"ColourCaseIsTheSameColour",
                 kWts,
                 "|cFFFF0000CHLENIX|r АКТИВИРОВАН",
                 "|cffff0000CHLENIX|r ACTIVATED",
                 {}},
        PairCase{"SevenDigitColour",
                 kWts,
                 "|cff32cd32ПОДСКАЗКА:|r",
                 "|cff32cd3HINT:|r",
                 {ColourCodes, MalformedColourCode}},
        PairCase{"QuotedCommandsInsideText",
                 kWts,
                 "1) \"|cff99ccff-ms/-ск/-movespeed/-скорость|r\" - на экран выводится скорость",
                 "1) \"|cff99ccff-ms/-movespeed|r\" - shows your hero's speed",
                 {}},
        PairCase{
            "RussianRankTrailingSpace", kWts, "|cFF00C850Послушник|r", "|cFF00C850Novice|r ", {EdgeSpaces}},
        // crainax-lh (Chinese): colour runs, |n, data references
        PairCase{"ChineseTooltipKept",
                 kWts,
                 "诅咒敌人的某个单位使其有 <Acrs,DataA1,%>%的概率不能击中自己的目标。|n持续3秒。",
                 "Curses an enemy unit: <Acrs,DataA1,%>% chance to miss.|nLasts 3 seconds.",
                 {}},
        PairCase{"ChineseTooltipReferenceChanged",
                 kWts,
                 "诅咒敌人的某个单位使其有 <Acrs,DataA1,%>%的概率不能击中自己的目标。|n持续3秒。",
                 "Curses an enemy unit: <Acrs,DataA2,%>% chance to miss.|nLasts 3 seconds.",
                 {DataReferences}},
        PairCase{"ChineseTooltipLineCodeLost",
                 kWts,
                 "诅咒敌人的某个单位使其有 <Acrs,DataA1,%>%的概率不能击中自己的目标。|n持续3秒。",
                 "Curses an enemy unit: <Acrs,DataA1,%>% chance to miss. Lasts 3 seconds.",
                 {LineCodes}},
        PairCase{"ChineseTooltipLineCodeAsBreak",
                 kWts,
                 "诅咒敌人的某个单位使其有 <Acrs,DataA1,%>%的概率不能击中自己的目标。|n持续3秒。",
                 "Curses an enemy unit: <Acrs,DataA1,%>% chance to miss.\r\nLasts 3 seconds.",
                 {LineCodes, LineBreaks}},
        PairCase{"ChineseColourRun",
                 kWts,
                 "|cffff00ff六|r|cffff1fe0界|r|cffff3fc0幽|r|n六界沉浮",
                 "|cffff00ffSix|r|cffff1fe0Realms|r|cffff3fc0Ghost|r|nSix realms",
                 {}},
        PairCase{"ChineseColourRunOneDropped",
                 kWts,
                 "|cffff00ff六|r|cffff1fe0界|r|cffff3fc0幽|r|n六界沉浮",
                 "|cffff00ffSix|r|cffff1fe0Realms|r Ghost|nSix realms",
                 {ColourCodes, ColourEnds}},
        PairCase{"BracesInsideTooltip",
                 kWts,
                 "能在中级刷钱场中帮你|n|n|cffffcc00需要15000守家积分",
                 "Hired hand|n\r\n} needs 15000 points|n|cffffcc00",
                 {BreaksTriggerEntry, LineBreaks}},
        // dbz-tribute (English tooltips with data references)
        PairCase{"TooltipReferencesReordered",
                 kWts,
                 "Stops attacks for <A0JQ,HeroDur1> seconds.|r|n|cff00ffff(Cooldown: <A0JQ,Cool1> seconds)|r",
                 "|cff00ffff(Recharge <A0JQ,Cool1> s)|r|nStops attacks for <A0JQ,HeroDur1> s.|r",
                 {}},
        PairCase{"TooltipReferenceMissing",
                 kWts,
                 "Duration: <A0LW,Dur1>s|r|n|cff00FFFFCooldown: <A0LW,Cool1>",
                 "Duration: 5s|r|n|cff00FFFFCooldown: <A0LW,Cool1>",
                 {DataReferences}},
        // script literals (xlhs Chinese, lastguards)
        PairCase{"ChineseLiteralKept",
                 kJ,
                 "|c0061FFFF游戏模式|c00FFFFFF: 简易模式",
                 "|c0061FFFFGame mode|c00FFFFFF: Easy",
                 {}},
        PairCase{"LiteralWithBareQuote",
                 kJ,
                 "|c0061FFFF游戏模式|c00FFFFFF: 经典模式（初级玩家）",
                 "|c0061FFFFGame mode|c00FFFFFF: \"Classic\"",
                 {BreaksLiteral}},
        PairCase{"LiteralWithEscapedQuotes",
                 kJ,
                 "|c0061FFFF英雄模式|c00FFFFFF: 全体随机英雄",
                 "|c0061FFFFHero mode|c00FFFFFF: \\\"all random\\\"",
                 {}},
        PairCase{"LiteralWithUnknownEscape",
                 kJ,
                 "|c0061FFFF英雄模式|c00FFFFFF: 全体随机英雄",
                 "|c0061FFFFHero mode|c00FFFFFF: C:\\Heroes",
                 {UnknownEscape}},
        PairCase{"LiteralLineBreakEscape", kJ, "Line one\\nLine two", "Zeile eins Zeile zwei", {LineBreaks}},
        PairCase{"TranslatedModelPath",
                 kJ,
                 "Abilities\\\\Spells\\\\Human\\\\Heal\\\\HealTarget.mdl",
                 "Abilities\\\\Spells\\\\Human\\\\Heal\\\\Heilung.mdl",
                 {CodeLikeLiteral}},
        PairCase{"TranslatedAttachmentPoint", kJ, "origin", "Ursprung", {CodeLikeLiteral}},
        PairCase{
            "TranslationIsTriggerStringReference", kJ, "Victory", "TRIGSTR_012", {TriggerStringReference}},
        PairCase{"HotkeyBecameWord", kWts, "Q", "Qu", {HotkeyLength}},
        PairCase{"HotkeyOtherLetter", kWts, "Q", "Й", {}},
        PairCase{"MarkedButEmpty", kWts, "|cFFBFBFC2Паломник|r", "", {EmptyTranslation}},
        PairCase{
            "UnmarkedEmptyIsNotReported", kWts, "|cFFBFBFC2Паломник|r", "", {ColourCodes, ColourEnds}, false},
        PairCase{"UntranslatedIsNeverChecked", kJ, "say \"hi", "say \"hi", {}},
        PairCase{"LongLiteral", kJ, "Victory", std::string(1024, 'a'), {LongLiteral}},
        PairCase{"LiteralAtTheLimit", kJ, "Victory", std::string(4095, 'a'), {LongLiteral}},
        PairCase{"LiteralBeyondTheLimit", kJ, "Victory", std::string(4096, 'a'), {LiteralTooLong}},
        PairCase{"TriggerStringsHaveNoLengthLimit", kWts, "Victory", std::string(5000, 'a'), {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Names and severities are pinned here: a broken literal or trigger entry is an error, a changed
// colour only a warning.
TEST(TextChecks, KindsHaveStableNamesAndSeverities)
{
    EXPECT_EQ(KindName(BreaksLiteral), "breaks-literal");
    EXPECT_EQ(KindName(LongLiteral), "long-literal");
    EXPECT_EQ(SeverityOf(LiteralTooLong), Severity::Error);
    EXPECT_EQ(SeverityOf(BreaksTriggerEntry), Severity::Error);
    EXPECT_EQ(SeverityOf(ColourCodes), Severity::Warning);
}

TEST_F(Utf8CodePage, FindingsCarryWhatTheWindowWords)
{
    // The finding's text is the first unknown escape in the translation, "\H", found ahead of the
    // later "\x".
    auto findings = CheckEntry(kJ, "a", "C:\\Heroes\\xb", true);
    ASSERT_FALSE(findings.empty());
    EXPECT_EQ(findings[0].Text, "\\H");
    // The source has two "|r" and the translation none, so the single finding carries the counts 2
    // and 0.
    findings = CheckEntry(kWts, "|cff00ff00a|r b|r", "|cff00ff00a b", true);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].Source, 2);
    EXPECT_EQ(findings[0].Translation, 0);
    // Only the differing reference is reported, the source's and the translation's joined by a
    // blank; the shared <A000,DataA1> is left out.
    findings = CheckEntry(kWts, "<A000,DataA1> <A001,Dur1,%>", "<A000,DataA1> <A002,Dur1,%>", true);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].Text, "<A001,Dur1,%> <A002,Dur1,%>");
}

// In a double-byte code page the second byte of a character may be "\" or "|". The map gets UTF-8,
// where neither happens, so such characters are neither errors nor colour codes.
TEST(TextChecks, ReadTextsAsTheMapHoldsThem)
{
    // The double-byte code page is set directly rather than through the fixture, and cleared
    // before any expectation runs, so later tests never inherit it.
    SetAnsiCodePage(ParseCodePage("936"));
    const std::string backslashTrail = "\x81\x5C"; // 乗
    const std::string barTrail = "\x81\x7C";       // 亅
    // Read byte by byte, the translation would hold a backslash escape and, just before "c12", a
    // colour code; read in this code page each pair is one character, so no finding is expected.
    auto findings = CheckEntry(kJ, "Two words", backslashTrail + barTrail + "c12 words", true);
    std::deque<TStrPair> literals = {{1, 0, "Two words", backslashTrail}};
    // The same kind of character as a literal's translation must not make the rewriter skip the
    // literal.
    ScriptRewrite rewrite = RewriteJassScript("f(\"Two words\")", literals, {});
    SetAnsiCodePage(std::nullopt);

    EXPECT_THAT(Kinds(findings), testing::IsEmpty());
    EXPECT_THAT(rewrite.Skipped, testing::IsEmpty());
}

TEST_F(Utf8CodePage, ProjectFindingsCountMarkedEntriesWithErrors)
{
    TKtrProject project;
    project.AddPair(EntryList::TriggerStrings, 1, 1, "Fine", "Gut", PairMark::Translated);
    project.AddPair(EntryList::TriggerStrings, 1, 2, "Hero", "}Held", PairMark::Translated); // error, marked
    project.AddPair(EntryList::TriggerStrings, 1, 3, "Hero", "}Held",
                    PairMark::Untranslated); // error, not marked: the build writes the source
    project.AddPair(EntryList::TriggerStrings, 1, 4, "|cff00ff00a|r", "|cff00ff00a",
                    PairMark::Translated); // warning
    project.AddPair(EntryList::ScriptLiterals, 5, 0, "attack", "say \"x",
                    PairMark::Translated); // error and code-like
    project.AddPair(EntryList::ScriptLiterals, 6, 0, "origin", "origin", PairMark::Translated); // untouched

    ProjectFindings found = CheckProject(project, ScriptSyntax{});

    // Four entries have findings: the first trigger string and the literal left as its source give
    // none, and the unmarked "}Held" is still listed.
    ASSERT_EQ(found.Entries.size(), 4u);
    EXPECT_EQ(found.Entries[0].List, EntryList::TriggerStrings);
    EXPECT_EQ(found.Entries[0].Position, 1);
    EXPECT_EQ(found.Entries[3].List, EntryList::ScriptLiterals);
    EXPECT_EQ(found.Entries[3].Position, 0);
    // Errors count both "}Held" entries and the literal with a bare quote; the warnings are the
    // lost colour end and the code-like literal; only the two marked entries with errors count in
    // MarkedEntriesWithErrors.
    EXPECT_EQ(found.Errors, 3);
    EXPECT_EQ(found.Warnings, 2);
    EXPECT_EQ(found.MarkedEntriesWithErrors, 2);
}

// ---- code-like literals ----

struct CodeLikeCase
{
    const char* name;
    std::string literal;
    // Whether IsCodeLikeLiteral must call the literal code.
    bool code;
};
void PrintTo(const CodeLikeCase& c, std::ostream* os)
{
    *os << c.name;
}

class CodeLike : public testing::TestWithParam<CodeLikeCase>
{
};

TEST_P(CodeLike, IsToldFromText)
{
    EXPECT_EQ(IsCodeLikeLiteral(GetParam().literal), GetParam().code);
}

// Paths and file names, single lowercase tokens, object codes, identifiers with an inner capital
// or underscore, numbers, bare colour codes, punctuation, key:identifier pairs and comma lists of
// tokens count as code. Capitalised or upper-case words, several words, coloured words, Russian or
// Chinese words, labels with values, capitalised lists and a sign before a word do not. Leading
// blanks change nothing: " origin" is still code and " Victory " still text.
INSTANTIATE_TEST_SUITE_P(
    Literals, CodeLike,
    testing::Values(
        CodeLikeCase{"ModelPath", "Abilities\\\\Spells\\\\Human\\\\Heal\\\\HealTarget.mdl", true},
        CodeLikeCase{"PathWithSpace", "Sound\\\\Music\\\\mp3Music\\\\Night Elf.mp3", true},
        CodeLikeCase{"BareFileName", "ReplaceableTextures\\\\CommandButtons\\\\BTNHeal.blp", true},
        CodeLikeCase{"FileNameOnly", "war3mapImported\\\\x.MDX", true},
        CodeLikeCase{"ExtensionAlone", "Interface.fdf", true}, CodeLikeCase{"OrderString", "attack", true},
        CodeLikeCase{"AttachmentPoint", "origin", true}, CodeLikeCase{"ObjectCode", "A000", true},
        CodeLikeCase{"InnerCapital", "HeroLich", true}, CodeLikeCase{"Underscore", "udg_Hero", true},
        CodeLikeCase{"Number", "-12.5", true}, CodeLikeCase{"BareColourCode", "|cffffcc00", true},
        CodeLikeCase{"ColourEnd", "|r", true}, CodeLikeCase{"Punctuation", " : ", true},
        CodeLikeCase{"CapitalisedWord", "Victory", false}, CodeLikeCase{"UpperCaseWord", "VICTORY", false},
        CodeLikeCase{"TwoWords", "hand left", false}, CodeLikeCase{"Sentence", "You have won.", false},
        CodeLikeCase{"ColouredWord", "|cffffcc00gold|r", false},
        CodeLikeCase{"Russian", "Последние Стражи", false}, CodeLikeCase{"RussianWord", "победа", false},
        CodeLikeCase{"Chinese", "|c0061FFFF游戏模式|c00FFFFFF: 简易模式", false},
        CodeLikeCase{"ChineseWord", "胜利", false}, CodeLikeCase{"NumberWithUnit", "10 gold", false},
        CodeLikeCase{"KeyOfIdentifiers", "FlexSpeedData:NewSpeed", true},
        CodeLikeCase{"ShortKey", "ArenaStatus:Ready", true},
        CodeLikeCase{"PaddedAttachmentPoint", " origin", true},
        CodeLikeCase{"ObjectCodeList", "AOsh,AOae,AOre,AOws", true},
        CodeLikeCase{"OrderList", "attack,move", true}, CodeLikeCase{"SignedToken", ">l4", true},
        CodeLikeCase{"PaddedWord", " Victory ", false}, CodeLikeCase{"LabelAndValue", "Gold: 5", false},
        CodeLikeCase{"LabelWithoutBlank", "Gold:5", false}, CodeLikeCase{"CommaSentence", "Yes, No", false},
        CodeLikeCase{"CapitalisedList", "Yes,Never", false}, CodeLikeCase{"RussianKey", "Золото:Руда", false},
        CodeLikeCase{"SignedWord", ">>> Ready", false}, CodeLikeCase{"SignedWordAndDigit", "#1Hero", false},
        CodeLikeCase{"TrailingColon", "Gold:", false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- every fixture map: translations that keep every code give no error and no code warning ----

struct FixtureMap
{
    const char* name;
    const char* wts;     // relative to the fixtures, or empty
    const char* script;  // the same
    const char* archive; // a packed map, instead of the two files
};
void PrintTo(const FixtureMap& c, std::ostream* os)
{
    *os << c.name;
}

// Runs each fixture map under the UTF-8 code page.
class BracketedFixture : public Utf8CodePage, public testing::WithParamInterface<FixtureMap>
{
};

TEST_P(BracketedFixture, HasNoErrorAndNoCodeWarning)
{
    const FixtureMap& map = GetParam();
    VERDANIS_REQUIRE_FIXTURE(map.wts, map.script, map.archive);
    test::TempDir dir;
    std::unique_ptr<TKtrProject> project;
    // A packed map is opened through a project and extracted as a build would; loose files are
    // read into an empty project by the two extractors, each only when its path is set.
    if (*map.archive != '\0') {
        project = TKtrProject::NewProject((dir / "p.ktr").string(), test::Fixture(map.archive).string());
        ASSERT_TRUE(project->ExtractStrings({}).has_value());
    } else {
        project = std::make_unique<TKtrProject>();
        if (*map.wts != '\0') {
            ExtractTriggerStrings(test::ReadFileBytes(test::Fixture(map.wts)), *project, {});
        }
        if (*map.script != '\0') {
            ExtractJassLiterals(test::ReadFileBytes(test::Fixture(map.script)), *project, {});
        }
    }
    // At least one entry must come out, so a fixture that yields nothing cannot pass without being
    // checked.
    ASSERT_GT(project->TriggerStringCount() + project->ScriptLiteralCount(), 0);
    // Wrapping each source in brackets keeps every code, reference and line break it holds, so
    // none of the code findings below should arise.
    auto bracket = [](const std::deque<TStrPair>& list) {
        for (const TStrPair& entry : list) {
            // The project hands out its lists as const; the entries are changed in place through
            // the cast.
            auto& e = const_cast<TStrPair&>(entry);
            e.Translation = "[" + e.SourceText + "]";
            e.SetTranslated(true);
        }
    };
    bracket(project->TriggerStrings());
    bracket(project->ScriptLiterals());

    ProjectFindings found = CheckProject(*project, ScriptSyntax{});
    EXPECT_EQ(found.Errors, 0);
    for (const EntryFindings& entry : found.Entries) {
        for (const Finding& finding : entry.Findings) {
            // Only the kinds about colours, line codes, line breaks and data references are ruled
            // out; other warnings, such as a code-like literal, may still appear.
            EXPECT_THAT(finding.Kind,
                        testing::Not(testing::AnyOf(ColourCodes, MalformedColourCode, ColourEnds, LineCodes,
                                                    LineBreaks, DataReferences)))
                << KindName(finding.Kind) << " at " << entry.Position;
        }
    }
}

// Edemium and Crainax are checked both as loose files and as packed archives.
INSTANTIATE_TEST_SUITE_P(
    Maps, BracketedFixture,
    testing::Values(FixtureMap{"TributeAlliance", "maps/tribute-alliance/war3map.wts",
                               "maps/tribute-alliance/war3map.j", ""},
                    FixtureMap{"Edemium", "maps/edemium/map/war3map.wts", "", ""},
                    FixtureMap{"EdemiumArchive", "", "", "maps/edemium/test.w3x"},
                    FixtureMap{"CrainaxFolder", "maps/crainax-lh/map/war3map.wts", "", ""},
                    FixtureMap{"CrainaxTestfile", "", "", "maps/crainax-lh/testfile.w3x"},
                    FixtureMap{"CrainaxTesttest", "", "", "maps/crainax-lh/testtest.w3m"},
                    FixtureMap{"LastGuards", "maps/lastguards/war3map.wts",
                               "maps/lastguards/scripts/war3map.j", ""},
                    FixtureMap{"Xlhs", "maps/xlhs/war3map.wts", "maps/xlhs/war3map.j", ""},
                    FixtureMap{"DbzTribute", "maps/dbz-tribute/war3map.wts", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the maps written in Russian and Chinese: no literal holding their words is taken for code ----

class WordsOfTheFixtureMap : public Utf8CodePage, public testing::WithParamInterface<FixtureMap>
{
};

TEST_P(WordsOfTheFixtureMap, AreNeverCodeLike)
{
    const FixtureMap& map = GetParam();
    VERDANIS_REQUIRE_FIXTURE(map.wts, map.script, map.archive);
    test::TempDir dir;
    std::unique_ptr<TKtrProject> project;
    if (*map.archive != '\0') {
        project = TKtrProject::NewProject((dir / "p.ktr").string(), test::Fixture(map.archive).string());
        ASSERT_TRUE(project->ExtractStrings({}).has_value());
    } else {
        project = std::make_unique<TKtrProject>();
        // Only the script is read here, so every case without an archive needs a script path.
        ExtractJassLiterals(test::ReadFileBytes(test::Fixture(map.script)), *project, {});
    }
    int withWords = 0;
    for (const TStrPair& literal : project->ScriptLiterals()) {
        // Converted from the current code page, which the fixture sets to UTF-8, before being
        // looked at.
        const std::string text = AnsiToUtf8(literal.SourceText);
        // Literals made only of ASCII bytes are skipped; any byte of 0x80 or more marks a literal
        // holding the map's own words.
        if (std::ranges::none_of(text, [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
            continue;
        }
        ++withWords;
        EXPECT_FALSE(IsCodeLikeLiteral(text)) << text;
    }
    // At least one such literal must be found, so the test cannot pass on a list with none.
    EXPECT_GT(withWords, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Maps, WordsOfTheFixtureMap,
    testing::Values(FixtureMap{"LastGuards", "", "maps/lastguards/scripts/war3map.j", ""},
                    FixtureMap{"Xlhs", "", "maps/xlhs/war3map.j", ""},
                    FixtureMap{"CrainaxTestfile", "", "", "maps/crainax-lh/testfile.w3x"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the builder refuses exactly what the checks call errors ----

struct RuleCase
{
    const char* name;
    EntryList list;
    std::string translation;
};
void PrintTo(const RuleCase& c, std::ostream* os)
{
    *os << c.name;
}

// Turns the builder's skip reason into the finding kind the checks give for the same text.
FindingKind KindFor(SkipReason reason)
{
    switch (reason) {
    case SkipReason::BreaksLiteral:
        return FindingKind::BreaksLiteral;
    case SkipReason::UnknownEscape:
        return FindingKind::UnknownEscape;
    case SkipReason::LiteralTooLong:
        return FindingKind::LiteralTooLong;
    case SkipReason::BreaksTriggerEntry:
        return FindingKind::BreaksTriggerEntry;
    default:
        return FindingKind::LongLiteral; // not a rule of the text: never an error of the checks
    }
}

class BuilderAgreement : public Utf8CodePage, public testing::WithParamInterface<RuleCase>
{
};

TEST_P(BuilderAgreement, RefusesExactlyTheErrors)
{
    const RuleCase& c = GetParam();
    const std::string source = "Hello";
    // The checks' verdict on the translation, an error or not, against the fixed source "Hello".
    const bool error = HasError(CheckEntry(c.list, source, c.translation, true));
    std::vector<SkippedEntry> skipped;
    if (c.list == EntryList::TriggerStrings) {
        // Only the writer's skipped list is used; the written text is discarded.
        WriteTriggerStrings({{1, 1, source, c.translation}}, skipped, {});
    } else {
        // A one-call script whose single literal is the source, rewritten with the case's
        // translation.
        skipped = RewriteJassScript("call f(\"Hello\")\r\n", {{1, 0, source, c.translation}}, {}).Skipped;
    }
    // The builder must skip an entry exactly when the checks find an error in it.
    EXPECT_EQ(error, !skipped.empty());
    if (!skipped.empty()) {
        const auto findings = CheckEntry(c.list, source, c.translation, true);
        // The first finding must match the builder's reason, so in every skipped case the error
        // comes ahead of any other finding.
        EXPECT_EQ(findings.front().Kind, KindFor(skipped.front().Reason));
    }
}

// The texts of the builder's own tests (the literal and trigger-entry tables, the skipped entries),
// and the rules added with the checks.
INSTANTIATE_TEST_SUITE_P(
    BuilderTexts, BuilderAgreement,
    testing::Values(
        RuleCase{"J_Empty", kJ, ""}, RuleCase{"J_EscapedQuote", kJ, "a\\\"b"},
        RuleCase{"J_EscapedBackslashAtEnd", kJ, "C:\\\\"},
        RuleCase{"J_EscapedBackslashThenEscapedQuote", kJ, "\\\\\\\""},
        RuleCase{"J_NewlineEscape", kJ, "a\\nb"}, RuleCase{"J_BareQuote", kJ, "\""},
        RuleCase{"J_LoneBackslashAtEnd", kJ, "\\"}, RuleCase{"J_QuoteAfterEscapedBackslash", kJ, "\\\\\""},
        RuleCase{"J_SayHi", kJ, "say \"hi"}, RuleCase{"J_TrailingBackslash", kJ, "C:\\"},
        RuleCase{"J_ThreeTrailingBackslashes", kJ, "a\\\\\\"},
        RuleCase{"J_QuoteAfterEscapedBackslashInside", kJ, "a\\\\\"b"}, RuleCase{"J_Plain", kJ, "Bonjour"},
        RuleCase{"J_TrigstrReference", kJ, "TRIGSTR_006"},
        RuleCase{"J_EscapedQuotesAround", kJ, "say \\\"hi\\\""},
        RuleCase{"J_AllEscapes", kJ, "\\\\\\\"\\n\\r\\t\\b\\f"}, RuleCase{"J_UnknownEscape", kJ, "a\\x"},
        RuleCase{"J_EscapedZero", kJ, "a\\0b"}, RuleCase{"J_LongestLiteral", kJ, std::string(4095, 'x')},
        RuleCase{"J_TooLong", kJ, std::string(4096, 'x')}, RuleCase{"W_Empty", kWts, ""},
        RuleCase{"W_Plain", kWts, "Hello!"}, RuleCase{"W_BraceInside", kWts, "a } b}"},
        RuleCase{"W_BraceAfterBlank", kWts, "a\r\n }"}, RuleCase{"W_OpeningBrace", kWts, "{\r\n{"},
        RuleCase{"W_FirstLine", kWts, "}"}, RuleCase{"W_AfterCrLf", kWts, "a\r\n}b"},
        RuleCase{"W_AfterLoneCr", kWts, "a\r}"}, RuleCase{"W_AfterLoneLf", kWts, "a\n}"},
        RuleCase{"W_HeroLevel", kWts, "Hero\r\n} level 2"}, RuleCase{"W_QuoteIsFine", kWts, "say \"hi"},
        RuleCase{"W_BackslashIsFine", kWts, "C:\\"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace verdanis
