#pragma once

#include "memory/TranslationMemory.h"
#include "project/model/KtrProject.h"
#include "project/script/ScriptSyntax.h"
#include "ui/UserInteraction.h"

#include <QDateTime>
#include <QObject>

#include <cstdint>
#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QTimer;

namespace verdanis {

class CampaignProject;
class TMemoryAccess;
class TRecentProjects;
struct LanguageError;

// The name suggested for the project of a new map version: beside the old one, "NAME_v2.ktr" (or the
// next number after NAME_vN), never a file that exists.
QString NewVersionProjectName(const QString& oldProject);
struct ProjectError;
struct ExchangeError;

// Why an exchange file (or a TMX memory) could not be read or written, in the user's words.
QString ExchangeErrorText(const ExchangeError& error);

// The open project and everything done to it as a whole: create, open (with its recovery copy),
// save, close, build, update to a new map version, import and export. It owns the project, how its
// map writes script literals, the modified and busy flags and the recovery timer, and asks every
// question through TUserInteraction. It shows nothing itself: the window follows its signals.
class TProjectDocument : public QObject
{
    Q_OBJECT

public:
    static constexpr int RecoveryIntervalMs = 60 * 1000;

    // The questions and dialogs, built when asked, so that they speak the language installed then.
    static QString SaveQuestion();
    static QString UpdateQuestion();
    static TFileDialogSpec ProjectSaveDialog();
    static TFileDialogSpec ProjectOpenDialog();
    static TFileDialogSpec MapDialog();
    // Create's: a map or a campaign.
    static TFileDialogSpec MapOrCampaignDialog();
    static TFileDialogSpec CampaignProjectSaveDialog();
    static TFileDialogSpec OutputDialog();

    TProjectDocument(TUserInteraction& user, TRecentProjects& recent, QObject* parent = nullptr);
    ~TProjectDocument() override;

    // The lists shown: the map project's, or the chosen member's of a campaign project.
    TKtrProject* Project() const;
    // The open campaign project (a *.ktc), or none when a map project or nothing is open.
    CampaignProject* Campaign() const { return m_campaign.get(); }
    // Which member of the campaign the lists show.
    std::int32_t CurrentMember() const { return m_member; }
    // Shows another member's lists: a translation still being typed is kept and marked first.
    void ShowMember(std::int32_t member);
    // The open project's file (a .ktr or a .ktc); empty with none open.
    std::string ProjectFile() const;
    // How the open project's map writes its script literals; the map decides, the project keeps no
    // record. Empty (JASS) with no project open.
    const ScriptSyntax& Syntax() const { return m_scriptSyntax; }
    bool Modified() const { return m_modified; }
    // While extraction, a build or an update runs, nothing may replace or edit the project.
    bool Busy() const { return m_busy; }

    // Any change to the project is unsaved work: the title shows it and the recovery timer runs.
    void SetModified(bool modified);

    void Create();
    // Create for a given map: asks only for the project file.
    void CreateForMap(const QString& mapPath);
    void Open();
    // Open of a given project file, asking first about the open one.
    void OpenFile(const QString& path);
    void Save();
    void SaveAs();
    // True when the project is closed (or none was open); false when the user kept it open.
    bool Close();
    void ChooseOutputFile();
    void Build(bool protect);
    // One map for players of several languages: the open project's translation, and the trigger
    // strings of other projects of the same map for the languages chosen beside them. The choice is
    // remembered per project in the settings, never in the project file.
    void BuildWithMoreLanguages();
    // The last choice made for a project (by its path), or none at all.
    static TMoreLanguages RememberedLanguages(const QString& projectFile);
    static void RememberLanguages(const QString& projectFile, const TMoreLanguages& choice);
    // A project for a new version of the map, carrying the open project's work; shown unsaved.
    void UpdateToNewMapVersion();
    void ExportTranslations();
    void ImportTranslations();
    // Project → Fill from Memory...: the untranslated entries from the translation memory, with a
    // summary; the project is then modified.
    void FillFromMemory();
    // Project → Import Translation Memory...: another tool's TMX into the memory (no project needed).
    void ImportTranslationMemory();
    // Project → Target Language...: the language the project is translated into, for the memory.
    void ChooseTargetLanguage();

    TMemoryAccess& Memory() const { return *m_memory; }

    // Makes a project the open one (the end of Open and Create), unsaved when it is nowhere on disk.
    void Adopt(std::unique_ptr<TKtrProject> project);
    void Adopt(std::unique_ptr<CampaignProject> campaign);

    // Writes the open project's unsaved state to its recovery copy (the timer does this every
    // RecoveryIntervalMs while there are unsaved changes); false when nothing could be written.
    bool WriteRecoveryCopy();

signals:
    // The open project is about to go: everything pointing into it lets go first.
    void ProjectClosing();
    // Another project (or none) is open now.
    void ProjectShown();
    // The campaign's lists of another member are shown now: the rows are rebuilt.
    void MemberShown();
    // The translations or marks changed as a whole (an import): the rows are rebuilt.
    void EntriesChanged();
    // The output file, the build count or the counts changed.
    void DetailsChanged();
    void ModifiedChanged(bool modified);
    void BusyChanged(bool busy);
    // The window's progress bar follows a running operation; it only ever rises.
    void Progress(std::int64_t position, std::int64_t total);
    void Status(const QString& text);
    // Before the project is saved, built, exported or closed: a translation still being typed is
    // stored and marked.
    void CommitRequested();

private:
    // Before a new project's dialogs: asks about the open project's unsaved work. True when the user
    // gave the changes up (No), false when there were none or they are saved; none when the user
    // keeps the project (Cancel, or a failed save).
    std::optional<bool> SettleUnsavedWork();
    // After the dialogs: changes given up are dropped, so that closing asks nothing more.
    void GiveUpChanges(bool givenUp);
    // Asks whether to save the open project and drops it; false when the user keeps it.
    bool CloseProject();
    // Saves the open project; a failure is shown and gives false.
    bool SaveProject();
    void ShowError(const QString& whatFailed, const ProjectError& error);
    void CreateProject(const QString& projectPath, const QString& mapPath);
    // The campaign versions of the above (ProjectDocumentCampaign.cpp).
    void CreateCampaign(const QString& projectPath, const QString& campaignPath);
    void BuildCampaign(bool protect);
    void ChooseCampaignOutputFile();
    bool GoOnDespiteCampaignErrors();
    // The syntax of a member's script, read from its map once and kept while the project is open.
    const ScriptSyntax& MemberSyntax(std::int32_t member);
    // A Create that names a .ktr for a campaign (or a .ktc for a map) gets the project kind the map
    // needs under the same name; none when the user cancels choosing another name for it.
    std::optional<QString> ProjectPathForMap(const QString& projectPath, const QString& mapPath);
    // Opens a project file (a map's or a campaign's), offering its recovery copy when that is newer.
    void LoadProject(const QString& path);
    // Opens file, of the kind projectFile names, as the window's project under the name projectFile
    // (a recovery copy is opened as the project it keeps).
    std::expected<void, ProjectError> OpenAs(const std::string& file, const std::string& projectFile);
    TUserInteraction::EAnswer AskToRestore(const std::filesystem::path& copy);
    // After Open refused a project whose map changed: offers to update it to the map as it is now.
    void OfferUpdate(const QString& projectPath);
    // Update of a project to a map: the new project and its counts in summary, or none after
    // showing why.
    std::unique_ptr<TKtrProject> RunProjectUpdate(const TKtrProject& old, const std::string& mapFile,
                                                  const std::string& projectFile, QString& summary);
    // Where the updated project goes: a new file, never the old project's (whose work on the old map
    // the translator may still need). None when cancelled or refused.
    std::optional<QString> AskNewVersionProject(const QString& oldProject);
    // Before a build: true when no marked entry has an error, or the user goes on anyway.
    bool GoOnDespiteErrors();
    // What every build ends with: "completed", the map written and what was left out of it.
    QString BuildCompletedText(bool protect, const BuildReport& report);
    QString LanguageErrorText(const LanguageError& error) const;
    void DropProject();
    // Before a save over the project file: true when the file is as this window left it, or the user
    // replaces what another program wrote there.
    bool MayReplaceProjectFile();
    void BeginOperation();
    void EndOperation();
    // The memory's part of showing a project: its language pair, asked for once when not known.
    void OpenProjectInMemory();
    // The project about to be adopted is an update of this one: it takes its language pair.
    void CarryLanguagesFrom(const std::string& oldProjectFile);
    // Asks for the project's target language and records it; false when cancelled.
    bool AskTargetLanguage();
    // A language code (de, pt-BR ...), asked until one is given, offering the last one given; none
    // when cancelled.
    std::optional<QString> AskLanguageCode(const QString& firstQuestion);
    // After a save: the marked translations go into the memory.
    void AddToMemory();

    TUserInteraction& m_user;
    TRecentProjects& m_recent;
    std::unique_ptr<TKtrProject> m_project;
    std::unique_ptr<CampaignProject> m_campaign;
    std::int32_t m_member = 0;
    std::vector<std::optional<ScriptSyntax>> m_memberSyntax;
    ScriptSyntax m_scriptSyntax;
    bool m_modified = false;
    bool m_busy = false;
    QTimer* m_recoveryTimer = nullptr;
    TMemoryAccess* m_memory = nullptr;
    // The language pair of the project an update started from, for the updated one.
    std::optional<LanguagePair> m_carriedLanguages;
};

} // namespace verdanis
