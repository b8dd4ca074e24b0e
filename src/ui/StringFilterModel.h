#pragma once

#include "project/model/KtrProject.h"

#include <QSortFilterProxyModel>

#include <functional>
#include <vector>

namespace verdanis {

class TStringListModel;

// Which rows of the string list the state choice lets through.
enum class EEntryState
{
    All,
    Untranslated, // unmarked, translation still equal to the source
    NeedsReview,  // unmarked, with a translation of its own
    Translated,   // marked
    WithProblems  // what the problem test (set by whoever finds problems) says
};

// The rows of the string list that the filter line and the state choice let through. The rows are
// chosen when the filter changes, not when a record changes: a row marked or edited stays where the
// translator is working until the filter is applied again.
class TStringFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    using TProblemTest = std::function<bool(const TStrPair&)>;

    explicit TStringFilterModel(TStringListModel* source, QObject* parent = nullptr);

    // Shows the rows whose source or translation contains text (ignoring case) and whose state
    // matches; an empty text matches every row.
    void SetFilter(const QString& text, EEntryState state);
    const QString& FilterText() const { return m_text; }
    EEntryState State() const { return m_state; }
    bool Filtering() const { return !m_text.isEmpty() || m_state != EEntryState::All; }
    // The shown rows that still meet the filter. Rows stay shown when a mark or a translation changes
    // (the translator keeps his place), but the count follows such changes.
    int MatchingCount() const;

    // The test behind "With problems"; without one, that state lets no row through.
    void SetProblemTest(TProblemTest test);
    bool HasProblemTest() const { return static_cast<bool>(m_problemTest); }

    // Rows for which test holds are not shown at all, whatever the filter (code-like literals the
    // translator chose to hide); an empty test hides nothing.
    void SetHiddenTest(TProblemTest test);

    static bool InState(const TStrPair& pair, EEntryState state, const TProblemTest& problemTest);

    TStrPair* Pair(int row) const;
    int RowOf(const TStrPair* pair) const;
    int SourceRow(int row) const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    // The texts as the user sees them, case-folded once per record rather than once per keystroke.
    struct TFolded
    {
        QString Source;
        QString Translation;
        bool Ready = false;
    };
    const TFolded& Folded(int sourceRow) const;

    TStringListModel* m_source;
    QString m_text;
    EEntryState m_state = EEntryState::All;
    TProblemTest m_problemTest;
    TProblemTest m_hiddenTest;
    mutable std::vector<TFolded> m_folded;
};

} // namespace verdanis
