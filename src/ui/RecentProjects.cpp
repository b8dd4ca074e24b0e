/*
 * Keeps two lists in the user's settings through ReadSetting and WriteSetting: the recent project
 * paths, newest first and at most Kept long, and a list of places, at most RowsKept long, each a
 * project's list and row keyed by its absolute path. Add and Remove rewrite the path list through
 * Store, which also emits Changed, while RememberPlace writes the place list directly and emits
 * nothing. Each call reads the setting afresh, so the object holds no list of its own.
 */
#include "ui/RecentProjects.h"

#include "ui/SettingsKeys.h"

#include <QFileInfo>

namespace verdanis {

TRecentProjects::TRecentProjects(QObject* parent) : QObject(parent) {}

QStringList TRecentProjects::Paths() const
{
    QStringList paths = ReadSetting(ESettingsKey::RecentProjects).toStringList();
    // Trims a stored list that is longer than Kept, so callers never see more than Kept paths.
    while (paths.size() > Kept) {
        paths.removeLast();
    }
    return paths;
}

void TRecentProjects::Add(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList paths = Paths();
    // Removing the path before prepending it moves a project that is already listed to the front
    // instead of listing it twice.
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

// The places, newest first, one "list<TAB>row<TAB>absolute path" each.
void TRecentProjects::RememberPlace(const QString& path, TPlace place)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList places = ReadSetting(ESettingsKey::LastRows).toStringList();
    // A section from index 2 to the end takes the whole path, including any tabs in it, so each
    // project keeps at most one place.
    places.removeIf([&](const QString& entry) { return entry.section(QLatin1Char('\t'), 2) == absolute; });
    places.prepend(QStringLiteral("%1\t%2\t%3").arg(place.List).arg(place.Row).arg(absolute));
    while (places.size() > RowsKept) {
        places.removeLast();
    }
    WriteSetting(ESettingsKey::LastRows, places);
}

TRecentProjects::TPlace TRecentProjects::Place(const QString& path) const
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const QStringList places = ReadSetting(ESettingsKey::LastRows).toStringList();
    for (const QString& entry : places) {
        if (entry.section(QLatin1Char('\t'), 2) == absolute) {
            bool listRead = false;
            bool rowRead = false;
            const int list = entry.section(QLatin1Char('\t'), 0, 0).toInt(&listRead);
            const int row = entry.section(QLatin1Char('\t'), 1, 1).toInt(&rowRead);
            // An entry whose list or row does not parse, or is out of range, is skipped, and the
            // search goes on through later entries.
            if (listRead && rowRead && (list == 0 || list == 1) && row >= 0) {
                return {list, row};
            }
        }
    }
    // The default place is list 0, row -1, meaning the project was never left anywhere.
    return {};
}

void TRecentProjects::Store(const QStringList& paths)
{
    WriteSetting(ESettingsKey::RecentProjects, paths);
    emit Changed();
}

} // namespace verdanis
