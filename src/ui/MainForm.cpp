#include "ui/MainForm.h"

#include "ui/AnsiText.h"
#include "ui/CodeLikeFilter.h"
#include "ui/FilterBar.h"
#include "ui/FindingsPanel.h"
#include "ui/InformationPanel.h"
#include "ui/ProgressBar.h"
#include "ui/ScreenFit.h"
#include "ui/StatusText.h"
#include "ui/StringFilterModel.h"
#include "ui/StringListModel.h"

#include "project/checks/TextChecks.h"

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
#include <QSettings>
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
constexpr int SourceBoxHeight = 243;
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

QPlainTextEdit* MakeTextBox(QWidget* parent, bool readOnly, const QString& name)
{
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(readOnly);
    box->setTabChangesFocus(true);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return box;
}

QLabel* MakePanelLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

const QString TMainForm::ProgramName = QStringLiteral("Verdanis");
const QString TMainForm::SaveQuestion = QStringLiteral("Save current project?");

const TFileDialogSpec TMainForm::ProjectSaveDialog{
    TFileDialogSpec::EKind::Save, QStringLiteral("Project Filename"),
    QStringLiteral("Verdanis Projects (*.ktr)|*.ktr"), QStringLiteral("ktr")};
// A map must exist to be chosen, so no extension is ever appended to it.
const TFileDialogSpec TMainForm::MapDialog{TFileDialogSpec::EKind::Open, QStringLiteral("Map Filename"),
                                           QStringLiteral("Warcraft III Maps (*.w3m; *.w3x)|*.w3m;*.w3x"),
                                           QString()};
// A name typed without an extension becomes a map name, never a project name.
const TFileDialogSpec TMainForm::OutputDialog{TFileDialogSpec::EKind::Save, QStringLiteral("Output Filename"),
                                              QStringLiteral("Warcraft III Maps (*.w3m; *.w3x)|*.w3m; *.w3x"),
                                              QStringLiteral("w3x")};
const TFileDialogSpec TMainForm::ProjectOpenDialog{
    TFileDialogSpec::EKind::Open, QStringLiteral("Project Filename"),
    QStringLiteral("Verdanis Projects (*.ktr)|*.ktr"), QStringLiteral("ktr")};

TMainForm::TMainForm(TUserInteraction& user, QWidget* parent) : QMainWindow(parent), m_user(user)
{
    InitialiseResources();
    setWindowTitle(ProgramName);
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
    m_recoveryTimer = new QTimer(this);
    m_recoveryTimer->setObjectName(QStringLiteral("recoveryTimer"));
    m_recoveryTimer->setInterval(RecoveryIntervalMs);
    connect(m_recoveryTimer, &QTimer::timeout, this, [this] {
        // A build may be reading the project meanwhile; the next round writes the copy.
        if (m_busy) {
            return;
        }
        if (!WriteRecoveryCopy()) {
            ShowStatus(QStringLiteral("The recovery copy could not be written."));
        }
    });

    BuildMenus();
    BuildControls();
    // "With problems" lists the entries the game's rules find fault with.
    SetProblemTest(
        [this](const TStrPair& pair) { return !CheckEntry(ShownEntryList(), pair, m_scriptSyntax).empty(); });
    RestoreSettings();
    ShowNoProject();
    // The list is where work starts, not the read-only map file box.
    m_stringList->setFocus(Qt::OtherFocusReason);
}

TMainForm::~TMainForm()
{
    // The rows point into the project: drop them first.
    m_model->Clear();
    m_selectedPair = nullptr;
}

void TMainForm::BuildMenus()
{
    // Alt+P, E, V, O, H open the menus and Alt+N is "&Next Untranslated": no two share a letter.
    m_projectMenu = menuBar()->addMenu(QStringLiteral("&Project"));
    m_projectMenu->setObjectName(QStringLiteral("projectMenu"));
    connect(m_projectMenu->addAction(QStringLiteral("&Create")), &QAction::triggered, this,
            &TMainForm::Create);
    QAction* open = m_projectMenu->addAction(QStringLiteral("&Open"));
    open->setObjectName(QStringLiteral("openAction"));
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(open, &QAction::triggered, this, &TMainForm::Open);
    connect(m_projectMenu->addAction(QStringLiteral("&Update to New Map Version...")), &QAction::triggered,
            this, &TMainForm::UpdateToNewMapVersion);
    QAction* save = m_projectMenu->addAction(QStringLiteral("&Save"));
    save->setObjectName(QStringLiteral("saveAction"));
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(save, &QAction::triggered, this, &TMainForm::Save);
    connect(m_projectMenu->addAction(QStringLiteral("Save &as...")), &QAction::triggered, this,
            &TMainForm::SaveAs);
    connect(m_projectMenu->addAction(QStringLiteral("&Close")), &QAction::triggered, this,
            [this] { Close(); });
    m_projectMenu->addSeparator();
    connect(m_projectMenu->addAction(QStringLiteral("&Export Translations...")), &QAction::triggered, this,
            &TMainForm::ExportTranslations);
    connect(m_projectMenu->addAction(QStringLiteral("&Import Translations...")), &QAction::triggered, this,
            &TMainForm::ImportTranslations);
    // The recent projects go between this separator and the one before Quit.
    m_recentSeparator = m_projectMenu->addSeparator();
    m_recentSeparator->setVisible(false);
    m_projectMenu->addSeparator();
    connect(m_projectMenu->addAction(QStringLiteral("&Quit")), &QAction::triggered, this, &TMainForm::Quit);

    BuildEditMenu();

    m_viewMenu = menuBar()->addMenu(QStringLiteral("&View"));
    m_viewMenu->setObjectName(QStringLiteral("viewMenu"));
    m_wrapAction = m_viewMenu->addAction(QStringLiteral("&Wrap Long Lines"));
    m_wrapAction->setObjectName(QStringLiteral("wrapLongLinesAction"));
    m_wrapAction->setCheckable(true);
    connect(m_wrapAction, &QAction::toggled, this, &TMainForm::SetWrapLongLines);

    m_operationMenu = menuBar()->addMenu(QStringLiteral("&Operation"));
    m_operationMenu->setObjectName(QStringLiteral("operationMenu"));
    connect(m_operationMenu->addAction(QStringLiteral("&Start Translate")), &QAction::triggered, this,
            &TMainForm::StartTranslate);
    connect(m_operationMenu->addAction(QStringLiteral("&Translate && Protect")), &QAction::triggered, this,
            &TMainForm::TranslateAndProtect);

    m_helpMenu = menuBar()->addMenu(QStringLiteral("&Help"));
    m_helpMenu->setObjectName(QStringLiteral("helpMenu"));
    connect(m_helpMenu->addAction(QStringLiteral("&About")), &QAction::triggered, this, &TMainForm::About);
}

void TMainForm::BuildEditMenu()
{
    m_editMenu = menuBar()->addMenu(QStringLiteral("&Edit"));
    m_editMenu->setObjectName(QStringLiteral("editMenu"));
    auto add = [this](const QString& text, const QString& name, const QList<QKeySequence>& keys,
                      auto handler) {
        QAction* action = m_editMenu->addAction(text);
        action->setObjectName(name);
        action->setShortcuts(keys);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    // Both Enter keys: the main one and the keypad's.
    m_projectActions << add(QStringLiteral("&Mark and Next Untranslated"),
                            QStringLiteral("markAndNextAction"),
                            {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)},
                            &TMainForm::MarkAndNextUntranslated);
    m_projectActions << add(QStringLiteral("&Previous Entry"), QStringLiteral("previousEntryAction"),
                            {QKeySequence(Qt::CTRL | Qt::Key_Up)}, [this] { MoveRow(-1); });
    m_projectActions << add(QStringLiteral("Ne&xt Entry"), QStringLiteral("nextEntryAction"),
                            {QKeySequence(Qt::CTRL | Qt::Key_Down)}, [this] { MoveRow(1); });
    m_projectActions << add(QStringLiteral("&Copy Source to Translation"), QStringLiteral("copySourceAction"),
                            {QKeySequence(Qt::CTRL | Qt::Key_B)}, &TMainForm::CopySourceToTranslation);
    m_editMenu->addSeparator();
    add(QStringLiteral("&Find"), QStringLiteral("findAction"), {QKeySequence(Qt::CTRL | Qt::Key_F)},
        &TMainForm::FocusFilter);
    m_editMenu->addSeparator();
    m_repeatsAction = m_editMenu->addAction(QStringLiteral("Fill &Repeats"));
    m_repeatsAction->setObjectName(QStringLiteral("fillRepeatsAction"));
    m_repeatsAction->setCheckable(true);
    m_repeatsAction->setChecked(true);
    connect(m_repeatsAction, &QAction::toggled, this, &TMainForm::SetFillRepeats);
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
    m_filterBar = new TFilterBar(m_leftPanel);
    leftLayout->addWidget(m_filterBar);

    m_model = new TStringListModel(this);
    m_model->setObjectName(QStringLiteral("stringListModel"));
    m_model->SetScriptSyntax(&m_scriptSyntax);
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
    m_codeLikeFilter = new TCodeLikeFilter(m_filter, &m_scriptSyntax, m_leftPanel);
    // After the filter's own handler: the shown count and the current row follow the rows it hid.
    connect(m_codeLikeFilter->CheckBox(), &QCheckBox::toggled, this, &TMainForm::ApplyFilter);
    leftLayout->addWidget(m_codeLikeFilter->CheckBox());
    leftLayout->addWidget(m_stringList, 1);
    m_stringList->viewport()->installEventFilter(this);
    m_stringList->installEventFilter(this);

    // Right: the editing panel.
    m_editingPanel = new QWidget(m_leftSplitter);
    m_editingPanel->setObjectName(QStringLiteral("editingPanel"));
    auto* editingLayout = PanelLayout(m_editingPanel);
    // Which entry of the map the boxes show: "STRING n", or the script line and literal.
    m_entryIdentity = MakePanelLabel(QString(), m_editingPanel);
    m_entryIdentity->setObjectName(QStringLiteral("entryIdentity"));
    m_entryIdentity->setTextInteractionFlags(Qt::TextSelectableByMouse);
    editingLayout->addWidget(m_entryIdentity);
    editingLayout->addWidget(MakePanelLabel(QStringLiteral("Original String:"), m_editingPanel));
    m_middleSplitter = new QSplitter(Qt::Vertical, m_editingPanel);
    m_middleSplitter->setHandleWidth(SplitterWidth);
    m_middleSplitter->setChildrenCollapsible(true);
    editingLayout->addWidget(m_middleSplitter, 1);
    m_sourceBox = MakeTextBox(m_middleSplitter, true, QStringLiteral("sourceBox"));
    auto* translationPanel = new QWidget(m_middleSplitter);
    auto* translationLayout = PanelLayout(translationPanel);
    translationLayout->setContentsMargins(0, PanelMargin, 0, 0);
    translationLayout->addWidget(MakePanelLabel(QStringLiteral("Translated String:"), translationPanel));
    m_translationBox = MakeTextBox(translationPanel, false, QStringLiteral("translationBox"));
    translationLayout->addWidget(m_translationBox, 1);
    m_findingsPanel = new TFindingsPanel(translationPanel);
    translationLayout->addWidget(m_findingsPanel);
    m_translationBox->installEventFilter(this);
    // A file dropped on a text box opens like one dropped on the window, instead of becoming text.
    for (QWidget* target : {static_cast<QWidget*>(m_sourceBox), static_cast<QWidget*>(m_translationBox),
                            static_cast<QWidget*>(m_filterBar->FilterLine())}) {
        target->installEventFilter(this);
    }
    m_sourceBox->viewport()->installEventFilter(this);
    m_translationBox->viewport()->installEventFilter(this);

    // Tests, the screenshot tool and the benchmark find the controls by these names (findChild).
    m_informationPanel->setObjectName(QStringLiteral("informationPanel"));
    m_leftPanel->setObjectName(QStringLiteral("leftPanel"));
    m_sourceBox->setObjectName(QStringLiteral("sourceBox"));
    m_translationBox->setObjectName(QStringLiteral("translationBox"));
    m_leftSplitter->setObjectName(QStringLiteral("leftSplitter"));
    m_middleSplitter->setObjectName(QStringLiteral("middleSplitter"));
    m_progressBar->setObjectName(QStringLiteral("progressBar"));

    m_leftSplitter->setStretchFactor(0, 0);
    m_leftSplitter->setStretchFactor(1, 1);
    m_middleSplitter->setStretchFactor(0, 0);
    m_middleSplitter->setStretchFactor(1, 1);
    m_leftSplitter->setSizes({LeftPanelWidth, ClientWidth - LeftPanelWidth - SplitterWidth});
    m_middleSplitter->setSizes({SourceBoxHeight, ClientHeight});

    connect(m_informationPanel, &TInformationPanel::Resized, this, &TMainForm::ResizeListColumns);
    connect(m_informationPanel->OutputButton(), &QPushButton::clicked, this, &TMainForm::ChooseOutputFile);
    connect(m_informationPanel->NextUntranslatedButton(), &QPushButton::clicked, this,
            &TMainForm::NextUntranslated);
    connect(m_informationPanel->NormalStringsButton(), &QRadioButton::clicked, this,
            &TMainForm::RadioButtonClicked);
    connect(m_informationPanel->JassStringsButton(), &QRadioButton::clicked, this,
            &TMainForm::RadioButtonClicked);
    connect(m_stringList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TMainForm::RowChanged);
    connect(m_model, &TStringListModel::MarkChanged, this, &TMainForm::MarkChangedByHand);
    connect(m_translationBox, &QPlainTextEdit::textChanged, this, &TMainForm::StoreTranslation);
    connect(m_filterBar, &TFilterBar::FilterChanged, this, &TMainForm::ApplyFilter);

    statusBar()->setObjectName(QStringLiteral("statusLine"));
    statusBar()->setSizeGripEnabled(false);
    resize(ClientWidth, ClientHeight + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
}

void TMainForm::PlaceOnScreen()
{
    resize(ClientWidth, ClientHeight + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
    const QByteArray saved = QSettings().value(QStringLiteral("Window/Geometry")).toByteArray();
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
        (watched == m_translationBox || watched == m_stringList)) {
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
    } else if (watched == m_translationBox && event->type() == QEvent::FocusOut) {
        MarkIfTranslated();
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
    if (m_busy || !CloseProject()) {
        event->ignore();
        return;
    }
    SaveLayout();
    event->accept();
}

void TMainForm::UpdateTitle()
{
    if (!m_project) {
        setWindowTitle(ProgramName);
        return;
    }
    // The usual mark of unsaved changes.
    setWindowTitle(ProgramName + QStringLiteral(" - ") + PathToQString(m_project->ProjectFile) +
                   (m_modified ? QStringLiteral(" *") : QString()));
}

void TMainForm::SetModified(bool modified)
{
    m_modified = modified && m_project != nullptr;
    UpdateTitle();
    if (m_modified && !m_recoveryTimer->isActive()) {
        m_recoveryTimer->start();
    } else if (!m_modified) {
        m_recoveryTimer->stop();
    }
}

void TMainForm::ShowStatus(const QString& text)
{
    statusBar()->showMessage(text);
}

void TMainForm::RefreshCounts()
{
    TInformationPanel::SetValue(m_informationPanel->CountsValue(),
                                m_project ? QString::fromStdString(CountsText(*m_project, true)) : QString());
}

void TMainForm::SetProjectControlsEnabled(bool enabled)
{
    m_informationPanel->OutputButton()->setEnabled(enabled);
    m_informationPanel->NextUntranslatedButton()->setEnabled(enabled);
    m_informationPanel->NormalStringsButton()->setEnabled(enabled);
    m_informationPanel->JassStringsButton()->setEnabled(enabled);
    m_editingPanel->setEnabled(enabled);
    for (QAction* action : std::as_const(m_projectActions)) {
        action->setEnabled(enabled);
    }
}

void TMainForm::BeginOperation()
{
    m_busy = true;
    menuBar()->setEnabled(false);
    m_leftPanel->setEnabled(false);
    m_editingPanel->setEnabled(false);
    m_progressBar->SetPosition(0);
    m_progressBar->repaint();
}

void TMainForm::EndOperation()
{
    m_busy = false;
    menuBar()->setEnabled(true);
    m_leftPanel->setEnabled(true);
    m_editingPanel->setEnabled(m_project != nullptr);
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

} // namespace verdanis
