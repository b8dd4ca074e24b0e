/*
 * Tests the mapping between projects and exchange entries, with and without the files in between.
 * Projects are built from Entry rows that cover each mark and translation combination with texts
 * that are hard on the formats. Each format must carry them back into a copy whose translations
 * and marks were all flipped, and code-page 1252 text must travel as UTF-8 and return. The rest
 * checks the key scheme and import validation: which problem kind each bad entry gets, that an
 * all-or-nothing import applies nothing on any problem, and that a partial import applies only
 * matching entries.
 */
#include "exchange/TextExchange.h"
#include "TestSupport.h"
#include "exchange/ExchangeFile.h"
#include "exchange/XliffFormat.h"
#include "project/model/KtrProject.h"

#include "project/text/CodePage.h"

#include <gtest/gtest.h>

#include <optional>

namespace verdanis {
namespace {

struct Entry
{
    std::int32_t Line;
    std::int32_t Index;
    std::string Source;
    std::string Translation;
    bool Translated;
    // Chooses the list: true for trigger strings, false for script literals.
    bool TriggerString;
};

// Every combination of mark and translation the window can leave behind, with texts that stress
// the formats: shared trigger-string numbers, empty texts, line breaks, quotes, commas, controls.
std::vector<Entry> AwkwardEntries()
{
    return {
        {1, 5, "Hello", "Bonjour", true, true}, // marked, own translation
        {1, 5, "Hello", "Hello", true, true},   // marked, same as source, same number
        {1, 7, "Guard", "Wache", false, true},  // unmarked, own translation
        {1, 8, "Keep", "Keep", false, true},    // unmarked, untouched
        {1, 9, "Gone", "", true, true},         // marked, empty translation
        {1, 10, "Blank", "", false, true},      // unmarked, empty translation
        {1, 11, "", "", false, true},           // empty source, untouched
        {1, 12, "", "", true, true},            // empty source, marked
        {1, 13, "", "Filled", false, true},     // empty source, unmarked translation
        {1, 14, "Line one\r\nLine two\r\n", "A\r\nB", true, true},
        {1, 15, "say \"hi\", then \\ go;\ttab", "\x01odd\x7f, \"x\"", true, true},
        {1, 16, " edge spaces ", "  ", false, true},
        {12, 0, "Victory", "Sieg", true, false},
        {12, 1, "Defeat", "Defeat", false, false},
        {40, 0, "|cffff0000Red|r", "|cffff0000Rot|r", false, false},
    };
}

std::unique_ptr<TKtrProject> MakeProject(const std::vector<Entry>& entries)
{
    auto project = TKtrProject::NewProject("p.ktr", "m.w3x");
    for (const Entry& e : entries) {
        project->AddPair(e.TriggerString ? EntryList::TriggerStrings : EntryList::ScriptLiterals, e.Line,
                         e.Index, e.Source, e.Translation,
                         e.Translated ? PairMark::Translated : PairMark::Untranslated);
    }
    return project;
}

// The same project with every translation and mark disturbed, so an import must restore them.
std::unique_ptr<TKtrProject> MakeDisturbedProject(const std::vector<Entry>& entries)
{
    auto project = TKtrProject::NewProject("p.ktr", "m.w3x");
    for (const Entry& e : entries) {
        project->AddPair(e.TriggerString ? EntryList::TriggerStrings : EntryList::ScriptLiterals, e.Line,
                         e.Index, e.Source, "disturbed",
                         !e.Translated ? PairMark::Translated : PairMark::Untranslated);
    }
    return project;
}

void ExpectSameEntries(const TKtrProject& actual, const TKtrProject& expected)
{
    ASSERT_EQ(actual.TriggerStringCount(), expected.TriggerStringCount());
    ASSERT_EQ(actual.ScriptLiteralCount(), expected.ScriptLiteralCount());
    // Sizes are asserted equal before this runs, so indexing b with a's positions stays in range.
    auto compare = [](const std::deque<TStrPair>& a, const std::deque<TStrPair>& b) {
        for (std::size_t i = 0; i < a.size(); ++i) {
            SCOPED_TRACE("entry " + std::to_string(i) + " \"" + b[i].SourceText + "\"");
            EXPECT_EQ(a[i].Line, b[i].Line);
            EXPECT_EQ(a[i].Index, b[i].Index);
            EXPECT_EQ(a[i].SourceText, b[i].SourceText);
            EXPECT_EQ(a[i].Translation, b[i].Translation);
        }
    };
    compare(actual.TriggerStrings(), expected.TriggerStrings());
    compare(actual.ScriptLiterals(), expected.ScriptLiterals());
}

// Through the files as the commands write and read them: line-break forms, byte-order mark and all.
std::vector<ExchangeEntry> WriteAndRead(ExchangeFormat format, const TKtrProject& project)
{
    test::TempDir dir;
    const auto file = dir / (format == ExchangeFormat::Po    ? "t.po"
                             : format == ExchangeFormat::Csv ? "t.csv"
                                                             : "t.xlf");
    auto written = WriteExchangeFile(file, format, project, {"m.w3x", "de", {}, ExportSelection::All});
    // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
    // returning void; a failed read yields an empty list instead.
    EXPECT_TRUE(written.has_value());
    auto read = ReadExchangeFile(file, format);
    EXPECT_TRUE(read.has_value()) << (read ? "" : read.error().Detail);
    return read.value_or(std::vector<ExchangeEntry>{});
}

// XML cannot carry the control characters of one awkward entry; the XLIFF case leaves it out.
std::vector<Entry> AwkwardEntriesFor(ExchangeFormat format)
{
    auto entries = AwkwardEntries();
    if (format == ExchangeFormat::Xliff) {
        // The same filter runs for the original and the disturbed copy, so both projects still
        // hold the same rows in the same order.
        std::erase_if(entries,
                      [](const Entry& e) { return !XmlCanCarry(e.Source) || !XmlCanCarry(e.Translation); });
    }
    return entries;
}

class RoundTrip : public testing::TestWithParam<ExchangeFormat>
{
protected:
    // Each test sets its own code page, and this clears it for any test that follows.
    void TearDown() override { SetAnsiCodePage(std::nullopt); }
};

TEST_P(RoundTrip, RestoresEveryTranslationAndMarkExactly)
{
    SetAnsiCodePage(ParseCodePage("utf-8"));
    const auto original = MakeProject(AwkwardEntriesFor(GetParam()));
    auto target = MakeDisturbedProject(AwkwardEntriesFor(GetParam()));

    const auto report = ImportEntries(*target, WriteAndRead(GetParam(), *original), false);

    EXPECT_TRUE(report.Problems.empty());
    EXPECT_TRUE(report.Applied);
    // Every entry of the original must match, including the ones whose translations are empty.
    EXPECT_EQ(report.Matched, original->TriggerStringCount() + original->ScriptLiteralCount());
    ExpectSameEntries(*target, *original);
}

TEST_P(RoundTrip, ConvertsTheProjectCodePageToUtf8AndBack)
{
    SetAnsiCodePage(ParseCodePage("1252"));
    const std::vector<Entry> entries{{1, 1, "Caf\xE9", "\xC9t\xE9", true, true},
                                     {3, 0, "na\xEFve", "na\xEFve", false, false}};
    const auto original = MakeProject(entries);
    auto target = MakeDisturbedProject(entries);

    const auto exported = ExportEntries(*original);
    ASSERT_EQ(exported[0].Source, "Caf\xC3\xA9");
    ASSERT_EQ(exported[0].Translation, "\xC3\x89t\xC3\xA9");
    // Import has to turn the UTF-8 back into the project's 1252 bytes for the comparison with the
    // original to hold.
    ImportEntries(*target, WriteAndRead(GetParam(), *original), false);

    ExpectSameEntries(*target, *original);
}

INSTANTIATE_TEST_SUITE_P(Formats, RoundTrip,
                         testing::Values(ExchangeFormat::Po, ExchangeFormat::Csv, ExchangeFormat::Xliff),
                         [](const auto& info) {
                             return info.param == ExchangeFormat::Po    ? "Po"
                                    : info.param == ExchangeFormat::Csv ? "Csv"
                                                                        : "Xliff";
                         });

TEST(ExchangeKeys, TellApartTriggerStringsThatShareANumber)
{
    const auto project = MakeProject({{1, 5, "First", "First", false, true},
                                      {1, 5, "Second", "Second", false, true},
                                      {7, 2, "Lit", "Lit", true, false}});
    const auto entries = ExportEntries(*project);
    ASSERT_EQ(entries.size(), 3u);
    // Trigger-string keys are wts:<position in the list>:<number>, and script-literal keys are
    // j:<line>:<index>.
    EXPECT_EQ(entries[0].Key, "wts:0:5");
    EXPECT_EQ(entries[1].Key, "wts:1:5");
    EXPECT_EQ(entries[2].Key, "j:7:2");
}

ExchangeEntry Edited(std::string key, std::string source, std::string translation)
{
    // Every edited entry comes back marked, with no reference or comment.
    return {std::move(key), std::move(source), std::move(translation), true, {}, {}};
}

class ImportChecks : public testing::Test
{
protected:
    std::unique_ptr<TKtrProject> project = MakeProject({{1, 5, "Hello", "Hello", false, true},
                                                        {1, 6, "World", "World", false, true},
                                                        {9, 0, "Lit", "Lit", false, false}});
    // Eight entries, of which only the first matches; the wrong number, the out-of-range number
    // and the unknown literal all count as unknown keys.
    std::vector<ExchangeEntry> file{
        Edited("wts:0:5", "Hello", "Hallo"),    // good
        Edited("wts:1:5", "World", "Welt"),     // the number at that place is 6, not 5
        Edited("j:9:0", "Literal", "Wort"),     // source changed since export
        Edited("j:9:1", "Other", "x"),          // no such literal
        Edited("", "Nameless", "x"),            // id lost in an editor
        Edited("wts:9999999999:1", "Big", "x"), // number out of range
        Edited("wts:1:6", "World", "Welt"),     // the same id twice
        Edited("wts:1:6", "World", "Erde"),
    };
};

TEST_F(ImportChecks, ReportsEveryUnmatchedEntryAndAppliesNothing)
{
    const auto report = ImportEntries(*project, file, false);

    // Problems follow the file's order, and both copies of the repeated id are reported, giving
    // seven for the seven bad entries.
    ASSERT_EQ(report.Problems.size(), 7u);
    EXPECT_EQ(report.Problems[0].Kind, ImportProblemKind::UnknownKey);
    EXPECT_EQ(report.Problems[1].Kind, ImportProblemKind::SourceChanged);
    EXPECT_EQ(report.Problems[2].Kind, ImportProblemKind::UnknownKey);
    EXPECT_EQ(report.Problems[3].Kind, ImportProblemKind::NoKey);
    EXPECT_EQ(report.Problems[4].Kind, ImportProblemKind::UnknownKey);
    EXPECT_EQ(report.Problems[5].Kind, ImportProblemKind::DuplicateKey);
    EXPECT_EQ(report.Problems[6].Kind, ImportProblemKind::DuplicateKey);
    EXPECT_FALSE(report.Applied);
    EXPECT_EQ(project->GetTriggerString(0)->Translation, "Hello");
    // The all-or-nothing import changed nothing, so both trigger strings are still unmarked.
    EXPECT_EQ(project->UntranslatedTriggerStrings(), 2);
}

TEST_F(ImportChecks, PartialImportAppliesOnlyTheMatchingEntries)
{
    const auto report = ImportEntries(*project, file, true);

    EXPECT_TRUE(report.Applied);
    // The repeated wts:1:6 is not applied in either of its forms, so only wts:0:5 counts as
    // matched and changed.
    EXPECT_EQ(report.Matched, 1);
    EXPECT_EQ(report.Changed, 1);
    EXPECT_EQ(project->GetTriggerString(0)->Translation, "Hallo");
    EXPECT_TRUE(project->GetTriggerString(0)->Translated());
    EXPECT_EQ(project->GetTriggerString(1)->Translation, "World");
    EXPECT_FALSE(project->GetTriggerString(1)->Translated());
    EXPECT_EQ(project->GetScriptLiteral(0)->Translation, "Lit");
}

TEST(ImportChecksProject, RefusesALiteralIdThatTheProjectHoldsTwice)
{
    auto project = MakeProject({{4, 0, "A", "A", false, false}, {4, 0, "A", "A", false, false}});
    const auto report = ImportEntries(*project, {Edited("j:4:0", "A", "B")}, true);
    ASSERT_EQ(report.Problems.size(), 1u);
    EXPECT_EQ(report.Problems[0].Kind, ImportProblemKind::AmbiguousKey);
    EXPECT_EQ(project->GetScriptLiteral(0)->Translation, "A");
}

} // namespace
} // namespace verdanis
