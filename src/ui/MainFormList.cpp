// The string list and its filter: filling it, moving between its rows, switching lists.
#include "ui/MainForm.h"

#include "ui/AnsiText.h"
#include "ui/CodeLikeFilter.h"
#include "ui/EditingPanel.h"
#include "ui/FilterBar.h"
#include "ui/FindingsPanel.h"
#include "ui/InformationPanel.h"
#include "ui/ProjectDocument.h"
#include "ui/StatusText.h"
#include "ui/StringFilterModel.h"
#include "ui/StringListModel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableView>
#include <QTextCursor>

#include <algorithm>

namespace verdanis {

// Maps the list on show to the entry list the other panels are asked about: normal strings are the
// trigger strings, and the JASS list is the script literals.
EntryList TMainForm::ShownEntryList() const
{
    return m_shownList == EShownList::NormalStrings ? EntryList::TriggerStrings : EntryList::ScriptLiterals;
}

// The checked radio button decides the list. The code-like filter is switched on only for the
// script literals.
void TMainForm::FillStringList()
{
    const bool normal = m_informationPanel->NormalStringsButton()->isChecked();
    // The editor drops its current record before the model's rows are replaced, so ApplyFilter
    // below finds no record to keep current.
    m_editor->Clear();
    m_model->Fill(m_document->Project(), normal ? EntryList::TriggerStrings : EntryList::ScriptLiterals);
    m_shownList = normal ? EShownList::NormalStrings : EShownList::JassStrings;
    m_codeLikeFilter->Apply(!normal);
    // The filter applies to the new rows.
    ApplyFilter();
}

void TMainForm::RadioButtonClicked()
{
    if (m_document->Project() == nullptr || m_document->Busy()) {
        return;
    }
    const bool normal = m_informationPanel->NormalStringsButton()->isChecked();
    // A click on the button of the list already shown changes nothing.
    if (normal != (m_shownList == EShownList::NormalStrings)) {
        // The row left behind keeps a translation typed into it.
        m_editor->MarkIfTranslated();
        // What the status line said belongs to the list left behind.
        statusBar()->clearMessage();
        // The order matters: RememberListPlace stores into the slot of m_shownList, and
        // FillStringList then switches m_shownList. This way the old list's place is saved and the
        // new list's place is restored.
        RememberListPlace();
        FillStringList();
        RestoreListPlace();
    }
}

// Each list has its own slot, indexed by EShownList. It holds the current pair and the scroll
// bar's value.
void TMainForm::RememberListPlace()
{
    TListPlace& place = m_listPlaces[static_cast<std::size_t>(m_shownList)];
    place.Current = m_editor->SelectedPair();
    place.Scroll = m_stringList->verticalScrollBar()->value();
}

// A remembered pair that the current filter hides gets no selection, since RowOf gives -1 for it.
// The scroll value is still restored, and it is set last so that it wins over any scrolling the
// selection caused.
void TMainForm::RestoreListPlace()
{
    const TListPlace& place = m_listPlaces[static_cast<std::size_t>(m_shownList)];
    // The scroll range follows the new rows only once the view has laid them out.
    m_stringList->doItemsLayout();
    const int row = place.Current != nullptr ? m_filter->RowOf(place.Current) : -1;
    if (row >= 0) {
        m_stringList->selectionModel()->setCurrentIndex(m_filter->index(row, TStringListModel::SourceColumn),
                                                        QItemSelectionModel::ClearAndSelect |
                                                            QItemSelectionModel::Rows);
    }
    m_stringList->verticalScrollBar()->setValue(place.Scroll);
}

void TMainForm::RowChanged(const QModelIndex& current)
{
    // The filter's own changes of the rows are not the user's moves.
    if (m_refiltering || !current.isValid()) {
        return;
    }
    // The view row is mapped through the filter to the model's row, because the editor works on
    // model rows.
    m_editor->ShowRow(m_filter->SourceRow(current.row()));
}

// The check stops the call from setting the action again when the change came from the action's
// own toggled signal, which is connected to this slot.
void TMainForm::SetFillRepeats(bool fill)
{
    m_editor->SetFillRepeats(fill);
    if (m_repeatsAction->isChecked() != fill) {
        m_repeatsAction->setChecked(fill);
    }
}

// --- Moving through the shown rows ---------------------------------------------------------------

void TMainForm::GoToRow(int viewRow, bool keepTyping)
{
    // viewRow counts the filtered rows. Whole-row selection fires RowChanged, which is how the
    // editor moves to the row.
    const QModelIndex target = m_filter->index(viewRow, TStringListModel::SourceColumn);
    m_stringList->selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect |
                                                                QItemSelectionModel::Rows);
    m_stringList->scrollTo(target);
    // With keepTyping, the translation is selected so that typing replaces it at once.
    if (keepTyping) {
        m_editor->TranslationBox()->setFocus(Qt::OtherFocusReason);
        m_editor->TranslationBox()->selectAll();
    } else {
        m_stringList->setFocus(Qt::OtherFocusReason);
    }
}

int TMainForm::FindNextUntranslated() const
{
    const QModelIndexList selected = m_stringList->selectionModel()->selectedRows();
    // Searches from the first selected row, or from -1 when nothing is selected, so that the
    // search starts at row 0; it wraps to the top.
    return FindNextUntranslated(selected.isEmpty() ? -1 : selected.constFirst().row(), true);
}

// With 5 rows, current 3 and wrap, rows 4, 0, 1 and 2 are checked, and the loop stops on coming
// back to 3. Without wrap, only row 4 is checked. With current -1, rows 0 to 4 are all checked.
int TMainForm::FindNextUntranslated(int current, bool wrap) const
{
    const int rows = m_filter->rowCount();
    if (rows == 0) {
        return -1;
    }
    // Onwards from the current row, then from the top: at the end of the list work goes on above.
    for (int step = 1; step <= rows; ++step) {
        // Without wrap, the search ends at the last shown row instead of going on from the top.
        if (!wrap && current + step >= rows) {
            break;
        }
        const int row = (current + step) % rows;
        if (row == current) {
            break;
        }
        if (!m_filter->Pair(row)->Translated()) {
            return row;
        }
    }
    return -1;
}

void TMainForm::NextUntranslated()
{
    if (m_document->Busy() || m_document->Project() == nullptr) {
        return;
    }
    if (!GoToNextUntranslated(false)) {
        // The message names what was searched: the filtered rows, every member of a campaign, or
        // the whole list.
        ShowStatus(m_filter->Filtering() ? tr("No untranslated entry is left among the shown rows.")
                   : m_document->Campaign() != nullptr
                       ? tr("No untranslated entry is left in this list of any member.")
                       : tr("No untranslated entry is left in this list."));
        m_stringList->setFocus(Qt::OtherFocusReason);
    }
}

bool TMainForm::GoToNextUntranslated(bool keepTyping)
{
    // In a campaign, the search is handed to GoToNextUntranslatedMember. The result tells whether
    // the selection moved.
    if (m_document->Campaign() != nullptr) {
        return GoToNextUntranslatedMember(keepTyping);
    }
    const int row = FindNextUntranslated();
    if (row < 0) {
        return false;
    }
    GoToRow(row, keepTyping);
    return true;
}

void TMainForm::MarkAndNextUntranslated()
{
    if (m_document->Busy() || m_document->Project() == nullptr) {
        return;
    }
    // This marks even when nothing was typed during this visit, unlike the MarkIfTranslated done
    // on a plain move.
    m_editor->MarkCurrent();
    if (!GoToNextUntranslated(true)) {
        ShowStatus(tr("No untranslated entry is left among the shown rows."));
    }
}

void TMainForm::MoveRow(int step)
{
    if (m_document->Busy() || m_document->Project() == nullptr || m_filter->rowCount() == 0) {
        return;
    }
    // When no record is current, or the filter hides it, a forward step starts at the first row
    // and a backward step at the last. Otherwise the step is clamped: with 10 rows, current 9 and
    // step +1, the row stays 9, and only the focus moves.
    const TStrPair* selected = m_editor->SelectedPair();
    const int current = selected != nullptr ? m_filter->RowOf(selected) : -1;
    const int row = current < 0 ? (step > 0 ? 0 : m_filter->rowCount() - 1)
                                : std::clamp(current + step, 0, m_filter->rowCount() - 1);
    if (row == current) {
        m_editor->TranslationBox()->setFocus(Qt::OtherFocusReason);
        return;
    }
    GoToRow(row, true);
}

void TMainForm::CopySourceToTranslation()
{
    if (!m_document->Busy()) {
        m_editor->CopySourceToTranslation();
    }
}

// --- The filter ------------------------------------------------------------------------------------

void TMainForm::FocusFilter()
{
    m_filterBar->FilterLine()->setFocus(Qt::ShortcutFocusReason);
    m_filterBar->FilterLine()->selectAll();
}

void TMainForm::ApplyFilter()
{
    // The current record stays current when it is still shown; the rows the filter removes must not
    // drag the current row from one neighbour to the next.
    m_refiltering = true;
    m_stringList->selectionModel()->clear();
    m_filter->SetFilter(m_filterBar->Text(), m_filterBar->State());
    // The editor's pair is looked up again after filtering; a record that the filter now hides
    // stays in the editor but is not selected.
    const TStrPair* selected = m_editor->SelectedPair();
    const int row = selected != nullptr ? m_filter->RowOf(selected) : -1;
    if (row >= 0) {
        const QModelIndex current = m_filter->index(row, TStringListModel::SourceColumn);
        m_stringList->selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect |
                                                                     QItemSelectionModel::Rows);
        m_stringList->scrollTo(current);
    }
    m_refiltering = false;
    RefreshShownCount();
}

void TMainForm::RefreshShownCount()
{
    if (m_document->Project() != nullptr) {
        // Shows how many rows match next to the number of rows in the list; with no project, the
        // bar is emptied.
        m_filterBar->SetCounts(m_filter->MatchingCount(), m_model->rowCount());
    } else {
        m_filterBar->Clear();
    }
}

void TMainForm::SetProblemTest(std::function<bool(const TStrPair&)> test)
{
    // An empty function takes the problem state out of the filter bar's offer, and a set one puts
    // it in. The filter is then applied again.
    const bool offered = static_cast<bool>(test);
    m_filter->SetProblemTest(std::move(test));
    m_filterBar->SetProblemStateOffered(offered);
    ApplyFilter();
}

// --- View ------------------------------------------------------------------------------------------

void TMainForm::SetWrapLongLines(bool wrap)
{
    // Same pattern as SetFillRepeats: the action is only set when it differs, since its toggled
    // signal leads back here.
    m_editor->SetWrapLongLines(wrap);
    if (m_wrapAction->isChecked() != wrap) {
        m_wrapAction->setChecked(wrap);
    }
}

} // namespace verdanis
