// The checks of Lua literals: Lua's quotes, long brackets and escapes, the builder refusing exactly
// what they call errors, and the rules learnt from the map's script.
#include "TestArchive.h"
#include "TestSupport.h"
#include "project/checks/TextChecks.h"
#include "project/model/KtrProject.h"
#include "project/script/LuaRewriter.h"
#include "project/script/ScriptSyntax.h"
#include "project/text/CodePage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace verdanis {

// Declared in namespace verdanis next to FindingKind, so googletest finds it by argument lookup
// and prints kinds by name in failure messages.
void PrintTo(FindingKind kind, std::ostream* os)
{
    *os << KindName(kind);
}

namespace {

using enum FindingKind;

// The second field is the long-bracket level, the count of '=' signs: kLong2 stands for [==[ ...
// ]==], while the two quotes use 0.
constexpr LuaDelimiter kDouble{'"', 0};
constexpr LuaDelimiter kSingle{'\'', 0};
constexpr LuaDelimiter kLong0{'[', 0};
constexpr LuaDelimiter kLong2{'[', 2};

struct LuaCase
{
    const char* name;
    LuaDelimiter delimiter;
    std::string source;
    std::string translation;
    std::vector<FindingKind> expected;
    // Left empty when a case does not check the text of the first finding.
    std::string text = {}; // the first finding's Text, where it names what is wrong
};
void PrintTo(const LuaCase& c, std::ostream* os)
{
    *os << c.name;
}

std::vector<FindingKind> Kinds(const std::vector<Finding>& findings)
{
    std::vector<FindingKind> kinds;
    for (const Finding& f : findings) {
        kinds.push_back(f.Kind);
    }
    return kinds;
}

class LuaLiteralChecks : public testing::TestWithParam<LuaCase>
{
protected:
    // Each case runs with the ANSI code page set to UTF-8; TearDown clears it so no later test
    // inherits the setting.
    void SetUp() override { SetAnsiCodePage(ParseCodePage("utf-8")); }
    void TearDown() override { SetAnsiCodePage(std::nullopt); }

    std::vector<Finding> Check() const
    {
        const LuaCase& c = GetParam();
        // The literal is checked as a Lua script literal with the case's delimiter.
        return CheckEntry(EntryList::ScriptLiterals, c.source, c.translation, true,
                          {ScriptLanguage::Lua, c.delimiter});
    }
};

TEST_P(LuaLiteralChecks, GiveLuasFindings)
{
    const std::vector<Finding> findings = Check();
    EXPECT_EQ(Kinds(findings), GetParam().expected);
    // The first finding's text is compared only when the case names one and there is a finding.
    if (!GetParam().text.empty() && !findings.empty()) {
        EXPECT_EQ(findings.front().Text, GetParam().text);
    }
}

// The builder leaves out a marked literal exactly when the checks find an error in it.
TEST_P(LuaLiteralChecks, BuilderRefusesExactlyTheErrors)
{
    const LuaCase& c = GetParam();
    // The literal is rebuilt with its delimiters around the source, e.g. kLong2 with "Long" gives
    // the script f([==[Long]==]), so the rewriter sees the same context the checks assume.
    const std::string level(static_cast<std::size_t>(c.delimiter.Level), '=');
    const std::string open =
        c.delimiter.IsLongBracket() ? "[" + level + "[" : std::string(1, c.delimiter.Quote);
    const std::string close = c.delimiter.IsLongBracket() ? "]" + level + "]" : open;
    const std::string script = "f(" + open + c.source + close + ")\n";
    // Skipped is non-empty when the rewriter leaves the literal out; that must happen exactly when
    // Check() finds an error.
    const ScriptRewrite rewrite = RewriteLuaScript(script, {{1, 0, c.source, c.translation}}, {});
    EXPECT_EQ(HasError(Check()), !rewrite.Skipped.empty());
}

// Long enough to break a length rule of JASS, which Lua literals do not have.
const std::string kLongText(5000, 'x');

// Each case gives the delimiter, source, translation, the finding kinds in order, and optionally
// the first finding's text.
INSTANTIATE_TEST_SUITE_P(
    Cases, LuaLiteralChecks,
    testing::Values(
        // what ends a literal early, by its delimiter
        LuaCase{"OtherQuoteInDouble", kDouble, "Hello", "it's", {}},
        LuaCase{"OwnQuoteInSingle", kSingle, "World", "it's", {BreaksLuaLiteral}, "'"},
        LuaCase{"EscapedOwnQuoteInSingle", kSingle, "World", "it\\'s", {}},
        LuaCase{"OwnQuoteInDouble", kDouble, "Hello", "say \"hi\"", {BreaksLuaLiteral}, "\""},
        LuaCase{"RawLineBreak", kDouble, "Hello", "two\nlines", {BreaksLuaLiteral, LineBreaks}, "\n"},
        LuaCase{"EscapedLineBreak", kDouble, "a\\nb", "c\\\nd", {}},
        LuaCase{"TrailingBackslash", kSingle, "C:/", "C:\\", {BreaksLuaLiteral}, "\\"},
        LuaCase{"QuotesInLongBracket", kLong0, "Hello", "say \"hi\" it's", {}},
        LuaCase{"ClosingBracketInside", kLong0, "Long", "a]]b", {BreaksLuaLiteral}, "]]"},
        LuaCase{"BracketJoinsTheClosing", kLong0, "Long", "a]", {BreaksLuaLiteral}, "]"},
        LuaCase{"LowerLevelBracketInside", kLong2, "Long", "a]]b]=]c", {}},
        LuaCase{"OwnLevelBracketInside", kLong2, "Long", "a]==]b", {BreaksLuaLiteral}, "]==]"},
        // Lua's escapes, not JASS's
        LuaCase{"LuaOnlyEscapes", kDouble, "Hello", "\\a\\v\\'\\x41\\065\\u{48}\\z  x", {}},
        LuaCase{"EscapeLuaRefuses", kDouble, "Gold", "50\\%", {UnknownLuaEscape}, "\\%"},
        LuaCase{"DecimalAbove255", kDouble, "Gold", "\\256", {UnknownLuaEscape}, "\\256"},
        LuaCase{"HexCutShort", kDouble, "Gold", "\\x4g", {UnknownLuaEscape}, "\\x4"},
        LuaCase{"CodePointAboveUnicode", kDouble, "Gold", "\\u{110000}", {UnknownLuaEscape}, "\\u{110000}"},
        LuaCase{"BackslashIsPlainInLongBracket", kLong0, "C:/x", "C:\\x", {}},
        // line breaks as Lua writes them
        LuaCase{"LineFeedInDecimalAndHex", kDouble, "a\\nb\\nc", "a\\10b\\x0Ac", {}},
        LuaCase{"LineBreakDropped", kDouble, "a\\nb", "ab", {LineBreaks}},
        LuaCase{"LongBracketKeepsBackslashN", kLong0, "a\nb", "a\\nb", {LineBreaks}},
        // no length rule of the JASS compiler
        LuaCase{"LongerThanJassTakes", kDouble, "Hello", kLongText, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- what the game shows of a literal ----

struct ValueCase
{
    const char* name;
    LiteralSyntax syntax;
    std::string text;
    std::string value;
};
void PrintTo(const ValueCase& c, std::ostream* os)
{
    *os << c.name;
}

class LiteralValues : public testing::TestWithParam<ValueCase>
{
};

TEST_P(LiteralValues, ResolveTheScriptsEscapes)
{
    // LiteralValue turns a literal as written into the text the game shows, by the rules of the
    // syntax given.
    EXPECT_EQ(LiteralValue(GetParam().text, GetParam().syntax), GetParam().value);
}

// The default syntax is the one the JASS cases use.
constexpr LiteralSyntax kJassLiteral{};
constexpr LiteralSyntax kLuaDouble{ScriptLanguage::Lua, kDouble};
constexpr LiteralSyntax kLuaLong{ScriptLanguage::Lua, kLong0};

// Escapes a syntax refuses stay as written, and a long bracket takes its bytes as they stand
// except for one leading line break.
INSTANTIATE_TEST_SUITE_P(
    Cases, LiteralValues,
    testing::Values(ValueCase{"JassEscapes", kJassLiteral, "say \\\"hi\\\" C:\\\\x a\\nb\\tc",
                              "say \"hi\" C:\\x a\nb\tc"},
                    ValueCase{"JassUnknownEscapeStays", kJassLiteral, "50\\% \\'", "50\\% \\'"},
                    ValueCase{"JassTrailingBackslashStays", kJassLiteral, "a\\", "a\\"},
                    ValueCase{"LuaQuotesAndBackslash", kLuaDouble, "it\\'s \\\"x\\\" \\\\", "it's \"x\" \\"},
                    ValueCase{"LuaNumericEscapes", kLuaDouble, "\\x41\\065\\u{E9}\\u{1F600}",
                              "AA\xC3\xA9\xF0\x9F\x98\x80"},
                    ValueCase{"LuaLineBreaks", kLuaDouble, "a\\nb\\\r\nc\\\nd", "a\nb\nc\nd"},
                    ValueCase{"LuaZSkipsWhiteSpace", kLuaDouble, "a \\z  \n\t b", "a b"},
                    ValueCase{"LuaRefusedEscapeStays", kLuaDouble, "50\\% \\256", "50\\% \\256"},
                    ValueCase{"LongBracketTakesBytesAsTheyStand", kLuaLong, "C:\\n \\\"", "C:\\n \\\""},
                    ValueCase{"LongBracketDropsItsFirstLineBreak", kLuaLong, "\r\nLong\n", "Long\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The rules come from the map: a project records neither the language nor a literal's delimiter, and a
// marked entry (positive Line) is found like an unmarked one.
TEST(ScriptSyntaxOfAMap, ChecksEachLiteralByItsDelimiter)
{
    test::TempDir dir;
    const auto map = dir / "map.w3x";
    // One literal of each kind: "One" in double quotes, 'Two' in single quotes and Three in a
    // level-2 long bracket.
    test::MakeTestArchive(map, {{"war3map.lua", "f(\"One\", 'Two')\nt = [==[Three]==]\n"}});
    auto project = TKtrProject::NewProject((dir / "map.ktr").string(), map.string());
    ASSERT_TRUE(project->ExtractStrings({}));
    ASSERT_EQ(project->ScriptLiteralCount(), 3);
    for (std::int32_t i = 0; i < 3; ++i) {
        // The same translation goes to all three; it breaks the double-quoted literal with its
        // double quote and the single-quoted one with its apostrophe, but "]]" does not close a
        // level-2 bracket, so literal 2 has no finding.
        project->GetScriptLiteral(i)->Translation = "it's \"x\" ]]";
    }
    // Only literal 1 is marked, so exactly one entry with an error is counted as marked.
    project->GetScriptLiteral(1)->SetTranslated(true);

    // The script's language and each literal's delimiter are read from the map itself, since the
    // project records neither.
    auto syntax = ReadScriptSyntax(map.string());
    ASSERT_TRUE(syntax) << static_cast<int>(syntax.error().Code);
    EXPECT_EQ(syntax->Language(), ScriptLanguage::Lua);
    const ProjectFindings found = CheckProject(*project, *syntax);

    ASSERT_EQ(found.Entries.size(), 2u);
    EXPECT_EQ(found.Entries[0].Position, 0);
    EXPECT_EQ(found.Entries[0].Findings.front().Text, "\"");
    EXPECT_EQ(found.Entries[1].Position, 1);
    EXPECT_EQ(found.Entries[1].Findings.front().Text, "'");
    EXPECT_EQ(found.MarkedEntriesWithErrors, 1);

    // A JASS map's literal with the same text: its double quote is the error.
    EXPECT_THAT(Kinds(CheckEntry(EntryList::ScriptLiterals, *project->GetScriptLiteral(2), ScriptSyntax{})),
                testing::Contains(BreaksLiteral));
}

TEST(ScriptSyntaxOfAMap, AMapThatCannotBeReadIsAnError)
{
    test::TempDir dir;
    test::WriteFileBytes(dir / "map.w3x", "no archive");
    // A file that is not an archive and a file that does not exist both give an error.
    EXPECT_FALSE(ReadScriptSyntax((dir / "map.w3x").string()));
    EXPECT_FALSE(ReadScriptSyntax((dir / "missing.w3x").string()));
}

} // namespace
} // namespace verdanis
