#pragma once

#include "project/model/KtrProject.h"
#include "ui/UserInteraction.h"

#include <QMainWindow>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QMimeData;
class QSplitter;
class QTableView;

namespace verdanis {

class TCodeLikeFilter;
class TEditingPanel;
class TFilterBar;
class TFindingsPanel;
class TInformationPanel;
class TLanguageSwitch;
class TProgressBar;
class TProjectDocument;
class TRecentProjects;
class TStringFilterModel;
class TStringListModel;

// The main window: the menus and the layout. The open project and its commands belong to the
// document (TProjectDocument), the current entry and its boxes to the editing panel (TEditingPanel);
// the window holds the information panel, the filter bar and the string list, moves through the
// rows, and shows what the document and the panel report. MainForm.cpp builds it; MainFormList.cpp
// holds the list and the moves; MainFormSession.cpp the layout, recent projects, drops and the
// command line; MainFormCampaign.cpp the member chooser of a campaign project.
class TMainForm : public QMainWindow
{
    Q_OBJECT

public:
    enum class EShownList
    {
        NormalStrings,
        JassStrings
    };

    static QString ProgramName();

    explicit TMainForm(TUserInteraction& user, QWidget* parent = nullptr);
    ~TMainForm() override;

    TProjectDocument& Document() const { return *m_document; }
    TEditingPanel* Editor() const { return m_editor; }
    TRecentProjects& RecentProjects() const { return *m_recent; }

    // Puts the window at its remembered place, or at its first size centred on the screen; either way
    // within the screen's available area.
    void PlaceOnScreen();
    // The window's place, splitters, filter and view settings, for the next run.
    void SaveLayout() const;

    void Quit();
    void About();
    // `verdanis PROJECT.ktr` opens it; `verdanis MAP.w3x` starts Create for it.
    void OpenFromCommandLine(const QStringList& arguments);

    // The string list.
    void FillStringList();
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

    // The progress procedure handed to extraction and building: only ever raises the bar, and keeps
    // the window painted while the operation runs.
    void ShowProgress(std::int64_t position, std::int64_t total);

    EShownList ShownList() const { return m_shownList; }
    TFindingsPanel* FindingsPanel() const;
    TCodeLikeFilter* CodeLikeFilter() const { return m_codeLikeFilter; }

    // View → Language: the shipped languages and "System", chosen through `languages`.
    void OfferLanguages(TLanguageSwitch& languages);

protected:
    void closeEvent(QCloseEvent* event) override;
    // A new language: every text the window words itself is set again (RetranslateUi).
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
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
    // A menu or item whose text RetranslateUi sets: text is its English source, marked QT_TR_NOOP.
    QMenu* AddMenu(const char* text);
    QAction* AddItem(QMenu* menu, const char* text);
    // Sets the texts of the menus and of what the window shows about the project in the language
    // in force; at construction and on every change of language. The panels see to their own.
    void RetranslateUi();
    void WidenLeftPanelToFit();
    void BuildControls();
    void ConnectDocument();
    void ResizeListColumns();

    // The document's reports.
    void ShowNoProject();
    void ShowProject();
    void ShowDetails();
    void SetBusy(bool busy);
    void UpdateTitle();
    void RefreshCounts();
    void SetProjectControlsEnabled(bool enabled);
    void ShowStatus(const QString& text);
    void ShowMemoryLanguage();

    void RowChanged(const QModelIndex& current);
    void RadioButtonClicked();
    void ApplyFilter();
    void RefreshShownCount();
    // Makes a shown row current and scrolls to it; the focus goes to the list or the translation box.
    void GoToRow(int viewRow, bool keepTyping);
    // The next unmarked shown row after the current one, wrapping; -1 when none is left.
    int FindNextUntranslated() const;
    // The same after a given shown row (-1: from the top), with or without going round to the top.
    int FindNextUntranslated(int current, bool wrap) const;
    // Goes to the next unmarked shown row, in a campaign on into the following members; false when
    // none is left.
    bool GoToNextUntranslated(bool keepTyping);
    bool GoToNextUntranslatedMember(bool keepTyping);
    EntryList ShownEntryList() const;

    void RememberListPlace();
    void RestoreListPlace();

    // The member chooser: shown for a campaign project only.
    void BuildMemberChooser();
    void RetranslateMemberChooser();
    void FillMemberChooser();
    void RefreshMemberCounts();
    // The document shows another member: its lists replace the rows.
    void ShowMemberLists();

    void RestoreSettings();
    void RebuildRecentMenu();
    void OpenRecent(const QString& path);
    std::optional<QString> DroppedFile(const QMimeData* mime) const;
    bool HandleDrop(QObject* watched, QEvent* event);

    TUserInteraction& m_user;
    TRecentProjects* m_recent = nullptr;
    TProjectDocument* m_document = nullptr;
    EShownList m_shownList = EShownList::NormalStrings;
    bool m_refiltering = false;
    bool m_fitLeftPanelOnShow = false; // no splitter layout was remembered
    std::array<TListPlace, 2> m_listPlaces{};

    TInformationPanel* m_informationPanel = nullptr;
    QWidget* m_leftPanel = nullptr;
    TEditingPanel* m_editor = nullptr;
    TFilterBar* m_filterBar = nullptr;
    QTableView* m_stringList = nullptr;
    TStringListModel* m_model = nullptr;
    TStringFilterModel* m_filter = nullptr;
    QSplitter* m_leftSplitter = nullptr;
    TProgressBar* m_progressBar = nullptr;
    QWidget* m_memberBar = nullptr;
    QLabel* m_memberLabel = nullptr;
    QComboBox* m_memberChooser = nullptr;
    QLabel* m_memberTotals = nullptr;

    QMenu* m_projectMenu = nullptr;
    QMenu* m_editMenu = nullptr;
    QMenu* m_viewMenu = nullptr;
    QMenu* m_operationMenu = nullptr;
    QMenu* m_helpMenu = nullptr;
    QMenu* m_languageMenu = nullptr;
    // Every menu and item with its English source text, for RetranslateUi.
    std::vector<std::pair<QAction*, const char*>> m_texts;
    QAction* m_recentSeparator = nullptr;
    QList<QAction*> m_recentActions;
    QList<QAction*> m_projectActions; // enabled only while a project is open
    QList<QAction*> m_mapOnlyActions; // not offered for a campaign project
    QAction* m_wrapAction = nullptr;
    QAction* m_repeatsAction = nullptr;
    std::array<QAction*, 5> m_matchActions{}; // Ctrl+1..Ctrl+5: the memory's matches
    QLabel* m_memoryLanguage = nullptr;
    TCodeLikeFilter* m_codeLikeFilter = nullptr;
};

} // namespace verdanis
