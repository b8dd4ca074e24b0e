/*
 * Checks that the filter proxy over the string list shows the rows whose source or translation
 * contains the typed text, ignoring case beyond ASCII, narrowed by an entry state. Code page 1252
 * is set first so the stored bytes read as that page's letters. The fixture adds four
 * trigger-string pairs, fills the list model, wraps it in the filter and lets a fatal
 * QAbstractItemModelTester watch it. Each case calls SetFilter and compares the source rows shown.
 * Two more tests cover the problem test and rows that stay until the filter is applied again.
 */
#include "ui/StringFilterModel.h"
#include "project/model/KtrProject.h"
#include "project/text/CodePage.h"
#include "ui/StringListModel.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>

namespace verdanis {
namespace {

// Four rows, one of each kind, in the code page given (the bytes are that code page's).
struct FilterCase
{
    const char* Name;
    const char* Text; // UTF-8, as typed
    EEntryState State;
    // Source-row indexes of the full four-row list, in order, that the filter should leave
    // visible.
    std::vector<int> Shown; // rows of the whole list
};

class StringFilterModelTest : public ::testing::TestWithParam<FilterCase>
{
protected:
    void SetUp() override
    {
        // Set before any pair is added or read; TearDown clears it so later tests do not inherit
        // code page 1252.
        SetAnsiCodePage(ParseCodePage("1252"));
        project = TKtrProject::NewProject("p.ktr", "m.w3x");
        // "Ärger im Dorf" untouched; "Goodbye" with a translation of its own, unmarked; "Straße"
        // marked; "ÉCOLE|nFermée" untouched; all in code page 1252 bytes.
        project->AddPair(EntryList::TriggerStrings, 1, 0, "\xC4rger im Dorf", "\xC4rger im Dorf",
                         PairMark::Untranslated);
        // Translation differs from the source while the mark is Untranslated; the NeedsReview case
        // expects only this row, and the Untranslated case expects rows 0 and 3, whose translation
        // equals the source.
        project->AddPair(EntryList::TriggerStrings, 1, 1, "Goodbye", "Auf Wiedersehen",
                         PairMark::Untranslated);
        // The only pair marked Translated, so the Translated case expects just row 2; its code
        // page letter lets the CodePageLetter case match on it.
        project->AddPair(EntryList::TriggerStrings, 1, 2,
                         "Stra\xDF"
                         "e",
                         "Street", PairMark::Translated);
        // Source and translation hold CR LF and the accented letters, so the ProblemTest test
        // finds a line break only in row 3.
        project->AddPair(EntryList::TriggerStrings, 1, 3,
                         "\xC9"
                         "COLE\r\nFerm\xE9"
                         "e",
                         "\xC9"
                         "COLE\r\nFerm\xE9"
                         "e",
                         PairMark::Untranslated);
        // Filled after every AddPair so the model sees all four rows.
        model.Fill(project.get(), EntryList::TriggerStrings);
    }
    void TearDown() override { SetAnsiCodePage(std::nullopt); }

    // Maps each visible filter row back through SourceRow, giving the list compared with
    // FilterCase::Shown.
    std::vector<int> Shown() const
    {
        std::vector<int> rows;
        for (int row = 0; row < filter.rowCount(); ++row) {
            rows.push_back(filter.SourceRow(row));
        }
        return rows;
    }

    std::unique_ptr<TKtrProject> project;
    TStringListModel model;
    // Members are built in declaration order, so the model exists before the filter that wraps it,
    // and the filter before the tester that watches it.
    TStringFilterModel filter{&model};
    QAbstractItemModelTester tester{&filter, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_P(StringFilterModelTest, ShowsTheRowsMatchingTextAndState)
{
    // The case text is UTF-8 and becomes a QString here; for TextAndState, "e" with Untranslated
    // keeps rows 0 and 3, both of which contain an e.
    filter.SetFilter(QString::fromUtf8(GetParam().Text), GetParam().State);
    EXPECT_EQ(Shown(), GetParam().Shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StringFilterModelTest,
    ::testing::Values(FilterCase{"Everything", "", EEntryState::All, {0, 1, 2, 3}},
                      FilterCase{"Untranslated", "", EEntryState::Untranslated, {0, 3}},
                      FilterCase{"NeedsReview", "", EEntryState::NeedsReview, {1}},
                      FilterCase{"Translated", "", EEntryState::Translated, {2}},
                      FilterCase{"SourceIgnoringCaseBeyondAscii", "ärGER", EEntryState::All, {0}},
                      FilterCase{"AccentedCapitals", "école", EEntryState::All, {3}},
                      FilterCase{"AccentedSmallLetters", "FERMÉE", EEntryState::All, {3}},
                      FilterCase{"Translation", "wiederSEHEN", EEntryState::All, {1}},
                      FilterCase{"CodePageLetter", "straß", EEntryState::All, {2}},
                      FilterCase{"TextAndState", "e", EEntryState::Untranslated, {0, 3}},
                      FilterCase{"NothingMatches", "xyz", EEntryState::All, {}},
                      FilterCase{"NoProblemTestNoProblems", "", EEntryState::WithProblems, {}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(StringFilterModelTest, ProblemsComeFromTheTestGiven)
{
    filter.SetFilter(QString(), EEntryState::WithProblems);
    // With WithProblems and no test set, nothing is shown.
    EXPECT_FALSE(filter.HasProblemTest());
    // Only row 3 has a line break in its translation; the filter picks up the new test without
    // another SetFilter call.
    filter.SetProblemTest(
        [](const TStrPair& pair) { return pair.Translation.find('\n') != std::string::npos; });
    EXPECT_EQ(Shown(), (std::vector<int>{3}));
    // The text narrows the problem rows to row 1, which has no line break, so none remain.
    filter.SetFilter(QStringLiteral("goodbye"), EEntryState::WithProblems);
    EXPECT_EQ(Shown(), std::vector<int>{});
}

TEST_F(StringFilterModelTest, RowsStayUntilTheFilterIsAppliedAgainAndEditsAreSearchedThen)
{
    filter.SetFilter(QString(), EEntryState::Untranslated);
    ASSERT_EQ(Shown(), (std::vector<int>{0, 3}));
    // Marked and edited while shown: the row stays under the translator's hands.
    project->GetTriggerString(0)->Translation = "Zank";
    model.TranslationChanged(0);
    model.SetTranslated(0, true);
    EXPECT_EQ(Shown(), (std::vector<int>{0, 3}));
    // Reapplying searches the edited translation, so "zank" finds row 0.
    filter.SetFilter(QStringLiteral("zank"), EEntryState::All);
    EXPECT_EQ(Shown(), (std::vector<int>{0}));
    filter.SetFilter(QString(), EEntryState::Untranslated);
    EXPECT_EQ(Shown(), (std::vector<int>{3}));
    // RowOf gives a pair's filter row, or -1 when the filter hides it.
    EXPECT_EQ(filter.RowOf(project->GetTriggerString(3)), 0);
    EXPECT_EQ(filter.RowOf(project->GetTriggerString(0)), -1);
}

} // namespace
} // namespace verdanis
