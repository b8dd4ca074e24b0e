#pragma once

#include "memory/TranslationMemory.h"
#include "project/model/KtrProject.h"

#include <QWidget>

#include <optional>
#include <vector>

class QLabel;
class QTextBrowser;
class QUrl;

namespace verdanis {

class TMemoryAccess;

// Under the translation box: what the translation memory offers for the current entry, best first,
// up to five: the score, the memory's source with what differs from the entry's highlighted, the
// translation to put in, the map it came from, and whether its numbers or colour codes were adapted
// to the entry's. Ctrl+1 to Ctrl+5 (or a click on the number) put one in the translation box.
class TMemoryPanel : public QWidget
{
    Q_OBJECT

public:
    TMemoryPanel(TMemoryAccess& memory, QWidget* parent = nullptr);

    // Looks up the entry's source (none: the panel empties); the matches follow when the memory
    // answers. The same entry again is not looked up again unless again is set.
    void ShowEntry(const TStrPair* pair, bool again = false);

    // The matches shown, best first.
    const std::vector<MemoryMatch>& Matches() const { return m_matches; }
    // A match's translation as the translation box holds it; none when there is no such match.
    std::optional<QString> MatchText(std::size_t index) const;
    QTextBrowser* View() const { return m_view; }

signals:
    // A match was clicked: put it in.
    void MatchChosen(std::size_t index);
    // The memory's answer for the current entry is shown.
    void MatchesShown();

protected:
    void changeEvent(QEvent* event) override;

private:
    void Retranslate();
    void ShowMatches(std::vector<MemoryMatch> matches);
    void ShowState();
    void Clicked(const QUrl& link);

    TMemoryAccess& m_memory;
    const TStrPair* m_pair = nullptr;
    QString m_source; // the entry's source as looked up
    bool m_answered = false;
    std::vector<MemoryMatch> m_matches;
    QLabel* m_title = nullptr;
    QTextBrowser* m_view = nullptr;
};

} // namespace verdanis
