/*
 * Holds ScanJassLiterals, run on the lines SplitMapText makes, to its numbering. Each literal gets
 * its opening quote's 1-based line and an index counting the stored literals opened on that line.
 * Empty literals and TRIGSTR_ references of at least 9 bytes take no index. One table of cases
 * checks both the shared scanner and LineLocalScan, which must give the same numbers except where
 * a case lists what the line-local rule gives instead. Further tests check the quote offsets, line
 * breaks kept inside literals, the per-line and per-search callbacks, and real map scripts, where
 * both rules must agree outside literals that span lines.
 */
#include "project/script/JassScanner.h"
#include "TestSupport.h"
#include "script/LineLocalScanner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace verdanis {
namespace {

using test::LineLocalScan;
using test::NumberedLiteral;
using Found = std::vector<NumberedLiteral>;

// Drops the line and offset fields so the shared scanner's result can be compared with
// LineLocalScan's.
std::vector<NumberedLiteral> Numbered(const std::vector<JassLiteral>& literals)
{
    std::vector<NumberedLiteral> numbered;
    for (const JassLiteral& literal : literals) {
        numbered.push_back({literal.Line, literal.Index, literal.Text});
    }
    return numbered;
}

// The case's lines stand at line 12 of a script; the lines around them hold no quote.
std::string ScriptAround(const std::vector<std::string>& lines)
{
    std::string script;
    // Eleven quote-free lines put the first case line at 12. The closing endfunction line gives a
    // literal left open more script to run into before the end.
    for (int i = 1; i <= 11; ++i) {
        script += "    set i = i + " + std::to_string(i) + "\r\n";
    }
    for (const std::string& line : lines) {
        script += line + "\r\n";
    }
    script += "endfunction\r\n";
    return script;
}

struct ScanCase
{
    const char* name;
    std::vector<std::string> lines;
    // The line, index and text the shared scanner must give for the case's lines.
    Found expected;
    // What the line-local rule of stored projects gives where the scanner deliberately differs;
    // empty on ordinary lines, where both must give the same numbers.
    std::optional<Found> lineLocal = std::nullopt;
};

void PrintTo(const ScanCase& c, std::ostream* os)
{
    *os << c.name;
}

class LiteralScanTest : public testing::TestWithParam<ScanCase>
{
};

TEST_P(LiteralScanTest, SharedScannerFindsTheseLiterals)
{
    const std::string script = ScriptAround(GetParam().lines);
    EXPECT_EQ(Numbered(ScanJassLiterals(SplitMapText(script))), GetParam().expected);
}

TEST_P(LiteralScanTest, LineLocalRuleGivesTheSameNumbersOnOrdinaryLines)
{
    const std::string script = ScriptAround(GetParam().lines);
    // A case without lineLocal requires the old rule to match expected exactly.
    EXPECT_EQ(LineLocalScan(SplitMapText(script)), GetParam().lineLocal.value_or(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LiteralScanTest,
    testing::Values(
        // Ordinary lines: stored projects keep finding their literals.
        ScanCase{"OneLiteral", {R"(call DisplayTextToPlayer(p, 0, 0, "Hello"))"}, {{12, 0, "Hello"}}},
        ScanCase{"TwoLiterals", {R"(set s = "a" + "b")"}, {{12, 0, "a"}, {12, 1, "b"}}},
        ScanCase{"TriggerStringReferenceTakesNoPlace", {R"(call f("TRIGSTR_001", "Hi"))"}, {{12, 0, "Hi"}}},
        ScanCase{"ShortOrLowerCaseReferenceIsCounted",
                 {R"(call f("TRIGSTR_", "trigstr_001"))"},
                 {{12, 0, "TRIGSTR_"}, {12, 1, "trigstr_001"}}},
        ScanCase{"NineByteReferenceIsNot", {R"(call f("TRIGSTR_1", "TRIGSTR"))"}, {{12, 0, "TRIGSTR"}}},
        ScanCase{"EmptyLiteralTakesNoPlace", {R"(set s = "" + "x")"}, {{12, 0, "x"}}},
        ScanCase{"EscapedQuotesStayInTheText", {R"(set s = "say \"hi\"")"}, {{12, 0, R"(say \"hi\")"}}},
        ScanCase{
            "EscapedQuoteThenNextLiteral", {R"(call f("a\"b", "c"))"}, {{12, 0, R"(a\"b)"}, {12, 1, "c"}}},
        ScanCase{
            "EscapedBackslashInsideText", {R"(call f("a\\b", "c"))"}, {{12, 0, R"(a\\b)"}, {12, 1, "c"}}},
        ScanCase{"BlanksAndTabsAround",
                 {" \t call DisplayTextToPlayer(p, 0, 0, \"Hello\")\t  "},
                 {{12, 0, "Hello"}}},
        ScanCase{"ControlBytesAround", {"\x01\x02set s = \"x\"\x1F"}, {{12, 0, "x"}}},
        ScanCase{"SlashesInsideALiteral",
                 {R"(call f("http://host", "b"))"},
                 {{12, 0, "http://host"}, {12, 1, "b"}}},
        ScanCase{"CommentWithoutQuote", {R"(call f("a") // plain words)"}, {{12, 0, "a"}}},
        ScanCase{"Utf8Text",
                 {"call f(\"\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82\")"},
                 {{12, 0, "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"}}},
        ScanCase{"NoQuote", {"call f(1)"}, {}},

        // Mended: an escaped backslash closes, so the literal no longer swallows the line.
        ScanCase{"EscapedBackslashBeforeClosingQuote",
                 {R"(call f("C:\\"))"},
                 {{12, 0, R"(C:\\)"}},
                 Found{{12, 0, R"(C:\\")"}}},
        ScanCase{"EscapedBackslashThenNextLiteral",
                 {R"(set p = "C:\\dir\\" + "x")"},
                 {{12, 0, R"(C:\\dir\\)"}, {12, 1, "x"}},
                 Found{{12, 0, R"(C:\\dir\\" + )"}}},
        // Mended: no literal opens inside a comment.
        ScanCase{"QuoteInComment", {R"(// say "hi")"}, {}, Found{{12, 0, "hi"}}},
        ScanCase{"LoneQuoteInComment", {R"(// don't say ")", R"(call f("a"))"}, {{13, 0, "a"}}, std::nullopt},
        ScanCase{
            "CommentAfterCode", {R"(call f("a") // "b")"}, {{12, 0, "a"}}, Found{{12, 0, "a"}, {12, 1, "b"}}},
        // Mended: literals run across line breaks and belong to their opening quote's line.
        ScanCase{"UnclosedAtEndOfScriptStoresNothing", {R"(call f("abc)"}, {}, Found{{12, 0, "ab"}}},
        ScanCase{"QuoteAsLastByteOpens", {R"(set s = ")"}, {}},
        ScanCase{"LiteralAcrossLines",
                 {R"(set s = "first)", R"(second" + "third")"},
                 {{12, 0, "first\r\nsecond"}, {13, 0, "third"}},
                 Found{{12, 0, "firs"}, {13, 0, " + "}}},
        ScanCase{"LiteralAcrossThreeLines",
                 {R"(call f("a", "b)", "", R"(c", "d"))"},
                 {{12, 0, "a"}, {12, 1, "b\r\n\r\nc"}, {14, 0, "d"}},
                 Found{{12, 0, "a"}, {14, 0, ", "}}},
        ScanCase{"LineBreakAfterOpeningQuote", {R"(set s = ")", R"(text")"}, {{12, 0, "\r\ntext"}}, Found{}},
        ScanCase{"EscapedQuoteAtLineEnd",
                 {R"(set s = "a\")", R"(b")"},
                 {{12, 0, "a\\\"\r\nb"}},
                 Found{{12, 0, R"(a\)"}}},
        ScanCase{"BackslashAtLineEndEscapesTheBreak",
                 {R"(set s = "a\)", R"(b")"},
                 {{12, 0, "a\\\r\nb"}},
                 Found{{12, 0, "a"}}},
        ScanCase{"CommentInsideALiteralAcrossLines",
                 {R"(set s = "x)", R"(// y" + "z")"},
                 {{12, 0, "x\r\n// y"}, {13, 0, "z"}},
                 Found{{13, 0, " + "}}}),
    [](const testing::TestParamInfo<ScanCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace verdanis

namespace verdanis {
namespace {

TEST(ScriptScannerTest, OffsetsPointAtTheQuotesInTheUntrimmedLines)
{
    const std::string script = "\t  call f(\"a\", \"\", \"b\r\nc\")\r\n";
    const auto lines = SplitMapText(script);
    const auto literals = ScanJassLiterals(lines);
    ASSERT_EQ(literals.size(), 2u);

    // OpenLine and CloseLine are 0-based line indexes, and offsets count from the untrimmed line
    // start, so the tab and two blanks put the first quote at 10.
    EXPECT_EQ(literals[0].OpenLine, 0u);
    EXPECT_EQ(literals[0].OpenOffset, 10u);
    EXPECT_EQ(literals[0].CloseLine, 0u);
    EXPECT_EQ(literals[0].CloseOffset, 12u);

    EXPECT_EQ(literals[1].Line, 1);
    EXPECT_EQ(literals[1].Index, 1);
    EXPECT_EQ(literals[1].OpenLine, 0u);
    EXPECT_EQ(literals[1].OpenOffset, 19u);
    EXPECT_EQ(literals[1].CloseLine, 1u);
    EXPECT_EQ(literals[1].CloseOffset, 1u);
    EXPECT_EQ(lines[0].Text[literals[1].OpenOffset], '"');
    EXPECT_EQ(lines[1].Text[literals[1].CloseOffset], '"');
    EXPECT_EQ(literals[1].Text, "b\r\nc");
}

TEST(ScriptScannerTest, LiteralTextKeepsTheScriptsOwnLineBreaks)
{
    // A lone LF inside a CR LF script is an ordinary byte of its line; an LF-only script breaks at LF.
    EXPECT_EQ(ScanJassLiterals(SplitMapText("set s = \"a\nb\"\r\n")).at(0).Text, "a\nb");
    EXPECT_EQ(ScanJassLiterals(SplitMapText("set s = \"a\rb\"\r\n")).at(0).Text, "a\rb");
    const auto lfOnly = ScanJassLiterals(SplitMapText("x\nset s = \"a\nb\" + \"c\"\n"));
    ASSERT_EQ(lfOnly.size(), 2u);
    EXPECT_EQ(lfOnly[0].Text, "a\nb");
    EXPECT_EQ(lfOnly[0].Line, 2);
    EXPECT_EQ(lfOnly[1].Line, 3);
    EXPECT_EQ(lfOnly[1].Index, 0);
}

TEST(ScriptScannerTest, ReportsEveryLineOnceEvenInsideALiteral)
{
    const std::string script = "a\r\nset s = \"x\r\n\r\ny\"\r\nb\r\n";
    std::vector<std::pair<std::int64_t, std::int64_t>> reports;
    ScanJassLiterals(SplitMapText(script),
                     [&](std::int64_t line, std::int64_t lines) { reports.emplace_back(line, lines); });
    const std::vector<std::pair<std::int64_t, std::int64_t>> expected{{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}};
    EXPECT_EQ(reports, expected);
}

TEST(ScriptScannerTest, ReportsEachQuoteSearchWithItsPlace)
{
    const std::string script = "  f(\"a\", \"TRIGSTR_1\") // \"c\"";
    std::vector<std::pair<std::size_t, std::size_t>> searches;
    // The third argument receives each quote search's 0-based line and its offset in the untrimmed
    // line.
    ScanJassLiterals(SplitMapText(script), {},
                     [&](std::size_t line, std::size_t offset) { searches.emplace_back(line, offset); });
    // Before the first literal, after each closing quote; the comment ends the line's scan.
    const std::vector<std::pair<std::size_t, std::size_t>> expected{{0, 0}, {0, 7}, {0, 20}};
    // The two leading blanks count. "a" closes at 6, giving 7, and the reference closes at 19,
    // giving 20; it is searched past though it is not stored.
    EXPECT_EQ(searches, expected);
}

// Real scripts: on every line no literal runs across, the shared scanner must number literals
// exactly as stored projects did.
class RealScriptTest : public testing::TestWithParam<const char*>
{
};

TEST_P(RealScriptTest, NumbersLikeTheLineLocalRuleOutsideLiteralsAcrossLines)
{
    VERDANIS_REQUIRE_FIXTURE(GetParam());
    const std::string bytes = test::ReadFileBytes(test::Fixture(GetParam()));
    // Both rules read the same lines, made after DropLeadingHighBytes, so only their scanning
    // differs.
    const auto lines = SplitMapText(DropLeadingHighBytes(bytes));
    const auto literals = ScanJassLiterals(lines);

    // Indexed by 1-based line, hence the extra slot. Element 0 is never set.
    std::vector<bool> crossed(lines.size() + 1, false);
    for (const JassLiteral& literal : literals) {
        for (std::size_t l = literal.OpenLine;
             literal.CloseLine != literal.OpenLine && l <= literal.CloseLine; ++l) {
            // l + 1 turns the 0-based OpenLine to CloseLine range into the 1-based numbers Line
            // uses. A literal on one line marks nothing, because the loop condition fails at once.
            crossed[l + 1] = true;
        }
    }
    Found shared;
    for (const NumberedLiteral& literal : Numbered(literals)) {
        // Literals numbered on a line that a multi-line literal touches are dropped from both
        // lists, since only there may the two rules differ.
        if (!crossed[static_cast<std::size_t>(literal.Line)]) {
            shared.push_back(literal);
        }
    }
    Found lineLocal;
    for (const NumberedLiteral& literal : LineLocalScan(lines)) {
        if (!crossed[static_cast<std::size_t>(literal.Line)]) {
            lineLocal.push_back(literal);
        }
    }
    // More than 20 literals must remain, so two empty lists cannot pass the comparison below.
    EXPECT_GT(shared.size(), 20u);
    EXPECT_EQ(shared, lineLocal);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RealScriptTest,
                         testing::Values("maps/tribute-alliance/war3map.j", "maps/xlhs/war3map.j",
                                         "maps/lastguards/scripts/war3map.j"));

TEST(ScriptScannerTest, FixtureLiteralAcrossLinesIsWhole)
{
    VERDANIS_REQUIRE_FIXTURE("maps/xlhs/war3map.j");
    const std::string bytes = test::ReadFileBytes(test::Fixture("maps/xlhs/war3map.j"));
    const auto literals = ScanJassLiterals(SplitMapText(DropLeadingHighBytes(bytes)));
    // The first literal whose closing line differs from its opening line.
    const auto crossing =
        std::ranges::find_if(literals, [](const JassLiteral& l) { return l.CloseLine != l.OpenLine; });
    ASSERT_NE(crossing, literals.end());
    EXPECT_EQ(crossing->Line, 6535);
    EXPECT_EQ(crossing->Index, 0);
    EXPECT_TRUE(crossing->Text.starts_with("|c00FFFFFF"));
    EXPECT_NE(crossing->Text.find("\r\n\t|cFF990099PS:QQ"), std::string::npos);
    // The text ends before the closing quote, which is not part of it.
    EXPECT_FALSE(crossing->Text.ends_with("\""));
    // The next line's code is not taken for a literal.
    EXPECT_EQ(std::ranges::count_if(literals, [](const JassLiteral& l) { return l.Line == 6536; }), 0);
}

} // namespace
} // namespace verdanis
