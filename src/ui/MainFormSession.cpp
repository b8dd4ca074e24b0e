// What lasts beyond one command: the remembered layout and settings, the recent projects, recovery
// copies of unsaved work, files dropped on the window and the command line.
#include "ui/MainForm.h"

#include "ui/AnsiText.h"
#include "ui/ErrorText.h"
#include "ui/FilterBar.h"
#include "ui/RecoveryCopy.h"
#include "ui/StringFilterModel.h"

#include <QDateTime>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QSplitter>
#include <QUrl>

namespace verdanis {
namespace {

const QString GeometryKey = QStringLiteral("Window/Geometry");
const QString LeftSplitterKey = QStringLiteral("Window/LeftSplitter");
const QString MiddleSplitterKey = QStringLiteral("Window/MiddleSplitter");
const QString FilterTextKey = QStringLiteral("Filter/Text");
const QString FilterStateKey = QStringLiteral("Filter/State");
const QString WrapKey = QStringLiteral("View/WrapLongLines");
const QString RepeatsKey = QStringLiteral("Edit/FillRepeats");
const QString RecentKey = QStringLiteral("RecentProjects");

enum class EFileKind
{
    Other,
    Project,
    Map
};

EFileKind KindOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QStringLiteral("ktr")) {
        return EFileKind::Project;
    }
    if (suffix == QStringLiteral("w3m") || suffix == QStringLiteral("w3x")) {
        return EFileKind::Map;
    }
    return EFileKind::Other;
}

QStringList RecentProjects()
{
    return QSettings().value(RecentKey).toStringList();
}

void StoreRecentProjects(const QStringList& paths)
{
    QSettings().setValue(RecentKey, paths);
}

} // namespace

// --- Settings and layout ---------------------------------------------------------------------------

void TMainForm::RestoreSettings()
{
    const QSettings settings;
    m_leftSplitter->restoreState(settings.value(LeftSplitterKey).toByteArray());
    m_middleSplitter->restoreState(settings.value(MiddleSplitterKey).toByteArray());
    m_filterBar->SetFilter(settings.value(FilterTextKey).toString(),
                           static_cast<EEntryState>(settings.value(FilterStateKey, 0).toInt()));
    m_filter->SetFilter(m_filterBar->Text(), m_filterBar->State());
    SetWrapLongLines(settings.value(WrapKey, true).toBool());
    SetFillRepeats(settings.value(RepeatsKey, true).toBool());
    RebuildRecentMenu();
}

void TMainForm::SaveLayout() const
{
    QSettings settings;
    settings.setValue(GeometryKey, saveGeometry());
    settings.setValue(LeftSplitterKey, m_leftSplitter->saveState());
    settings.setValue(MiddleSplitterKey, m_middleSplitter->saveState());
    settings.setValue(FilterTextKey, m_filterBar->Text());
    settings.setValue(FilterStateKey, static_cast<int>(m_filterBar->State()));
    settings.setValue(WrapKey, m_wrapAction->isChecked());
    settings.setValue(RepeatsKey, m_repeatsAction->isChecked());
}

// --- Recent projects -------------------------------------------------------------------------------

void TMainForm::AddRecentProject(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList paths = RecentProjects();
    paths.removeAll(absolute);
    paths.prepend(absolute);
    while (paths.size() > RecentProjectsKept) {
        paths.removeLast();
    }
    StoreRecentProjects(paths);
    RebuildRecentMenu();
}

void TMainForm::RebuildRecentMenu()
{
    for (QAction* action : std::as_const(m_recentActions)) {
        m_projectMenu->removeAction(action);
        delete action;
    }
    m_recentActions.clear();
    const QStringList paths = RecentProjects();
    QAction* before = m_projectMenu->actions().value(m_projectMenu->actions().indexOf(m_recentSeparator) + 1);
    for (qsizetype i = 0; i < paths.size() && i < RecentProjectsKept; ++i) {
        // A path may hold "&", which would otherwise be taken for a mnemonic.
        QString text = QStringLiteral("&%1 %2").arg(i + 1).arg(
            QString(paths[i]).replace(QLatin1Char('&'), QStringLiteral("&&")));
        auto* action = new QAction(text, m_projectMenu);
        action->setObjectName(QStringLiteral("recentProject%1").arg(i + 1));
        const QString path = paths[i];
        connect(action, &QAction::triggered, this, [this, path] { OpenRecent(path); });
        m_projectMenu->insertAction(before, action);
        m_recentActions << action;
    }
    m_recentSeparator->setVisible(!m_recentActions.isEmpty());
}

void TMainForm::OpenRecent(const QString& path)
{
    if (m_busy) {
        return;
    }
    if (!QFileInfo::exists(path)) {
        QStringList paths = RecentProjects();
        paths.removeAll(path);
        StoreRecentProjects(paths);
        RebuildRecentMenu();
        m_user.ShowMessage(QString(),
                           QStringLiteral("The project \"%1\" no longer exists; it was removed from the "
                                          "recent projects.")
                               .arg(path));
        return;
    }
    OpenProjectFile(path);
}

// --- Opening, with recovery ------------------------------------------------------------------------

void TMainForm::LoadProject(const QString& path)
{
    const std::string projectFile = QStringToPath(path);
    if (RecoveryCopyIsNewer(projectFile)) {
        const std::filesystem::path copy = RecoveryCopyPath(projectFile);
        const QDateTime when = QFileInfo(PathToQString(copy.string())).lastModified();
        const auto answer = m_user.AskYesNoCancel(
            QStringLiteral("Unsaved work on this project was kept in a recovery copy from %1, newer than "
                           "the project file.\nRestore it?")
                .arg(QLocale().toString(when, QLocale::ShortFormat)));
        if (answer == TUserInteraction::EAnswer::Yes) {
            auto restored = TKtrProject::OpenProject(copy.string());
            if (restored) {
                (*restored)->ProjectFile = projectFile;
                ShowProject(std::move(*restored));
                // The restored work is not in the project file yet.
                SetModified(true);
                AddRecentProject(path);
                return;
            }
            ShowError(QStringLiteral("The recovery copy could not be read; the project file is opened."),
                      restored.error());
        } else if (answer == TUserInteraction::EAnswer::No) {
            RemoveRecoveryCopy(projectFile);
        }
        // Cancel: the project file is opened and the copy kept for another time.
    }
    auto opened = TKtrProject::OpenProject(projectFile);
    if (!opened) {
        ShowError(QStringLiteral("Failed to open project. The map might have been removed or changed!"),
                  opened.error());
        if (opened.error().Code == ProjectErrorCode::MapChanged) {
            OfferUpdate(path);
        }
        return;
    }
    ShowProject(std::move(*opened));
    AddRecentProject(path);
}

bool TMainForm::WriteRecoveryCopy()
{
    if (!m_project || !m_modified) {
        return false;
    }
    // A translation typed but not yet marked is in the record already; the copy holds it as it is.
    const std::filesystem::path copy = RecoveryCopyPath(m_project->ProjectFile);
    std::error_code error;
    std::filesystem::create_directories(copy.parent_path(), error);
    return !error && m_project->SaveCopyTo(copy.string()).has_value();
}

// --- Dropped files and the command line ------------------------------------------------------------

std::optional<QString> TMainForm::DroppedFile(const QMimeData* mime) const
{
    if (m_busy || mime == nullptr || !mime->hasUrls() || mime->urls().size() != 1) {
        return std::nullopt;
    }
    const QUrl url = mime->urls().constFirst();
    if (!url.isLocalFile() || KindOf(url.toLocalFile()) == EFileKind::Other) {
        return std::nullopt;
    }
    return url.toLocalFile();
}

bool TMainForm::HandleDrop(QObject* watched, QEvent* event)
{
    if (watched == this) {
        return false;
    }
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (DroppedFile(drag->mimeData())) {
            drag->acceptProposedAction();
            return true;
        }
        return false;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (DroppedFile(drop->mimeData())) {
            dropEvent(drop);
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event)
{
    if (DroppedFile(event->mimeData())) {
        event->acceptProposedAction();
    }
}

void TMainForm::dropEvent(QDropEvent* event)
{
    const std::optional<QString> path = DroppedFile(event->mimeData());
    if (!path) {
        return;
    }
    event->acceptProposedAction();
    // The same as the menu commands: a map starts a new project for it, a project opens.
    if (KindOf(*path) == EFileKind::Map) {
        CreateForMap(*path);
    } else {
        OpenProjectFile(*path);
    }
}

void TMainForm::OpenFromCommandLine(const QStringList& arguments)
{
    if (arguments.isEmpty()) {
        return;
    }
    const QString path = QFileInfo(arguments.constFirst()).absoluteFilePath();
    switch (KindOf(path)) {
    case EFileKind::Project:
        OpenProjectFile(path);
        break;
    case EFileKind::Map:
        CreateForMap(path);
        break;
    case EFileKind::Other:
        m_user.ShowMessage(QString(), QStringLiteral("\"%1\" is neither a project (.ktr) nor a map (.w3m, "
                                                     ".w3x).")
                                          .arg(arguments.constFirst()));
        break;
    }
}

} // namespace verdanis
