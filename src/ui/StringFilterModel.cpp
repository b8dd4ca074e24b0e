/*
 * Filters the string list for the view, without sorting it. Filtering combines a case-folded
 * search text, an entry state, an optional problem test and an optional hidden test, all applied
 * over a TStringListModel. Folded fills the per-source-row texts in m_folded on demand; a source
 * reset empties them and dataChanged marks changed rows stale. Filter and problem-test changes
 * reset the whole model, while the hidden test only invalidates the filter. Because dynamic
 * filtering is off, edited rows stay until the next such change, and MatchingCount recounts the
 * rows that still pass.
 */
#include "ui/StringFilterModel.h"

#include "ui/AnsiText.h"
#include "ui/StringListModel.h"

namespace verdanis {

TStringFilterModel::TStringFilterModel(TStringListModel* source, QObject* parent)
    : QSortFilterProxyModel(parent), m_source(source)
{
    // A row that stops matching while it is being edited must not vanish under the translator.
    setDynamicSortFilter(false);
    setSourceModel(source);
    // After a reset the row count may differ, so the whole cache is dropped and Folded refills it
    // on demand.
    connect(source, &QAbstractItemModel::modelReset, this, [this] { m_folded.clear(); });
    connect(source, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
                    // Rows beyond the cache are skipped, since they are built fresh when first
                    // read.
                    if (row >= 0 && static_cast<std::size_t>(row) < m_folded.size()) {
                        m_folded[static_cast<std::size_t>(row)].Ready = false;
                    }
                }
            });
}

void TStringFilterModel::SetFilter(const QString& text, EEntryState state)
{
    const QString folded = text.toCaseFolded();
    // The search text is compared after case folding, so a change of case alone causes no reset.
    if (folded == m_text && state == m_state) {
        return;
    }
    // One reset rather than the proxy's row-by-row update: a filter that keeps every fourth row of
    // 100,000 would otherwise remove 75,000 separate ranges, each costing the view a pass.
    beginResetModel();
    m_text = folded;
    m_state = state;
    endResetModel();
}

void TStringFilterModel::SetProblemTest(TProblemTest test)
{
    beginResetModel();
    // Unlike SetFilter, this resets even when the same test is set again.
    m_problemTest = std::move(test);
    endResetModel();
}

bool TStringFilterModel::InState(const TStrPair& pair, EEntryState state, const TProblemTest& problemTest)
{
    switch (state) {
    case EEntryState::All:
        return true;
    case EEntryState::Untranslated:
        // Untranslated and NeedsReview split unmarked entries by whether the translation still
        // equals the source, the same split the status counts use.
        return !pair.Translated() && pair.Translation == pair.SourceText;
    case EEntryState::NeedsReview:
        return !pair.Translated() && pair.Translation != pair.SourceText;
    case EEntryState::Translated:
        return pair.Translated();
    case EEntryState::WithProblems:
        // With no test set, WithProblems shows no rows.
        return problemTest && problemTest(pair);
    }
    return true;
}

TStrPair* TStringFilterModel::Pair(int row) const
{
    return m_source->Pair(SourceRow(row));
}

int TStringFilterModel::SourceRow(int row) const
{
    // An out-of-range proxy row gives -1, and Pair passes that -1 on to the source model.
    if (row < 0 || row >= rowCount()) {
        return -1;
    }
    return mapToSource(index(row, 0)).row();
}

int TStringFilterModel::MatchingCount() const
{
    if (!Filtering()) {
        return rowCount();
    }
    int matching = 0;
    for (int row = 0; row < rowCount(); ++row) {
        // Rows still shown but no longer matching after edits are not counted, so the result can
        // be lower than rowCount.
        matching += filterAcceptsRow(SourceRow(row), QModelIndex()) ? 1 : 0;
    }
    return matching;
}

int TStringFilterModel::RowOf(const TStrPair* pair) const
{
    const int sourceRow = m_source->FindRow(pair);
    if (sourceRow < 0) {
        return -1;
    }
    // A source row that is filtered out maps to an invalid index, whose row is -1.
    return mapFromSource(m_source->index(sourceRow, 0)).row();
}

const TStringFilterModel::TFolded& TStringFilterModel::Folded(int sourceRow) const
{
    // A size mismatch, such as after rows are inserted or removed without a reset, rebuilds the
    // whole cache with every entry not ready.
    if (m_folded.size() != static_cast<std::size_t>(m_source->rowCount())) {
        m_folded.assign(static_cast<std::size_t>(m_source->rowCount()), TFolded{});
    }
    TFolded& folded = m_folded[static_cast<std::size_t>(sourceRow)];
    if (!folded.Ready) {
        const TStrPair* pair = m_source->Pair(sourceRow);
        // Texts are folded in their EditorText form, the same case folding SetFilter applies to
        // the search text.
        folded.Source = EditorText(pair->SourceText).toCaseFolded();
        folded.Translation =
            pair->Translation == pair->SourceText ? QString() : EditorText(pair->Translation).toCaseFolded();
        folded.Ready = true;
    }
    return folded;
}

void TStringFilterModel::SetHiddenTest(TProblemTest test)
{
    m_hiddenTest = std::move(test);
    // invalidateFilter re-runs filterAcceptsRow on every row without the single model reset that
    // SetFilter uses.
    invalidateFilter();
}

bool TStringFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    // Only top-level rows carry pairs; a child row, or a row without a pair, is rejected.
    const TStrPair* pair = sourceParent.isValid() ? nullptr : m_source->Pair(sourceRow);
    if (pair == nullptr || !InState(*pair, m_state, m_problemTest) || (m_hiddenTest && m_hiddenTest(*pair))) {
        return false;
    }
    // An empty search keeps every row that passes the state and hidden tests.
    if (m_text.isEmpty()) {
        return true;
    }
    // An untouched translation is a copy of the source: searching the source covers it.
    const TFolded& folded = Folded(sourceRow);
    return folded.Source.contains(m_text) || folded.Translation.contains(m_text);
}

} // namespace verdanis
