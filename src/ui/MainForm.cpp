#include "ui/MainForm.h"

#include "ui/AnsiText.h"
#include "ui/CodeLikeFilter.h"
#include "ui/EditingPanel.h"
#include "ui/FilterBar.h"
#include "ui/FindingsPanel.h"
#include "ui/InformationPanel.h"
#include "ui/LanguageSwitch.h"
#include "ui/MemoryAccess.h"
#include "ui/ProgressBar.h"
#include "ui/ProjectDocument.h"
#include "ui/RecentProjects.h"
#include "ui/ScreenFit.h"
#include "ui/SettingsKeys.h"
#include "ui/StatusText.h"
#include "ui/StringFilterModel.h"
#include "ui/StringListModel.h"

#include "project/campaign/CampaignProject.h"
#include "project/checks/TextChecks.h"

#include "Version.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

// Resources of a static library are registered by hand, outside any namespace.
static void InitialiseResources()
{
    Q_INIT_RESOURCE(verdanis);
}

namespace verdanis {
namespace {

constexpr int ClientWidth = 792;
constexpr int ClientHeight = 514;
constexpr int LeftPanelWidth = 369;
constexpr int SplitterWidth = 3;
constexpr int PanelMargin = 2;
constexpr int CheckColumnWidth = 20;

QVBoxLayout* PanelLayout(QWidget* panel)
{
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(PanelMargin, PanelMargin, PanelMargin, PanelMargin);
    layout->setSpacing(PanelMargin);
    return layout;
}

} // namespace

QString TMainForm::ProgramName()
{
    return QStringLiteral("Verdanis");
}

TMainForm::TMainForm(TUserInteraction& user, QWidget* parent) : QMainWindow(parent), m_user(user)
{
    InitialiseResources();
    setWindowTitle(ProgramName());
    QIcon icon;
    for (int size : {16, 32, 64}) {
        icon.addFile(QStringLiteral(":/icons/MAINICON-%1.png").arg(size), QSize(size, size));
    }
    setWindowIcon(icon);

    // A narrow sans-serif face at 12 pixels, so that the labels fit the fixed places of the panel.
    QFont windowFont;
    if (QFontDatabase::hasFamily(QStringLiteral("MS Sans Serif"))) {
        windowFont.setFamily(QStringLiteral("MS Sans Serif"));
    } else {
        windowFont.setStretch(QFont::Condensed);
    }
    windowFont.setPixelSize(12);
    setAttribute(Qt::WA_WindowPropagation);
    setFont(windowFont);

    setAcceptDrops(true);
    m_recent = new TRecentProjects(this);
    m_document = new TProjectDocument(user, *m_recent, this);
    m_document->setObjectName(QStringLiteral("projectDocument"));

    BuildMenus();
    BuildControls();
    ConnectDocument();
    // "With problems" lists the entries the game's rules find fault with.
    SetProblemTest([this](const TStrPair& pair) {
        return !CheckEntry(ShownEntryList(), pair, m_document->Syntax()).empty();
    });
    RestoreSettings();
    RetranslateUi();
    ShowNoProject();
    // The list is where work starts, not the read-only map file box.
    m_stringList->setFocus(Qt::OtherFocusReason);
}

TMainForm::~TMainForm()
{
    // The rows and the current entry point into the project: they go first.
    m_editor->Clear();
    m_model->Clear();
}

void TMainForm::BuildMenus()
{
    // Alt+P, E, V, O, H open the menus and Alt+N is "&Next Untranslated": no two share a letter.
    m_projectMenu = AddMenu(QT_TR_NOOP("&Project"));
    m_projectMenu->setObjectName(QStringLiteral("projectMenu"));
    connect(AddItem(m_projectMenu, QT_TR_NOOP("&Create")), &QAction::triggered, m_document,
            &TProjectDocument::Create);
    QAction* open = AddItem(m_projectMenu, QT_TR_NOOP("&Open"));
    open->setObjectName(QStringLiteral("openAction"));
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(open, &QAction::triggered, m_document, &TProjectDocument::Open);
    QAction* update = AddItem(m_projectMenu, QT_TR_NOOP("&Update to New Map Version..."));
    connect(update, &QAction::triggered, m_document, &TProjectDocument::UpdateToNewMapVersion);
    QAction* save = AddItem(m_projectMenu, QT_TR_NOOP("&Save"));
    save->setObjectName(QStringLiteral("saveAction"));
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(save, &QAction::triggered, m_document, &TProjectDocument::Save);
    QAction* saveAs = AddItem(m_projectMenu, QT_TR_NOOP("Save &as..."));
    connect(saveAs, &QAction::triggered, m_document, &TProjectDocument::SaveAs);
    // "C&lose": C is Create's.
    QAction* closeProject = AddItem(m_projectMenu, QT_TR_NOOP("C&lose"));
    closeProject->setObjectName(QStringLiteral("closeAction"));
    connect(closeProject, &QAction::triggered, m_document, [this] { m_document->Close(); });
    m_projectMenu->addSeparator();
    QAction* exportAction = AddItem(m_projectMenu, QT_TR_NOOP("&Export Translations..."));
    connect(exportAction, &QAction::triggered, m_document, &TProjectDocument::ExportTranslations);
    QAction* importAction = AddItem(m_projectMenu, QT_TR_NOOP("&Import Translations..."));
    connect(importAction, &QAction::triggered, m_document, &TProjectDocument::ImportTranslations);
    QAction* moreLanguages = AddItem(m_projectMenu, QT_TR_NOOP("Translate &with More Languages..."));
    moreLanguages->setObjectName(QStringLiteral("moreLanguagesAction"));
    connect(moreLanguages, &QAction::triggered, m_document, &TProjectDocument::BuildWithMoreLanguages);
    m_projectMenu->addSeparator();
    QAction* fill = AddItem(m_projectMenu, QT_TR_NOOP("&Fill from Memory..."));
    fill->setObjectName(QStringLiteral("fillFromMemoryAction"));
    connect(fill, &QAction::triggered, m_document, &TProjectDocument::FillFromMemory);
    QAction* importMemory = AddItem(m_projectMenu, QT_TR_NOOP("Import Translation &Memory..."));
    importMemory->setObjectName(QStringLiteral("importMemoryAction"));
    connect(importMemory, &QAction::triggered, m_document, &TProjectDocument::ImportTranslationMemory);
    QAction* targetLanguage = AddItem(m_projectMenu, QT_TR_NOOP("&Target Language..."));
    targetLanguage->setObjectName(QStringLiteral("targetLanguageAction"));
    connect(targetLanguage, &QAction::triggered, m_document, &TProjectDocument::ChooseTargetLanguage);
    // What works on the open project waits for one, as the Edit menu does.
    m_projectActions << update << save << saveAs << closeProject << exportAction << importAction
                     << moreLanguages << fill << targetLanguage;
    // A campaign's update, export and import are verdanis-cli's for now; its languages are one per
    // project, and the memory keeps a language per map project.
    m_mapOnlyActions << update << exportAction << importAction << moreLanguages << fill << targetLanguage;
    // The recent projects go between this separator and the one before Quit.
    m_recentSeparator = m_projectMenu->addSeparator();
    m_recentSeparator->setVisible(false);
    m_projectMenu->addSeparator();
    connect(AddItem(m_projectMenu, QT_TR_NOOP("&Quit")), &QAction::triggered, this, &TMainForm::Quit);

    BuildEditMenu();

    m_viewMenu = AddMenu(QT_TR_NOOP("&View"));
    m_viewMenu->setObjectName(QStringLiteral("viewMenu"));
    m_wrapAction = AddItem(m_viewMenu, QT_TR_NOOP("&Wrap Long Lines"));
    m_wrapAction->setObjectName(QStringLiteral("wrapLongLinesAction"));
    m_wrapAction->setCheckable(true);
    connect(m_wrapAction, &QAction::toggled, this, &TMainForm::SetWrapLongLines);
    // Filled by OfferLanguages: the window itself does not install translators.
    m_viewMenu->addSeparator();
    m_languageMenu = new QMenu(m_viewMenu);
    m_languageMenu->setObjectName(QStringLiteral("languageMenu"));
    m_texts.emplace_back(m_viewMenu->addMenu(m_languageMenu), QT_TR_NOOP("&Language"));
    m_languageMenu->menuAction()->setVisible(false);

    m_operationMenu = AddMenu(QT_TR_NOOP("&Operation"));
    m_operationMenu->setObjectName(QStringLiteral("operationMenu"));
    QAction* build = AddItem(m_operationMenu, QT_TR_NOOP("&Start Translate"));
    connect(build, &QAction::triggered, m_document, [this] { m_document->Build(false); });
    QAction* protect = AddItem(m_operationMenu, QT_TR_NOOP("&Translate && Protect"));
    connect(protect, &QAction::triggered, m_document, [this] { m_document->Build(true); });
    m_projectActions << build << protect;

    m_helpMenu = AddMenu(QT_TR_NOOP("&Help"));
    m_helpMenu->setObjectName(QStringLiteral("helpMenu"));
    connect(AddItem(m_helpMenu, QT_TR_NOOP("&About")), &QAction::triggered, this, &TMainForm::About);
}

void TMainForm::BuildEditMenu()
{
    m_editMenu = AddMenu(QT_TR_NOOP("&Edit"));
    m_editMenu->setObjectName(QStringLiteral("editMenu"));
    auto add = [this](const char* text, const QString& name, const QList<QKeySequence>& keys, auto handler) {
        QAction* action = AddItem(m_editMenu, text);
        action->setObjectName(name);
        action->setShortcuts(keys);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    // Both Enter keys: the main one and the keypad's.
    m_projectActions << add(QT_TR_NOOP("&Mark and Next Untranslated"), QStringLiteral("markAndNextAction"),
                            {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)},
                            &TMainForm::MarkAndNextUntranslated);
    m_projectActions << add(QT_TR_NOOP("&Previous Entry"), QStringLiteral("previousEntryAction"),
                            {QKeySequence(Qt::CTRL | Qt::Key_Up)}, [this] { MoveRow(-1); });
    m_projectActions << add(QT_TR_NOOP("Ne&xt Entry"), QStringLiteral("nextEntryAction"),
                            {QKeySequence(Qt::CTRL | Qt::Key_Down)}, [this] { MoveRow(1); });
    m_projectActions << add(QT_TR_NOOP("&Copy Source to Translation"), QStringLiteral("copySourceAction"),
                            {QKeySequence(Qt::CTRL | Qt::Key_B)}, &TMainForm::CopySourceToTranslation);
    m_editMenu->addSeparator();
    // The memory's matches, as the panel under the translation box numbers them. RetranslateUi words
    // them.
    for (int match = 0; match < static_cast<int>(m_matchActions.size()); ++match) {
        QAction* action = m_editMenu->addAction(QString());
        action->setObjectName(QStringLiteral("useMatch%1Action").arg(match + 1));
        action->setShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + match)));
        connect(action, &QAction::triggered, this,
                [this, match] { m_editor->UseMatch(static_cast<std::size_t>(match)); });
        m_matchActions[static_cast<std::size_t>(match)] = action;
        m_projectActions << action;
    }
    m_editMenu->addSeparator();
    add(QT_TR_NOOP("&Find"), QStringLiteral("findAction"), {QKeySequence(Qt::CTRL | Qt::Key_F)},
        &TMainForm::FocusFilter);
    m_editMenu->addSeparator();
    m_repeatsAction = AddItem(m_editMenu, QT_TR_NOOP("Fill &Repeats"));
    m_repeatsAction->setObjectName(QStringLiteral("fillRepeatsAction"));
    m_repeatsAction->setCheckable(true);
    m_repeatsAction->setChecked(true);
    connect(m_repeatsAction, &QAction::toggled, this, &TMainForm::SetFillRepeats);
}

QMenu* TMainForm::AddMenu(const char* text)
{
    QMenu* menu = menuBar()->addMenu(QString());
    m_texts.emplace_back(menu->menuAction(), text);
    return menu;
}

QAction* TMainForm::AddItem(QMenu* menu, const char* text)
{
    QAction* action = menu->addAction(QString());
    m_texts.emplace_back(action, text);
    return action;
}

void TMainForm::OfferLanguages(TLanguageSwitch& languages)
{
    languages.FillMenu(m_languageMenu);
    m_languageMenu->menuAction()->setVisible(true);
}

void TMainForm::RetranslateUi()
{
    for (const auto& [action, text] : m_texts) {
        action->setText(tr(text));
    }
    for (std::size_t match = 0; match < m_matchActions.size(); ++match) {
        m_matchActions[match]->setText(tr("Use Match &%1").arg(match + 1));
    }
    ShowMemoryLanguage();
    m_model->RetranslateHeaders();
    RetranslateMemberChooser();
    // A message in the status line was worded in the language before.
    statusBar()->clearMessage();
    RefreshCounts();
    RefreshShownCount();
}

void TMainForm::WidenLeftPanelToFit()
{
    // Before the window is laid out, the splitter's sizes are not the ones that will be shown.
    QList<int> sizes = m_leftSplitter->sizes();
    if (!m_leftSplitter->isVisible() || sizes.size() != 2 || sizes[0] == 0) {
        return;
    }
    // Longer texts may need a wider information panel than the one the user left; the editing panel
    // gives up at most half of its width for it. A left side collapsed by hand stays so.
    const int needed = m_informationPanel->NeededWidth() + 2 * PanelMargin;
    const int grow = std::min(needed - sizes[0], sizes[1] / 2);
    if (grow > 0) {
        m_leftSplitter->setSizes({sizes[0] + grow, sizes[1] - grow});
    }
}

void TMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // A layout the user left is kept; the first one makes room for the texts of the language.
    if (m_fitLeftPanelOnShow) {
        m_fitLeftPanelOnShow = false;
        WidenLeftPanelToFit();
    }
}

void TMainForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        RetranslateUi();
        // The panels hear of the change after the window: their new widths are known once they have.
        QMetaObject::invokeMethod(this, &TMainForm::WidenLeftPanelToFit, Qt::QueuedConnection);
    }
    QMainWindow::changeEvent(event);
}

void TMainForm::BuildControls()
{
    auto* client = new QWidget(this);
    auto* clientLayout = new QVBoxLayout(client);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    clientLayout->setSpacing(0);
    setCentralWidget(client);

    m_leftSplitter = new QSplitter(Qt::Horizontal, client);
    m_leftSplitter->setHandleWidth(SplitterWidth);
    m_leftSplitter->setChildrenCollapsible(true);
    clientLayout->addWidget(m_leftSplitter, 1);

    m_progressBar = new TProgressBar(client);
    clientLayout->addWidget(m_progressBar);

    // Left: the information panel over the string list.
    m_leftPanel = new QWidget(m_leftSplitter);
    m_leftPanel->setMinimumWidth(0);
    auto* leftLayout = PanelLayout(m_leftPanel);
    m_informationPanel = new TInformationPanel(m_leftPanel);
    m_informationPanel->setMinimumWidth(0);
    leftLayout->addWidget(m_informationPanel);
    BuildMemberChooser();
    leftLayout->addWidget(m_memberBar);
    m_filterBar = new TFilterBar(m_leftPanel);
    leftLayout->addWidget(m_filterBar);

    m_model = new TStringListModel(this);
    m_model->setObjectName(QStringLiteral("stringListModel"));
    m_model->SetScriptSyntax(&m_document->Syntax());
    m_filter = new TStringFilterModel(m_model, this);
    m_filter->setObjectName(QStringLiteral("stringFilterModel"));
    m_stringList = new QTableView(m_leftPanel);
    m_stringList->setObjectName(QStringLiteral("stringList"));
    m_stringList->setModel(m_filter);
    m_stringList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_stringList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_stringList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_stringList->setShowGrid(true);
    m_stringList->setWordWrap(false);
    m_stringList->setTabKeyNavigation(false);
    m_stringList->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_stringList->verticalHeader()->hide();
    // Every row has the same height, so the view never measures rows: a list of any length fills
    // and scrolls at once.
    m_stringList->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_stringList->verticalHeader()->setDefaultSectionSize(QFontMetrics(font()).height() + 4);
    QHeaderView* header = m_stringList->horizontalHeader();
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(0);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setSectionResizeMode(TStringListModel::CheckColumn, QHeaderView::Fixed);
    header->resizeSection(TStringListModel::CheckColumn, CheckColumnWidth);
    header->resizeSection(TStringListModel::SourceColumn, 163);
    header->resizeSection(TStringListModel::TranslationColumn, 163);
    m_stringList->setMinimumWidth(0);
    m_codeLikeFilter = new TCodeLikeFilter(m_filter, &m_document->Syntax(), m_leftPanel);
    // After the filter's own handler: the shown count and the current row follow the rows it hid.
    connect(m_codeLikeFilter->CheckBox(), &QCheckBox::toggled, this, &TMainForm::ApplyFilter);
    leftLayout->addWidget(m_codeLikeFilter->CheckBox());
    leftLayout->addWidget(m_stringList, 1);
    m_stringList->viewport()->installEventFilter(this);
    m_stringList->installEventFilter(this);

    // Right: the editing panel.
    m_editor = new TEditingPanel(*m_document, m_model, m_leftSplitter);
    // A file dropped on a text box opens like one dropped on the window, instead of becoming text; and
    // the window's commands come before the keys the translation box would take.
    for (QWidget* target :
         {static_cast<QWidget*>(m_editor->SourceBox()), static_cast<QWidget*>(m_editor->TranslationBox()),
          static_cast<QWidget*>(m_filterBar->FilterLine())}) {
        target->installEventFilter(this);
    }
    m_editor->SourceBox()->viewport()->installEventFilter(this);
    m_editor->TranslationBox()->viewport()->installEventFilter(this);

    // Tests, the screenshot tool and the benchmark find the controls by these names (findChild).
    m_informationPanel->setObjectName(QStringLiteral("informationPanel"));
    m_leftPanel->setObjectName(QStringLiteral("leftPanel"));
    m_leftSplitter->setObjectName(QStringLiteral("leftSplitter"));
    m_progressBar->setObjectName(QStringLiteral("progressBar"));

    // A wider window widens the list too, so that its columns are not cut off; the split is
    // remembered with the layout.
    m_leftSplitter->setStretchFactor(0, 1);
    m_leftSplitter->setStretchFactor(1, 1);
    m_leftSplitter->setSizes({LeftPanelWidth, ClientWidth - LeftPanelWidth - SplitterWidth});

    connect(m_informationPanel, &TInformationPanel::Resized, this, &TMainForm::ResizeListColumns);
    connect(m_informationPanel->OutputButton(), &QPushButton::clicked, m_document,
            &TProjectDocument::ChooseOutputFile);
    connect(m_informationPanel->NextUntranslatedButton(), &QPushButton::clicked, this,
            &TMainForm::NextUntranslated);
    connect(m_informationPanel->NormalStringsButton(), &QRadioButton::clicked, this,
            &TMainForm::RadioButtonClicked);
    connect(m_informationPanel->JassStringsButton(), &QRadioButton::clicked, this,
            &TMainForm::RadioButtonClicked);
    connect(m_stringList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TMainForm::RowChanged);
    connect(m_model, &TStringListModel::MarkChanged, m_editor, &TEditingPanel::MarkChangedByHand);
    connect(m_editor, &TEditingPanel::MarksChanged, this, &TMainForm::RefreshCounts);
    connect(m_editor, &TEditingPanel::Status, this, &TMainForm::ShowStatus);
    connect(m_filterBar, &TFilterBar::FilterChanged, this, &TMainForm::ApplyFilter);

    statusBar()->setObjectName(QStringLiteral("statusLine"));
    m_memoryLanguage = new QLabel(statusBar());
    m_memoryLanguage->setObjectName(QStringLiteral("memoryLanguage"));
    statusBar()->addPermanentWidget(m_memoryLanguage);
    connect(&m_document->Memory(), &TMemoryAccess::LanguagesChanged, this, &TMainForm::ShowMemoryLanguage);
    statusBar()->setSizeGripEnabled(false);
    resize(ClientWidth, ClientHeight + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
}

void TMainForm::PlaceOnScreen()
{
    resize(ClientWidth, ClientHeight + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
    const QByteArray saved = ReadSetting(ESettingsKey::WindowGeometry).toByteArray();
    const bool restored = !saved.isEmpty() && restoreGeometry(saved);
    QScreen* screen = restored ? this->screen() : QApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    // Before the window is shown its frame is unknown: allow for a title bar (borders are thin, and a
    // window a few pixels too wide still has its title bar in reach).
    QMargins frame(frameGeometry().left() - x(), frameGeometry().top() - y(),
                   frameGeometry().right() - geometry().right(),
                   frameGeometry().bottom() - geometry().bottom());
    if (frame.isNull() && !isVisible()) {
        const int unit = QFontMetrics(font()).height();
        frame = QMargins(0, unit * 2, 0, 0);
    }
    setGeometry(FitOnScreen(geometry(), frame, screen->availableGeometry(), !restored));
}

void TMainForm::ResizeListColumns()
{
    const int width = std::max(0, (m_stringList->viewport()->width() - 22) / 2);
    QHeaderView* header = m_stringList->horizontalHeader();
    header->resizeSection(TStringListModel::SourceColumn, width);
    header->resizeSection(TStringListModel::TranslationColumn, width);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    if (HandleDrop(watched, event)) {
        return true;
    }
    if (event->type() == QEvent::ShortcutOverride &&
        (watched == m_editor->TranslationBox() || watched == m_stringList)) {
        // The boxes and the list would take these keys for moving their cursor; the window's
        // commands come first.
        const auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        for (QAction* action : std::as_const(m_projectActions)) {
            if (action->shortcuts().contains(pressed)) {
                return true;
            }
        }
    }
    if (watched == m_stringList->viewport() && event->type() == QEvent::Resize) {
        ResizeListColumns();
    } else if (watched == m_stringList && event->type() == QEvent::KeyPress) {
        // The space bar toggles the current row's check box, whichever cell has the focus.
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
            const int row = m_filter->SourceRow(m_stringList->currentIndex().row());
            if (TStrPair* pair = m_model->Pair(row)) {
                m_model->setData(m_model->index(row, TStringListModel::CheckColumn),
                                 pair->Translated() ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
            }
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    // The project is in use by the running extraction or build; it cannot be dropped now.
    if (!m_document->Close()) {
        event->ignore();
        return;
    }
    SaveLayout();
    event->accept();
}

void TMainForm::ConnectDocument()
{
    connect(m_document, &TProjectDocument::ProjectClosing, this, [this] {
        // Reopened, the project starts where it was left; the project file keeps no such thing. A
        // campaign's row belongs to one member, which the place does not name.
        if (m_editor->SelectedRow() >= 0 && m_document->Campaign() == nullptr) {
            m_recent->RememberPlace(PathToQString(m_document->ProjectFile()),
                                    {static_cast<int>(m_shownList), m_editor->SelectedRow()});
        }
        // The current entry and the rows point into the project.
        m_editor->Clear();
        m_model->Clear();
    });
    connect(m_document, &TProjectDocument::ProjectShown, this, [this] {
        if (m_document->Project() != nullptr) {
            ShowProject();
        } else {
            ShowNoProject();
        }
    });
    connect(m_document, &TProjectDocument::MemberShown, this, &TMainForm::ShowMemberLists);
    connect(m_document, &TProjectDocument::EntriesChanged, this, [this] {
        FillStringList();
        RefreshCounts();
    });
    connect(m_document, &TProjectDocument::DetailsChanged, this, &TMainForm::ShowDetails);
    connect(m_document, &TProjectDocument::ModifiedChanged, this, &TMainForm::UpdateTitle);
    connect(m_document, &TProjectDocument::BusyChanged, this, &TMainForm::SetBusy);
    connect(m_document, &TProjectDocument::Progress, this, &TMainForm::ShowProgress);
    connect(m_document, &TProjectDocument::Status, this, &TMainForm::ShowStatus);
    connect(m_document, &TProjectDocument::CommitRequested, m_editor, &TEditingPanel::MarkIfTranslated);
    connect(m_recent, &TRecentProjects::Changed, this, &TMainForm::RebuildRecentMenu);
}

void TMainForm::ShowNoProject()
{
    m_editor->Clear();
    m_model->Clear();
    m_listPlaces = {};
    UpdateTitle();
    RefreshShownCount();
    m_informationPanel->MapFileBox()->clear();
    m_informationPanel->OutputFileBox()->clear();
    TInformationPanel::SetValue(m_informationPanel->MapSizeValue(), QString());
    TInformationPanel::SetValue(m_informationPanel->CountsValue(), QString());
    TInformationPanel::SetValue(m_informationPanel->BuildsValue(), QString());
    m_informationPanel->SetScriptListLua(false);
    FillMemberChooser();
    m_informationPanel->SetMapLanguages(QString());
    SetProjectControlsEnabled(false);
}

void TMainForm::ShowProject()
{
    const TKtrProject& project = *m_document->Project();
    m_listPlaces = {};
    UpdateTitle();
    // A campaign project's file is the campaign; the members' lists are chosen below.
    const std::string& mapFile =
        m_document->Campaign() != nullptr ? m_document->Campaign()->CampaignFile : project.MapFile;
    TInformationPanel::SetPath(m_informationPanel->MapFileBox(), PathToQString(mapFile));
    TInformationPanel::SetValue(m_informationPanel->MapSizeValue(), MapSizeText(mapFile));
    m_informationPanel->SetMapLanguages(m_document->Campaign() != nullptr ? QString()
                                                                          : MapLanguagesText(mapFile));
    FillMemberChooser();
    ShowDetails();
    m_informationPanel->SetScriptListLua(m_document->Syntax().Language() == ScriptLanguage::Lua);
    SetProjectControlsEnabled(true);
    // Where the project was left last time, or its first row: typing goes somewhere at once.
    const TRecentProjects::TPlace place = m_document->Campaign() != nullptr
                                              ? TRecentProjects::TPlace{}
                                              : m_recent->Place(PathToQString(project.ProjectFile));
    if (place.Row >= 0) {
        (place.List == 0 ? m_informationPanel->NormalStringsButton()
                         : m_informationPanel->JassStringsButton())
            ->setChecked(true);
    }
    FillStringList();
    const int row = place.Row >= 0 ? m_filter->RowOf(m_model->Pair(place.Row)) : -1;
    if (row >= 0 || m_filter->rowCount() > 0) {
        GoToRow(std::max(row, 0), false);
    }
    m_stringList->setFocus(Qt::OtherFocusReason);
}

void TMainForm::ShowDetails()
{
    const TKtrProject* project = m_document->Project();
    if (project == nullptr) {
        return;
    }
    const CampaignProject* campaign = m_document->Campaign();
    TInformationPanel::SetPath(
        m_informationPanel->OutputFileBox(),
        PathToQString(campaign != nullptr ? campaign->OutputFile : project->OutputFile));
    TInformationPanel::SetValue(
        m_informationPanel->BuildsValue(),
        QString::number(campaign != nullptr ? campaign->BuildCount : project->BuildCount));
    RefreshCounts();
}

void TMainForm::UpdateTitle()
{
    const TKtrProject* project = m_document->Project();
    if (project == nullptr) {
        setWindowTitle(ProgramName());
        return;
    }
    // The usual mark of unsaved changes.
    setWindowTitle(ProgramName() + QStringLiteral(" - ") + PathToQString(m_document->ProjectFile()) +
                   (m_document->Modified() ? QStringLiteral(" *") : QString()));
}

void TMainForm::ShowStatus(const QString& text)
{
    statusBar()->showMessage(text);
}

void TMainForm::RefreshCounts()
{
    const TKtrProject* project = m_document->Project();
    // Extraction shows the project before it holds its texts: its counts follow when it is done.
    const bool shown = project != nullptr && !m_document->Busy();
    const ScriptLanguage language = m_document->Syntax().Language();
    TInformationPanel::SetValue(m_informationPanel->CountsValue(),
                                shown ? TranslatedCountsText(*project, language) : QString());
    m_informationPanel->CountsValue()->setToolTip(shown ? TranslatedCountsTip(*project, language)
                                                        : QString());
    // The filter's count follows the marks too, and a campaign's member counts (repeats fill any member).
    RefreshShownCount();
    RefreshMemberCounts();
}

void TMainForm::SetProjectControlsEnabled(bool enabled)
{
    m_informationPanel->OutputButton()->setEnabled(enabled);
    m_informationPanel->NextUntranslatedButton()->setEnabled(enabled);
    m_informationPanel->NormalStringsButton()->setEnabled(enabled);
    m_informationPanel->JassStringsButton()->setEnabled(enabled);
    m_editor->setEnabled(enabled && !m_document->Busy());
    for (QAction* action : std::as_const(m_projectActions)) {
        action->setEnabled(enabled);
    }
    for (QAction* action : std::as_const(m_mapOnlyActions)) {
        action->setEnabled(enabled && m_document->Campaign() == nullptr);
    }
}

void TMainForm::SetBusy(bool busy)
{
    // While extraction, a build or an update runs, no command may replace or edit the project.
    menuBar()->setEnabled(!busy);
    m_leftPanel->setEnabled(!busy);
    m_editor->setEnabled(!busy && m_document->Project() != nullptr);
    // The bar starts empty, and goes blank again when the work ends: a full bar would claim work
    // still going on, or a project still there.
    m_progressBar->SetPosition(0);
    m_progressBar->repaint();
}

void TMainForm::ShowProgress(std::int64_t position, std::int64_t total)
{
    if (total <= 0) {
        return;
    }
    const std::int64_t percent = std::clamp<std::int64_t>(position * 100 / total, 0, TProgressBar::Maximum);
    if (percent <= m_progressBar->Position()) {
        return;
    }
    m_progressBar->SetPosition(static_cast<int>(percent));
    // The operation runs on this thread: let the window repaint and stay responsive meanwhile. The
    // commands that could replace or edit the project are shut off until it ends.
    QApplication::processEvents();
}

void TMainForm::ShowMemoryLanguage()
{
    // Which language the memory offers and keeps for this project; the panel says why it offers none.
    const TMemoryAccess& memory = m_document->Memory();
    QString text;
    if (!memory.Enabled()) {
        text = tr("Memory: off");
    } else if (memory.Project().empty()) {
        text.clear();
    } else if (memory.Failed()) {
        text = tr("Memory: cannot be used");
    } else if (!memory.Languages()) {
        text = tr("Memory: language not set");
    } else if (memory.Languages()->Source.empty()) {
        text = tr("Memory: %1").arg(QString::fromStdString(memory.Languages()->Target));
    } else {
        text = tr("Memory: %1 → %2")
                   .arg(QString::fromStdString(memory.Languages()->Source),
                        QString::fromStdString(memory.Languages()->Target));
    }
    m_memoryLanguage->setText(text);
}

TFindingsPanel* TMainForm::FindingsPanel() const
{
    return m_editor->FindingsPanel();
}

void TMainForm::Quit()
{
    // Asks like closing the window by its frame does; Cancel keeps the program running.
    close();
}

void TMainForm::About()
{
    m_user.ShowMessage(tr("About..."),
                       tr("Verdanis %1\n\nTranslates Warcraft III maps; written with Qt 6 and StormLib.")
                           .arg(QString::fromLatin1(kVersion)));
}

} // namespace verdanis
