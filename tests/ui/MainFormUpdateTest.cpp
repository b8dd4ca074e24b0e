// Project -> "Update to New Map Version..." and the offer after a refused Open, answered by script.
#include "MainFormFixture.h"
#include "TestArchive.h"
#include "ui/AnsiText.h"
#include "ui/ErrorText.h"
#include "ui/InformationPanel.h"

#include <QLineEdit>
#include <QMenuBar>

#include <filesystem>

namespace verdanis {
namespace {

namespace fs = std::filesystem;
using EAnswer = TUserInteraction::EAnswer;

// The refused-Open test checks only that the first message starts with this text, so the message
// may add detail after it.
const QString OpenFailed =
    QStringLiteral("Failed to open project. The map might have been removed or changed!");

// Builds war3map.wts text with one "STRING n" block per entry, the braces on their own lines and
// CRLF line ends; {{1, "Footman"}} gives "STRING 1\r\n{\r\nFootman\r\n}\r\n", and an empty list
// gives an empty string.
std::string Wts(const std::vector<std::pair<int, std::string>>& entries)
{
    std::string wts;
    for (const auto& [number, text] : entries) {
        wts += "STRING " + std::to_string(number) + "\r\n{\r\n" + text + "\r\n}\r\n";
    }
    return wts;
}

// Every test starts from the same saved version-1 project on disk and a version-2 archive beside
// it, and answers the update's dialogs through files and answers queued on user.
class MainFormUpdateTest : public test::MainFormTest
{
protected:
    // Version 1 of a map with a saved project: "Footman" translated and marked, "Knight" not.
    void SetUp() override
    {
        // The base SetUp runs first so the form and the scripted user exist; the paths below are
        // built from dir when the fixture is constructed, so dir must already be set by the base
        // by then.
        test::MainFormTest::SetUp();
        test::MakeTestArchive(map, {{"war3map.wts", Wts({{1, "Footman"}, {2, "Knight"}})}});
        auto project = TKtrProject::NewProject(projectFile.string(), map.string());
        // Extracting with no options gives the strings in file order, so trigger string 0 is
        // "Footman".
        ASSERT_TRUE(project->ExtractStrings({}));
        project->GetTriggerString(0)->Translation = "Fantassin";
        project->GetTriggerString(0)->SetTranslated(true);
        // A build count of 4 is set only so the update can later be shown to carry it over.
        project->BuildCount = 4;
        ASSERT_TRUE(project->SaveToFile());
        // These bytes are the reference for proving that no update writes to the old project file.
        projectBytes = test::ReadFileBytes(projectFile);
        // Version 2 renumbers, drops "Knight" and adds "Archer".
        test::MakeTestArchive(version2, {{"war3map.wts", Wts({{10, "Archer"}, {11, "Footman"}})}});
    }

    // Shared checks after a successful update: strings are matched by text, not number, so
    // "Footman" keeps translation and mark under its new number 11, "Archer" arrives unmarked with
    // its source as translation, and "Knight" is gone, which is the "1 kept, 1 new, 1 gone" of the
    // summary.
    void ExpectVersion2Shown(const fs::path& mapFile)
    {
        TKtrProject* shown = form->Document().Project();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->MapFile, mapFile.string());
        // A project of its own, beside the old one, which stays as it was.
        EXPECT_EQ(shown->ProjectFile, newProjectFile.string());
        // The output file is derived from the new map rather than copied from the old project.
        EXPECT_EQ(shown->OutputFile, TKtrProject::DefaultOutputFile(mapFile.string()));
        EXPECT_EQ(shown->BuildCount, 4);
        ASSERT_EQ(shown->TriggerStringCount(), 2);
        EXPECT_EQ(shown->GetTriggerString(0)->SourceText, "Archer");
        EXPECT_EQ(shown->GetTriggerString(0)->Translation, "Archer");
        EXPECT_FALSE(shown->GetTriggerString(0)->Translated());
        EXPECT_EQ(shown->GetTriggerString(1)->Index, 11);
        EXPECT_EQ(shown->GetTriggerString(1)->Translation, "Fantassin");
        EXPECT_TRUE(shown->GetTriggerString(1)->Translated());
        EXPECT_EQ(InformationPanel()->MapFileBox()->text(), PathToQString(mapFile.string()));
        // Unsaved: the title carries the mark.
        EXPECT_TRUE(
            form->windowTitle().endsWith(PathToQString(newProjectFile.string()) + QStringLiteral(" *")));
        // The message is streamed on failure so the actual summary shows in the test log.
        EXPECT_TRUE(LastMessage().contains(
            QStringLiteral("Normal Strings: 1 kept, 0 moved, 0 similar, 1 new, 1 gone")))
            << LastMessage().toStdString();
        // Nothing is saved by the update itself.
        EXPECT_EQ(test::ReadFileBytes(projectFile), projectBytes);
    }

    fs::path map = dir / "map.w3x";
    fs::path version2 = dir / "map-v2.w3x";
    fs::path projectFile = dir / "map.ktr";
    fs::path newProjectFile = dir / "map_v2.ktr";
    std::string projectBytes;
};

TEST_F(MainFormUpdateTest, MenuItemUpdatesTheOpenProjectToTheChosenMap)
{
    // Opened from disk and adopted, the document starts unmodified, so no save question is due.
    auto opened = TKtrProject::OpenProject(projectFile.string());
    ASSERT_TRUE(opened);
    form->Document().Adopt(std::move(*opened));
    // Files are handed out in the order the dialogs ask: the new map first, then where the new
    // project goes.
    user.QueueFile(PathToQString(version2.string()));
    user.QueueFile(PathToQString(newProjectFile.string()));

    bool found = false;
    // Searches every top-level menu for the item by its text, mnemonic ampersand included; an
    // action without a submenu contributes an empty list.
    for (QAction* action : form->menuBar()->actions()) {
        for (QAction* item : action->menu() ? action->menu()->actions() : QList<QAction*>{}) {
            if (item->text() == QStringLiteral("&Update to New Map Version...")) {
                found = true;
                item->trigger();
            }
        }
    }

    ASSERT_TRUE(found);
    ASSERT_EQ(user.Dialogs.size(), 2u);
    // The first dialog shown must be the map chooser.
    EXPECT_EQ(user.Dialogs[0].Title, TProjectDocument::MapDialog().Title);
    // Nothing was changed since the project was opened, so nothing is asked before it is replaced.
    EXPECT_TRUE(user.Questions.empty());
    ExpectVersion2Shown(version2);
}

TEST_F(MainFormUpdateTest, CancelInTheSaveQuestionKeepsTheOpenProject)
{
    auto opened = TKtrProject::OpenProject(projectFile.string());
    ASSERT_TRUE(opened);
    form->Document().Adopt(std::move(*opened));
    // Typing into row 1 ("Knight") makes the document modified, so the update has to ask about
    // saving.
    SelectRow(1);
    Type(QStringLiteral("Chevalier")); // unsaved work, so the question comes
    user.QueueFile(PathToQString(version2.string()));
    user.QueueFile(PathToQString(newProjectFile.string()));
    user.QueueAnswer(EAnswer::Cancel);

    form->Document().UpdateToNewMapVersion();

    // Cancel aborts the whole update: the version-1 project with "Knight" at row 1 stays and no
    // message is shown.
    ASSERT_NE(form->Document().Project(), nullptr);
    EXPECT_EQ(form->Document().Project()->MapFile, map.string());
    EXPECT_EQ(form->Document().Project()->GetTriggerString(1)->SourceText, "Knight");
    EXPECT_TRUE(user.Messages.empty());
}

TEST_F(MainFormUpdateTest, AMapThatIsNoArchiveIsReportedAndTheProjectStays)
{
    auto opened = TKtrProject::OpenProject(projectFile.string());
    ASSERT_TRUE(opened);
    form->Document().Adopt(std::move(*opened));
    // A file of plain text stands for a map that is no archive.
    test::WriteFileBytes(dir / "broken.w3x", "not a map");
    user.QueueFile(PathToQString((dir / "broken.w3x").string()));
    user.QueueFile(PathToQString(newProjectFile.string()));

    form->Document().UpdateToNewMapVersion();

    ASSERT_NE(form->Document().Project(), nullptr);
    EXPECT_EQ(form->Document().Project()->MapFile, map.string());
    // The failure comes without any question and leaves the version-1 project in place.
    EXPECT_TRUE(user.Questions.empty());
    EXPECT_TRUE(LastMessage().startsWith(QStringLiteral("The project could not be updated")));
}

TEST_F(MainFormUpdateTest, RefusedOpenOffersToUpdateToTheMapNowAtItsPath)
{
    // After the rename the project's own map path holds version 2, whose texts differ, which is
    // what makes Open refuse the project.
    fs::rename(version2, map); // the new version replaces the old file
    // Queued in call order: the project to open, Yes to the offer to update, then the path for the
    // new project.
    user.QueueFile(PathToQString(projectFile.string()));
    user.QueueAnswer(EAnswer::Yes);
    user.QueueFile(PathToQString(newProjectFile.string()));

    form->Document().Open();

    // Two messages: the refusal first, then the update's summary checked by ExpectVersion2Shown.
    ASSERT_EQ(user.Messages.size(), 2u);
    EXPECT_TRUE(user.Messages[0].Text.startsWith(OpenFailed));
    EXPECT_EQ(user.Questions, QStringList{TProjectDocument::UpdateQuestion()});
    // The updated project points at the original map path, since version 2 now lives there.
    ExpectVersion2Shown(map);
}

TEST_F(MainFormUpdateTest, RefusedOpenAnsweredNoLeavesNoProject)
{
    fs::rename(version2, map);
    user.QueueFile(PathToQString(projectFile.string()));
    user.QueueAnswer(EAnswer::No);

    form->Document().Open();

    // Answering No leaves the document empty, with only the refusal shown.
    EXPECT_EQ(form->Document().Project(), nullptr);
    ASSERT_EQ(user.Messages.size(), 1u);
    EXPECT_EQ(user.Questions, QStringList{TProjectDocument::UpdateQuestion()});
}

TEST(MapTextsChangedText, PointsToTheUpdate)
{
    // The text for changed map texts must quote the map path and name the menu item without its
    // ampersand.
    const QString text =
        ErrorText(QStringLiteral("The translated map could not be written."),
                  ProjectError{ProjectErrorCode::MapTextsChanged, "/maps/a.w3x", {}, "STRING 3"});
    EXPECT_TRUE(text.contains(QStringLiteral("\"/maps/a.w3x\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("\"Update to New Map Version...\"")));
}

} // namespace
} // namespace verdanis
