#include "ui/RecentProjects.h"

#include "ui/SettingsKeys.h"

#include <QFileInfo>

namespace verdanis {

TRecentProjects::TRecentProjects(QObject* parent) : QObject(parent) {}

QStringList TRecentProjects::Paths() const
{
    QStringList paths = ReadSetting(ESettingsKey::RecentProjects).toStringList();
    while (paths.size() > Kept) {
        paths.removeLast();
    }
    return paths;
}

void TRecentProjects::Add(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList paths = Paths();
    paths.removeAll(absolute);
    paths.prepend(absolute);
    while (paths.size() > Kept) {
        paths.removeLast();
    }
    Store(paths);
}

void TRecentProjects::Remove(const QString& path)
{
    QStringList paths = Paths();
    paths.removeAll(path);
    Store(paths);
}

void TRecentProjects::Store(const QStringList& paths)
{
    WriteSetting(ESettingsKey::RecentProjects, paths);
    emit Changed();
}

} // namespace verdanis
