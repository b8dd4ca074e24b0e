/*
 * Checks how WriteTriggerStrings turns a list of entries into trigger-string file bytes, and how
 * BreaksTriggerEntry decides whether a text would end its block early. The cases cover the exact
 * block layout and the choice between translation and source. They also check the per-entry
 * progress calls, the fallback to the source (recorded in the skipped list) when a translation
 * would break its block, and conversion from the ANSI code page. The last test sets the global
 * code page and resets it before checking.
 */
#include "project/wts/TriggerStringWriter.h"
#include "project/text/CodePage.h"

#include <gtest/gtest.h>

#include <utility>

namespace verdanis {
namespace {

using Calls = std::vector<std::pair<std::int64_t, std::int64_t>>;

TEST(TriggerStringWriter, WritesEveryEntryInListOrderWithExactLayout)
{
    // As these cases show, an entry whose first value is 1 writes its translation and one with -1
    // writes its source; the second value is the number after STRING, written unchanged.
    std::deque<TStrPair> entries = {
        {1, 3, "Footman", "Fusilier"},            // translated: its translation
        {-1, 7, "Ready\r\nAt your command", "x"}, // not translated: its source, lines kept
        {1, 12, "Peasant", ""},                   // translated to nothing: empty body
        {-1, -3, "odd", ""},                      // a negative number is written as it is
        {1, 0, "a", "one\r\ntwo"},
    };
    std::vector<SkippedEntry> skipped;
    // An empty callback stands for no progress reporting.
    std::string file = WriteTriggerStrings(entries, skipped, {});

    // Each entry becomes its own header, opening brace, body and closing brace, each line ended by
    // CRLF, with nothing between entries; an empty body still leaves one blank line.
    EXPECT_EQ(file, "STRING 3\r\n{\r\nFusilier\r\n}\r\n"
                    "STRING 7\r\n{\r\nReady\r\nAt your command\r\n}\r\n"
                    "STRING 12\r\n{\r\n\r\n}\r\n"
                    "STRING -3\r\n{\r\nodd\r\n}\r\n"
                    "STRING 0\r\n{\r\none\r\ntwo\r\n}\r\n");
    EXPECT_TRUE(skipped.empty());
}

TEST(TriggerStringWriter, EmptyListGivesEmptyFileAndNoProgress)
{
    std::vector<SkippedEntry> skipped;
    Calls calls;
    // An empty list must neither write bytes nor call the callback even once.
    std::string file = WriteTriggerStrings({}, skipped, [&](auto p, auto t) { calls.emplace_back(p, t); });
    EXPECT_EQ(file, "");
    EXPECT_TRUE(calls.empty());
}

TEST(TriggerStringWriter, ReportsProgressAfterEveryEntry)
{
    std::deque<TStrPair> entries = {{-1, 1, "a", "a"}, {1, 2, "b", "B"}, {-1, 3, "c", "c"}};
    std::vector<SkippedEntry> skipped;
    Calls calls;
    WriteTriggerStrings(entries, skipped, [&](auto p, auto t) { calls.emplace_back(p, t); });
    // Each call carries the count of entries done so far and the list's total, after the entry is
    // written.
    EXPECT_EQ(calls, (Calls{{1, 3}, {2, 3}, {3, 3}}));
}

TEST(TriggerStringWriter, TranslationThatWouldEndItsEntryEarlyGivesTheSourceAndIsReported)
{
    std::deque<TStrPair> entries = {
        {1, 1, "fine", "Fine"},
        {1, 2, "Hero\r\nlevel 2", "Hero\r\n} level 2"}, // the reader would stop at "}"
        {-1, 3, "kept", "}unused"},                     // not translated: its translation is not written
    };
    std::vector<SkippedEntry> skipped;
    std::string file = WriteTriggerStrings(entries, skipped, {});

    // Entry 2 falls back to its source because its translation has a line starting with "}"; entry
    // 3 is not translated, so its translation is never checked.
    EXPECT_EQ(file, "STRING 1\r\n{\r\nFine\r\n}\r\n"
                    "STRING 2\r\n{\r\nHero\r\nlevel 2\r\n}\r\n"
                    "STRING 3\r\n{\r\nkept\r\n}\r\n");
    ASSERT_EQ(skipped.size(), 1u);
    EXPECT_EQ(skipped[0].List, EntryList::TriggerStrings);
    // Position is the entry's zero-based place in the list, so the second entry gives 1.
    EXPECT_EQ(skipped[0].Position, 1);
    EXPECT_EQ(skipped[0].Reason, SkipReason::BreaksTriggerEntry);
}

struct BreakCase
{
    const char* name;
    std::string text;
    bool breaks;
};
void PrintTo(const BreakCase& c, std::ostream* os)
{
    *os << c.name;
}

class TriggerEntryBreak : public testing::TestWithParam<BreakCase>
{
};

// A "}" breaks only as the text's first byte or right after a CR or LF, lone or paired; a space
// before it or an opening brace does not.
TEST_P(TriggerEntryBreak, IsFoundAtTheStartOfAnyLine)
{
    EXPECT_EQ(BreaksTriggerEntry(GetParam().text), GetParam().breaks);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TriggerEntryBreak,
    testing::Values(BreakCase{"Empty", "", false}, BreakCase{"Plain", "Hello", false},
                    BreakCase{"BraceInside", "a } b}", false}, BreakCase{"BraceAfterBlank", "a\r\n }", false},
                    BreakCase{"OpeningBrace", "{\r\n{", false}, BreakCase{"FirstLine", "}", true},
                    BreakCase{"AfterCrLf", "a\r\n}b", true}, BreakCase{"AfterLoneCr", "a\r}", true},
                    BreakCase{"AfterLoneLf", "a\n}", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TriggerStringWriter, ConvertsTextsFromTheAnsiCodePage)
{
    SetAnsiCodePage(ParseCodePage("1252"));
    std::deque<TStrPair> entries = {{1, 1, "caf\xE9", "\xE9t\xE9"}, {-1, 2, "na\xEFve", ""}};
    std::vector<SkippedEntry> skipped;
    std::string file = WriteTriggerStrings(entries, skipped, {});
    // Resetting the global code page before the checks keeps it from reaching later tests.
    SetAnsiCodePage(std::nullopt);

    // Both texts come out converted, and entry 2 writes its source because it is not translated.
    EXPECT_EQ(file, "STRING 1\r\n{\r\n\xC3\xA9t\xC3\xA9\r\n}\r\nSTRING 2\r\n{\r\nna\xC3\xAFve\r\n}\r\n");
}

} // namespace
} // namespace verdanis
