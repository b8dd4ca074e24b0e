// What lasts beyond one command: the remembered layout and settings, the recent projects menu, files
// dropped on the window and the command line.
#include "ui/MainForm.h"

#include "ui/EditingPanel.h"
#include "ui/FilterBar.h"
#include "ui/ProjectDocument.h"
#include "ui/RecentProjects.h"
#include "ui/SettingsKeys.h"
#include "ui/StringFilterModel.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QSplitter>
#include <QUrl>

namespace verdanis {
namespace {

// The three ways a path is handled: a project opens, a map starts a new project, and anything else
// is refused.
enum class EFileKind
{
    Other,
    Project,
    Map
};

EFileKind KindOf(const QString& path)
{
    // Only the suffix counts, in lower case, so "Island.W3X" is a map; a name without a suffix is
    // Other.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QStringLiteral("ktr") || suffix == QStringLiteral("ktc")) {
        return EFileKind::Project;
    }
    if (suffix == QStringLiteral("w3m") || suffix == QStringLiteral("w3x") ||
        suffix == QStringLiteral("w3n")) {
        return EFileKind::Map;
    }
    return EFileKind::Other;
}

} // namespace

// --- Settings and layout ---------------------------------------------------------------------------

void TMainForm::RestoreSettings()
{
    // restoreState fails on an empty or unreadable saved state, as on a first run; the flag then
    // asks for the left panel to be fitted when the window is first shown.
    m_fitLeftPanelOnShow =
        !m_leftSplitter->restoreState(ReadSetting(ESettingsKey::ListSplitter).toByteArray());
    m_editor->Splitter()->restoreState(ReadSetting(ESettingsKey::BoxSplitter).toByteArray());
    m_filterBar->SetFilter(ReadSetting(ESettingsKey::FilterText).toString(),
                           static_cast<EEntryState>(ReadSetting(ESettingsKey::FilterState, 0).toInt()));
    // Set from the bar once the bar holds the saved values, so the list and the bar start in
    // agreement.
    m_filter->SetFilter(m_filterBar->Text(), m_filterBar->State());
    SetWrapLongLines(ReadSetting(ESettingsKey::WrapLongLines, true).toBool());
    SetFillRepeats(ReadSetting(ESettingsKey::FillRepeats, true).toBool());
    RebuildRecentMenu();
}

void TMainForm::SaveLayout() const
{
    // Writes the same keys RestoreSettings reads, plus the window geometry; the two options come
    // from their checkable actions.
    WriteSetting(ESettingsKey::WindowGeometry, saveGeometry());
    WriteSetting(ESettingsKey::ListSplitter, m_leftSplitter->saveState());
    WriteSetting(ESettingsKey::BoxSplitter, m_editor->Splitter()->saveState());
    WriteSetting(ESettingsKey::FilterText, m_filterBar->Text());
    WriteSetting(ESettingsKey::FilterState, static_cast<int>(m_filterBar->State()));
    WriteSetting(ESettingsKey::WrapLongLines, m_wrapAction->isChecked());
    WriteSetting(ESettingsKey::FillRepeats, m_repeatsAction->isChecked());
}

// --- Recent projects -------------------------------------------------------------------------------

void TMainForm::RebuildRecentMenu()
{
    // Only actions made here are removed and deleted, so the rest of the menu is untouched and a
    // rebuild leaves no duplicates.
    for (QAction* action : std::as_const(m_recentActions)) {
        m_projectMenu->removeAction(action);
        delete action;
    }
    m_recentActions.clear();
    const QStringList paths = m_recent->Paths();
    // QList::value gives nullptr when the separator is last, and insertAction then appends.
    // Inserting each item before this fixed action keeps the order 1, 2, 3.
    QAction* before = m_projectMenu->actions().value(m_projectMenu->actions().indexOf(m_recentSeparator) + 1);
    for (qsizetype i = 0; i < paths.size(); ++i) {
        // A path may hold "&", which would otherwise be taken for a mnemonic.
        QString text = QStringLiteral("&%1 %2").arg(i + 1).arg(
            QString(paths[i]).replace(QLatin1Char('&'), QStringLiteral("&&")));
        auto* action = new QAction(text, m_projectMenu);
        action->setObjectName(QStringLiteral("recentProject%1").arg(i + 1));
        const QString path = paths[i];
        // The lambda holds its own copy of the path.
        connect(action, &QAction::triggered, this, [this, path] { OpenRecent(path); });
        m_projectMenu->insertAction(before, action);
        m_recentActions << action;
    }
    m_recentSeparator->setVisible(!m_recentActions.isEmpty());
}

void TMainForm::OpenRecent(const QString& path)
{
    if (m_document->Busy()) {
        return;
    }
    // A vanished file is removed from the recent list and the user is told, instead of the file
    // being opened.
    if (!QFileInfo::exists(path)) {
        m_recent->Remove(path);
        m_user.ShowMessage(
            QString(),
            tr("The project \"%1\" no longer exists; it was removed from the recent projects.").arg(path));
        return;
    }
    m_document->OpenFile(path);
}

// --- Dropped files and the command line ------------------------------------------------------------

std::optional<QString> TMainForm::DroppedFile(const QMimeData* mime) const
{
    // Exactly one URL is allowed: a drop of two files is refused, as is any drop while the
    // document is busy.
    if (m_document->Busy() || mime == nullptr || !mime->hasUrls() || mime->urls().size() != 1) {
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
    // Events of the form itself go to its own dragEnterEvent and dropEvent; this filter handles
    // the watched child widgets.
    if (watched == this) {
        return false;
    }
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // A QDragEnterEvent is a QDragMoveEvent, so both cases share one cast; returning true
        // keeps the child from refusing the drag.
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
    // Checked again on drop, since the document may have become busy after the drag entered.
    const std::optional<QString> path = DroppedFile(event->mimeData());
    if (!path) {
        return;
    }
    event->acceptProposedAction();
    // The same as the menu commands: a map starts a new project for it, a project opens.
    if (KindOf(*path) == EFileKind::Map) {
        m_document->CreateForMap(*path);
    } else {
        m_document->OpenFile(*path);
    }
}

void TMainForm::OpenFromCommandLine(const QStringList& arguments)
{
    // Only the first argument is used; with no arguments there is nothing to open.
    if (arguments.isEmpty()) {
        return;
    }
    // A relative argument is resolved against the current directory.
    const QString path = QFileInfo(arguments.constFirst()).absoluteFilePath();
    switch (KindOf(path)) {
    case EFileKind::Project:
        m_document->OpenFile(path);
        break;
    case EFileKind::Map:
        m_document->CreateForMap(path);
        break;
    case EFileKind::Other:
        // The message quotes the argument as typed, not the resolved path.
        m_user.ShowMessage(
            QString(),
            tr("\"%1\" is neither a project (.ktr, .ktc) nor a map or campaign (.w3m, .w3x, .w3n).")
                .arg(arguments.constFirst()));
        break;
    }
}

} // namespace verdanis
