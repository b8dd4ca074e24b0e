// Work the window must never lose or misrecord: imports and updates count as unsaved, an update
// never writes over the old project, Ctrl+Enter marks whatever the text, a refused build changes
// nothing; and the counts say what they count.
#include "MainFormFixture.h"
#include "TestArchive.h"
#include "ui/AnsiText.h"
#include "ui/FilterBar.h"
#include "ui/InformationPanel.h"
#include "ui/RecentProjects.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>

#include <filesystem>

namespace verdanis {
namespace {

namespace fs = std::filesystem;
using EAnswer = TUserInteraction::EAnswer;
using testing::HasSubstr;

// Produces war3map.wts text with CRLF line ends. For example, {{1, "Footman"}} gives "STRING
// 1\r\n{\r\nFootman\r\n}\r\n".
std::string Wts(const std::vector<std::pair<int, std::string>>& entries)
{
    std::string wts;
    for (const auto& [number, text] : entries) {
        wts += "STRING " + std::to_string(number) + "\r\n{\r\n" + text + "\r\n}\r\n";
    }
    return wts;
}

// Its tests work on a real archive written into dir, rather than the in-memory project.
// projectBytes keeps the saved project file's bytes so the tests can prove the file was left
// untouched.
class MainFormUnsavedWorkTest : public test::MainFormTest
{
protected:
    // A real map with a saved project: "Footman" translated and marked, "Knight" not.
    void MakeSavedProject()
    {
        // Footman is entry 0 and Knight is entry 1 after ExtractStrings.
        test::MakeTestArchive(map, {{"war3map.wts", Wts({{1, "Footman"}, {2, "Knight"}})}});
        auto project = TKtrProject::NewProject(projectFile.string(), map.string());
        ASSERT_TRUE(project->ExtractStrings({}));
        project->GetTriggerString(0)->Translation = "Fantassin";
        project->GetTriggerString(0)->SetTranslated(true);
        // A build count of 4 lets the build tests tell a raised count (5) from an unchanged one.
        project->BuildCount = 4;
        ASSERT_TRUE(project->SaveToFile());
        projectBytes = test::ReadFileBytes(projectFile);
    }

    void OpenSavedProject()
    {
        MakeSavedProject();
        // This queued path is consumed by the Open dialog, which is the first entry in
        // user.Dialogs for every test that opens this way.
        user.QueueFile(PathToQString(projectFile.string()));
        form->Document().Open();
        ASSERT_NE(form->Document().Project(), nullptr);
        ASSERT_FALSE(form->Document().Modified());
    }

    bool TitleMarksUnsaved() const { return form->windowTitle().endsWith(QStringLiteral(" *")); }

    // Searches one level deep: the items of each top-level menu, matched by their exact text
    // including the & accelerator marks. A miss records a failure but returns nullptr, so callers
    // still need ASSERT_NE before using the item.
    QAction* MenuItem(const QString& text) const
    {
        for (QAction* menu : form->menuBar()->actions()) {
            for (QAction* item : menu->menu() ? menu->menu()->actions() : QList<QAction*>{}) {
                if (item->text() == text) {
                    return item;
                }
            }
        }
        ADD_FAILURE() << "no menu item " << text.toStdString();
        return nullptr;
    }

    fs::path map = dir / "map.w3x";
    fs::path projectFile = dir / "map.ktr";
    std::string projectBytes;
};

// ---- an import is unsaved work ----

struct ImportCase
{
    // Suffix of the generated test name.
    const char* Name;
    // File name written into dir and chosen in the import dialog.
    const char* File;
    const char* Text;
};

class ImportIsUnsavedWork : public MainFormUnsavedWorkTest, public testing::WithParamInterface<ImportCase>
{
};

// Each format carries one entry for the id wts:1:2, Knight, whose translation becomes "Chevalier".
// That one import counts as one entry changed.
TEST_P(ImportIsUnsavedWork, MarksTheTitleAndCloseAsks)
{
    OpenSavedProject();
    test::WriteFileBytes(dir / GetParam().File, GetParam().Text);
    user.QueueFile(PathIn(GetParam().File));
    form->Document().ImportTranslations();
    EXPECT_EQ(LastMessage(), QStringLiteral("Imported 1 entry, 1 changed."));
    EXPECT_EQ(form->Document().Project()->GetTriggerString(1)->Translation, "Chevalier");
    EXPECT_TRUE(form->Document().Modified());
    EXPECT_TRUE(TitleMarksUnsaved()) << form->windowTitle().toStdString();

    // Close asks, and Cancel keeps the imported work.
    user.QueueAnswer(EAnswer::Cancel);
    EXPECT_FALSE(form->Document().Close());
    EXPECT_EQ(user.Questions, QStringList{TProjectDocument::SaveQuestion()});
    ASSERT_NE(form->Document().Project(), nullptr);
    EXPECT_EQ(form->Document().Project()->GetTriggerString(1)->Translation, "Chevalier");
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ImportIsUnsavedWork,
    testing::Values(ImportCase{"Po", "texts.po",
                               "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                               "msgctxt \"wts:1:2\"\nmsgid \"Knight\"\nmsgstr \"Chevalier\"\n"},
                    ImportCase{"Xliff", "texts.xlf",
                               "<?xml version=\"1.0\"?>\n<xliff version=\"1.2\"><file original=\"m\" "
                               "source-language=\"en\" datatype=\"plaintext\"><body>\n"
                               "<trans-unit id=\"wts:1:2\"><source>Knight</source><target>Chevalier</target>"
                               "</trans-unit>\n</body></file></xliff>\n"},
                    ImportCase{"Csv", "texts.csv",
                               "id,source,translation,translated\r\nwts:1:2,Knight,Chevalier,no\r\n"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(MainFormUnsavedWorkTest, AnImportThatChangesNothingLeavesTheProjectSaved)
{
    OpenSavedProject();
    // The id wts:0:1 is the Footman entry, which already reads "Fantassin" and is marked.
    // Importing identical data changes nothing, so the project stays unmodified.
    test::WriteFileBytes(dir / "same.csv",
                         "id,source,translation,translated\r\nwts:0:1,Footman,Fantassin,yes\r\n");
    user.QueueFile(PathIn("same.csv"));
    form->Document().ImportTranslations();
    EXPECT_EQ(LastMessage(), QStringLiteral("Imported 1 entry, 0 changed."));
    EXPECT_FALSE(form->Document().Modified());
}

// ---- the update never writes over the old project ----

TEST_F(MainFormUnsavedWorkTest, UpdateAsksForANewProjectBesideTheOldAndLeavesTheOldOneAlone)
{
    OpenSavedProject();
    const fs::path version2 = dir / "map-v2.w3x";
    test::MakeTestArchive(version2, {{"war3map.wts", Wts({{10, "Archer"}, {11, "Footman"}})}});
    const fs::path newProject = dir / "map_v2.ktr";
    // Two files are queued in order: the new map, then the new project file.
    user.QueueFile(PathToQString(version2.string()));
    user.QueueFile(PathToQString(newProject.string()));

    form->Document().UpdateToNewMapVersion();

    // Dialog 0 is the Open dialog from OpenSavedProject. The map dialog starts in the project's
    // folder, and the save dialog starts at the suggested name beside the old project.
    ASSERT_EQ(user.Dialogs.size(), 3u); // open, the map, the new project
    EXPECT_EQ(user.Dialogs[1].Start, PathToQString(dir.Path().string()));
    EXPECT_EQ(user.Dialogs[2].Kind, TFileDialogSpec::EKind::Save);
    EXPECT_EQ(user.Dialogs[2].Start, PathToQString(newProject.string()));
    ASSERT_NE(form->Document().Project(), nullptr);
    EXPECT_EQ(form->Document().Project()->ProjectFile, newProject.string());
    EXPECT_EQ(form->Document().Project()->MapFile, version2.string());
    EXPECT_TRUE(form->windowTitle().endsWith(PathToQString(newProject.string()) + QStringLiteral(" *")));

    // Yes to the save question writes the new project; the old one keeps its bytes.
    user.QueueAnswer(EAnswer::Yes);
    EXPECT_TRUE(form->Document().Close());
    EXPECT_EQ(test::ReadFileBytes(projectFile), projectBytes);
    auto saved = TKtrProject::OpenProject(newProject.string());
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ((*saved)->MapFile, version2.string());
}

TEST_F(MainFormUnsavedWorkTest, UpdateRefusesTheOldProjectFileAsTheNewOne)
{
    OpenSavedProject();
    const fs::path version2 = dir / "map-v2.w3x";
    test::MakeTestArchive(version2, {{"war3map.wts", Wts({{10, "Archer"}})}});
    user.QueueFile(PathToQString(version2.string()));
    // Offering the current project file as the new one is refused with a message. The project
    // keeps the old map, stays unmodified, and its file is untouched.
    user.QueueFile(PathToQString(projectFile.string()));

    form->Document().UpdateToNewMapVersion();

    EXPECT_THAT(LastMessage().toStdString(), HasSubstr("needs a project file of its own"));
    ASSERT_NE(form->Document().Project(), nullptr);
    EXPECT_EQ(form->Document().Project()->MapFile, map.string());
    EXPECT_FALSE(form->Document().Modified());
    EXPECT_EQ(test::ReadFileBytes(projectFile), projectBytes);
}

struct VersionNameCase
{
    const char* Name;
    const char* Old;
    std::vector<const char*> Existing;
    const char* Suggested;
};

class NewVersionName : public testing::TestWithParam<VersionNameCase>
{
};

// The cases work out like this: map.ktr becomes map_v2.ktr, and map_v2.ktr becomes map_v3.ktr. If
// map_v2 and map_v3 already exist, map_v4.ktr is suggested. In my.map.ktr the inner dot stays part
// of the name, giving my.map_v2.ktr.
TEST_P(NewVersionName, IsBesideTheOldAndNeverAnExistingFile)
{
    test::TempDir dir;
    for (const char* existing : GetParam().Existing) {
        test::WriteFileBytes(dir / existing, "x");
    }
    EXPECT_EQ(NewVersionProjectName(PathToQString((dir / GetParam().Old).string())),
              PathToQString((dir / GetParam().Suggested).string()));
}

INSTANTIATE_TEST_SUITE_P(Names, NewVersionName,
                         testing::Values(VersionNameCase{"First", "map.ktr", {}, "map_v2.ktr"},
                                         VersionNameCase{"Numbered", "map_v2.ktr", {}, "map_v3.ktr"},
                                         VersionNameCase{
                                             "Taken", "map.ktr", {"map_v2.ktr", "map_v3.ktr"}, "map_v4.ktr"},
                                         VersionNameCase{"DottedName", "my.map.ktr", {}, "my.map_v2.ktr"}),
                         [](const auto& info) { return std::string(info.param.Name); });

// ---- Ctrl+Enter is the translator's "done" ----

TEST_F(MainFormUnsavedWorkTest, CtrlEnterMarksAnEntryWhoseTranslationIsItsSource)
{
    ShowMemoryProject();
    SelectRow(2);
    // Row 2 starts unmarked and nothing is typed. Ctrl+Return marks it and fills the translation
    // with the source text.
    TStrPair* hotkey = form->Editor()->SelectedPair();
    ASSERT_NE(hotkey, nullptr);
    ASSERT_FALSE(hotkey->Translated());
    TranslationBox()->setFocus();
    QTest::keyClick(TranslationBox(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(hotkey->Translated());
    EXPECT_EQ(hotkey->Translation, hotkey->SourceText);
    EXPECT_TRUE(form->Document().Modified());

    // Leaving a row keeps the rule "mark when edited": typed back to its source, it stays unmarked.
    SelectRow(3);
    TStrPair* typed = form->Editor()->SelectedPair();
    Type(QString::fromStdString(typed->SourceText));
    SelectRow(4);
    EXPECT_FALSE(typed->Translated());
}

// ---- a project file another program changed is not replaced unasked ----

TEST_F(MainFormUnsavedWorkTest, ASaveOverAProjectFileChangedOnDiskAsksFirst)
{
    OpenSavedProject();
    SelectRow(1);
    Type(QStringLiteral("Chevalier"));
    // Appending a byte makes the file differ from what this window last saved.
    test::WriteFileBytes(projectFile, projectBytes + "x"); // another program wrote it meanwhile

    // No leaves the changed file as it is and keeps the work unsaved. Replace and Don't Save are
    // offered as one "|"-joined entry.
    user.QueueAnswer(EAnswer::No);
    form->Document().Save();
    ASSERT_EQ(user.Questions.size(), 1);
    EXPECT_THAT(user.Questions[0].toStdString(), HasSubstr("was changed on disk"));
    EXPECT_EQ(user.ButtonsOffered, QStringList{QStringLiteral("Replace|Don't Save")});
    EXPECT_EQ(test::ReadFileBytes(projectFile), projectBytes + "x");
    EXPECT_TRUE(form->Document().Modified());

    // Yes replaces the file with this window's version.
    user.QueueAnswer(EAnswer::Yes);
    form->Document().Save();
    EXPECT_FALSE(form->Document().Modified());
    auto saved = TKtrProject::OpenProject(projectFile.string());
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ((*saved)->GetTriggerString(1)->Translation, "Chevalier");
    // Saved by this window, the file is as it left it: the next save asks nothing.
    SelectRow(0);
    Type(QStringLiteral("Soldat"));
    form->Document().Save();
    // The count stays at two, from the No and the Yes, because this third save finds the file as
    // the window wrote it and asks nothing.
    EXPECT_EQ(user.Questions.size(), 2);
}

// ---- a refused build changes nothing ----

TEST_F(MainFormUnsavedWorkTest, ARefusedBuildRaisesNoCountAndLeavesTheProjectSaved)
{
    OpenSavedProject();
    // The output is the source map itself: the builder refuses it.
    form->Document().Project()->OutputFile = map.string();
    form->Document().Save();
    projectBytes = test::ReadFileBytes(projectFile);

    form->Document().Build(false);

    EXPECT_THAT(LastMessage().toStdString(), HasSubstr("could not be written"));
    // The refused build leaves the count at 4, in the project and on the panel. It also leaves the
    // project unmodified, so Close asks nothing and the file keeps its bytes.
    EXPECT_EQ(form->Document().Project()->BuildCount, 4);
    EXPECT_EQ(InformationPanel()->BuildsValue()->text(), QStringLiteral("4"));
    EXPECT_FALSE(form->Document().Modified());
    EXPECT_FALSE(TitleMarksUnsaved());
    EXPECT_TRUE(form->Document().Close());
    EXPECT_TRUE(user.Questions.isEmpty());
    EXPECT_EQ(test::ReadFileBytes(projectFile), projectBytes);
}

TEST_F(MainFormUnsavedWorkTest, ABuildThatWritesTheMapRaisesTheCountAndIsUnsaved)
{
    OpenSavedProject();
    form->Document().Build(false);
    EXPECT_THAT(LastMessage().toStdString(), HasSubstr("Translation completed!"));
    // The count goes from 4 to 5. Since the count is stored in the project, the project becomes
    // unsaved.
    EXPECT_EQ(InformationPanel()->BuildsValue()->text(), QStringLiteral("5"));
    EXPECT_TRUE(form->Document().Modified());
    // The bar does not stay full once the work is done.
    EXPECT_EQ(ProgressBar()->Position(), 0);
}

// ---- the counts say what they count ----

TEST_F(MainFormUnsavedWorkTest, CountsAreInWordsAndAddUpWithTheFilter)
{
    // The memory project has 6 trigger strings and 3 JASS entries, none of them translated.
    ShowMemoryProject(6, 3);
    QLabel* counts = InformationPanel()->CountsValue();
    EXPECT_EQ(counts->text(), QStringLiteral("0 of 6 strings, 0 of 3 JASS"));
    SelectRow(0);
    Type(QStringLiteral("Eins"));
    SelectRow(2); // the first is marked on leaving
    Type(QStringLiteral("Zwei"));
    // Rows 0 and 2 were both marked when they were left, giving 2 of 6.
    SelectRow(3);
    EXPECT_EQ(counts->text(), QStringLiteral("2 of 6 strings, 0 of 3 JASS"));
    // Unticked by hand, an entry with a translation of its own is to review; the filter's untouched
    // ones make up the rest.
    StringListModel()->setData(StringListModel()->index(2, TStringListModel::CheckColumn), Qt::Unchecked,
                               Qt::CheckStateRole);
    // Unticking row 2 leaves 1 translated. The tooltip then splits the 6 strings into 1
    // translated, 1 to review (row 2 still has its text) and 4 untouched.
    EXPECT_EQ(counts->text(), QStringLiteral("1 of 6 strings, 0 of 3 JASS"));
    EXPECT_THAT(counts->toolTip().toStdString(),
                HasSubstr("Trigger strings: 1 of 6 translated; 1 to review (a translation not yet marked), 4 "
                          "untouched"));

    auto* state = Control<QComboBox>("stateChoice");
    state->setCurrentIndex(state->findText(TFilterBar::StateName(EEntryState::Untranslated)));
    // The Untranslated state shows only the 4 untouched entries, so the review entry is not among
    // them.
    EXPECT_EQ(Control<QLabel>("shownCount")->text(), QStringLiteral("4 of 6"));
    // Ctrl+Enter on a shown untouched entry: the shown count follows at once.
    SelectRow(3);
    TranslationBox()->setFocus();
    QTest::keyClick(TranslationBox(), Qt::Key_Return, Qt::ControlModifier);
    // Marking one of the shown entries lowers the count to 3 of 6 at once, without reselecting.
    EXPECT_EQ(Control<QLabel>("shownCount")->text(), QStringLiteral("3 of 6"));
}

TEST_F(MainFormUnsavedWorkTest, ALuaMapsCountsNameLua)
{
    const fs::path luaMap = dir / "lua.w3x";
    test::MakeTestArchive(luaMap, {{"war3map.wts", Wts({{1, "Footman"}})},
                                   {"war3map.lua", "function main()\n  print(\"Hello\")\nend\n"}});
    // Two files are queued in order: the project file, then the map.
    user.QueueFile(PathIn("lua.ktr"));
    user.QueueFile(PathToQString(luaMap.string()));
    form->Document().Create();
    ASSERT_NE(form->Document().Project(), nullptr);
    // A map that has war3map.lua labels its script count "Lua", and JASS does not appear.
    EXPECT_THAT(InformationPanel()->CountsValue()->text().toStdString(), HasSubstr(" Lua"));
    EXPECT_THAT(InformationPanel()->CountsValue()->text().toStdString(), testing::Not(HasSubstr("JASS")));
}

// ---- focus and place ----

TEST_F(MainFormUnsavedWorkTest, CreateSelectsTheFirstRowAndReopeningReturnsToTheLastOne)
{
    MakeSavedProject();
    // The project file is removed so that Create can write a new one at the same path.
    fs::remove(projectFile);
    user.QueueFile(PathToQString(projectFile.string()));
    user.QueueFile(PathToQString(map.string()));
    form->Document().Create();
    ASSERT_NE(form->Document().Project(), nullptr);
    EXPECT_EQ(form->Editor()->SelectedRow(), 0);
    // Keyboard focus only moves within the active window, so the focus check is waived when the
    // test window is not active.
    EXPECT_TRUE(StringList()->hasFocus() || !form->isActiveWindow());

    SelectRow(1);
    ASSERT_TRUE(form->Document().Close());
    // Closing stores the selected row with the recent-project entry. Reopening the project selects
    // that row again.
    EXPECT_EQ(form->RecentProjects().Place(PathToQString(projectFile.string())).Row, 1);
    user.QueueFile(PathToQString(projectFile.string()));
    form->Document().Open();
    EXPECT_EQ(form->Editor()->SelectedRow(), 1);
    // Nothing of this is in the project file.
    const std::string bytes = test::ReadFileBytes(projectFile);
    SelectRow(0);
    form->Document().Close();
    EXPECT_EQ(test::ReadFileBytes(projectFile), bytes);
}

// ---- questions and menus ----

TEST_F(MainFormUnsavedWorkTest, CreateAsksAboutTheOpenProjectBeforeAnyDialog)
{
    ShowMemoryProject();
    SelectRow(0);
    Type(QStringLiteral("typed"));
    user.QueueAnswer(EAnswer::Cancel);
    // The save question comes before any file dialog. Cancelling it stops Create with no dialog
    // shown and the project still open.
    form->Document().Create();
    EXPECT_EQ(user.Questions, QStringList{TProjectDocument::SaveQuestion()});
    EXPECT_TRUE(user.Dialogs.empty());
    EXPECT_NE(form->Document().Project(), nullptr);
}

TEST_F(MainFormUnsavedWorkTest, ProjectCommandsWaitForAProject)
{
    // The texts must match exactly, including the & accelerator marks; "&&" is how a menu text
    // shows a literal ampersand.
    for (const char* text :
         {"&Save", "Save &as...", "C&lose", "&Export Translations...", "&Import Translations...",
          "&Update to New Map Version...", "&Start Translate", "&Translate && Protect"}) {
        QAction* item = MenuItem(QString::fromLatin1(text));
        ASSERT_NE(item, nullptr);
        EXPECT_FALSE(item->isEnabled()) << text;
    }
    // Create and Open stay enabled with no project open.
    EXPECT_TRUE(MenuItem(QStringLiteral("&Create"))->isEnabled());
    EXPECT_TRUE(MenuItem(QStringLiteral("&Open"))->isEnabled());
    // Once a project is open, the project commands become enabled.
    ShowMemoryProject();
    EXPECT_TRUE(MenuItem(QStringLiteral("C&lose"))->isEnabled());
    EXPECT_TRUE(MenuItem(QStringLiteral("&Start Translate"))->isEnabled());
}

} // namespace
} // namespace verdanis
