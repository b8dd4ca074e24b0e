#pragma once

#include "TestSupport.h"
#include "project/model/KtrProject.h"
#include "ui/EditingPanel.h"
#include "ui/InformationPanel.h"
#include "ui/LanguageSwitch.h"
#include "ui/MainForm.h"
#include "ui/ProgressBar.h"
#include "ui/ProjectDocument.h"
#include "ui/ScriptedUserInteraction.h"
#include "ui/StringListModel.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QString>
#include <QTableView>

#include <memory>
#include <optional>

#include <ostream>

// Failure output shows a QString as its text.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace verdanis::test {

// A shown main window whose questions are answered by `user`, in a fresh temporary folder.
class MainFormTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    QString PathIn(std::string_view name) const;

    // A project made in memory for a map that need not exist: trigger strings "T0".."T<n-1>" (with
    // an empty one after the first) and script literals "J0".."J<m-1>", all untranslated.
    std::unique_ptr<TKtrProject> MemoryProject(int triggerStrings, int scriptLiterals) const;
    // Shows such a project as if opened.
    void ShowMemoryProject(int triggerStrings = 6, int scriptLiterals = 3);

    // The user moves to a row of the string list (as a click would).
    void SelectRow(int row);
    // The user types into the translation box, replacing its text.
    void Type(const QString& text);
    QString Counts() const;
    QString LastMessage() const;

    // The window's controls, found by their object names as a user's tool would find them.
    template <typename T> T* Control(const char* name) const
    {
        T* control = form->findChild<T*>(QString::fromLatin1(name));
        if (control == nullptr) {
            ADD_FAILURE() << "the window has no " << name;
        }
        return control;
    }
    TInformationPanel* InformationPanel() const { return Control<TInformationPanel>("informationPanel"); }
    QWidget* LeftPanel() const { return Control<QWidget>("leftPanel"); }
    QWidget* EditingPanel() const { return Control<QWidget>("editingPanel"); }
    QTableView* StringList() const { return Control<QTableView>("stringList"); }
    TStringListModel* StringListModel() const { return Control<TStringListModel>("stringListModel"); }
    QPlainTextEdit* SourceBox() const { return Control<QPlainTextEdit>("sourceBox"); }
    QPlainTextEdit* TranslationBox() const { return Control<QPlainTextEdit>("translationBox"); }
    QSplitter* LeftSplitter() const { return Control<QSplitter>("leftSplitter"); }
    QSplitter* MiddleSplitter() const { return Control<QSplitter>("middleSplitter"); }
    TProgressBar* ProgressBar() const { return Control<TProgressBar>("progressBar"); }

    TempDir dir;
    TScriptedUserInteraction user;
    // The language the window is built in, as a shipped language's name; empty: the source texts.
    // A fixture sets it before SetUp. The switch outlives the window, as in the program.
    QString startLanguage;
    // The translation memory's file the window uses; none: the window uses no memory. A fixture sets
    // it before SetUp.
    std::optional<QString> memoryFile;
    std::unique_ptr<TLanguageSwitch> languages;
    std::unique_ptr<TMainForm> form;
    // Every change of the rows made through the window is checked against the model rules.
    std::unique_ptr<QAbstractItemModelTester> modelTester;
    std::unique_ptr<QAbstractItemModelTester> filterTester;
};

} // namespace verdanis::test
