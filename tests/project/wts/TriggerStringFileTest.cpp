/*
 * Tests the trigger-string file in three roles: extraction into a project, splicing a project's
 * translations back into the file's own bytes, and parsing that records where each body lies.
 * Extracted runs ExtractTriggerStrings into an empty project and returns its trigger-string list.
 * SpliceTriggerStrings takes the original file and that list, fills a list of skipped entries, and
 * calls a callback per entry. It returns the rewritten file, or nullopt when the list does not
 * match the file's entries. The tests show that only bodies of marked entries change and that
 * everything else keeps its bytes.
 */
#include "project/wts/TriggerStringFile.h"
#include "project/text/CodePage.h"
#include "project/wts/TriggerStrings.h"

#include <gtest/gtest.h>

#include <utility>

namespace verdanis {
namespace {

using namespace std::string_literals;
using Calls = std::vector<std::pair<std::int64_t, std::int64_t>>;

// The project extraction makes from file, every entry marked with translation when there is one.
std::deque<TStrPair> Extracted(std::string_view file)
{
    TKtrProject project;
    ExtractTriggerStrings(file, project, {});
    return project.TriggerStrings();
}

// ---- a build that translates nothing ----

struct FileCase
{
    // The name serves both as the test's name and as its printed form.
    const char* name;
    std::string file;
    std::size_t entries; // what extraction offers
};
// Printing only the name keeps raw file bytes, zeros included, out of test output.
void PrintTo(const FileCase& c, std::ostream* os)
{
    *os << c.name;
}

class UntranslatedFile : public testing::TestWithParam<FileCase>
{
};

// Whatever extraction makes of a file (entries cut, lost or turned into "?"), a build that translates
// nothing writes the file back as it was.
TEST_P(UntranslatedFile, ComesBackByteForByte)
{
    // The entry count shows what extraction makes of each odd file before that same list is
    // spliced back.
    const std::deque<TStrPair> entries = Extracted(GetParam().file);
    EXPECT_EQ(entries.size(), GetParam().entries);
    std::vector<SkippedEntry> skipped;
    // No entry is marked, so splicing must give the input back and skip nothing.
    const std::optional<std::string> out = SpliceTriggerStrings(GetParam().file, entries, skipped, {});
    ASSERT_TRUE(out);
    EXPECT_EQ(*out, GetParam().file);
    EXPECT_TRUE(skipped.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, UntranslatedFile,
    testing::Values(
        FileCase{"Plain", "STRING 1\r\n{\r\nHello\r\n}\r\n\r\nSTRING 2\r\n{\r\nWorld\r\n}\r\n", 2},
        FileCase{"ByteOrderMarkAndComments", "\xEF\xBB\xBFSTRING 1\r\n// Units: h000\r\n{\r\nA\r\n}\r\n", 1},
        FileCase{"LfOnlyNoFinalBreak", "STRING 1\n{\nA\n\nB\n}", 1},
        FileCase{"InvalidUtf8",
                 "STRING 1\r\n{\r\n\xC3\x28\xFF\xFE\r\n}\r\nSTRING 2\r\n{\r\n\xE4\xBD\r\n}\r\n", 2},
        FileCase{"ZeroInsideAnEntry", "STRING 1\r\n{\r\nab\0cd\r\n}\r\nSTRING 2\r\n{\r\nB\r\n}\r\n"s, 2},
        // A zero byte at the start of a line ends what extraction reads: later entries are not
        // offered, but they stay in the map.
        FileCase{"ZeroStartsALine", "STRING 1\r\n{\r\nA\r\n}\r\n\0STRING 2\r\n{\r\nB\r\n}\r\n"s, 1},
        FileCase{"ZeroStartsABodyLine", "STRING 1\r\n{\r\nA\r\n\0B\r\n}\r\nSTRING 2\r\n{\r\nC\r\n}\r\n"s, 0},
        FileCase{"UnclosedLastEntry", "STRING 1\r\n{\r\nA\r\n}\r\nSTRING 2\r\n{\r\nnever closed\r\n", 1},
        FileCase{"NegativeNumber", "STRING -4\r\n{\r\nA\r\n}\r\nSTRING 3\r\n{\r\nB\r\n}\r\n", 1},
        FileCase{"TwoBlocksUnderOneHeader", "STRING 7\r\n{\r\nA\r\n}\r\n{\r\nB\r\n}\r\n", 2},
        FileCase{"EmptyBody", "STRING 1\r\n{\r\n}\r\n", 1}, FileCase{"Empty", "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- translated entries ----

TEST(TriggerStringSplice, ReplacesOnlyTheBodiesOfTranslatedEntries)
{
    // LF breaks, a comment line, a body with an empty line, a byte that is not UTF-8, an empty
    // body and an unclosed last entry. Extraction offers three entries, so entries[2] is STRING 3.
    const std::string file = "\xEF\xBB\xBFSTRING 1\n// comment\n{\nfirst\n\nline\n}\n"
                             "STRING 2\n{\nkept \xFF\n}\n"
                             "STRING 3\n{\n}\n"
                             "STRING 4\n{\nunclosed\n"s;
    std::deque<TStrPair> entries = Extracted(file);
    ASSERT_EQ(entries.size(), 3u);
    entries[0].Translation = "eins\r\nzwei";
    entries[0].SetTranslated(true);
    entries[2].Translation = "drei";
    entries[2].SetTranslated(true);
    std::vector<SkippedEntry> skipped;
    Calls calls;
    const auto out =
        SpliceTriggerStrings(file, entries, skipped, [&](auto p, auto t) { calls.emplace_back(p, t); });
    ASSERT_TRUE(out);
    // A CR in a file split at LF would make it split at CR: the translation's breaks become LF.
    EXPECT_EQ(*out, "\xEF\xBB\xBFSTRING 1\n// comment\n{\neins\nzwei\n}\n"
                    "STRING 2\n{\nkept \xFF\n}\n"
                    "STRING 3\n{\ndrei\n}\n"
                    "STRING 4\n{\nunclosed\n"s);
    EXPECT_TRUE(skipped.empty());
    EXPECT_EQ(calls, (Calls{{1, 3}, {2, 3}, {3, 3}}));

    // Read back, the spliced bodies have CRLF breaks again, so extraction gives CRLF whatever the
    // file uses.
    const std::deque<TStrPair> reread = Extracted(*out);
    ASSERT_EQ(reread.size(), 3u);
    EXPECT_EQ(reread[0].SourceText, "eins\r\nzwei");
    EXPECT_EQ(reread[2].SourceText, "drei");
}

TEST(TriggerStringSplice, TranslationThatWouldEndItsEntryKeepsTheMapsBody)
{
    // The first body is not valid UTF-8, and the first translation has a line starting with "}",
    // which would close its entry early.
    const std::string file = "STRING 1\r\n{\r\n\xC3\x28\r\n}\r\nSTRING 2\r\n{\r\nB\r\n}\r\n";
    std::deque<TStrPair> entries = Extracted(file);
    entries[0].Translation = "a\r\n} b";
    entries[0].SetTranslated(true);
    entries[1].Translation = "b";
    entries[1].SetTranslated(true);
    std::vector<SkippedEntry> skipped;
    const auto out = SpliceTriggerStrings(file, entries, skipped, {});
    ASSERT_TRUE(out);
    // The first entry keeps the map's bytes and is reported as skipped at position 0, while the
    // second is still replaced.
    EXPECT_EQ(*out, "STRING 1\r\n{\r\n\xC3\x28\r\n}\r\nSTRING 2\r\n{\r\nb\r\n}\r\n");
    ASSERT_EQ(skipped.size(), 1u);
    EXPECT_EQ(skipped[0].List, EntryList::TriggerStrings);
    EXPECT_EQ(skipped[0].Position, 0);
    EXPECT_EQ(skipped[0].Reason, SkipReason::BreaksTriggerEntry);
}

TEST(TriggerStringSplice, TranslationGoesInThroughTheCodePage)
{
    // The translation's bytes are read in this code page and written into the file in UTF-8 form;
    // the untranslated second entry keeps its bytes.
    SetAnsiCodePage(ParseCodePage("1252"));
    const std::string file = "STRING 1\r\n{\r\ncaf\xC3\xA9\r\n}\r\nSTRING 2\r\n{\r\n\xE4\xBD\xA0\r\n}\r\n";
    std::deque<TStrPair> entries = Extracted(file);
    entries[0].Translation = "\xE9t\xE9";
    entries[0].SetTranslated(true);
    std::vector<SkippedEntry> skipped;
    const auto out = SpliceTriggerStrings(file, entries, skipped, {});
    // The code page is reset before the assertion, so a failure cannot leave it set for other
    // tests.
    SetAnsiCodePage(std::nullopt);
    ASSERT_TRUE(out);
    EXPECT_EQ(*out, "STRING 1\r\n{\r\n\xC3\xA9t\xC3\xA9\r\n}\r\nSTRING 2\r\n{\r\n\xE4\xBD\xA0\r\n}\r\n");
}

// A project whose entries are not the file's (another count, other numbers or order) has no
// place to put its translations: the caller is told and decides.
TEST(TriggerStringSplice, EntriesThatAreNotTheFilesGiveNothing)
{
    const std::string file = "STRING 1\r\n{\r\nA\r\n}\r\nSTRING 2\r\n{\r\nB\r\n}\r\n";
    const std::deque<TStrPair> extracted = Extracted(file);
    std::deque<TStrPair> fewer = extracted;
    fewer.pop_back();
    std::deque<TStrPair> more = extracted;
    more.push_back(extracted.back());
    std::deque<TStrPair> swapped = {extracted[1], extracted[0]};
    std::deque<TStrPair> renumbered = extracted;
    renumbered[1].Index = 3;
    // Each list differs from the file by count, order or number, and each gives nullopt instead of
    // a file.
    for (const auto* entries : {&fewer, &more, &swapped, &renumbered}) {
        std::vector<SkippedEntry> skipped;
        EXPECT_EQ(SpliceTriggerStrings(file, *entries, skipped, {}), std::nullopt);
    }
}

TEST(TriggerStringFile, ParsedBodiesAreWhereTheFileHasThem)
{
    const std::string file = "\xEF\xBB\xBFSTRING 5\r\n{\r\nA\r\nB\r\n}\r\nSTRING 6\r\n{\r\n}\r\n";
    const std::vector<TriggerStringEntry> parsed = ParseTriggerStringFile(file);
    ASSERT_EQ(parsed.size(), 2u);
    EXPECT_EQ(parsed[0].Number, 5);
    EXPECT_EQ(parsed[0].Text, "A\r\nB");
    // BodyBegin and BodyEnd are byte offsets into the whole file, byte order mark included. The
    // body range ends after the last line's break, which Text leaves out.
    EXPECT_EQ(file.substr(parsed[0].BodyBegin, parsed[0].BodyEnd - parsed[0].BodyBegin), "A\r\nB\r\n");
    EXPECT_EQ(parsed[0].Break, "\r\n");
    EXPECT_EQ(parsed[1].Number, 6);
    // An empty body is an empty range that ends at the closing brace.
    EXPECT_EQ(parsed[1].BodyBegin, parsed[1].BodyEnd);
    EXPECT_EQ(file.substr(parsed[1].BodyEnd, 1), "}");
}

} // namespace
} // namespace verdanis
