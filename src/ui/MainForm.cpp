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
