// The commands of the menus and the output button.
#include "ui/MainForm.h"

#include "project/checks/TextChecks.h"
#include "project/script/MapInfo.h"

#include "ui/AnsiText.h"
#include "ui/ErrorText.h"
#include "ui/FilterBar.h"
#include "ui/InformationPanel.h"
#include "ui/ProgressBar.h"
#include "ui/RecoveryCopy.h"
#include "ui/StatusText.h"
#include "ui/StringFilterModel.h"
#include "ui/StringListModel.h"

#include "Version.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include <filesystem>

namespace verdanis {
namespace {

const QString AboutText = QStringLiteral("Verdanis ") + QString::fromLatin1(kVersion) +
                          QStringLiteral("\n\nTranslates Warcraft III maps; written with Qt 6 and StormLib.");

} // namespace

void TMainForm::ShowNoProject()
{
    m_model->Clear();
    m_selectedPair = nullptr;
    m_selectedRow = -1;
    m_listPlaces = {};
    ShowCurrentTexts();
    SetModified(false);
    // The project itself is dropped after its rows: the title must not wait for that.
    setWindowTitle(ProgramName);
    RefreshShownCount();
    m_informationPanel->MapFileBox()->clear();
    m_informationPanel->OutputFileBox()->clear();
    TInformationPanel::SetValue(m_informationPanel->MapSizeValue(), QString());
    TInformationPanel::SetValue(m_informationPanel->CountsValue(), QString());
    TInformationPanel::SetValue(m_informationPanel->BuildsValue(), QString());
    m_informationPanel->SetScriptListLua(false);
    m_scriptSyntax = ScriptSyntax{};
    SetProjectControlsEnabled(false);
}

void TMainForm::ShowProject(std::unique_ptr<TKtrProject> project)
{
    m_project = std::move(project);
    m_listPlaces = {};
    // A project that is nowhere on disk yet has nothing saved.
    std::error_code error;
    SetModified(!std::filesystem::exists(m_project->ProjectFile, error));
    TInformationPanel::SetPath(m_informationPanel->MapFileBox(), PathToQString(m_project->MapFile));
    TInformationPanel::SetPath(m_informationPanel->OutputFileBox(), PathToQString(m_project->OutputFile));
    TInformationPanel::SetValue(m_informationPanel->MapSizeValue(), MapSizeText(m_project->MapFile));
    RefreshCounts();
    TInformationPanel::SetValue(m_informationPanel->BuildsValue(), QString::number(m_project->BuildCount));
    // The project keeps no record of the script's language; the map tells it. The map opened a moment
    // ago; should its script fail to read now, the build will say so, and the list is checked as JASS.
    auto syntax = ReadScriptSyntax(m_project->MapFile);
    m_scriptSyntax = syntax ? std::move(*syntax) : ScriptSyntax{};
    m_informationPanel->SetScriptListLua(m_scriptSyntax.Language() == ScriptLanguage::Lua);
    SetProjectControlsEnabled(true);
    FillStringList();
    m_stringList->setFocus(Qt::OtherFocusReason);
}

void TMainForm::ShowError(const QString& whatFailed, const ProjectError& error)
{
    m_user.ShowMessage(QString(), ErrorText(whatFailed, error));
}

bool TMainForm::SaveProject()
{
    if (auto saved = m_project->SaveToFile(); !saved) {
        ShowError(QStringLiteral("The project could not be saved."), saved.error());
        return false;
    }
    RemoveRecoveryCopy(m_project->ProjectFile);
    SetModified(false);
    return true;
}

bool TMainForm::CloseProject()
{
    MarkIfTranslated();
    // Nothing to lose, nothing to ask.
    if (m_project && m_modified) {
        switch (m_user.AskYesNoCancel(SaveQuestion)) {
        case TUserInteraction::EAnswer::Cancel:
            return false;
        case TUserInteraction::EAnswer::Yes:
            // A project that could not be written stays open rather than lose the user's work.
            if (!SaveProject()) {
                return false;
            }
            break;
        case TUserInteraction::EAnswer::No:
            // The user gave the changes up: no recovery copy offers them back.
            RemoveRecoveryCopy(m_project->ProjectFile);
            break;
        }
    }
    // The rows point into the project: they go first.
    ShowNoProject();
    m_project.reset();
    return true;
}

void TMainForm::Create()
{
    if (m_busy) {
        return;
    }
    std::optional<QString> projectPath = m_user.ChooseFile(ProjectSaveDialog);
    if (!projectPath) {
        return;
    }
    std::optional<QString> mapPath = m_user.ChooseFile(MapDialog);
    if (!mapPath) {
        return;
    }
    CreateProject(*projectPath, *mapPath);
}

void TMainForm::CreateForMap(const QString& mapPath)
{
    if (m_busy) {
        return;
    }
    std::optional<QString> projectPath = m_user.ChooseFile(ProjectSaveDialog);
    if (!projectPath) {
        return;
    }
    CreateProject(*projectPath, mapPath);
}

void TMainForm::CreateProject(const QString& projectPath, const QString& mapPath)
{
    if (!CloseProject()) {
        return;
    }

    auto project = TKtrProject::NewProject(QStringToPath(projectPath), QStringToPath(mapPath));
    setWindowTitle(ProgramName + QStringLiteral(" - ") + projectPath);
    TInformationPanel::SetPath(m_informationPanel->MapFileBox(), mapPath);
    TInformationPanel::SetPath(m_informationPanel->OutputFileBox(), PathToQString(project->OutputFile));
    TInformationPanel::SetValue(m_informationPanel->MapSizeValue(), MapSizeText(project->MapFile));

    BeginOperation();
    auto extracted = project->ExtractStrings([this](std::int64_t p, std::int64_t t) { ShowProgress(p, t); });
    EndOperation();
    if (!extracted) {
        // Nothing half-made is kept: no project, no project file.
        ShowNoProject();
        ShowError(QStringLiteral("The project could not be created."), extracted.error());
        return;
    }
    ShowProject(std::move(project));
    if (SaveProject()) {
        AddRecentProject(projectPath);
    }
}

void TMainForm::Open()
{
    if (m_busy) {
        return;
    }
    std::optional<QString> path = m_user.ChooseFile(ProjectOpenDialog);
    if (!path) {
        return;
    }
    OpenProjectFile(*path);
}

void TMainForm::OpenProjectFile(const QString& path)
{
    if (m_busy || !CloseProject()) {
        return;
    }
    LoadProject(path);
}

void TMainForm::Save()
{
    if (m_busy || !m_project) {
        return;
    }
    MarkIfTranslated();
    SaveProject();
}

void TMainForm::SaveAs()
{
    if (m_busy || !m_project) {
        return;
    }
    MarkIfTranslated();
    std::optional<QString> path = m_user.ChooseFile(ProjectSaveDialog);
    if (!path) {
        return;
    }
    // Until the new file is written, the project goes on being saved where it was.
    std::string previous = m_project->ProjectFile;
    m_project->ProjectFile = QStringToPath(*path);
    if (!SaveProject()) {
        m_project->ProjectFile = std::move(previous);
        return;
    }
    // The work is safe under the new name; the old name's recovery copy would only offer it again.
    RemoveRecoveryCopy(previous);
    AddRecentProject(*path);
}

bool TMainForm::Close()
{
    if (m_busy) {
        return false;
    }
    return CloseProject();
}

void TMainForm::Quit()
{
    // Asks like closing the window by its frame does; Cancel keeps the program running.
    close();
}

void TMainForm::ChooseOutputFile()
{
    if (m_busy || !m_project) {
        return;
    }
    TFileDialogSpec dialog = OutputDialog;
    if (m_project->MapFile.ends_with(".w3m") || m_project->MapFile.ends_with(".W3M")) {
        dialog.DefaultSuffix = QStringLiteral("w3m");
    }
    std::optional<QString> path = m_user.ChooseFile(dialog);
    if (!path) {
        return;
    }
    TInformationPanel::SetPath(m_informationPanel->OutputFileBox(), *path);
    m_project->OutputFile = QStringToPath(*path);
    SetModified(true);
}

void TMainForm::StartTranslate()
{
    Build(false);
}

void TMainForm::TranslateAndProtect()
{
    Build(true);
}

void TMainForm::Build(bool protect)
{
    if (m_busy || !m_project) {
        return;
    }
    MarkIfTranslated();
    if (!GoOnDespiteErrors()) {
        return;
    }
    BeginOperation();
    // Protection goes into the same single write of the output map as the translation: the map is
    // written once, and a failure leaves no unprotected copy behind.
    auto built =
        m_project->BuildLocalizedMap([this](std::int64_t p, std::int64_t t) { ShowProgress(p, t); }, protect);
    EndOperation();
    TInformationPanel::SetValue(m_informationPanel->BuildsValue(), QString::number(m_project->BuildCount));
    // The raised build count is part of the project.
    SetModified(true);

    if (!built) {
        ShowError(QStringLiteral("The translated map could not be written."), built.error());
        return;
    }
    // The completion names the map it wrote, so that the user knows where to look.
    const QString completed =
        (protect ? QStringLiteral("Translation & Protection completed!")
                 : QStringLiteral("Translation completed!")) +
        QStringLiteral("\n\nTranslated map: %1").arg(PathToQString(m_project->OutputFile));
    if (built->Skipped.empty()) {
        m_user.ShowMessage(QString(), completed);
        return;
    }
    const QString kept = built->Skipped.size() == 1
                             ? QStringLiteral("1 translation was")
                             : QStringLiteral("%1 translations were").arg(built->Skipped.size());
    m_user.ShowMessage(QString(),
                       QStringLiteral("%1\n\nBut %2 left out of the map; their original text stays:\n%3")
                           .arg(completed, kept, SkippedEntriesText(*built, *m_project)));
}

bool TMainForm::GoOnDespiteErrors()
{
    const std::int64_t withErrors = CheckProject(*m_project, m_scriptSyntax).MarkedEntriesWithErrors;
    if (withErrors == 0) {
        return true;
    }
    const QString entries =
        withErrors == 1 ? QStringLiteral("1 entry has") : QStringLiteral("%1 entries have").arg(withErrors);
    return m_user.AskYesNoCancel(QStringLiteral("%1 errors; the map will keep their original text.\n\n"
                                                "Go on with the translation?")
                                     .arg(entries)) == TUserInteraction::EAnswer::Yes;
}

void TMainForm::About()
{
    m_user.ShowMessage(QStringLiteral("About..."), AboutText);
}

} // namespace verdanis
