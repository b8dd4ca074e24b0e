// What lasts beyond one command: unsaved changes, recovery copies, recent projects, the remembered
// layout, dropped files and the command line.
#include "MainFormFixture.h"
#include "ui/AnsiText.h"
#include "ui/RecoveryCopy.h"
#include "ui/StringListModel.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <filesystem>

namespace verdanis {
namespace {

using EAnswer = TUserInteraction::EAnswer;

// Builds on the shared main-window fixture. Each test here gets a map file in dir, and tear-down
// removes any recovery copy of memory.ktr, so a copy left by one test is never offered to the
// next.
class MainFormSessionTest : public test::MainFormTest
{
protected:
    void SetUp() override
    {
        // The base SetUp runs before anything is written into dir.
        test::MainFormTest::SetUp();
        // The memory projects' map: any file keeps a project openable, as long as it stays the same.
        test::WriteFileBytes(dir / "memory.w3x", "map");
    }
    void TearDown() override
    {
        test::MainFormTest::TearDown();
        // The recovery copy is not kept beside the project (RecoveryTest checks this), so removing
        // the test directory would not remove it; it is deleted by its own path instead.
        RemoveRecoveryCopy((dir / "memory.ktr").string());
    }

    // A saved project on disk, as Open finds it.
    void SaveMemoryProject(const std::string& name, int rows = 4)
    {
        // rows sets the number of string rows. Saving under dir/name lets OpenFile and the
        // recent-project entries load the project later by path. Because ASSERT_TRUE sits in a
        // void helper, a failed save returns from this helper only, and the calling test goes on.
        auto project = MemoryProject(rows, 1);
        project->ProjectFile = (dir / name).string();
        ASSERT_TRUE(project->SaveToFile().has_value());
    }
    TStringListModel& Model() { return *StringListModel(); }
    // Simulates a file dragged from a file manager. The drag-enter has to be accepted, or Qt would
    // not deliver the drop to the widget, so a refusal stops the helper before the drop is sent.
    void Drop(QWidget* target, const QString& path)
    {
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        ASSERT_TRUE(enter.isAccepted()) << path.toStdString();
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
    }
    // Looks up actions by the object names recentProject1 to recentProject9 and keeps those that
    // exist. Checking nine names means a ninth entry would show up if the list were not capped at
    // eight.
    QStringList RecentTexts() const
    {
        QStringList texts;
        for (int i = 1; i <= 9; ++i) {
            if (auto* action = form->findChild<QAction*>(QStringLiteral("recentProject%1").arg(i))) {
                texts << action->text();
            }
        }
        return texts;
    }
};

TEST_F(MainFormSessionTest, TheTitleMarksUnsavedChangesAndOnlyThenIsSavingAsked)
{
    SaveMemoryProject("memory.ktr");
    form->Document().OpenFile(PathIn("memory.ktr"));
    ASSERT_NE(form->Document().Project(), nullptr) << LastMessage().toStdString();
    const QString clean = QStringLiteral("Verdanis - ") + PathIn("memory.ktr");
    EXPECT_EQ(form->windowTitle(), clean);
    // With a freshly opened, unchanged project, the recovery timer is not running.
    auto* timer = form->findChild<QTimer*>(QStringLiteral("recoveryTimer"));
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(timer->isActive());

    SelectRow(1);
    Type(QStringLiteral("eins"));
    EXPECT_EQ(form->windowTitle(), clean + QStringLiteral(" *"));
    // The first unsaved change starts the timer, with a one-minute interval.
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 60 * 1000);
    // Ctrl+S is pressed inside the translation box. The save it triggers clears the " *" mark and
    // stops the timer.
    QTest::keyClick(TranslationBox(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(form->windowTitle(), clean) << LastMessage().toStdString();
    EXPECT_FALSE(timer->isActive());
    // Straight after a save there is nothing to ask about.
    EXPECT_TRUE(form->Document().Close());
    EXPECT_TRUE(user.Questions.isEmpty());

    // A mark by hand and a new output file are changes too.
    form->Document().OpenFile(PathIn("memory.ktr"));
    // Ticking the check column through the model, without typing, also counts as a change.
    Model().setData(Model().index(2, TStringListModel::CheckColumn), Qt::Checked, Qt::CheckStateRole);
    EXPECT_TRUE(form->Document().Modified());
    form->Document().Save();
    // The queued path answers the file dialog opened by ChooseOutputFile.
    user.QueueFile(PathIn("other.w3x"));
    form->Document().ChooseOutputFile();
    EXPECT_TRUE(form->Document().Modified());
    // Cancel on the save question keeps the project open, so Close reports false. Exactly one
    // question, the save question, is asked.
    user.QueueAnswer(EAnswer::Cancel);
    EXPECT_FALSE(form->Document().Close());
    EXPECT_EQ(user.Questions, QStringList{TProjectDocument::SaveQuestion()});
}

struct RecoveryCase
{
    // Used as the suffix of the generated test name.
    const char* Name;
    EAnswer Answer;
    const char* Expected; // the translation of row 1 after opening
    // Whether row 1 reports Translated() after opening.
    bool Marked;
    // Whether the recovery copy still exists after the answer is given.
    bool CopyKept;
};

class RecoveryTest : public MainFormSessionTest, public ::testing::WithParamInterface<RecoveryCase>
{
};

TEST_P(RecoveryTest, ACrashedWindowsWorkIsOfferedBackOnOpen)
{
    SaveMemoryProject("memory.ktr");
    const std::string projectFile = (dir / "memory.ktr").string();
    form->Document().OpenFile(PathIn("memory.ktr"));
    // Selecting another row after typing commits the text to row 1 before the copy is written.
    // WriteRecoveryCopy is called directly instead of waiting a minute for the timer.
    SelectRow(1);
    Type(QStringLiteral("gerettet"));
    SelectRow(2);
    ASSERT_TRUE(form->Document().WriteRecoveryCopy());
    const std::filesystem::path copy = RecoveryCopyPath(projectFile);
    ASSERT_TRUE(std::filesystem::exists(copy));
    EXPECT_NE(copy.parent_path(), dir.Path()) << "not beside the project";
    // The project file is older than the copy (file times may not tell apart writes this close).
    std::filesystem::last_write_time(projectFile,
                                     std::filesystem::last_write_time(copy) - std::chrono::seconds(10));

    // The window goes away without a word, as in a crash; a new one opens the project.
    form.reset();
    form = std::make_unique<TMainForm>(user);
    form->show();
    form->Document().OpenFile(PathIn("memory.ktr"));
    // No answer is queued here. The only check is that the offer is made once and the project
    // still opens; the restoring case further down relies on the copy surviving this first offer.
    ASSERT_EQ(user.Questions.size(), 1);
    EXPECT_TRUE(user.Questions[0].contains(QStringLiteral("recovery copy")))
        << user.Questions[0].toStdString();
    ASSERT_NE(form->Document().Project(), nullptr);

    // A third window, this time with the answer under test queued.
    user.Questions.clear();
    form.reset();
    form = std::make_unique<TMainForm>(user);
    form->show();
    user.QueueAnswer(GetParam().Answer);
    form->Document().OpenFile(PathIn("memory.ktr"));
    ASSERT_NE(form->Document().Project(), nullptr) << LastMessage().toStdString();
    EXPECT_EQ(form->Document().Project()->ProjectFile, projectFile);
    // Without restoring, row 1 keeps the saved memory project's text, "T1".
    EXPECT_EQ(Model().Pair(1)->Translation, GetParam().Expected);
    EXPECT_EQ(Model().Pair(1)->Translated(), GetParam().Marked);
    EXPECT_EQ(form->Document().Modified(), GetParam().Answer == EAnswer::Yes)
        << "restored work is not saved yet";
    EXPECT_EQ(std::filesystem::exists(copy), GetParam().CopyKept);
    // Only the restoring case saves. Saving must delete the copy, which the restore itself had
    // kept.
    if (GetParam().Answer == EAnswer::Yes) {
        form->Document().Save();
        EXPECT_FALSE(std::filesystem::exists(copy)) << "a save removes the copy";
    }
}

// Cancel opens the file as saved and keeps the copy for another time.
INSTANTIATE_TEST_SUITE_P(Answers, RecoveryTest,
                         ::testing::Values(RecoveryCase{"Restore", EAnswer::Yes, "gerettet", true, true},
                                           RecoveryCase{"Discard", EAnswer::No, "T1", false, false},
                                           RecoveryCase{"NotNow", EAnswer::Cancel, "T1", false, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Answering No to the save question throws the unsaved work away, and with it the recovery copy.
// Once the project is closed, WriteRecoveryCopy has nothing to write and returns false.
TEST_F(MainFormSessionTest, NoToTheSaveQuestionRemovesTheRecoveryCopy)
{
    SaveMemoryProject("memory.ktr");
    form->Document().OpenFile(PathIn("memory.ktr"));
    SelectRow(0);
    Type(QStringLiteral("weg"));
    ASSERT_TRUE(form->Document().WriteRecoveryCopy());
    user.QueueAnswer(EAnswer::No);
    EXPECT_TRUE(form->Document().Close());
    EXPECT_FALSE(std::filesystem::exists(RecoveryCopyPath((dir / "memory.ktr").string())));
    EXPECT_FALSE(form->Document().WriteRecoveryCopy()) << "nothing open, nothing written";
}

TEST_F(MainFormSessionTest, RecentProjectsKeepTheLastEightAndDropAMissingOne)
{
    // Opens p0 to p8, nine projects in all. The newest comes first, so p8 is "&1" and p0 falls off
    // the eight-entry list.
    for (int i = 0; i < 9; ++i) {
        SaveMemoryProject("p" + std::to_string(i) + ".ktr");
        form->Document().OpenFile(PathIn("p" + std::to_string(i) + ".ktr"));
        ASSERT_NE(form->Document().Project(), nullptr);
    }
    QStringList texts = RecentTexts();
    ASSERT_EQ(texts.size(), 8);
    EXPECT_EQ(texts[0], QStringLiteral("&1 ") + PathIn("p8.ktr"));
    EXPECT_EQ(texts[7], QStringLiteral("&8 ") + PathIn("p1.ktr"));
    // In the Project menu, before Quit.
    auto* projectMenu = form->findChild<QMenu*>(QStringLiteral("projectMenu"));
    ASSERT_NE(projectMenu, nullptr);
    EXPECT_TRUE(projectMenu->actions().contains(form->findChild<QAction*>(QStringLiteral("recentProject1"))));
    // The recent entries are inserted before Quit, which stays the last action.
    EXPECT_EQ(projectMenu->actions().constLast()->text(), QStringLiteral("&Quit"));

    // Reopening one moves it to the top; a new window finds the same list.
    form->findChild<QAction*>(QStringLiteral("recentProject3"))->trigger();
    EXPECT_EQ(form->Document().Project()->ProjectFile, (dir / "p6.ktr").string());
    // The window is destroyed without Close, yet the new one sees the reordered list, so the list
    // is already stored when a project is opened.
    form.reset();
    form = std::make_unique<TMainForm>(user);
    texts = RecentTexts();
    EXPECT_EQ(texts[0], QStringLiteral("&1 ") + PathIn("p6.ktr"));

    std::filesystem::remove(dir / "p5.ktr");
    // In that reordered list, p5 is fourth, hence "&4".
    ASSERT_EQ(texts[3], QStringLiteral("&4 ") + PathIn("p5.ktr"));
    form->findChild<QAction*>(QStringLiteral("recentProject4"))->trigger();
    // A missing file opens nothing. Its entry is removed and the message names the path.
    EXPECT_EQ(form->Document().Project(), nullptr);
    EXPECT_EQ(LastMessage(),
              QStringLiteral("The project \"%1\" no longer exists; it was removed from the recent "
                             "projects.")
                  .arg(PathIn("p5.ktr")));
    texts = RecentTexts();
    EXPECT_EQ(texts.size(), 7);
    EXPECT_FALSE(texts.join(QLatin1Char('\n')).contains(QStringLiteral("p5.ktr")));
}

TEST_F(MainFormSessionTest, TheLayoutFilterAndViewAreRememberedBetweenRuns)
{
    form->resize(760, 540);
    // The splitter may adjust requested sizes. The sizes read back after processing events are the
    // reference, not 300 and 457.
    LeftSplitter()->setSizes({300, 457});
    form->findChild<QLineEdit*>(QStringLiteral("filterLine"))->setText(QStringLiteral("gold"));
    auto* states = form->findChild<QComboBox*>(QStringLiteral("stateChoice"));
    states->setCurrentIndex(states->findText(QStringLiteral("Needs review")));
    // Triggering a checkable action flips it. The next window must show both unchecked, with the
    // translation box not wrapping.
    form->findChild<QAction*>(QStringLiteral("wrapLongLinesAction"))->trigger();
    form->findChild<QAction*>(QStringLiteral("fillRepeatsAction"))->trigger();
    QApplication::processEvents();
    const QList<int> splitter = LeftSplitter()->sizes();
    // Closing with no project open asks no question, so close() succeeds. The settings are stored
    // on this close.
    ASSERT_TRUE(form->close()); // no project: nothing asked

    form = std::make_unique<TMainForm>(user);
    // PlaceOnScreen applies the remembered geometry before show. Waiting for the window to be
    // exposed lets the size settle before it is compared.
    form->PlaceOnScreen();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    EXPECT_EQ(form->size(), QSize(760, 540));
    EXPECT_EQ(LeftSplitter()->sizes(), splitter);
    EXPECT_EQ(form->findChild<QLineEdit*>(QStringLiteral("filterLine"))->text(), QStringLiteral("gold"));
    EXPECT_EQ(form->findChild<QComboBox*>(QStringLiteral("stateChoice"))->currentText(),
              QStringLiteral("Needs review"));
    EXPECT_FALSE(form->findChild<QAction*>(QStringLiteral("wrapLongLinesAction"))->isChecked());
    EXPECT_EQ(TranslationBox()->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_FALSE(form->findChild<QAction*>(QStringLiteral("fillRepeatsAction"))->isChecked());
    // The remembered filter is in force on the next project.
    ShowMemoryProject();
    EXPECT_EQ(StringList()->model()->rowCount(), 0);
}

TEST_F(MainFormSessionTest, ADroppedProjectOpensAndADroppedMapStartsCreate)
{
    SaveMemoryProject("dropped.ktr", 5);
    // The drop target is the main window itself.
    Drop(form.get(), PathIn("dropped.ktr"));
    ASSERT_NE(form->Document().Project(), nullptr) << LastMessage().toStdString();
    EXPECT_EQ(form->Document().Project()->ProjectFile, (dir / "dropped.ktr").string());

    // On a text box too: the file opens instead of becoming text.
    SaveMemoryProject("second.ktr", 2);
    // A scroll area receives mouse and drop events on its viewport, so the drop goes there rather
    // than to the text edit.
    Drop(TranslationBox()->viewport(), PathIn("second.ktr"));
    EXPECT_EQ(form->Document().Project()->ProjectFile, (dir / "second.ktr").string());

    // A map asks only for the project's name, as Create would after the map was chosen.
    const std::filesystem::path map = test::Fixture("maps/edemium/test.w3x");
    // This queued path answers the only dialog the map drop opens, the project save dialog. No
    // dialog is shown to choose the map.
    user.QueueFile(PathIn("from_drop.ktr"));
    Drop(form.get(), PathToQString(map.string()));
    ASSERT_EQ(user.Dialogs.size(), 1u);
    EXPECT_EQ(user.Dialogs[0].Title, TProjectDocument::ProjectSaveDialog().Title);
    ASSERT_NE(form->Document().Project(), nullptr) << LastMessage().toStdString();
    EXPECT_EQ(form->Document().Project()->MapFile, map.string());
    EXPECT_TRUE(std::filesystem::exists(dir / "from_drop.ktr"));

    // Anything else is not taken.
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(PathIn("notes.txt"))});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // The event is marked ignored before sending, so the check does not depend on the event's
    // initial accept flag. It can only come out accepted if the form's handler accepts it.
    enter.ignore();
    QApplication::sendEvent(form.get(), &enter);
    EXPECT_FALSE(enter.isAccepted());
}

TEST_F(MainFormSessionTest, TheCommandLineOpensAProjectOrStartsCreateForAMap)
{
    SaveMemoryProject("cli.ktr");
    form->OpenFromCommandLine({PathIn("cli.ktr")});
    ASSERT_NE(form->Document().Project(), nullptr) << LastMessage().toStdString();
    EXPECT_EQ(form->Document().Project()->ProjectFile, (dir / "cli.ktr").string());

    // A map path starts Create with the save dialog. The fixture's user has no file queued here,
    // so the previously open project stays open.
    form->OpenFromCommandLine({PathIn("memory.w3x")}); // the dialog is cancelled
    ASSERT_EQ(user.Dialogs.size(), 1u);
    EXPECT_EQ(user.Dialogs[0].Title, TProjectDocument::ProjectSaveDialog().Title);
    EXPECT_EQ(form->Document().Project()->ProjectFile, (dir / "cli.ktr").string());

    form->OpenFromCommandLine({PathIn("notes.txt")});
    // An unsupported file is reported with its path.
    EXPECT_TRUE(LastMessage().contains(PathIn("notes.txt")));
}

} // namespace
} // namespace verdanis
