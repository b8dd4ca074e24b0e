/*
 * Drives the main window's document commands (save, build, close, quit, create, open, choose
 * output, about) and checks what the user sees and is asked. The fixture's `user` answers in place
 * of a person: the tests queue answers and file names in advance, then inspect the Messages,
 * Questions and Dialogs it recorded. Most tests first adopt the fixture's in-memory project with
 * ShowMemoryProject. They then check the project pointer, the window title and the information
 * panel. ExpectNoProjectShown bundles the checks for a window that holds no project, and several
 * tests use it after a close or a failure.
 */
#include "MainFormFixture.h"
#include "ui/AnsiText.h"
#include "ui/InformationPanel.h"
#include "ui/ProgressBar.h"
#include "ui/StringListModel.h"

#include "Version.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <filesystem>

namespace verdanis {
namespace {

using EAnswer = TUserInteraction::EAnswer;
using MainFormCommandsTest = test::MainFormTest;

// Only the start of the message is fixed, so the test compares with startsWith and any detail text
// after it may vary.
const QString OpenFailed =
    QStringLiteral("Failed to open project. The map might have been removed or changed!");

// Every widget that a project fills must be back to empty: the bare program title, the five
// information panel fields, no rows, an empty translation box, a disabled editing panel and no
// selected pair.
void ExpectNoProjectShown(TMainForm& form)
{
    EXPECT_EQ(form.Document().Project(), nullptr);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Verdanis"));
    EXPECT_TRUE(form.findChild<TInformationPanel*>(QStringLiteral("informationPanel"))
                    ->MapFileBox()
                    ->text()
                    .isEmpty());
    EXPECT_TRUE(form.findChild<TInformationPanel*>(QStringLiteral("informationPanel"))
                    ->OutputFileBox()
                    ->text()
                    .isEmpty());
    EXPECT_TRUE(form.findChild<TInformationPanel*>(QStringLiteral("informationPanel"))
                    ->CountsValue()
                    ->text()
                    .isEmpty());
    EXPECT_TRUE(form.findChild<TInformationPanel*>(QStringLiteral("informationPanel"))
                    ->MapSizeValue()
                    ->text()
                    .isEmpty());
    EXPECT_TRUE(form.findChild<TInformationPanel*>(QStringLiteral("informationPanel"))
                    ->BuildsValue()
                    ->text()
                    .isEmpty());
    // The table's model is the filter proxy (SelectRow casts it to QSortFilterProxyModel), so this
    // counts the rows the list actually shows.
    EXPECT_EQ(form.findChild<QTableView*>(QStringLiteral("stringList"))->model()->rowCount(), 0);
    EXPECT_TRUE(form.findChild<QPlainTextEdit*>(QStringLiteral("translationBox"))->toPlainText().isEmpty());
    EXPECT_FALSE(form.findChild<QWidget*>(QStringLiteral("editingPanel"))->isEnabled());
    EXPECT_EQ(form.Editor()->SelectedPair(), nullptr);
}

// With no project, each command must return without a message, a question or a dialog. Close still
// reports success, because nothing is left to close.
TEST_F(MainFormCommandsTest, CommandsWithoutAProjectDoNothing)
{
    form->Document().Save();
    form->Document().SaveAs();
    form->Document().Build(false);
    form->Document().Build(true);
    form->NextUntranslated();
    EXPECT_TRUE(form->Document().Close());
    EXPECT_TRUE(user.Messages.empty());
    EXPECT_TRUE(user.Questions.isEmpty());
    EXPECT_TRUE(user.Dialogs.empty());
    ExpectNoProjectShown(*form);
}

// A Cancel answer to the save question makes Close return false and leaves the project, the title
// and the current row as they were.
TEST_F(MainFormCommandsTest, CloseCancelledKeepsEverything)
{
    ShowMemoryProject();
    SelectRow(1);
    Type(QStringLiteral("typed"));
    const QString title = form->windowTitle();
    user.QueueAnswer(EAnswer::Cancel);
    EXPECT_FALSE(form->Document().Close());
    EXPECT_EQ(user.Questions, QStringList{QStringLiteral("Save current project?")});
    EXPECT_NE(form->Document().Project(), nullptr);
    EXPECT_EQ(form->windowTitle(), title);
    EXPECT_EQ(form->Editor()->SelectedRow(), 1);
    // Row 1 was only typed into, and typing alone does not mark a row. The mark is therefore set
    // during Close, before the question, and cancelling does not undo it.
    EXPECT_TRUE(StringListModel()->Pair(1)->Translated()) << "the mark made first stays";
}

// A No answer drops the project without writing it, so memory.ktr never appears in the test
// folder.
TEST_F(MainFormCommandsTest, CloseAnsweredNoDropsTheProjectUnsaved)
{
    ShowMemoryProject();
    user.QueueAnswer(EAnswer::No);
    EXPECT_TRUE(form->Document().Close());
    ExpectNoProjectShown(*form);
    EXPECT_FALSE(std::filesystem::exists(dir / "memory.ktr"));
}

// The project file lies in a folder that does not exist, so the save triggered by the Yes answer
// fails. Close must then return false and keep the project, with one message that has no caption.
TEST_F(MainFormCommandsTest, CloseAnsweredYesSavesFirstAndKeepsTheProjectWhenSavingFails)
{
    auto project = MemoryProject(2, 0);
    project->ProjectFile = (dir / "no such folder" / "p.ktr").string();
    form->Document().Adopt(std::move(project));
    user.QueueAnswer(EAnswer::Yes);
    EXPECT_FALSE(form->Document().Close());
    ASSERT_EQ(user.Messages.size(), 1u);
    EXPECT_TRUE(LastMessage().startsWith(QStringLiteral("The project could not be saved.")));
    EXPECT_TRUE(user.Messages[0].Caption.isEmpty());
    EXPECT_NE(form->Document().Project(), nullptr);
}

// Quit asks the same save question as Close. processEvents lets the window's close run: after
// Cancel the window stays visible, and after No it hides and drops the project.
TEST_F(MainFormCommandsTest, QuitAsksLikeCloseAndCancelKeepsRunning)
{
    ShowMemoryProject();
    user.QueueAnswer(EAnswer::Cancel);
    form->Quit();
    QApplication::processEvents();
    EXPECT_TRUE(form->isVisible());
    EXPECT_NE(form->Document().Project(), nullptr);
    user.QueueAnswer(EAnswer::No);
    form->Quit();
    QApplication::processEvents();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->Document().Project(), nullptr);
    EXPECT_EQ(user.Questions.size(), 2);
}

TEST_F(MainFormCommandsTest, CancelInTheQuestionStopsCreateAndOpen)
{
    ShowMemoryProject();
    TKtrProject* before = form->Document().Project();
    // Create asks before its dialogs.
    user.QueueAnswer(EAnswer::Cancel);
    form->Document().Create();
    EXPECT_TRUE(user.Dialogs.empty());
    // Open is handed a file, but its Cancel answer must stop it before the current project is
    // replaced.
    user.QueueFile(PathIn("other.ktr"));
    user.QueueAnswer(EAnswer::Cancel);
    form->Document().Open();
    EXPECT_EQ(form->Document().Project(), before);
    EXPECT_EQ(form->windowTitle(),
              QStringLiteral("Verdanis - ") + PathIn("memory.ktr") + QStringLiteral(" *"));
    EXPECT_TRUE(user.Messages.empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "new.ktr"));
}

// Only one file is queued, so the dialogs after the first are cancelled. In order, they are
// recorded as Create's project dialog, Create's map dialog, Open's dialog and the output dialog.
// Each filter has the form "description|patterns".
TEST_F(MainFormCommandsTest, DialogsCarryTheirTitlesAndFilters)
{
    user.QueueFile(PathIn("new.ktr"));
    form->Document().Create(); // the map dialog is cancelled
    form->Document().Open();   // cancelled
    ShowMemoryProject();
    form->Document().ChooseOutputFile(); // cancelled
    ASSERT_EQ(user.Dialogs.size(), 4u);
    const TFileDialogSpec& save = user.Dialogs[0];
    EXPECT_EQ(save.Kind, TFileDialogSpec::EKind::Save);
    EXPECT_EQ(save.Title, QStringLiteral("Project Filename"));
    EXPECT_EQ(save.Filter, QStringLiteral("Verdanis Projects (*.ktr)|*.ktr"));
    EXPECT_EQ(save.DefaultSuffix, QStringLiteral("ktr"));
    const TFileDialogSpec& map = user.Dialogs[1];
    EXPECT_EQ(map.Kind, TFileDialogSpec::EKind::Open);
    EXPECT_EQ(map.Title, QStringLiteral("Map Filename"));
    // Create takes a campaign as well as a map, and Open either kind of project.
    EXPECT_EQ(map.Filter,
              QStringLiteral("Warcraft III Maps and Campaigns (*.w3m; *.w3x; *.w3n)|*.w3m;*.w3x;*.w3n"));
    const TFileDialogSpec& open = user.Dialogs[2];
    EXPECT_EQ(open.Kind, TFileDialogSpec::EKind::Open);
    EXPECT_EQ(open.Title, QStringLiteral("Project Filename"));
    EXPECT_EQ(open.Filter, QStringLiteral("Verdanis Projects (*.ktr; *.ktc)|*.ktr;*.ktc"));
    const TFileDialogSpec& output = user.Dialogs[3];
    EXPECT_EQ(output.Kind, TFileDialogSpec::EKind::Save);
    EXPECT_EQ(output.Title, QStringLiteral("Output Filename"));
    EXPECT_EQ(output.Filter, QStringLiteral("Warcraft III Maps (*.w3m; *.w3x)|*.w3m; *.w3x"));
    EXPECT_EQ(output.DefaultSuffix, QStringLiteral("w3x"));
    // Each starts where its file is: the output dialog at the current output.
    EXPECT_EQ(output.Start, PathIn("memory_localize.w3x"));
    // The map dialog starts in the test folder, where the project file given just before lies.
    EXPECT_EQ(map.Start, PathToQString(dir.Path().string()));
    // The cancelled output dialog leaves the default output name in place: it is derived from
    // memory.w3x as memory_localize.w3x.
    EXPECT_EQ(InformationPanel()->OutputFileBox()->text(), PathIn("memory_localize.w3x"));
}

// The chosen path is shown in the panel and stored in the project's OutputFile as a native path
// string.
TEST_F(MainFormCommandsTest, ChosenOutputFileGoesToTheProject)
{
    ShowMemoryProject();
    user.QueueFile(PathIn("chosen.w3x"));
    form->Document().ChooseOutputFile();
    EXPECT_EQ(InformationPanel()->OutputFileBox()->text(), PathIn("chosen.w3x"));
    EXPECT_EQ(form->Document().Project()->OutputFile, (dir / "chosen.w3x").string());
}

// 1500 bytes of 'x' are no archive, so Create must fail. It gives one message naming the map,
// shows no project and writes no project file.
TEST_F(MainFormCommandsTest, AMapThatIsNoArchiveIsReportedAndLeavesNoProject)
{
    test::WriteFileBytes(dir / "broken.w3x", std::string(1500, 'x'));
    user.QueueFile(PathIn("broken.ktr"));
    user.QueueFile(PathIn("broken.w3x"));
    form->Document().Create();
    ASSERT_EQ(user.Messages.size(), 1u);
    EXPECT_TRUE(LastMessage().startsWith(QStringLiteral("The project could not be created.")));
    EXPECT_TRUE(LastMessage().contains(PathIn("broken.w3x")));
    ExpectNoProjectShown(*form);
    EXPECT_FALSE(std::filesystem::exists(dir / "broken.ktr"));
}

TEST_F(MainFormCommandsTest, ARefusedOpenShowsTheFailureAndEndsWithNoProject)
{
    test::WriteFileBytes(dir / "damaged.ktr", "not a project");
    ShowMemoryProject();
    user.QueueFile(PathIn("damaged.ktr"));
    // No answers the save question for the memory project, which is dropped. The failed open of
    // the damaged file then leaves the window empty, with one captionless message.
    user.QueueAnswer(EAnswer::No);
    form->Document().Open();
    ASSERT_EQ(user.Messages.size(), 1u);
    EXPECT_TRUE(LastMessage().startsWith(OpenFailed));
    EXPECT_TRUE(user.Messages[0].Caption.isEmpty());
    ExpectNoProjectShown(*form);
}

// The memory project's map memory.w3x is never written, so both build variants fail. Each reports
// the failure and never the completion text.
TEST_F(MainFormCommandsTest, AFailedBuildIsReportedInsteadOfCompletion)
{
    ShowMemoryProject(); // its map does not exist
    form->Document().Build(false);
    form->Document().Build(true);
    ASSERT_EQ(user.Messages.size(), 2u);
    for (const auto& message : user.Messages) {
        EXPECT_TRUE(message.Text.startsWith(QStringLiteral("The translated map could not be written.")));
        EXPECT_FALSE(message.Text.contains(QStringLiteral("completed")));
    }
}

// The About text has three lines: the program name with kVersion, a blank line, and a third line
// that must not be empty.
TEST_F(MainFormCommandsTest, AboutNamesTheProgramAndVersion)
{
    form->About();
    ASSERT_EQ(user.Messages.size(), 1u);
    EXPECT_EQ(user.Messages[0].Caption, QStringLiteral("About..."));
    QStringList lines = user.Messages[0].Text.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("Verdanis ") + QString::fromLatin1(kVersion));
    EXPECT_FALSE(QString::fromLatin1(kVersion).isEmpty());
    EXPECT_TRUE(lines[1].isEmpty());
    EXPECT_FALSE(lines[2].isEmpty());
}

} // namespace
} // namespace verdanis
