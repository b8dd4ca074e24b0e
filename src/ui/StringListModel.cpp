/*
 * Turns one list of a project's string records into a three-column Qt table. Fill collects
 * pointers to the records that Listed lets through, and every other method works by row number on
 * that vector. Since rows hold only pointers, data() reads texts and marks from the records on
 * each request. Changes made through SetTranslated, FillRepeats and setData are reported with
 * dataChanged so that views repaint them. Findings for the translation cell are computed on each
 * marker or tooltip request, using the syntax given to SetScriptSyntax or a default one.
 */
#include "ui/StringListModel.h"

#include "ui/AnsiText.h"
#include "ui/FindingText.h"
#include "ui/StatusText.h"

#include "project/checks/TextChecks.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QPalette>
#include <QStyle>

#include <algorithm>

namespace verdanis {
namespace {

// The style's standard critical icon marks an error and its warning icon marks anything less, so
// the marker follows whatever style the application runs with.
QIcon FindingMarker(bool error)
{
    return QApplication::style()->standardIcon(error ? QStyle::SP_MessageBoxCritical
                                                     : QStyle::SP_MessageBoxWarning);
}

} // namespace

void TStringListModel::Fill(TKtrProject* project, EntryList list)
{
    // Between beginResetModel and endResetModel no view reads m_rows. Clearing first means a null
    // project ends with zero rows.
    beginResetModel();
    m_rows.clear();
    // The list is remembered even without a project, so List() reports the last list asked for;
    // Clear sets it back to TriggerStrings.
    m_list = list;
    if (project != nullptr) {
        // The reserve covers every record of the list, although Listed may keep fewer of them.
        const std::int32_t count =
            list == EntryList::TriggerStrings ? project->TriggerStringCount() : project->ScriptLiteralCount();
        m_rows.reserve(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i) {
            TStrPair* pair = project->GetEntry(list, i);
            // Records the list does not show are skipped, so a row number is not the project's
            // entry index; FindRow maps a record back to its row.
            if (Listed(*pair, list)) {
                m_rows.push_back(pair);
            }
        }
    }
    endResetModel();
}

void TStringListModel::Clear()
{
    // Filling with no project still resets the model and leaves it with no rows.
    Fill(nullptr, EntryList::TriggerStrings);
}

TStrPair* TStringListModel::Pair(int row) const
{
    // Negative rows and rows past the end give nullptr rather than reading outside the vector;
    // every caller here tests for null.
    return row >= 0 && static_cast<std::size_t>(row) < m_rows.size() ? m_rows[static_cast<std::size_t>(row)]
                                                                     : nullptr;
}

int TStringListModel::FindRow(const TStrPair* pair) const
{
    // A linear search; -1 when the record is not among the rows, for example when Listed left it
    // out.
    auto found = std::ranges::find(m_rows, pair);
    return found == m_rows.end() ? -1 : static_cast<int>(found - m_rows.begin());
}

bool TStringListModel::SetTranslated(int row, bool translated)
{
    TStrPair* pair = Pair(row);
    // No change on an invalid row or an unchanged mark. Returning false keeps setData from
    // emitting MarkChanged.
    if (pair == nullptr || pair->Translated() == translated) {
        return false;
    }
    pair->SetTranslated(translated);
    // The translation cell's dimming follows the mark.
    emit dataChanged(index(row, CheckColumn), index(row, TranslationColumn),
                     {Qt::CheckStateRole, Qt::ForegroundRole});
    return true;
}

int TStringListModel::FillRepeats(int row)
{
    const TStrPair* done = Pair(row);
    // An unmarked row, or a marked one whose translation still equals its source, has nothing to
    // hand on, so nothing is filled.
    if (done == nullptr || !done->Translated() || done->Translation == done->SourceText) {
        return 0;
    }
    int filled = 0;
    for (std::size_t other = 0; other < m_rows.size(); ++other) {
        TStrPair* pair = m_rows[other];
        // Only unmarked rows with the same source whose translation still equals that source are
        // filled. Example: three rows with source "Hello"; row 0 is marked with "Hallo", row 1 is
        // untouched and row 2 is unmarked with "Servus"; only row 1 is filled and 1 is returned.
        if (pair == done || pair->Translated() || pair->SourceText != done->SourceText ||
            pair->Translation != pair->SourceText) {
            continue;
        }
        pair->Translation = done->Translation;
        pair->SetTranslated(true);
        const int changed = static_cast<int>(other);
        // The signal goes out once per filled row and lists no roles, because both the mark and
        // the text changed.
        emit dataChanged(index(changed, CheckColumn), index(changed, TranslationColumn));
        ++filled;
    }
    return filled;
}

void TStringListModel::RowsChanged()
{
    // An empty model has no valid index to report. Otherwise the range runs from the first check
    // cell to the last translation cell.
    if (!m_rows.empty()) {
        emit dataChanged(index(0, CheckColumn),
                         index(static_cast<int>(m_rows.size()) - 1, TranslationColumn));
    }
}

void TStringListModel::TranslationChanged(int row)
{
    if (Pair(row) != nullptr) {
        QModelIndex cell = index(row, TranslationColumn);
        // Foreground is included because the dimming depends on whether the translation equals the
        // source, and Decoration because the findings depend on the text.
        emit dataChanged(cell, cell,
                         {Qt::DisplayRole, Qt::ToolTipRole, Qt::ForegroundRole, Qt::DecorationRole});
    }
}

int TStringListModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: a valid parent has no child rows.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int TStringListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TStringListModel::data(const QModelIndex& index, int role) const
{
    // An invalid index, or a row past the end, gives an empty variant for every role.
    const TStrPair* pair = index.isValid() ? Pair(index.row()) : nullptr;
    if (pair == nullptr) {
        return {};
    }
    switch (index.column()) {
    case CheckColumn:
        if (role == Qt::CheckStateRole) {
            return static_cast<int>(pair->Translated() ? Qt::Checked : Qt::Unchecked);
        }
        break;
    case SourceColumn:
    case TranslationColumn: {
        // Both text columns share the display and tooltip handling; only the translation column
        // adds findings and dimming.
        const std::string& text = index.column() == SourceColumn ? pair->SourceText : pair->Translation;
        if (role == Qt::DisplayRole) {
            return CellText(text);
        }
        if (index.column() == TranslationColumn && (role == Qt::DecorationRole || role == Qt::ToolTipRole)) {
            // A row with findings carries a marker; its tooltip lists them above the text.
            static const ScriptSyntax kJass;
            // The findings are recomputed on every decoration or tooltip request. kJass is built
            // once, on first use, and is used only when no syntax was set.
            const std::vector<Finding> findings = CheckEntry(m_list, *pair, m_syntax ? *m_syntax : kJass);
            if (role == Qt::DecorationRole) {
                // One error among the findings is enough to choose the critical icon over the
                // warning icon.
                return findings.empty() ? QVariant() : FindingMarker(HasError(findings));
            }
            if (!findings.empty()) {
                // With findings, the tooltip lists them, then a blank line, then the text.
                return FindingsText(findings) + QStringLiteral("\n\n") + EditorText(text);
            }
        }
        if (role == Qt::ToolTipRole) {
            return EditorText(text);
        }
        // An untouched translation is only a copy of the source: dimmed, so that what is left to do
        // stands out from what is done.
        if (role == Qt::ForegroundRole && index.column() == TranslationColumn && !pair->Translated() &&
            pair->Translation == pair->SourceText) {
            // The palette's disabled text brush.
            return QGuiApplication::palette().brush(QPalette::Disabled, QPalette::Text);
        }
        break;
    }
    default:
        break;
    }
    return {};
}

QVariant TStringListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Rows get no vertical header.
    if (orientation != Qt::Horizontal) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        switch (section) {
        case SourceColumn:
            return tr("Original String");
        case TranslationColumn:
            return tr("Translated String");
        default:
            // The check column has no title.
            return QString();
        }
    }
    if (role == Qt::TextAlignmentRole) {
        // The check column is centred; the text columns are left-aligned and vertically centred.
        return QVariant::fromValue(section == CheckColumn ? Qt::AlignCenter
                                                          : (Qt::AlignLeft | Qt::AlignVCenter));
    }
    return {};
}

Qt::ItemFlags TStringListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    // Only the check column can be toggled. No cell is editable, so texts are changed elsewhere
    // and reported through TranslationChanged.
    if (index.column() == CheckColumn) {
        flags |= Qt::ItemIsUserCheckable;
    }
    return flags;
}

bool TStringListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Anything other than a check-state change on the check column is refused.
    if (!index.isValid() || index.column() != CheckColumn || role != Qt::CheckStateRole) {
        return false;
    }
    // Any state other than Checked, including partial, clears the mark.
    const bool checked = static_cast<Qt::CheckState>(value.toInt()) == Qt::Checked;
    if (SetTranslated(index.row(), checked)) {
        // MarkChanged is emitted only when the mark really changed. True is still returned for an
        // unchanged mark, so the view treats the click as handled.
        emit MarkChanged(index.row());
    }
    return true;
}

} // namespace verdanis
