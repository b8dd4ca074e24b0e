#pragma once

#include "project/KtrProject.h"
#include "ui/UserInteraction.h"

#include <QMainWindow>

#include <memory>

class QAction;
class QLabel;
class QPlainTextEdit;
class QSplitter;
class QTableView;

namespace verdanis {

class TCodeLikeFilter;
class TFindingsPanel;
class TInformationPanel;
class TProgressBar;
class TStringListModel;

// The main window: menus, the information panel, the string list, the editing panel and the progress
// bar, and the handlers of every command. It owns at most one open project.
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
    static const TFileDialogSpec ProjectSaveDialog;
    static const TFileDialogSpec MapDialog;
    static const TFileDialogSpec OutputDialog;
    static const TFileDialogSpec ProjectOpenDialog;

    explicit TMainForm(TUserInteraction& user, QWidget* parent = nullptr);
    ~TMainForm() override;

    // Puts the window at its first size, centred on the screen.
    void PlaceOnScreen();

    // The menu commands.
    void Create();
    void Open();
    void Save();
    void SaveAs();
    // True when the project is closed (or none was open); false when the user kept it open.
    bool Close();
    void Quit();
    void ChooseOutputFile();
    void StartTranslate();
    void TranslateAndProtect();
    void About();

    // Editing.
    void FillStringList();
    void MarkIfTranslated();
    void NextUntranslated();

    // The progress procedure handed to extraction and building: only ever raises the bar, and keeps
    // the window painted while the operation runs.
    void ShowProgress(std::int64_t position, std::int64_t total);

    // Makes a project the open one and shows it (the end of Open and Create).
    void ShowProject(std::unique_ptr<TKtrProject> project);

    TKtrProject* Project() const { return m_project.get(); }
    EShownList ShownList() const { return m_shownList; }
    int SelectedRow() const { return m_selectedRow; }
    TStrPair* SelectedPair() const { return m_selectedPair; }
    bool Busy() const { return m_busy; }

    // The controls, for the tests and the screenshot tool.
    TInformationPanel* InformationPanel() const { return m_informationPanel; }
    QWidget* LeftPanel() const { return m_leftPanel; }
    QWidget* EditingPanel() const { return m_editingPanel; }
    QTableView* StringList() const { return m_stringList; }
    TStringListModel* StringListModel() const { return m_model; }
    QPlainTextEdit* SourceBox() const { return m_sourceBox; }
    QPlainTextEdit* TranslationBox() const { return m_translationBox; }
    QSplitter* LeftSplitter() const { return m_leftSplitter; }
    QSplitter* MiddleSplitter() const { return m_middleSplitter; }
    TProgressBar* ProgressBar() const { return m_progressBar; }
    TFindingsPanel* FindingsPanel() const { return m_findingsPanel; }
    TCodeLikeFilter* CodeLikeFilter() const { return m_codeLikeFilter; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    void BuildControls();
    void ResizeListColumns();

    void ShowNoProject();
    void SetTitle(const QString& projectPath);
    void RefreshCounts();
    void SetProjectControlsEnabled(bool enabled);

    // Asks whether to save the open project and drops it; false when the user keeps it.
    bool CloseProject();
    // Saves the open project; a failure is shown and gives false.
    bool SaveProject();
    void Build(bool protect);
    void ShowError(const QString& whatFailed, const ProjectError& error);

    // While extraction or a build runs, no command may replace or edit the project.
    void BeginOperation();
    void EndOperation();

    void RowChanged(int row);
    void StoreTranslation();
    void ShowCurrentTexts();
    void RadioButtonClicked();
    void ShowFindings();
    // Before a build: true when no marked entry has an error, or the user goes on anyway.
    bool GoOnDespiteErrors();

    TUserInteraction& m_user;
    std::unique_ptr<TKtrProject> m_project;
    EShownList m_shownList = EShownList::NormalStrings;
    int m_selectedRow = -1;
    TStrPair* m_selectedPair = nullptr;
    bool m_busy = false;
    bool m_fillingBoxes = false;

    TInformationPanel* m_informationPanel = nullptr;
    QWidget* m_leftPanel = nullptr;
    QWidget* m_editingPanel = nullptr;
    QTableView* m_stringList = nullptr;
    TStringListModel* m_model = nullptr;
    QPlainTextEdit* m_sourceBox = nullptr;
    QPlainTextEdit* m_translationBox = nullptr;
    QSplitter* m_leftSplitter = nullptr;
    QSplitter* m_middleSplitter = nullptr;
    TProgressBar* m_progressBar = nullptr;
    TFindingsPanel* m_findingsPanel = nullptr;
    TCodeLikeFilter* m_codeLikeFilter = nullptr;
};

} // namespace verdanis
