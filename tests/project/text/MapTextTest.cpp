/*
 * Tests how SplitMapText splits a map text into lines, each with its text and its own line break,
 * and how DropLeadingHighBytes trims the start of a text. A text holding any CR is split only at
 * CR or CR LF, with a lone LF kept inside its line, while a text without CR is split at LF. A zero
 * byte cuts the rest of its line and, at the start of a line, ends the whole text. The results are
 * views into the caller's buffer, which the last test checks by address.
 */
#include "project/text/MapText.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace verdanis {
namespace {

using Lines = std::vector<std::pair<std::string, std::string>>; // text, break

// Copies each line's text and break views into owned strings, so cases can be written as plain
// pairs.
Lines Split(std::string_view text)
{
    Lines lines;
    for (const TextLine& line : SplitMapText(text)) {
        lines.emplace_back(std::string(line.Text), std::string(line.Break));
    }
    return lines;
}

struct SplitCase
{
    const char* name;
    std::string text;
    Lines expected;
};

void PrintTo(const SplitCase& c, std::ostream* os)
{
    *os << c.name;
}

class SplitMapTextTest : public testing::TestWithParam<SplitCase>
{
};

TEST_P(SplitMapTextTest, SplitsAsStoredProjectsNumberLines)
{
    EXPECT_EQ(Split(GetParam().text), GetParam().expected);
}

using namespace std::string_literals;

// In ZeroCutsItsLineBeforeTheBreak the zero drops "c" but its line still ends at the following CR,
// so "d" becomes the next line.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitMapTextTest,
    testing::Values(
        SplitCase{"Empty", "", {}}, SplitCase{"CrLf", "a\r\nb\r\n", {{"a", "\r\n"}, {"b", "\r\n"}}},
        SplitCase{"LastLineWithoutBreak", "a\r\nb", {{"a", "\r\n"}, {"b", ""}}},
        SplitCase{"LoneCr", "a\rb\r", {{"a", "\r"}, {"b", "\r"}}},
        SplitCase{"TwoBreaksMakeAnEmptyLine", "a\r\n\r\nb", {{"a", "\r\n"}, {"", "\r\n"}, {"b", ""}}},
        SplitCase{"CrCrLfIsTwoBreaks", "a\r\r\nb", {{"a", "\r"}, {"", "\r\n"}, {"b", ""}}},
        SplitCase{"LoneLfStaysInsideWhenTheTextHasCr", "a\nb\r\nc\n", {{"a\nb", "\r\n"}, {"c\n", ""}}},
        SplitCase{"OneCrAnywhereKeepsLfInside", "a\nb\nc\r", {{"a\nb\nc", "\r"}}},
        SplitCase{"TextWithoutCrIsSplitAtLf", "a\nb\n", {{"a", "\n"}, {"b", "\n"}}},
        SplitCase{"LfOnlyEmptyLine", "a\n\nb", {{"a", "\n"}, {"", "\n"}, {"b", ""}}},
        SplitCase{"ZeroCutsItsLine", "ab\0cd\r\nef"s, {{"ab", "\r\n"}, {"ef", ""}}},
        SplitCase{
            "ZeroCutsItsLineBeforeTheBreak", "ab\0c\rd\r\ne"s, {{"ab", "\r"}, {"d", "\r\n"}, {"e", ""}}},
        SplitCase{"ZeroAtLineStartEndsTheText", "ab\r\n\0cd\r\nef"s, {{"ab", "\r\n"}}},
        SplitCase{"ZeroInLfOnlyText", "ab\0c\nd\n\0e"s, {{"ab", "\n"}, {"d", "\n"}}},
        SplitCase{"ZeroFirstByte", "\0abc\r\n"s, {}}),
    [](const testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

TEST(DropLeadingHighBytesTest, DropsByteOrderMarkAndAnyLeadingNonAsciiRun)
{
    EXPECT_EQ(DropLeadingHighBytes("\xEF\xBB\xBFSTRING 1"), "STRING 1");
    // The run ends at the first byte of 126 or below, even inside a UTF-8 character.
    EXPECT_EQ(DropLeadingHighBytes("\xC3\xA9t\xC3\xA9"), "t\xC3\xA9");
    // 0x7F is dropped as well, since the run goes on up to the first byte of 126 or below.
    EXPECT_EQ(DropLeadingHighBytes("\x7F~\xFF"), "~\xFF");
    // A text made only of high bytes becomes empty.
    EXPECT_EQ(DropLeadingHighBytes("\xEF\xBB\xBF"), "");
    EXPECT_EQ(DropLeadingHighBytes("abc"), "abc");
}

TEST(SplitMapTextTest, ViewsPointIntoTheCallersBuffer)
{
    const std::string text = "one\r\ntwo";
    const auto lines = SplitMapText(text);
    ASSERT_EQ(lines.size(), 2u);
    // "one\r\n" takes five bytes, so the second line's text starts at offset 5 and the first
    // line's break at offset 3.
    EXPECT_EQ(lines[1].Text.data(), text.data() + 5);
    EXPECT_EQ(lines[0].Break.data(), text.data() + 3);
}

} // namespace
} // namespace verdanis
