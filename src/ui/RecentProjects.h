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

    explicit TRecentProjects(QObject* parent = nullptr);

    QStringList Paths() const;
    // Puts a project first, by its absolute path.
    void Add(const QString& path);
    void Remove(const QString& path);

signals:
    void Changed();

private:
    void Store(const QStringList& paths);
};

} // namespace verdanis
