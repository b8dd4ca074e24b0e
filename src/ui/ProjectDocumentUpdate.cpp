// Project -> "Update to New Map Version...", and the offer to update a project whose map was replaced.
#include "ui/ProjectDocument.h"

#include "project/update/ProjectUpdate.h"
#include "ui/AnsiText.h"
#include "ui/ErrorText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace verdanis {
namespace {

QString UpdateFailed()
{
    return QCoreApplication::translate("TProjectDocument",
                                       "The project could not be updated to the new map version.");
}

// One line per string kind, e.g. "Normal Strings: 10 kept, 2 moved, 1 similar, 3 new, 0 gone".
QString CountsLine(const QString& list, const UpdateCounts& counts)
{
    return QCoreApplication::translate("TProjectDocument",
                                       "%1: %2 kept, %3 moved, %4 similar, %5 new, %6 gone")
        .arg(list)
        .arg(counts.Kept)
        .arg(counts.Moved)
        .arg(counts.Similar)
        .arg(counts.New)
        .arg(counts.Gone);
}

} // namespace

// Picks the first free name beside the old project: "map.ktr" gives "map_v2.ktr", "map_v2.ktr"
// gives "map_v3.ktr", and if that file exists the number keeps rising to "map_v4.ktr". A file
// without a suffix gets ".ktr".
QString NewVersionProjectName(const QString& oldProject)
{
    const QFileInfo old(oldProject);
    // completeBaseName cuts only the last suffix, so "map.de.ktr" keeps "map.de".
    QString base = old.completeBaseName();
    int version = 2;
    // "map_v2" goes on to "map_v3", not "map_v2_v2".
    const QRegularExpressionMatch numbered =
        QRegularExpression(QStringLiteral("^(.*)_v(\\d{1,6})$")).match(base);
    if (numbered.hasMatch()) {
        base = numbered.captured(1);
        version = numbered.captured(2).toInt() + 1;
    }
    const QString suffix = old.suffix().isEmpty() ? QStringLiteral("ktr") : old.suffix();
    QString name;
    do {
        name = old.absoluteDir().filePath(QStringLiteral("%1_v%2.%3").arg(base).arg(version++).arg(suffix));
    } while (QFileInfo::exists(name));
    return name;
}

// Returns an empty optional on cancel or when the old project's own file is picked; the paths are
// compared in absolute form, so a relative choice of the same file is caught too.
std::optional<QString> TProjectDocument::AskNewVersionProject(const QString& oldProject)
{
    TFileDialogSpec dialog = ProjectSaveDialog();
    dialog.Title = tr("Project File for the New Map Version");
    dialog.Start = NewVersionProjectName(oldProject);
    std::optional<QString> path = m_user.ChooseFile(dialog);
    if (path && QFileInfo(*path).absoluteFilePath() == QFileInfo(oldProject).absoluteFilePath()) {
        // The old project holds the work on the old map, which the translator may still need.
        m_user.ShowMessage(QString(),
                           tr("The new version needs a project file of its own; \"%1\" stays as it "
                              "is. Choose another name.")
                               .arg(oldProject));
        return std::nullopt;
    }
    return path;
}

QString TProjectDocument::UpdateQuestion()
{
    return tr("Bring the project's translations over to the map as it is now?");
}

// On failure the error is shown and nullptr returned with summary untouched; on success summary is
// filled and the new project is handed over.
std::unique_ptr<TKtrProject> TProjectDocument::RunProjectUpdate(const TKtrProject& old,
                                                                const std::string& mapFile,
                                                                const std::string& projectFile,
                                                                QString& summary)
{
    BeginOperation();
    auto updated = UpdateProject(old, mapFile, projectFile,
                                 [this](std::int64_t p, std::int64_t t) { emit Progress(p, t); });
    EndOperation();
    if (!updated) {
        ShowError(UpdateFailed(), updated.error());
        return nullptr;
    }
    // %4 comes first in the text but is the project path, the last argument.
    summary = tr("The project \"%4\" now belongs to \"%1\".\n\n%2\n%3\n\nMoved and similar entries carry "
                 "their old translation unmarked, for review. The new project is not saved yet; the old one "
                 "stays as it was.")
                  .arg(PathToQString(mapFile), CountsLine(tr("Normal Strings"), updated->TriggerStrings),
                       CountsLine(tr("Jass Strings"), updated->ScriptLiterals), PathToQString(projectFile));
    return std::move(updated->Project);
}

void TProjectDocument::UpdateToNewMapVersion()
{
    if (m_busy || !m_project) {
        return;
    }
    emit CommitRequested();
    TFileDialogSpec mapDialog = MapDialog();
    // The map dialog opens in the folder of the project's current map.
    mapDialog.Start = QFileInfo(PathToQString(m_project->MapFile)).absolutePath();
    std::optional<QString> mapPath = m_user.ChooseFile(mapDialog);
    if (!mapPath) {
        return;
    }
    const std::optional<QString> projectPath = AskNewVersionProject(PathToQString(m_project->ProjectFile));
    if (!projectPath) {
        return;
    }
    QString summary;
    // The update runs while the old project is still open, so a failed update leaves it in place.
    std::unique_ptr<TKtrProject> updated =
        RunProjectUpdate(*m_project, QStringToPath(*mapPath), QStringToPath(*projectPath), summary);
    if (!updated) {
        return;
    }
    // The updated project replaces the open one: the usual question first, and Cancel keeps it.
    const std::string oldProjectFile = m_project->ProjectFile;
    // Declining to close discards the updated project.
    if (!CloseProject()) {
        return;
    }
    CarryLanguagesFrom(oldProjectFile);
    Adopt(std::move(updated));
    // The new project exists only in memory until the user saves it.
    SetModified(true);
    m_user.ShowMessage(QString(), summary);
}

// Yes alone goes on; No and Cancel both leave the project as it is.
void TProjectDocument::OfferUpdate(const QString& projectPath)
{
    if (m_user.AskYesNoCancel(UpdateQuestion()) != TUserInteraction::EAnswer::Yes) {
        return;
    }
    // The map at the project's path is the new version now; the project is read without comparing it.
    auto old = TKtrProject::OpenProject(QStringToPath(projectPath), MapCheck::Skipped);
    if (!old) {
        ShowError(UpdateFailed(), old.error());
        return;
    }
    const std::optional<QString> newProject = AskNewVersionProject(projectPath);
    if (!newProject) {
        return;
    }
    QString summary;
    std::unique_ptr<TKtrProject> updated =
        RunProjectUpdate(**old, (*old)->MapFile, QStringToPath(*newProject), summary);
    if (!updated) {
        return;
    }
    // The old project's pair is stored before Adopt, in the same order as in
    // UpdateToNewMapVersion.
    CarryLanguagesFrom(QStringToPath(projectPath));
    Adopt(std::move(updated));
    // The new project exists only in memory until the user saves it.
    SetModified(true);
    m_user.ShowMessage(QString(), summary);
}

} // namespace verdanis
