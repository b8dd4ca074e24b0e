/*
 * Feeds raw trigger-string file bytes to ExtractTriggerStrings and compares the (number, text)
 * pairs it stores in a project, plus the parse rules of TriggerStringNumber. The fixture sets the
 * UTF-8 code page for each test so that texts pass through unchanged, and resets it afterwards.
 * Extract also checks that every pair has Line -1, a translation equal to its source, and that no
 * script literals were made. A table of named cases covers headers, comments, braces, line
 * endings, zero bytes and empty input. Separate tests cover progress reports and conversion to
 * another code page.
 */
#include "project/wts/TriggerStrings.h"
#include "project/text/CodePage.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace verdanis {
namespace {

using namespace std::string_literals;
using Entries = std::vector<std::pair<std::int32_t, std::string>>; // Index, text

class TriggerStringsFixture : public testing::Test
{
protected:
    // With UTF-8 as the ANSI code page, the expected texts in the cases can be the file's own
    // bytes.
    void SetUp() override { SetAnsiCodePage(ParseCodePage("utf-8")); }
    void TearDown() override { SetAnsiCodePage(std::nullopt); }
};

// Runs the reader on a fresh project and flattens its trigger strings in stored order; an empty
// progress callback means none is reported.
Entries Extract(std::string_view bytes, const TProgressProc& progress = {})
{
    TKtrProject project;
    ExtractTriggerStrings(bytes, project, progress);
    Entries entries;
    for (const TStrPair& pair : project.TriggerStrings()) {
        EXPECT_EQ(pair.Line, -1);
        EXPECT_EQ(pair.SourceText, pair.Translation);
        entries.emplace_back(pair.Index, pair.SourceText);
    }
    EXPECT_TRUE(project.ScriptLiterals().empty());
    return entries;
}

struct WtsCase
{
    const char* name;
    std::string bytes;
    Entries expected;
};

void PrintTo(const WtsCase& c, std::ostream* os)
{
    *os << c.name;
}

class TriggerStringFileTest : public TriggerStringsFixture, public testing::WithParamInterface<WtsCase>
{
};

TEST_P(TriggerStringFileTest, ReadsEntries)
{
    EXPECT_EQ(Extract(GetParam().bytes), GetParam().expected);
}

// Rules these cases pin down: a header is "STRING " in capitals followed directly by the number,
// so a second space gives 0, and 4294967301 wraps to 5. Negative numbers drop their block, and
// 2147483648 wraps to a negative one. A block is only a line that is exactly "{" or "}", and each
// block takes the last header's number. Inner text is kept untrimmed and joined with CRLF, while
// an unclosed last block is lost. A lone LF stays inside CRLF text, but a lone-CR or LF-only file
// splits lines on it. A zero byte cuts its line, and at a line's start it ends the file.
INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerStringFileTest,
    testing::Values(
        WtsCase{"ByteOrderMark", "\xEF\xBB\xBFSTRING 1\r\n{\r\nFootman\r\n}\r\n", {{1, "Footman"}}},
        WtsCase{"CommentBeforeBlockAndEmptyLineInside",
                "STRING 7\r\n// Units: Footman\r\n{\r\nReady for action\r\n\r\nAt your command\r\n}\r\n",
                {{7, "Ready for action\r\nAt your command"}}},
        WtsCase{"HeaderWithTrailingComment", "STRING 12 // unit name\r\n{\r\nx\r\n}\r\n", {{12, "x"}}},
        WtsCase{"TwoSpacesGiveZero", "STRING  12\r\n{\r\nx\r\n}\r\n", {{0, "x"}}},
        WtsCase{"PlusSign", "STRING +5\r\n{\r\nx\r\n}\r\n", {{5, "x"}}},
        WtsCase{"NumberWrapsTo32Bits", "STRING 4294967301\r\n{\r\nx\r\n}\r\n", {{5, "x"}}},
        WtsCase{"WrapToNegativeIsDropped", "STRING 2147483648\r\n{\r\nx\r\n}\r\n", {}},
        WtsCase{"LowerCaseIsNoHeader", "string 12\r\n{\r\nx\r\n}\r\n", {}},
        WtsCase{"NegativeNumberDropsBlock",
                "STRING -3\r\n{\r\nx\r\n}\r\nSTRING 4\r\n{\r\ny\r\n}\r\n",
                {{4, "y"}}},
        WtsCase{
            "TwoBlocksAfterOneHeader", "STRING 5\r\n{\r\nA\r\n}\r\n{\r\nB\r\n}\r\n", {{5, "A"}, {5, "B"}}},
        WtsCase{"BracesOutOfPlaceAreOrdinaryLines",
                "STRING 1\r\n}\r\n{ rest\r\n{\r\nx\r\n} rest\r\n",
                {{1, "{\r\nx"}}},
        WtsCase{"CommentAndHeaderInsideBlockAreText",
                "STRING 1\r\n{\r\n// not a comment\r\nSTRING 9\r\n}\r\n",
                {{1, "// not a comment\r\nSTRING 9"}}},
        WtsCase{"TextIsNotTrimmed", "STRING 1\r\n{\r\n  spaced\t \r\n}\r\n", {{1, "  spaced\t "}}},
        WtsCase{"EmptyBody", "STRING 1\r\n{\r\n}\r\n", {{1, ""}}},
        WtsCase{
            "UnclosedLastBlockIsDropped", "STRING 1\r\n{\r\nA\r\n}\r\nSTRING 2\r\n{\r\nB\r\n", {{1, "A"}}},
        WtsCase{"LoneLfStaysInsideText", "STRING 1\r\n{\r\na\nb\r\n}\r\n", {{1, "a\nb"}}},
        WtsCase{"LoneCrLines", "STRING 1\r{\ra\rb\r}\r", {{1, "a\r\nb"}}},
        WtsCase{"LfOnlyFile",
                "\xEF\xBB\xBFSTRING 1\n{\na\nb\n}\n\nSTRING 2\n{\nc\n}\n",
                {{1, "a\r\nb"}, {2, "c"}}},
        WtsCase{"ZeroCutsItsLine", "STRING 1\r\n{\r\nab\0cd\r\n}\r\n"s, {{1, "ab"}}},
        WtsCase{"ZeroAtLineStartEndsTheFile", "STRING 1\r\n{\r\na\r\n\0}\r\n"s, {}},
        WtsCase{"Empty", "", {}}),
    [](const testing::TestParamInfo<WtsCase>& info) { return std::string(info.param.name); });

TEST_F(TriggerStringsFixture, ReportsEveryHandledLineWithTheLineCount)
{
    // Five lines: a comment and an empty line are not reported; a comment inside a block is text.
    std::vector<std::pair<std::int64_t, std::int64_t>> reports;
    Extract("// c\r\nSTRING 1\r\n{\r\n\r\n}\r\n",
            [&](std::int64_t p, std::int64_t t) { reports.emplace_back(p, t); });
    EXPECT_EQ(reports, (std::vector<std::pair<std::int64_t, std::int64_t>>{{2, 5}, {3, 5}, {5, 5}}));

    reports.clear();
    // A byte order mark with only empty lines yields no report at all.
    Extract("\xEF\xBB\xBF\r\n\r\n", [&](std::int64_t p, std::int64_t t) { reports.emplace_back(p, t); });
    EXPECT_TRUE(reports.empty());
}

TEST_F(TriggerStringsFixture, ConvertsTextsToTheAnsiCodePage)
{
    // Overrides the fixture's UTF-8 code page for this test only; TearDown still restores the
    // default.
    SetAnsiCodePage(ParseCodePage("1251"));
    // "Пехотинец" in UTF-8 becomes its Windows-1251 bytes.
    const Entries entries = Extract(
        "STRING 3\r\n{\r\n\xD0\x9F\xD0\xB5\xD1\x85\xD0\xBE\xD1\x82\xD0\xB8\xD0\xBD\xD0\xB5\xD1\x86\r\n}\r\n");
    EXPECT_EQ(entries, (Entries{{3, "\xCF\xE5\xF5\xEE\xF2\xE8\xED\xE5\xF6"}}));
}

// The number is an optional single sign followed by decimal digits, read until the first other
// byte. No digits give 0, so "-", "" and "+-1" all give 0. Values wrap modulo 2^32 to a signed
// 32-bit result, so 99999999999 - 23 × 4294967296 = 1215752191.
TEST(TriggerStringNumberTest, ReadsSignAndDigitsUpToTheFirstOtherByte)
{
    EXPECT_EQ(TriggerStringNumber("42abc"), 42);
    EXPECT_EQ(TriggerStringNumber("-7"), -7);
    EXPECT_EQ(TriggerStringNumber("-"), 0);
    EXPECT_EQ(TriggerStringNumber(""), 0);
    EXPECT_EQ(TriggerStringNumber("+-1"), 0);
    EXPECT_EQ(TriggerStringNumber("2147483647"), 2147483647);
    // Written as a difference so the expected value stays an int rather than a wider literal type.
    EXPECT_EQ(TriggerStringNumber("-2147483648"), -2147483647 - 1);
    EXPECT_EQ(TriggerStringNumber("99999999999"), static_cast<std::int32_t>(99999999999LL % 4294967296LL));
}

} // namespace
} // namespace verdanis
