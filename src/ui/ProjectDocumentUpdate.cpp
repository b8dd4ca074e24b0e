// Project -> "Update to New Map Version...", and the offer to update a project whose map was replaced.
#include "ui/ProjectDocument.h"

#include "project/update/ProjectUpdate.h"
#include "ui/AnsiText.h"
#include "ui/ErrorText.h"

#include <QCoreApplication>

namespace verdanis {
namespace {

QString UpdateFailed()
{
    return QCoreApplication::translate("TProjectDocument",
                                       "The project could not be updated to the new map version.");
}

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

QString TProjectDocument::UpdateQuestion()
{
    return tr("Bring the project's translations over to the map as it is now?");
}

std::unique_ptr<TKtrProject> TProjectDocument::RunProjectUpdate(const TKtrProject& old,
                                                                const std::string& mapFile, QString& summary)
{
    BeginOperation();
    auto updated = UpdateProject(old, mapFile, old.ProjectFile,
                                 [this](std::int64_t p, std::int64_t t) { emit Progress(p, t); });
    EndOperation();
    if (!updated) {
        ShowError(UpdateFailed(), updated.error());
        return nullptr;
    }
    summary = tr("The project now belongs to \"%1\".\n\n%2\n%3\n\nMoved and similar entries carry their old "
                 "translation unmarked, for review. The project is not saved yet.")
                  .arg(PathToQString(mapFile), CountsLine(tr("Normal Strings"), updated->TriggerStrings),
                       CountsLine(tr("Jass Strings"), updated->ScriptLiterals));
    return std::move(updated->Project);
}

void TProjectDocument::UpdateToNewMapVersion()
{
    if (m_busy || !m_project) {
        return;
    }
    emit CommitRequested();
    std::optional<QString> mapPath = m_user.ChooseFile(MapDialog());
    if (!mapPath) {
        return;
    }
    QString summary;
    std::unique_ptr<TKtrProject> updated = RunProjectUpdate(*m_project, QStringToPath(*mapPath), summary);
    if (!updated) {
        return;
    }
    // The updated project replaces the open one: the usual question first, and Cancel keeps it.
    if (!CloseProject()) {
        return;
    }
    Adopt(std::move(updated));
    // The new project exists only in memory until the user saves it.
    SetModified(true);
    m_user.ShowMessage(QString(), summary);
}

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
    QString summary;
    std::unique_ptr<TKtrProject> updated = RunProjectUpdate(**old, (*old)->MapFile, summary);
    if (!updated) {
        return;
    }
    Adopt(std::move(updated));
    // The new project exists only in memory until the user saves it.
    SetModified(true);
    m_user.ShowMessage(QString(), summary);
}

} // namespace verdanis
