/*
 * Exercises editing in the main window on a memory project of six shown trigger strings and three
 * script literals. Selecting a row fills the source and translation boxes, and typing writes into
 * the row's pair at once. The translated mark is set when the row or the box is left, or through
 * the row's check box. Next-untranslated search and the radio buttons that switch lists are also
 * covered. Results are read back from the pairs, the model and the counts line.
 */
#include "MainFormFixture.h"
#include "ui/InformationPanel.h"
#include "ui/StringListModel.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTableView>
#include <QTest>

namespace verdanis {
namespace {

class MainFormEditingTest : public test::MainFormTest
{
protected:
    void SetUp() override
    {
        test::MainFormTest::SetUp();
        // The window must be active, because marking depends on focus leaving the translation box
        // and the key clicks need a focused window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        // MemoryProject(6, 3) adds an empty trigger string right after the first one, and the list
        // skips it. Every row after 0 is therefore one index further on in the project: row 2 is
        // GetTriggerString(3), text "T2".
        ShowMemoryProject(6, 3);
    }

    TStringListModel& Model() { return *StringListModel(); }
    bool Checked(int row) { return Model().Pair(row)->Translated(); }
    // The mark is set through setData with CheckStateRole, the same path the view's check box
    // uses, so the model's own updates and the counts run.
    void Check(int row, bool checked)
    {
        Model().setData(Model().index(row, TStringListModel::CheckColumn),
                        checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
};

TEST_F(MainFormEditingTest, ShowsTheCurrentRowsTextsAndSkipsEmptyTriggerStrings)
{
    // Seven trigger strings, one of them empty: six rows, and the counts count what the list shows.
    EXPECT_EQ(Model().rowCount(), 6);
    EXPECT_EQ(Counts(), QStringLiteral("0 of 6 strings, 0 of 3 JASS"));
    // Never saved, so all of it is unsaved.
    EXPECT_EQ(form->windowTitle(),
              QStringLiteral("Verdanis - ") + PathIn("memory.ktr") + QStringLiteral(" *"));
    EXPECT_TRUE(EditingPanel()->isEnabled());
    // The first row is current at once, so that typing goes somewhere.
    EXPECT_EQ(form->Editor()->SelectedRow(), 0);
    EXPECT_FALSE(TranslationBox()->isReadOnly());

    SelectRow(2);
    EXPECT_EQ(form->Editor()->SelectedRow(), 2);
    EXPECT_EQ(form->Editor()->SelectedPair(), form->Document().Project()->GetTriggerString(3));
    EXPECT_EQ(SourceBox()->toPlainText(), QStringLiteral("T2"));
    EXPECT_EQ(TranslationBox()->toPlainText(), QStringLiteral("T2"));
    EXPECT_FALSE(TranslationBox()->isReadOnly());
}

// Typing writes the pair and its translation column at once, but the mark and the counts change
// only when another row is selected.
TEST_F(MainFormEditingTest, TypingStoresAtOnceAndMarksWhenTheRowIsLeft)
{
    SelectRow(0);
    Type(QStringLiteral("Erste"));
    TStrPair* pair = form->Document().Project()->GetTriggerString(0);
    EXPECT_EQ(pair->Translation, "Erste");
    EXPECT_EQ(Model().data(Model().index(0, TStringListModel::TranslationColumn)).toString(),
              QStringLiteral("Erste"));
    EXPECT_FALSE(pair->Translated()) << "the mark waits until the row is left";
    EXPECT_EQ(Counts(), QStringLiteral("0 of 6 strings, 0 of 3 JASS"));

    SelectRow(1);
    EXPECT_TRUE(pair->Translated());
    EXPECT_TRUE(Checked(0));
    EXPECT_EQ(Counts(), QStringLiteral("1 of 6 strings, 0 of 3 JASS"));
    EXPECT_EQ(TranslationBox()->toPlainText(), QStringLiteral("T1"));
    // Row 1 is GetTriggerString(2). Filling the box to show its text must not be taken as an edit
    // of that pair.
    EXPECT_EQ(form->Document().Project()->GetTriggerString(2)->Translation, "T1")
        << "showing a row is not typing";
}

// Moving focus from the translation box to the list is enough to mark the row, without selecting
// another row.
TEST_F(MainFormEditingTest, LeavingTheTranslationBoxMarks)
{
    SelectRow(3);
    Type(QStringLiteral("Vier"));
    StringList()->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(Checked(3));
    EXPECT_EQ(Counts(), QStringLiteral("1 of 6 strings, 0 of 3 JASS"));
}

TEST_F(MainFormEditingTest, CheckBoxMarksByHandAndTypingBackKeepsTheMark)
{
    // Row 4 is GetTriggerString(5) because of the hidden empty entry. Ticking the box marks it
    // even though its translation still equals its source.
    Check(4, true);
    EXPECT_TRUE(form->Document().Project()->GetTriggerString(5)->Translated())
        << "a translation equal to its source";
    EXPECT_EQ(Counts(), QStringLiteral("1 of 6 strings, 0 of 3 JASS"));
    Check(4, false);
    EXPECT_FALSE(form->Document().Project()->GetTriggerString(5)->Translated());
    EXPECT_EQ(Counts(), QStringLiteral("0 of 6 strings, 0 of 3 JASS"));

    // The space bar toggles the current row's box.
    SelectRow(4);
    QTest::keyClick(StringList(), Qt::Key_Space);
    EXPECT_TRUE(Checked(4));
    EXPECT_EQ(Counts(), QStringLiteral("1 of 6 strings, 0 of 3 JASS"));

    // Row 1 is changed and left (marked), then typed back to its source text and left again. The
    // mark must stay, since leaving a row sets marks but never clears them.
    SelectRow(1);
    Type(QStringLiteral("changed"));
    SelectRow(2);
    SelectRow(1);
    Type(QStringLiteral("T1"));
    SelectRow(2);
    EXPECT_TRUE(Checked(1)) << "only ever marks";
}

TEST_F(MainFormEditingTest, ClickingTheCheckBoxTogglesItsRow)
{
    QTableView* list = StringList();
    QRect cell = list->visualRect(list->model()->index(2, TStringListModel::CheckColumn));
    // visualRect gives viewport coordinates, so the click goes to the viewport at the centre of
    // row 2's check cell.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_TRUE(Checked(2));
    EXPECT_EQ(Counts(), QStringLiteral("1 of 6 strings, 0 of 3 JASS"));
}

// One next-untranslated case: the rows ticked beforehand, the row selected, and the row the search
// must land on.
struct NextCase
{
    const char* Name;
    int Selected; // -1: none
    std::vector<int> CheckedRows;
    int Expected; // -1: none is left; the current row stays and the status line says so
};

class NextUntranslatedTest : public MainFormEditingTest, public ::testing::WithParamInterface<NextCase>
{
};

TEST_P(NextUntranslatedTest, FindsTheNextUncheckedRowWrappingToTheTop)
{
    for (int row : GetParam().CheckedRows) {
        Check(row, true);
    }
    if (GetParam().Selected >= 0) {
        SelectRow(GetParam().Selected);
    }
    const int before = form->Editor()->SelectedRow();
    // Through the button's mnemonic, as the user would; the button shows its press before it clicks.
    QSignalSpy clicked(InformationPanel()->NextUntranslatedButton(), &QPushButton::clicked);
    QTest::keyClick(form.get(), Qt::Key_N, Qt::AltModifier);
    // Either the click has already come through, or it is awaited for up to five seconds, because
    // the button shows its press before emitting clicked.
    ASSERT_TRUE(clicked.count() == 1 || clicked.wait(5000));
    auto* status = form->findChild<QStatusBar*>(QStringLiteral("statusLine"));
    ASSERT_NE(status, nullptr);
    // When nothing is left, the current row must not move and the status line explains why.
    // Otherwise the found row is selected alone, the list gets focus and the status line is empty.
    if (GetParam().Expected < 0) {
        EXPECT_EQ(form->Editor()->SelectedRow(), before);
        EXPECT_EQ(status->currentMessage(), QStringLiteral("No untranslated entry is left in this list."));
    } else {
        EXPECT_EQ(form->Editor()->SelectedRow(), GetParam().Expected);
        EXPECT_TRUE(StringList()->hasFocus());
        EXPECT_EQ(StringList()->selectionModel()->selectedRows().size(), 1);
        EXPECT_TRUE(status->currentMessage().isEmpty());
    }
}

// The search starts after the current row and wraps around. In "WrapsPastTheEnd", rows 4 and 5 are
// ticked, so the search wraps to 0, which is also ticked, and lands on 1. Row 0 is current at
// open, so with nothing selected the search lands on 1. The last lambda names each case after its
// Name field.
INSTANTIATE_TEST_SUITE_P(Rows, NextUntranslatedTest,
                         ::testing::Values(NextCase{"FromTheFirstRowShownAtOpen", -1, {}, 1},
                                           NextCase{"SkipsCheckedRows", 1, {2, 3}, 4},
                                           NextCase{"WrapsPastTheEnd", 3, {4, 5, 0}, 1},
                                           NextCase{"LastRowWrapsToTheTop", 5, {}, 0},
                                           NextCase{"OnlyTheCurrentRowIsLeft", 2, {0, 1, 3, 4, 5}, -1},
                                           NextCase{"EveryRowChecked", 1, {0, 1, 2, 3, 4, 5}, -1}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(MainFormEditingTest, RadioButtonsSwitchListsKeepingWork)
{
    SelectRow(0);
    Type(QStringLiteral("Eins"));
    // Clicking the radio button takes the focus from the translation box first.
    QTest::mouseClick(InformationPanel()->JassStringsButton(), Qt::LeftButton);
    EXPECT_EQ(form->ShownList(), TMainForm::EShownList::JassStrings);
    EXPECT_EQ(Model().rowCount(), 3);
    EXPECT_EQ(Model().Pair(0), form->Document().Project()->GetScriptLiteral(0));
    // The script literal list starts with no current row and no selected pair.
    EXPECT_EQ(form->Editor()->SelectedRow(), -1);
    EXPECT_EQ(form->Editor()->SelectedPair(), nullptr);
    // Leaving the translation box for the radio button marked the trigger string typed into before
    // the switch.
    EXPECT_TRUE(form->Document().Project()->GetTriggerString(0)->Translated());

    // Typing with no record current changes nothing.
    QTest::keyClicks(TranslationBox(), QStringLiteral("lost"));
    // Keys typed while no pair is current must leave J0's translation untouched.
    EXPECT_EQ(form->Document().Project()->GetScriptLiteral(0)->Translation, "J0");

    // Clicking the radio button that is already chosen keeps the script literal list with its
    // three rows.
    QTest::mouseClick(InformationPanel()->JassStringsButton(), Qt::LeftButton);
    EXPECT_EQ(Model().rowCount(), 3);
    // Enter on the focused radio button chooses it.
    InformationPanel()->NormalStringsButton()->setFocus();
    QTest::keyClick(InformationPanel()->NormalStringsButton(), Qt::Key_Return);
    EXPECT_EQ(form->ShownList(), TMainForm::EShownList::NormalStrings);
    ASSERT_EQ(Model().rowCount(), 6);
    EXPECT_TRUE(Checked(0));
    EXPECT_EQ(Model().Pair(0)->Translation, "Eins");
    // Back where the list was left.
    EXPECT_EQ(form->Editor()->SelectedRow(), 0);
    EXPECT_EQ(TranslationBox()->toPlainText(), QStringLiteral("Eins"));
}

} // namespace
} // namespace verdanis
