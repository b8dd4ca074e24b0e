/*
 * Provides the MainFormTest fixture that every main-window test builds on. SetUp points the
 * settings into the test folder, clears the translation memory setting and creates and shows a
 * fresh window. It also attaches model testers to both the string list model and the filter proxy
 * the table shows. The helpers build an in-memory project, select rows by model row through the
 * proxy, type any characters into the translation box and read the counts and the last message.
 * TearDown answers No to close any project left open, then destroys the testers before the window
 * whose models they watch.
 */
#include "MainFormFixture.h"

#include "ui/AnsiText.h"
#include "ui/InformationPanel.h"
#include "ui/SettingsKeys.h"
#include "ui/StringListModel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSettings>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTest>

namespace verdanis::test {

// The language switch is applied before the window is built, and the window is shown and exposed
// before the test body runs. Both model testers use Fatal reporting, so any broken model rule
// aborts the test at once.
void MainFormTest::SetUp()
{
    // Settings of this test only: never the user's, never another test's running alongside.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, PathIn("settings"));
    // No translation memory unless the test gives one: never the user's, and the window's other
    // questions stay the only ones.
    WriteSetting(ESettingsKey::MemoryFile, memoryFile.value_or(QString()));
    languages = std::make_unique<TLanguageSwitch>();
    if (!startLanguage.isEmpty()) {
        languages->Apply(startLanguage);
    }
    form = std::make_unique<TMainForm>(user);
    form->OfferLanguages(*languages);
    modelTester = std::make_unique<QAbstractItemModelTester>(
        StringListModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    filterTester = std::make_unique<QAbstractItemModelTester>(
        StringList()->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    form->PlaceOnScreen();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
}

void MainFormTest::TearDown()
{
    // Whatever the test left open is dropped unsaved.
    if (form->Document().Project() != nullptr && !form->Document().Busy()) {
        user.QueueAnswer(TUserInteraction::EAnswer::No);
        form->Document().Close();
    }
    // The testers go first, then the window, then the language switch that the window was offered.
    filterTester.reset();
    modelTester.reset();
    form.reset();
    languages.reset();
}

QString MainFormTest::PathIn(std::string_view name) const
{
    return PathToQString((dir / name).string());
}

// Builds an unsaved project with memory.ktr and memory.w3x in the test folder, all pairs unmarked
// with translation equal to source. With triggerStrings 2, the trigger strings are T0 (id 0), an
// empty one (id 100) and T1 (id 1). Script literal i gets 10 + i and text "J" plus i.
std::unique_ptr<TKtrProject> MainFormTest::MemoryProject(int triggerStrings, int scriptLiterals) const
{
    auto project = TKtrProject::NewProject((dir / "memory.ktr").string(), (dir / "memory.w3x").string());
    for (int i = 0; i < triggerStrings; ++i) {
        std::string text = "T" + std::to_string(i);
        project->AddPair(EntryList::TriggerStrings, 1, i, text, text, PairMark::Untranslated);
        if (i == 0) {
            project->AddPair(EntryList::TriggerStrings, 1, 100, "", "", PairMark::Untranslated);
        }
    }
    for (int i = 0; i < scriptLiterals; ++i) {
        std::string text = "J" + std::to_string(i);
        project->AddPair(EntryList::ScriptLiterals, 10 + i, 0, text, text, PairMark::Untranslated);
    }
    return project;
}

void MainFormTest::ShowMemoryProject(int triggerStrings, int scriptLiterals)
{
    form->Document().Adopt(MemoryProject(triggerStrings, scriptLiterals));
}

// Takes a row of the string list model and maps it through the filter proxy. ClearAndSelect with
// Rows makes it the only selected row and the current one.
void MainFormTest::SelectRow(int row)
{
    QTableView* list = StringList();
    list->setFocus();
    // The row of the whole list, wherever the filter shows it.
    auto* filter = qobject_cast<QSortFilterProxyModel*>(list->model());
    list->selectionModel()->setCurrentIndex(
        filter->mapFromSource(StringListModel()->index(row, TStringListModel::SourceColumn)),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// selectAll first, so the typed text replaces the box's text instead of being added to it. Each
// character goes as a press and release with key code 0 that carry only the text.
void MainFormTest::Type(const QString& text)
{
    QPlainTextEdit* box = TranslationBox();
    box->setFocus();
    box->selectAll();
    // One key event per character, any character (QTest's own typing knows only ASCII).
    for (QChar character : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
        QApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(character));
        QApplication::sendEvent(box, &release);
    }
}

QString MainFormTest::Counts() const
{
    return InformationPanel()->CountsValue()->text();
}

// Returns an empty string when no message was recorded, so tests can call it without checking
// first.
QString MainFormTest::LastMessage() const
{
    return user.Messages.empty() ? QString() : user.Messages.back().Text;
}

} // namespace verdanis::test
