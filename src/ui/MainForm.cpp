#include "ui/MainForm.h"

#include "ui/AnsiText.h"
#include "ui/CodeLikeFilter.h"
#include "ui/FindingsPanel.h"
#include "ui/InformationPanel.h"
#include "ui/ProgressBar.h"
#include "ui/StatusText.h"
#include "ui/StringListModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSplitter>
#include <QTableView>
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

QPlainTextEdit* MakeTextBox(QWidget* parent, bool readOnly)
{
    auto* box = new QPlainTextEdit(parent);
    box->setReadOnly(readOnly);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setTabChangesFocus(true);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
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

    BuildMenus();
    BuildControls();
    ShowNoProject();
}

TMainForm::~TMainForm()
{
    // The rows point into the project: drop them first.
    m_model->Clear();
    m_selectedPair = nullptr;
}

void TMainForm::BuildMenus()
{
    QMenu* project = menuBar()->addMenu(QStringLiteral("&Project"));
    connect(project->addAction(QStringLiteral("&Create")), &QAction::triggered, this, &TMainForm::Create);
    connect(project->addAction(QStringLiteral("&Open")), &QAction::triggered, this, &TMainForm::Open);
    connect(project->addAction(QStringLiteral("&Save")), &QAction::triggered, this, &TMainForm::Save);
    connect(project->addAction(QStringLiteral("Save &as...")), &QAction::triggered, this, &TMainForm::SaveAs);
    connect(project->addAction(QStringLiteral("&Close")), &QAction::triggered, this, [this] { Close(); });
    project->addSeparator();
    connect(project->addAction(QStringLiteral("&Quit")), &QAction::triggered, this, &TMainForm::Quit);

    QMenu* operation = menuBar()->addMenu(QStringLiteral("&Operation"));
    connect(operation->addAction(QStringLiteral("&Start Translate")), &QAction::triggered, this,
            &TMainForm::StartTranslate);
    connect(operation->addAction(QStringLiteral("&Translate && Protect")), &QAction::triggered, this,
            &TMainForm::TranslateAndProtect);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    connect(help->addAction(QStringLiteral("&About")), &QAction::triggered, this, &TMainForm::About);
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

    m_model = new TStringListModel(this);
    m_stringList = new QTableView(m_leftPanel);
    m_stringList->setModel(m_model);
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
    m_codeLikeFilter = new TCodeLikeFilter(m_stringList, m_model, m_leftPanel);
    leftLayout->addWidget(m_codeLikeFilter->CheckBox());
    leftLayout->addWidget(m_stringList, 1);
    m_stringList->viewport()->installEventFilter(this);
    m_stringList->installEventFilter(this);

    // Right: the editing panel.
    m_editingPanel = new QWidget(m_leftSplitter);
    auto* editingLayout = PanelLayout(m_editingPanel);
    editingLayout->addWidget(MakePanelLabel(QStringLiteral("Original String:"), m_editingPanel));
    m_middleSplitter = new QSplitter(Qt::Vertical, m_editingPanel);
    m_middleSplitter->setHandleWidth(SplitterWidth);
    m_middleSplitter->setChildrenCollapsible(true);
    editingLayout->addWidget(m_middleSplitter, 1);
    m_sourceBox = MakeTextBox(m_middleSplitter, true);
    auto* translationPanel = new QWidget(m_middleSplitter);
    auto* translationLayout = PanelLayout(translationPanel);
    translationLayout->setContentsMargins(0, PanelMargin, 0, 0);
    translationLayout->addWidget(MakePanelLabel(QStringLiteral("Translated String:"), translationPanel));
    m_translationBox = MakeTextBox(translationPanel, false);
    translationLayout->addWidget(m_translationBox, 1);
    m_findingsPanel = new TFindingsPanel(translationPanel);
    translationLayout->addWidget(m_findingsPanel);
    m_translationBox->installEventFilter(this);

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
            [this](const QModelIndex& current) { RowChanged(current.isValid() ? current.row() : -1); });
    connect(m_model, &TStringListModel::MarkChanged, this, &TMainForm::RefreshCounts);
    connect(m_translationBox, &QPlainTextEdit::textChanged, this, &TMainForm::StoreTranslation);

    resize(ClientWidth, ClientHeight + menuBar()->sizeHint().height());
}

void TMainForm::PlaceOnScreen()
{
    resize(ClientWidth, ClientHeight + menuBar()->sizeHint().height());
    if (QScreen* screen = QApplication::primaryScreen()) {
        QRect available = screen->geometry();
        QSize frame = frameGeometry().size();
        move(available.left() + (available.width() - frame.width()) / 2,
             available.top() + (available.height() - frame.height()) / 2);
    }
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
    if (watched == m_stringList->viewport() && event->type() == QEvent::Resize) {
        ResizeListColumns();
    } else if (watched == m_translationBox && event->type() == QEvent::FocusOut) {
        MarkIfTranslated();
    } else if (watched == m_stringList && event->type() == QEvent::KeyPress) {
        // The space bar toggles the current row's check box, whichever cell has the focus.
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
            const int row = m_stringList->currentIndex().row();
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
    event->accept();
}

void TMainForm::SetTitle(const QString& projectPath)
{
    setWindowTitle(projectPath.isEmpty() ? ProgramName : ProgramName + QStringLiteral(" - ") + projectPath);
}

void TMainForm::RefreshCounts()
{
    TInformationPanel::SetValue(m_informationPanel->CountsValue(),
                                m_project ? CountsText(*m_project) : QString());
}

void TMainForm::SetProjectControlsEnabled(bool enabled)
{
    m_informationPanel->OutputButton()->setEnabled(enabled);
    m_editingPanel->setEnabled(enabled);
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

// --- The string list and the editing boxes -------------------------------------------------------

void TMainForm::FillStringList()
{
    const bool normal = m_informationPanel->NormalStringsButton()->isChecked();
    m_selectedRow = -1;
    m_selectedPair = nullptr;
    m_model->Fill(m_project.get(), normal ? EntryList::TriggerStrings : EntryList::ScriptLiterals);
    m_shownList = normal ? EShownList::NormalStrings : EShownList::JassStrings;
    m_codeLikeFilter->Apply(!normal);
    ShowCurrentTexts();
}

void TMainForm::RadioButtonClicked()
{
    if (!m_project || m_busy) {
        return;
    }
    const bool normal = m_informationPanel->NormalStringsButton()->isChecked();
    if (normal != (m_shownList == EShownList::NormalStrings)) {
        FillStringList();
    }
}

void TMainForm::RowChanged(int row)
{
    // The row left behind keeps a translation typed into it.
    MarkIfTranslated();
    if (TStrPair* pair = m_model->Pair(row)) {
        m_selectedRow = row;
        m_selectedPair = pair;
        ShowCurrentTexts();
    }
}

void TMainForm::ShowCurrentTexts()
{
    // Filling the boxes is not typing.
    m_fillingBoxes = true;
    if (m_selectedPair != nullptr) {
        m_sourceBox->setPlainText(EditorText(m_selectedPair->SourceText));
        m_translationBox->setPlainText(EditorText(m_selectedPair->Translation));
    } else {
        m_sourceBox->clear();
        m_translationBox->clear();
    }
    // With no record current, whatever is typed would be lost: the box takes no typing then.
    m_translationBox->setReadOnly(m_selectedPair == nullptr);
    m_fillingBoxes = false;
    ShowFindings();
}

void TMainForm::ShowFindings()
{
    m_findingsPanel->ShowEntry(m_shownList == EShownList::NormalStrings ? EntryList::TriggerStrings
                                                                        : EntryList::ScriptLiterals,
                               m_selectedPair, m_translationBox->toPlainText());
}

void TMainForm::StoreTranslation()
{
    if (m_fillingBoxes || m_selectedPair == nullptr) {
        return;
    }
    m_selectedPair->Translation = StoredText(m_translationBox->toPlainText(), m_selectedPair->SourceText);
    m_model->TranslationChanged(m_selectedRow);
    ShowFindings();
}

void TMainForm::MarkIfTranslated()
{
    if (m_selectedPair == nullptr || m_selectedPair->SourceText == m_selectedPair->Translation ||
        m_selectedPair->Translated()) {
        return;
    }
    m_model->SetTranslated(m_selectedRow, true);
    RefreshCounts();
}

void TMainForm::NextUntranslated()
{
    if (m_busy) {
        return;
    }
    const QModelIndexList selected = m_stringList->selectionModel()->selectedRows();
    int start = selected.isEmpty() ? 0 : selected.constFirst().row() + 1;
    const int rows = m_model->rowCount();
    // Rows hidden as code-like are not there for the translator.
    while (start < rows && (m_model->Pair(start)->Translated() || m_stringList->isRowHidden(start))) {
        ++start;
    }
    if (start >= rows) {
        return;
    }
    m_stringList->selectionModel()->setCurrentIndex(m_model->index(start, TStringListModel::SourceColumn),
                                                    QItemSelectionModel::ClearAndSelect |
                                                        QItemSelectionModel::Rows);
    m_stringList->setFocus(Qt::OtherFocusReason);
}

} // namespace verdanis
