#pragma once

#include <QObject>
#include <QStringList>

namespace verdanis {

// The projects opened or saved last, newest first, kept in the user's settings between runs. The
// window shows them in its Project menu and rebuilds that part of the menu on Changed.
class TRecentProjects : public QObject
{
    Q_OBJECT

public:
    static constexpr int Kept = 8;
    // How many projects' last rows are remembered.
    static constexpr int RowsKept = 64;

    // Where a project was left, outside the project file: which list (0 trigger strings, 1 script
    // literals) and which row of it.
    struct TPlace
    {
        int List = 0;
        int Row = -1;
    };

    explicit TRecentProjects(QObject* parent = nullptr);

    QStringList Paths() const;
    // Puts a project first, by its absolute path.
    void Add(const QString& path);
    void Remove(const QString& path);

    void RememberPlace(const QString& path, TPlace place);
    // Row -1 when the project was never left anywhere.
    TPlace Place(const QString& path) const;

signals:
    void Changed();

private:
    void Store(const QStringList& paths);
};

} // namespace verdanis
