#pragma once

#include "project/model/KtrProject.h"
#include "project/script/ScriptSyntax.h"
#include "ui/UserInteraction.h"

#include <QMainWindow>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class QMimeData;
class QPlainTextEdit;
class QSplitter;
class QTableView;
class QTimer;

namespace verdanis {

class TFilterBar;
class TCodeLikeFilter;
class TFindingsPanel;
class TInformationPanel;
class TProgressBar;
class TStringFilterModel;
class TStringListModel;

// The main window: menus, the information panel, the filter bar and string list, the editing panel,
// the progress bar and the status line, and the handlers of every command. It owns at most one open
// project. Its parts live in MainForm.cpp (construction), MainFormCommands.cpp (menu commands),
// MainFormEditing.cpp (list, filter, keyboard, marks) and MainFormSession.cpp (settings, recent
// projects, recovery copies, drops, command line).
class TMainForm : public QMainWindow
{
    Q_OBJECT

public:
    enum class EShownList
    {
        NormalStrings,
        JassStrings
    };

    static const QString ProgramName;
    static const QString SaveQuestion;
    static const QString UpdateQuestion;
    static const TFileDialogSpec ProjectSaveDialog;
    static const TFileDialogSpec MapDialog;
    static const TFileDialogSpec OutputDialog;
    static const TFileDialogSpec ProjectOpenDialog;
    static constexpr int RecentProjectsKept = 8;
    static constexpr int RecoveryIntervalMs = 60 * 1000;

    explicit TMainForm(TUserInteraction& user, QWidget* parent = nullptr);
    ~TMainForm() override;

    // Puts the window at its remembered place, or at its first size centred on the screen; either way
    // within the screen's available area.
    void PlaceOnScreen();
    // The window's place, splitters, filter and view settings, for the next run.
    void SaveLayout() const;

    // The menu commands.
    void Create();
    void Open();
    void Save();
    void SaveAs();
    void ExportTranslations();
    void ImportTranslations();
    // A project for a new version of the map, carrying the open project's work; shown unsaved.
    void UpdateToNewMapVersion();
    // True when the project is closed (or none was open); false when the user kept it open.
    bool Close();
    void Quit();
    void ChooseOutputFile();
    void StartTranslate();
    void TranslateAndProtect();
    void About();

    // Create for a given map (asks only for the project file) and Open of a given project file: the
    // drop targets, the command line and the recent projects.
    void CreateForMap(const QString& mapPath);
    void OpenProjectFile(const QString& path);
    // `verdanis PROJECT.ktr` opens it; `verdanis MAP.w3x` starts Create for it.
    void OpenFromCommandLine(const QStringList& arguments);

    // Editing.
    void FillStringList();
    void MarkIfTranslated();
    void NextUntranslated();
    // Ctrl+Enter: mark the current entry, go on to the next untranslated row, keep typing.
    void MarkAndNextUntranslated();
    // Ctrl+Up / Ctrl+Down: the previous or next shown row, the focus staying in the translation box.
    void MoveRow(int step);
    void CopySourceToTranslation();
    void FocusFilter();
    void SetWrapLongLines(bool wrap);
    void SetFillRepeats(bool fill);

    // The test behind the filter's "With problems" state; without one that state is not offered.
    void SetProblemTest(std::function<bool(const TStrPair&)> test);

    // Writes the open project's unsaved state to its recovery copy (the timer does this every
    // RecoveryIntervalMs while there are unsaved changes); false when nothing could be written.
    bool WriteRecoveryCopy();

    // The progress procedure handed to extraction and building: only ever raises the bar, and keeps
    // the window painted while the operation runs.
    void ShowProgress(std::int64_t position, std::int64_t total);

    // Makes a project the open one and shows it (the end of Open and Create).
    void ShowProject(std::unique_ptr<TKtrProject> project);

    TKtrProject* Project() const { return m_project.get(); }
    EShownList ShownList() const { return m_shownList; }
    // The current row as a row of the whole list (StringListModel), whatever the filter shows.
    int SelectedRow() const { return m_selectedRow; }
    TStrPair* SelectedPair() const { return m_selectedPair; }
    bool Busy() const { return m_busy; }
    bool Modified() const { return m_modified; }
    TFindingsPanel* FindingsPanel() const { return m_findingsPanel; }
    TCodeLikeFilter* CodeLikeFilter() const { return m_codeLikeFilter; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Where each list was left, so that switching lists and back returns there.
    struct TListPlace
    {
        const TStrPair* Current = nullptr;
        int Scroll = 0;
    };

    void BuildMenus();
    void BuildEditMenu();
    void BuildControls();
    void ResizeListColumns();

    void ShowNoProject();
    void UpdateTitle();
    void SetModified(bool modified);
    void RefreshCounts();
    void SetProjectControlsEnabled(bool enabled);
    void ShowStatus(const QString& text);

    // Asks whether to save the open project and drops it; false when the user keeps it.
    bool CloseProject();
    // Saves the open project; a failure is shown and gives false.
    bool SaveProject();
    void Build(bool protect);
    void ShowError(const QString& whatFailed, const ProjectError& error);
    // Update of a project to a map (MainFormUpdate.cpp): the new project and its counts in summary,
    // or none after showing why.
    std::unique_ptr<TKtrProject> RunProjectUpdate(const TKtrProject& old, const std::string& mapFile,
                                                  QString& summary);
    // After Open refused a project whose map changed: offers to update it to the map as it is now.
    void OfferUpdate(const QString& projectPath);
    // Opens a project file, offering its recovery copy when that is newer.
    void LoadProject(const QString& path);
    void CreateProject(const QString& projectPath, const QString& mapPath);

    // While extraction or a build runs, no command may replace or edit the project.
    void BeginOperation();
    void EndOperation();

    void RowChanged(const QModelIndex& current);
    void StoreTranslation();
    void ShowCurrentTexts();
    void RadioButtonClicked();
    void MarkChangedByHand(int row);
    // Marks the current record and fills its repeats.
    void MarkCurrent();
    void FillRepeatsOf(int row);
    void ApplyFilter();
    void RefreshShownCount();
    // Makes a shown row current and scrolls to it; the focus goes to the list or the translation box.
    void GoToRow(int viewRow, bool keepTyping);
    // The next unmarked shown row after the current one, wrapping; -1 when none is left.
    int FindNextUntranslated() const;
    EntryList ShownEntryList() const;

    void RememberListPlace();
    void RestoreListPlace();

    void RestoreSettings();
    void AddRecentProject(const QString& path);
    void RebuildRecentMenu();
    void OpenRecent(const QString& path);
    std::optional<QString> DroppedFile(const QMimeData* mime) const;
    bool HandleDrop(QObject* watched, QEvent* event);
    void ShowFindings();
    // Before a build: true when no marked entry has an error, or the user goes on anyway.
    bool GoOnDespiteErrors();

    TUserInteraction& m_user;
    std::unique_ptr<TKtrProject> m_project;
    // How the project's map writes its script literals; the map decides, the project keeps no record.
    ScriptSyntax m_scriptSyntax;
    EShownList m_shownList = EShownList::NormalStrings;
    int m_selectedRow = -1;
    TStrPair* m_selectedPair = nullptr;
    bool m_busy = false;
    bool m_fillingBoxes = false;
    bool m_refiltering = false;
    // The current record's translation was typed into during this visit: only then does leaving it
    // mark it, so that a deliberate untick stands.
    bool m_editedThisVisit = false;
    bool m_modified = false;
    bool m_fillRepeats = true;
    std::array<TListPlace, 2> m_listPlaces{};

    TInformationPanel* m_informationPanel = nullptr;
    QWidget* m_leftPanel = nullptr;
    QWidget* m_editingPanel = nullptr;
    TFilterBar* m_filterBar = nullptr;
    QTableView* m_stringList = nullptr;
    TStringListModel* m_model = nullptr;
    TStringFilterModel* m_filter = nullptr;
    QLabel* m_entryIdentity = nullptr;
    QPlainTextEdit* m_sourceBox = nullptr;
    QPlainTextEdit* m_translationBox = nullptr;
    QSplitter* m_leftSplitter = nullptr;
    QSplitter* m_middleSplitter = nullptr;
    TProgressBar* m_progressBar = nullptr;
    QTimer* m_recoveryTimer = nullptr;

    QMenu* m_projectMenu = nullptr;
    QMenu* m_editMenu = nullptr;
    QMenu* m_viewMenu = nullptr;
    QMenu* m_operationMenu = nullptr;
    QMenu* m_helpMenu = nullptr;
    QAction* m_recentSeparator = nullptr;
    QList<QAction*> m_recentActions;
    QList<QAction*> m_projectActions; // enabled only while a project is open
    QAction* m_wrapAction = nullptr;
    QAction* m_repeatsAction = nullptr;
    TFindingsPanel* m_findingsPanel = nullptr;
    TCodeLikeFilter* m_codeLikeFilter = nullptr;
};

} // namespace verdanis
