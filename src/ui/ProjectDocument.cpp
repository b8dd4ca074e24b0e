// The open project's life: create, open with recovery, save, close, and the builds.
#include "ui/ProjectDocument.h"

#include "project/campaign/CampaignProject.h"
#include "project/checks/TextChecks.h"
#include "project/script/MapInfo.h"

#include "ui/AnsiText.h"
#include "ui/ErrorText.h"
#include "ui/MemoryAccess.h"
#include "ui/RecentProjects.h"
#include "ui/RecoveryCopy.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTimer>

#include <filesystem>

namespace verdanis {

QString TProjectDocument::SaveQuestion()
{
    return tr("Save current project?");
}

TFileDialogSpec TProjectDocument::ProjectSaveDialog()
{
    return {TFileDialogSpec::EKind::Save, tr("Project Filename"), tr("Verdanis Projects (*.ktr)|*.ktr"),
            QStringLiteral("ktr")};
}

TFileDialogSpec TProjectDocument::ProjectOpenDialog()
{
    return {TFileDialogSpec::EKind::Open, tr("Project Filename"),
            tr("Verdanis Projects (*.ktr; *.ktc)|*.ktr;*.ktc"), QStringLiteral("ktr")};
}

TFileDialogSpec TProjectDocument::MapDialog()
{
    // A map must exist to be chosen, so no extension is ever appended to it.
    return {TFileDialogSpec::EKind::Open, tr("Map Filename"),
            tr("Warcraft III Maps (*.w3m; *.w3x)|*.w3m;*.w3x"), QString()};
}

TFileDialogSpec TProjectDocument::OutputDialog()
{
    // A name typed without an extension becomes a map name, never a project name.
    return {TFileDialogSpec::EKind::Save, tr("Output Filename"),
            tr("Warcraft III Maps (*.w3m; *.w3x)|*.w3m; *.w3x"), QStringLiteral("w3x")};
}

TProjectDocument::TProjectDocument(TUserInteraction& user, TRecentProjects& recent, QObject* parent)
    : QObject(parent), m_user(user), m_recent(recent), m_recoveryTimer(new QTimer(this)),
      m_memory(new TMemoryAccess(TMemoryAccess::ConfiguredFile(), this))
{
    m_memory->setObjectName(QStringLiteral("memoryAccess"));
    connect(m_memory, &TMemoryAccess::Problem, this,
            [this](const QString& text) { m_user.ShowMessage(QString(), text); });
    connect(m_memory, &TMemoryAccess::Progress, this, &TProjectDocument::Progress);
    m_recoveryTimer->setObjectName(QStringLiteral("recoveryTimer"));
    m_recoveryTimer->setInterval(RecoveryIntervalMs);
    connect(m_recoveryTimer, &QTimer::timeout, this, [this] {
        // A build may be reading the project meanwhile; the next round writes the copy.
        if (m_busy) {
            return;
        }
        if (!WriteRecoveryCopy()) {
            emit Status(tr("The recovery copy could not be written."));
        }
    });
}

TProjectDocument::~TProjectDocument() = default;

TKtrProject* TProjectDocument::Project() const
{
    if (m_campaign) {
        return m_campaign->Member(m_member).Project.get();
    }
    return m_project.get();
}

std::string TProjectDocument::ProjectFile() const
{
    if (m_campaign) {
        return m_campaign->ProjectFile;
    }
    return m_project ? m_project->ProjectFile : std::string();
}

void TProjectDocument::SetModified(bool modified)
{
    const bool now = modified && Project() != nullptr;
    if (now && !m_recoveryTimer->isActive()) {
        m_recoveryTimer->start();
    } else if (!now) {
        m_recoveryTimer->stop();
    }
    m_modified = now;
    emit ModifiedChanged(m_modified);
}

void TProjectDocument::BeginOperation()
{
    m_busy = true;
    emit BusyChanged(true);
}

void TProjectDocument::EndOperation()
{
    m_busy = false;
    emit BusyChanged(false);
}

void TProjectDocument::ShowError(const QString& whatFailed, const ProjectError& error)
{
    m_user.ShowMessage(QString(), ErrorText(whatFailed, error));
}

void TProjectDocument::Adopt(std::unique_ptr<TKtrProject> project)
{
    if (Project() != nullptr) {
        DropProject();
    }
    m_project = std::move(project);
    // The project keeps no record of the script's language; the map tells it. The map opened a moment
    // ago; should its script fail to read now, the build will say so, and the list is checked as JASS.
    auto syntax = ReadScriptSyntax(m_project->MapFile);
    m_scriptSyntax = syntax ? std::move(*syntax) : ScriptSyntax{};
    // A project that is nowhere on disk yet has nothing saved.
    std::error_code error;
    SetModified(!std::filesystem::exists(m_project->ProjectFile, error));
    emit ProjectShown();
    OpenProjectInMemory();
}

void TProjectDocument::DropProject()
{
    // Whatever points into the project lets go first.
    emit ProjectClosing();
    SetModified(false);
    m_project.reset();
    m_campaign.reset();
    m_member = 0;
    m_memberSyntax.clear();
    m_scriptSyntax = ScriptSyntax{};
    m_memory->ForgetProject();
    emit ProjectShown();
}

bool TProjectDocument::MayReplaceProjectFile()
{
    // The project knows which version of its file it read or last wrote; a file another program or
    // window saved since is not replaced unasked.
    if (m_campaign ? !m_campaign->ProjectFileChanged() : !m_project->ProjectFileChanged()) {
        return true;
    }
    const QString path = PathToQString(ProjectFile());
    if (!m_user.Confirm(tr("\"%1\" was changed on disk since it was opened or saved, perhaps by another "
                           "program or window. Saving replaces those changes with this window's project.")
                            .arg(path),
                        tr("Replace"), tr("Don't Save"))) {
        return false;
    }
    if (m_campaign) {
        m_campaign->AdoptProjectFileOnDisk();
    } else {
        m_project->AdoptProjectFileOnDisk();
    }
    return true;
}

bool TProjectDocument::SaveProject()
{
    if (!MayReplaceProjectFile()) {
        return false;
    }
    if (auto saved = m_campaign ? m_campaign->SaveToFile() : m_project->SaveToFile(); !saved) {
        ShowError(tr("The project could not be saved."), saved.error());
        return false;
    }
    RemoveRecoveryCopy(ProjectFile());
    SetModified(false);
    emit Status(tr("Saved %1").arg(PathToQString(ProjectFile())));
    AddToMemory();
    return true;
}

bool TProjectDocument::CloseProject()
{
    emit CommitRequested();
    // Nothing to lose, nothing to ask.
    if (Project() != nullptr && m_modified) {
        switch (m_user.AskYesNoCancel(SaveQuestion())) {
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
            RemoveRecoveryCopy(ProjectFile());
            break;
        }
    }
    if (Project() != nullptr) {
        DropProject();
    }
    return true;
}

void TProjectDocument::Create()
{
    // The open project's question comes before the dialogs, as the user expects of "new"; the project
    // stays open until the new one is chosen, so that cancelling a dialog changes nothing.
    if (m_busy) {
        return;
    }
    const std::optional<bool> givenUp = SettleUnsavedWork();
    if (!givenUp) {
        return;
    }
    std::optional<QString> projectPath = m_user.ChooseFile(ProjectSaveDialog());
    if (!projectPath) {
        return;
    }
    TFileDialogSpec mapDialog = MapOrCampaignDialog();
    mapDialog.Start = QFileInfo(*projectPath).absolutePath();
    std::optional<QString> mapPath = m_user.ChooseFile(mapDialog);
    if (!mapPath) {
        return;
    }
    projectPath = ProjectPathForMap(*projectPath, *mapPath);
    if (!projectPath) {
        return;
    }
    GiveUpChanges(*givenUp);
    CreateProject(*projectPath, *mapPath);
}

void TProjectDocument::CreateForMap(const QString& mapPath)
{
    if (m_busy) {
        return;
    }
    const std::optional<bool> givenUp = SettleUnsavedWork();
    if (!givenUp) {
        return;
    }
    // The project beside its map, named after it.
    const bool campaign = CampaignProject::IsCampaignFile(QStringToPath(mapPath));
    TFileDialogSpec dialog = campaign ? CampaignProjectSaveDialog() : ProjectSaveDialog();
    const QFileInfo map(mapPath);
    dialog.Start = map.absoluteDir().filePath(map.completeBaseName() +
                                              (campaign ? QStringLiteral(".ktc") : QStringLiteral(".ktr")));
    std::optional<QString> projectPath = m_user.ChooseFile(dialog);
    if (!projectPath) {
        return;
    }
    GiveUpChanges(*givenUp);
    CreateProject(*projectPath, mapPath);
}

std::optional<bool> TProjectDocument::SettleUnsavedWork()
{
    emit CommitRequested();
    if (Project() == nullptr || !m_modified) {
        return false;
    }
    switch (m_user.AskYesNoCancel(SaveQuestion())) {
    case TUserInteraction::EAnswer::Cancel:
        return std::nullopt;
    case TUserInteraction::EAnswer::Yes:
        // A project that could not be written stays open rather than lose the user's work.
        return SaveProject() ? std::optional<bool>(false) : std::nullopt;
    case TUserInteraction::EAnswer::No:
        return true;
    }
    return std::nullopt;
}

void TProjectDocument::GiveUpChanges(bool givenUp)
{
    if (givenUp && Project() != nullptr) {
        // No recovery copy offers them back, and closing asks nothing more.
        RemoveRecoveryCopy(ProjectFile());
        SetModified(false);
    }
}

void TProjectDocument::CreateProject(const QString& projectPath, const QString& mapPath)
{
    if (CampaignProject::IsCampaignFile(QStringToPath(mapPath))) {
        CreateCampaign(projectPath, mapPath);
        return;
    }
    if (!CloseProject()) {
        return;
    }
    // The new project is shown while its texts are read, so that the user sees which map it is.
    m_project = TKtrProject::NewProject(QStringToPath(projectPath), QStringToPath(mapPath));
    BeginOperation();
    emit ProjectShown();
    auto extracted =
        m_project->ExtractStrings([this](std::int64_t p, std::int64_t t) { emit Progress(p, t); });
    EndOperation();
    if (!extracted) {
        // Nothing half-made is kept: no project, no project file.
        DropProject();
        ShowError(tr("The project could not be created."), extracted.error());
        return;
    }
    std::unique_ptr<TKtrProject> project = std::move(m_project);
    m_project = nullptr;
    Adopt(std::move(project));
    if (SaveProject()) {
        m_recent.Add(projectPath);
    }
}

void TProjectDocument::Open()
{
    if (m_busy) {
        return;
    }
    TFileDialogSpec dialog = ProjectOpenDialog();
    if (Project() != nullptr) {
        dialog.Start = QFileInfo(PathToQString(ProjectFile())).absolutePath();
    }
    std::optional<QString> path = m_user.ChooseFile(dialog);
    if (!path) {
        return;
    }
    OpenFile(*path);
}

void TProjectDocument::OpenFile(const QString& path)
{
    if (m_busy || !CloseProject()) {
        return;
    }
    LoadProject(path);
}

void TProjectDocument::LoadProject(const QString& path)
{
    const std::string projectFile = QStringToPath(path);
    if (RecoveryCopyIsNewer(projectFile)) {
        const std::filesystem::path copy = RecoveryCopyPath(projectFile);
        const auto answer = AskToRestore(copy);
        if (answer == TUserInteraction::EAnswer::Yes) {
            auto restored = OpenAs(copy.string(), projectFile);
            if (restored) {
                // The restored work is not in the project file yet.
                SetModified(true);
                m_recent.Add(path);
                return;
            }
            ShowError(tr("The recovery copy could not be read; the project file is opened."),
                      restored.error());
        } else if (answer == TUserInteraction::EAnswer::No) {
            RemoveRecoveryCopy(projectFile);
        }
        // Cancel: the project file is opened and the copy kept for another time.
    }
    auto opened = OpenAs(projectFile, projectFile);
    if (!opened) {
        ShowError(tr("Failed to open project. The map might have been removed or changed!"), opened.error());
        // A campaign project is not updated to a new campaign in the window (verdanis-cli update
        // does it), so a changed campaign is only reported.
        if (opened.error().Code == ProjectErrorCode::MapChanged &&
            !CampaignProject::IsCampaignProjectFile(projectFile)) {
            OfferUpdate(path);
        }
        return;
    }
    m_recent.Add(path);
}

std::expected<void, ProjectError> TProjectDocument::OpenAs(const std::string& file,
                                                           const std::string& projectFile)
{
    auto adopt = [&](auto opened) -> std::expected<void, ProjectError> {
        if (!opened) {
            return std::unexpected(opened.error());
        }
        (*opened)->ProjectFile = projectFile;
        Adopt(std::move(*opened));
        return {};
    };
    if (CampaignProject::IsCampaignProjectFile(projectFile)) {
        return adopt(CampaignProject::OpenCampaign(file));
    }
    return adopt(TKtrProject::OpenProject(file));
}

TUserInteraction::EAnswer TProjectDocument::AskToRestore(const std::filesystem::path& copy)
{
    const QDateTime when = QFileInfo(PathToQString(copy.string())).lastModified();
    return m_user.AskYesNoCancel(tr("Unsaved work on this project was kept in a recovery copy from %1, "
                                    "newer than the project file.\nRestore it?")
                                     .arg(QLocale().toString(when, QLocale::ShortFormat)));
}

void TProjectDocument::Save()
{
    if (m_busy || Project() == nullptr) {
        return;
    }
    emit CommitRequested();
    SaveProject();
}

void TProjectDocument::SaveAs()
{
    if (m_busy || Project() == nullptr) {
        return;
    }
    emit CommitRequested();
    TFileDialogSpec dialog = m_campaign ? CampaignProjectSaveDialog() : ProjectSaveDialog();
    dialog.Start = PathToQString(ProjectFile());
    std::optional<QString> path = m_user.ChooseFile(dialog);
    if (!path) {
        return;
    }
    std::string& projectFile = m_campaign ? m_campaign->ProjectFile : m_project->ProjectFile;
    // Until the new file is written, the project goes on being saved where it was.
    std::string previous = projectFile;
    projectFile = QStringToPath(*path);
    if (!SaveProject()) {
        projectFile = std::move(previous);
        return;
    }
    // The work is safe under the new name; the old name's recovery copy would only offer it again.
    RemoveRecoveryCopy(previous);
    m_recent.Add(*path);
}

bool TProjectDocument::Close()
{
    if (m_busy) {
        return false;
    }
    return CloseProject();
}

bool TProjectDocument::WriteRecoveryCopy()
{
    if (Project() == nullptr || !m_modified) {
        return false;
    }
    // A translation typed but not yet marked is in the record already; the copy holds it as it is.
    const std::filesystem::path copy = RecoveryCopyPath(ProjectFile());
    std::error_code error;
    std::filesystem::create_directories(copy.parent_path(), error);
    if (error) {
        return false;
    }
    return m_campaign ? m_campaign->SaveCopyTo(copy.string()).has_value()
                      : m_project->SaveCopyTo(copy.string()).has_value();
}

void TProjectDocument::ChooseOutputFile()
{
    if (m_busy || Project() == nullptr) {
        return;
    }
    if (m_campaign) {
        ChooseCampaignOutputFile();
        return;
    }
    TFileDialogSpec dialog = OutputDialog();
    if (m_project->MapFile.ends_with(".w3m") || m_project->MapFile.ends_with(".W3M")) {
        dialog.DefaultSuffix = QStringLiteral("w3m");
    }
    dialog.Start = PathToQString(m_project->OutputFile);
    std::optional<QString> path = m_user.ChooseFile(dialog);
    if (!path) {
        return;
    }
    m_project->OutputFile = QStringToPath(*path);
    emit DetailsChanged();
    SetModified(true);
}

void TProjectDocument::Build(bool protect)
{
    if (m_busy || Project() == nullptr) {
        return;
    }
    if (m_campaign) {
        BuildCampaign(protect);
        return;
    }
    emit CommitRequested();
    if (!GoOnDespiteErrors()) {
        return;
    }
    BeginOperation();
    // Protection goes into the same single write of the output map as the translation: the map is
    // written once, and a failure leaves no unprotected copy behind.
    const std::int32_t buildCount = m_project->BuildCount;
    auto built = m_project->BuildLocalizedMap([this](std::int64_t p, std::int64_t t) { emit Progress(p, t); },
                                              protect);
    EndOperation();
    if (!built) {
        // A build that wrote no map is no build: the count and the project stay as they were.
        m_project->BuildCount = buildCount;
        ShowError(tr("The translated map could not be written."), built.error());
        return;
    }
    emit DetailsChanged();
    // The raised build count is part of the project.
    SetModified(true);
    m_user.ShowMessage(QString(), BuildCompletedText(protect, *built));
}

QString TProjectDocument::BuildCompletedText(bool protect, const BuildReport& report)
{
    // The completion names the map it wrote, so that the user knows where to look.
    const QString completed =
        (protect ? tr("Translation & Protection completed!") : tr("Translation completed!")) +
        tr("\n\nTranslated map: %1").arg(PathToQString(m_project->OutputFile));
    if (report.Skipped.empty()) {
        return completed;
    }
    const int skipped = static_cast<int>(report.Skipped.size());
    const QString list = SkippedEntriesText(report, *m_project);
    return skipped == 1
               ? tr("%1\n\nBut 1 translation was left out of the map; its original text stays:\n%2")
                     .arg(completed, list)
               : tr("%1\n\nBut %n translations were left out of the map; their original text stays:\n%2",
                    nullptr, skipped)
                     .arg(completed, list);
}

bool TProjectDocument::GoOnDespiteErrors()
{
    const std::int64_t withErrors = CheckProject(*m_project, m_scriptSyntax).MarkedEntriesWithErrors;
    if (withErrors == 0) {
        return true;
    }
    const QString text = withErrors == 1
                             ? tr("1 entry has errors; the map will keep its original text.")
                             : tr("%n entries have errors; the map will keep their original text.", nullptr,
                                  static_cast<int>(withErrors));
    return m_user.Confirm(text, tr("Build Anyway"), tr("Don't Build"));
}

} // namespace verdanis
