// The translator's daily work: the filter, the keyboard, repeats, and the window faults mended.
#include "MainFormFixture.h"
#include "ui/ScreenFit.h"
#include "ui/StringListModel.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableView>
#include <QTest>

namespace verdanis {
namespace {

// Tests here send keys to QApplication::focusWidget(), which can be null while the window is
// inactive, so every test first waits for the form to become active.
class MainFormWorkflowTest : public test::MainFormTest
{
protected:
    void SetUp() override
    {
        test::MainFormTest::SetUp();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // Finds a child by object name; a missing one fails the test with its name but still returns
    // null to the caller.
    template <typename T> T* Child(const char* name) const
    {
        T* child = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    // Model() is the full list in model rows; Shown() is what the view displays, so once a filter
    // applies a view row and a model row can name different entries.
    TStringListModel& Model() { return *StringListModel(); }
    QAbstractItemModel& Shown() { return *Child<QTableView>("stringList")->model(); }
    // Takes a view row and reads the view's model at the source column.
    QString ShownSource(int viewRow)
    {
        return Shown().index(viewRow, TStringListModel::SourceColumn).data().toString();
    }
    // Ticks or unticks a model row's box through the check-state role, as a click on the box
    // would.
    void Check(int row, bool checked)
    {
        Model().setData(Model().index(row, TStringListModel::CheckColumn),
                        checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
    // findText gives -1 for an unknown name, which clears the choice rather than failing.
    void ChooseState(const QString& name)
    {
        auto* states = Child<QComboBox>("stateChoice");
        states->setCurrentIndex(states->findText(name));
    }
    // Sends to whichever widget holds the focus at the time, so a test also sees where a shortcut
    // leaves the focus; Ctrl is the default because the shortcuts tested are Ctrl keys.
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
    }
    // Empty when no message is shown, which the repeats test compares against QString().
    QString Status() { return Child<QStatusBar>("statusLine")->currentMessage(); }
    QString Title() const { return form->windowTitle(); }
};

TEST_F(MainFormWorkflowTest, CtrlFFiltersAsTypedAndTheStateChoiceNarrowsIt)
{
    ShowMemoryProject(12, 3); // T0 .. T11
    EXPECT_EQ(Child<QLabel>("shownCount")->text(), QStringLiteral("12 of 12"));
    // Ctrl+F must move the focus to the filter line, where typing narrows the list as it goes.
    Key(Qt::Key_F);
    ASSERT_EQ(QApplication::focusWidget(), Child<QLineEdit>("filterLine"));
    // The match ignores case: "t1" shows T1, T10 and T11, in list order, so view row 1 is T10.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("t1"));
    ASSERT_EQ(Shown().rowCount(), 3); // T1, T10, T11
    EXPECT_EQ(ShownSource(1), QStringLiteral("T10"));
    EXPECT_EQ(Child<QLabel>("shownCount")->text(), QStringLiteral("3 of 12"));

    // FindRow maps the project's pair to its model row, so the test need not know how project
    // indexes and model rows line up.
    Check(Model().FindRow(form->Document().Project()->GetTriggerString(11)),
          true); // T10 (after the empty one)
    // A translation that differs from the source without a mark is what puts T11 under "Needs
    // review", while untouched T1 stays "Untranslated".
    form->Document().Project()->GetTriggerString(12)->Translation =
        "eleven"; // T11 has a translation of its own
    // Each state with the sources expected in view order while the text filter "t1" stays in
    // force.
    struct
    {
        const char* State;
        QStringList Sources;
    } const states[] = {{"All", {"T1", "T10", "T11"}},
                        {"Untranslated", {"T1"}},
                        {"Needs review", {"T11"}},
                        {"Translated", {"T10"}}};
    for (const auto& state : states) {
        ChooseState(QString::fromLatin1(state.State));
        QStringList sources;
        for (int row = 0; row < Shown().rowCount(); ++row) {
            sources << ShownSource(row);
        }
        EXPECT_EQ(sources, state.Sources) << state.State;
    }
    // The game's rules stand behind "With problems" from the start; another test can take their place.
    EXPECT_NE(Child<QComboBox>("stateChoice")->findText(QStringLiteral("With problems")), -1);
    // The replacing test passes T11 only, so "With problems" shows that single row.
    form->SetProblemTest([](const TStrPair& pair) { return pair.SourceText == "T11"; });
    ChooseState(QStringLiteral("With problems"));
    ASSERT_EQ(Shown().rowCount(), 1);
    EXPECT_EQ(ShownSource(0), QStringLiteral("T11"));
}

TEST_F(MainFormWorkflowTest, KeyboardAloneTranslatesThroughAFilteredList)
{
    // Ticking rows 1 and 3 leaves T0, T2, T4 and T5 untranslated among the six normal entries.
    ShowMemoryProject(6, 3);
    Check(1, true);
    Check(3, true);
    ChooseState(QStringLiteral("Untranslated")); // T0 T2 T4 T5
    ASSERT_EQ(Shown().rowCount(), 4);
    // The first row was made current when the project was shown, and the filter keeps it.
    StringList()->setFocus();
    // SelectedRow() reports model rows, so the moves below read 0, 2, 4, 5 although the view shows
    // four rows.
    ASSERT_EQ(form->Editor()->SelectedRow(), 0);

    // Ctrl+Enter: marked, on to the next untranslated shown row, typing goes on in the box.
    Type(QStringLiteral("Null"));
    // Ctrl+Return marks row 0 and jumps to model row 2, selecting the box's text (the translation
    // starts as the source) so that typing replaces it.
    Key(Qt::Key_Return);
    EXPECT_TRUE(Model().Pair(0)->Translated());
    EXPECT_EQ(form->Editor()->SelectedRow(), 2);
    EXPECT_EQ(QApplication::focusWidget(), TranslationBox());
    EXPECT_EQ(TranslationBox()->textCursor().selectedText(), QStringLiteral("T2"));
    EXPECT_EQ(Shown().rowCount(), 4) << "the marked row stays shown until the filter changes";
    QTest::keyClicks(TranslationBox(), QStringLiteral("Zwei"));
    EXPECT_EQ(Model().Pair(2)->Translation, "Zwei");

    // Ctrl+Down and Ctrl+Up move through the shown rows, the focus staying in the box; leaving an
    // edited row marks it.
    Key(Qt::Key_Down);
    // Down from row 2 lands on 4, rows 1 and 3 being filtered out, and marks 2 because it was
    // edited.
    EXPECT_EQ(form->Editor()->SelectedRow(), 4);
    EXPECT_TRUE(Model().Pair(2)->Translated());
    EXPECT_EQ(QApplication::focusWidget(), TranslationBox());
    Key(Qt::Key_Down);
    Key(Qt::Key_Down); // the last shown row stays
    EXPECT_EQ(form->Editor()->SelectedRow(), 5);
    Key(Qt::Key_Up);
    Key(Qt::Key_Up);
    EXPECT_EQ(form->Editor()->SelectedRow(), 2);
    // Rows 0 to 3 are marked now, and none of the three script entries.
    EXPECT_EQ(Counts(), QStringLiteral("4 of 6 strings, 0 of 3 JASS"));

    // Ctrl+B copies the source; Ctrl+Enter marks the entry even so (a name or a number stays as it is).
    Key(Qt::Key_Down);
    // The typing replaces "T4" with "changed"; Ctrl+B then puts the source back in both the box
    // and the entry.
    Type(QStringLiteral("changed"));
    Key(Qt::Key_B);
    EXPECT_EQ(TranslationBox()->toPlainText(), QStringLiteral("T4"));
    EXPECT_EQ(Model().Pair(4)->Translation, "T4");
    // Ctrl+Enter from the keypad also carries KeypadModifier and must act like Ctrl+Return.
    Key(Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_TRUE(Model().Pair(4)->Translated());
    EXPECT_EQ(form->Editor()->SelectedRow(), 5);
    // The last one: marked, and the status line says none is left among the shown rows.
    Type(QStringLiteral("Fünf"));
    Key(Qt::Key_Return);
    EXPECT_TRUE(Model().Pair(5)->Translated());
    // With no untranslated shown row after 5, the selection stays and the status line gives the
    // reason.
    EXPECT_EQ(form->Editor()->SelectedRow(), 5);
    EXPECT_EQ(Status(), QStringLiteral("No untranslated entry is left among the shown rows."));
}

TEST_F(MainFormWorkflowTest, NarrowingTheFilterKeepsTheCurrentEntryWhileItIsShown)
{
    ShowMemoryProject(12, 0);
    SelectRow(10); // T10
    Type(QStringLiteral("zehn"));
    QTest::keyClicks(Child<QLineEdit>("filterLine"), QStringLiteral("T1"));
    // "T1" leaves T1, T10 and T11 shown, so the entry stays model row 10 while the view's current
    // row becomes 1.
    EXPECT_EQ(form->Editor()->SelectedRow(), 10);
    EXPECT_EQ(StringList()->currentIndex().row(), 1);
    EXPECT_FALSE(Model().Pair(10)->Translated()) << "filtering is not leaving the row";
    // Filtered out: the boxes keep the entry, and typing still goes to it.
    QTest::keyClicks(Child<QLineEdit>("filterLine"), QStringLiteral("1"));
    // Filtered out, the entry stays in the editor boxes.
    EXPECT_EQ(form->Editor()->SelectedPair(), Model().Pair(10));
    EXPECT_EQ(TranslationBox()->toPlainText(), QStringLiteral("zehn"));
    Child<QLineEdit>("filterLine")->clear();
    // Without a filter view rows equal model rows again, so the view's current row is 10 once
    // more.
    EXPECT_EQ(StringList()->currentIndex().row(), 10);
}

// One way of marking the first "Yes" and the translations and marks it must leave on rows 0 to 4.
struct RepeatCase
{
    const char* Name;
    bool Enabled;
    bool ByCheckBox;                   // marked by ticking the box instead of leaving the row
    std::vector<std::string> Expected; // translations of rows 0..4 after marking row 0
    std::vector<bool> Marked;
};

class RepeatsTest : public MainFormWorkflowTest, public ::testing::WithParamInterface<RepeatCase>
{
};

TEST_P(RepeatsTest, MarkingFillsTheUntouchedRepeatsOfTheList)
{
    // Five entries go in one list and one in the other; only row 1 repeats row 0's source while
    // its translation still equals that source and it is unmarked.
    auto project = TKtrProject::NewProject((dir / "r.ktr").string(), (dir / "r.w3x").string());
    project->AddPair(1, 0, "Yes", "Yes", false, true);
    project->AddPair(1, 1, "Yes", "Yes", false, true);   // untouched repeat: filled
    project->AddPair(1, 2, "Yes", "Jawohl", true, true); // marked: kept
    project->AddPair(1, 3, "Yes", "Jo", false, true);    // a translation of its own: kept
    project->AddPair(1, 4, "No", "No", false, true);
    project->AddPair(5, 0, "Yes", "Yes", false, false); // the other list: kept
    form->Document().Adopt(std::move(project));
    form->SetFillRepeats(GetParam().Enabled);
    EXPECT_EQ(Child<QAction>("fillRepeatsAction")->isChecked(), GetParam().Enabled);

    SelectRow(0);
    Type(QStringLiteral("Ja"));
    // Ticking the box or leaving the row must fill repeats the same way.
    if (GetParam().ByCheckBox) {
        Check(0, true);
    } else {
        SelectRow(4);
    }
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(Model().Pair(row)->Translation, GetParam().Expected[static_cast<std::size_t>(row)]) << row;
        EXPECT_EQ(Model().Pair(row)->Translated(), GetParam().Marked[static_cast<std::size_t>(row)]) << row;
    }
    // The entry of the other list keeps its source as translation: filling stays within one list.
    EXPECT_EQ(form->Document().Project()->GetScriptLiteral(0)->Translation, "Yes");
    EXPECT_EQ(Status(),
              GetParam().Enabled ? QStringLiteral("1 repeat of this text was filled in.") : QString());
    // With filling, rows 0, 1 and 2 are marked; without it only 0 and 2.
    EXPECT_EQ(Counts(), GetParam().Enabled ? QStringLiteral("3 of 5 strings, 0 of 1 JASS")
                                           : QStringLiteral("2 of 5 strings, 0 of 1 JASS"));
}

// Each case is named by its Name field, so names must be unique identifiers.
INSTANTIATE_TEST_SUITE_P(Cases, RepeatsTest,
                         ::testing::Values(RepeatCase{"LeavingTheRow",
                                                      true,
                                                      false,
                                                      {"Ja", "Ja", "Jawohl", "Jo", "No"},
                                                      {true, true, true, false, false}},
                                           RepeatCase{"TickingTheBox",
                                                      true,
                                                      true,
                                                      {"Ja", "Ja", "Jawohl", "Jo", "No"},
                                                      {true, true, true, false, false}},
                                           RepeatCase{"TurnedOff",
                                                      false,
                                                      false,
                                                      {"Ja", "Yes", "Jawohl", "Jo", "No"},
                                                      {true, false, true, false, false}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(MainFormWorkflowTest, ADeliberateUntickStandsWhenTheRowIsVisited)
{
    ShowMemoryProject(4, 0);
    SelectRow(0);
    Type(QStringLiteral("Null"));
    SelectRow(1);
    // Leaving an edited row marks it.
    ASSERT_TRUE(Model().Pair(0)->Translated());
    Check(0, false);
    // Going back and leaving again without an edit must not undo the untick.
    SelectRow(0);
    SelectRow(1);
    EXPECT_FALSE(Model().Pair(0)->Translated()) << "visiting is no edit";
    // Unticked while current, after an edit: leaving it does not tick it again.
    SelectRow(2);
    Type(QStringLiteral("Zwei"));
    StringList()->setFocus(); // the click on the box takes the focus first, which marks
    // Lets the focus change take effect so the mark it causes is in place before the untick.
    QApplication::processEvents();
    ASSERT_TRUE(Model().Pair(2)->Translated());
    Check(2, false);
    SelectRow(3);
    // Unticked while current after its edit, the row stays unmarked when left.
    EXPECT_FALSE(Model().Pair(2)->Translated());
    // An edit after the untick marks again.
    SelectRow(0);
    Type(QStringLiteral("Null!"));
    SelectRow(3);
    // A fresh edit after the untick marks again when the row is left.
    EXPECT_TRUE(Model().Pair(0)->Translated());
}

TEST_F(MainFormWorkflowTest, EachListKeepsItsCurrentRowAndScrollPosition)
{
    ShowMemoryProject(300, 200);
    QApplication::processEvents(); // the view lays the rows out before the user can click
    // Row 250 lies beyond the first screen, so the view must scroll to it.
    SelectRow(250);
    const int normalScroll = StringList()->verticalScrollBar()->value();
    ASSERT_GT(normalScroll, 0);
    QTest::mouseClick(Child<QRadioButton>("jassStringsButton"), Qt::LeftButton);
    // The script list was never visited, so it has no current row and starts at the top.
    EXPECT_EQ(form->Editor()->SelectedRow(), -1);
    EXPECT_EQ(StringList()->verticalScrollBar()->value(), 0) << "not the other list's offset";
    SelectRow(20);
    const int jassScroll = StringList()->verticalScrollBar()->value();
    QTest::mouseClick(Child<QRadioButton>("normalStringsButton"), Qt::LeftButton);
    // Switching back restores the row, its scroll offset and the identity label of the entry.
    EXPECT_EQ(form->Editor()->SelectedRow(), 250);
    EXPECT_EQ(StringList()->verticalScrollBar()->value(), normalScroll);
    EXPECT_EQ(Child<QLabel>("entryIdentity")->text(), QStringLiteral("STRING 250"));
    QTest::mouseClick(Child<QRadioButton>("jassStringsButton"), Qt::LeftButton);
    EXPECT_EQ(form->Editor()->SelectedRow(), 20);
    EXPECT_EQ(StringList()->verticalScrollBar()->value(), jassScroll);
    EXPECT_EQ(Child<QLabel>("entryIdentity")->text(), QStringLiteral("line 30, literal 1"));
}

TEST_F(MainFormWorkflowTest, ControlsWaitForAProjectAndTheListHasTheFocus)
{
    // Without a project these controls are off, and the focus starts on the string list.
    EXPECT_FALSE(Child<QPushButton>("nextUntranslatedButton")->isEnabled());
    EXPECT_FALSE(Child<QRadioButton>("normalStringsButton")->isEnabled());
    EXPECT_FALSE(Child<QRadioButton>("jassStringsButton")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), StringList()) << "not the read-only map file box";
    ShowMemoryProject();
    EXPECT_TRUE(Child<QPushButton>("nextUntranslatedButton")->isEnabled());
    EXPECT_TRUE(Child<QRadioButton>("jassStringsButton")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), StringList());
}

TEST_F(MainFormWorkflowTest, UntouchedTranslationsAreDimmedAndWrappingIsAToggle)
{
    ShowMemoryProject(3, 0);
    // Dimming shows as a foreground set on the translation cell; the source cell never gets one.
    auto dimmed = [this](int row) {
        return Model().index(row, TStringListModel::TranslationColumn).data(Qt::ForegroundRole).isValid();
    };
    EXPECT_TRUE(dimmed(0));
    EXPECT_FALSE(Model().index(0, TStringListModel::SourceColumn).data(Qt::ForegroundRole).isValid());
    SelectRow(0);
    Type(QStringLiteral("Null"));
    // Typing a translation removes the dimming.
    EXPECT_FALSE(dimmed(0));
    Check(1, true);
    EXPECT_FALSE(dimmed(1)) << "marked as it is";

    auto* wrap = Child<QAction>("wrapLongLinesAction");
    // Wrapping is on at start; each trigger flips both boxes between no wrap and wrapping at the
    // widget width.
    EXPECT_TRUE(wrap->isChecked());
    wrap->trigger();
    EXPECT_EQ(SourceBox()->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(TranslationBox()->lineWrapMode(), QPlainTextEdit::NoWrap);
    wrap->trigger();
    EXPECT_EQ(TranslationBox()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
}

struct FitCase
{
    const char* Name;
    // The client rect wanted, without the frame.
    QRect Wished;
    QRect Available;
    bool Centre;
    QRect Expected;
};

class FitOnScreenTest : public ::testing::TestWithParam<FitCase>
{
};

TEST_P(FitOnScreenTest, TheWholeFrameStaysWithinTheAvailableArea)
{
    // Margins of 4 left, 30 top, 4 right and 4 bottom are added around the client rect.
    const QMargins frame(4, 30, 4, 4);
    EXPECT_EQ(FitOnScreen(GetParam().Wished, frame, GetParam().Available, GetParam().Centre),
              GetParam().Expected);
}

// DoubleScaling: framed 800 x 590 overflows 800 x 480, so the height becomes 480 - 34 = 446 at (4,
// 30); RoomEnough: (1920 - 800) / 2 + 4 = 564 and (1040 - 590) / 2 + 30 = 255; OffTheTop: the
// frame top at -230 moves to 0, giving y 30.
INSTANTIATE_TEST_SUITE_P(Cases, FitOnScreenTest,
                         ::testing::Values(
                             // 1600 x 1000 at 200 %: 800 x 500 logical pixels, less a 20-pixel panel.
                             FitCase{"DoubleScaling", QRect(0, 0, 792, 556), QRect(0, 0, 800, 480), true,
                                     QRect(4, 30, 792, 446)},
                             FitCase{"RoomEnoughIsCentred", QRect(0, 0, 792, 556), QRect(0, 0, 1920, 1040),
                                     true, QRect(564, 255, 792, 556)},
                             FitCase{"RememberedPlaceOffTheTop", QRect(100, -200, 700, 400),
                                     QRect(0, 0, 1920, 1040), false, QRect(100, 30, 700, 400)},
                             FitCase{"RememberedPlaceKept", QRect(100, 200, 700, 400),
                                     QRect(0, 0, 1920, 1040), false, QRect(100, 200, 700, 400)}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace verdanis
