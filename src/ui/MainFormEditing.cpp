// The string list, the filter and the editing boxes: moving between entries, marking, repeats.
#include "ui/MainForm.h"

#include "ui/AnsiText.h"
#include "ui/CodeLikeFilter.h"
#include "ui/FilterBar.h"
#include "ui/FindingsPanel.h"
#include "ui/InformationPanel.h"
#include "ui/StatusText.h"
#include "ui/StringFilterModel.h"
#include "ui/StringListModel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTextCursor>

#include <algorithm>

namespace verdanis {

EntryList TMainForm::ShownEntryList() const
{
    return m_shownList == EShownList::NormalStrings ? EntryList::TriggerStrings : EntryList::ScriptLiterals;
}

void TMainForm::FillStringList()
{
    const bool normal = m_informationPanel->NormalStringsButton()->isChecked();
    m_selectedRow = -1;
    m_selectedPair = nullptr;
    m_editedThisVisit = false;
    m_model->Fill(m_project.get(), normal ? EntryList::TriggerStrings : EntryList::ScriptLiterals);
    m_shownList = normal ? EShownList::NormalStrings : EShownList::JassStrings;
    m_codeLikeFilter->Apply(!normal);
    // The filter applies to the new rows.
    ApplyFilter();
    ShowCurrentTexts();
}

void TMainForm::RadioButtonClicked()
{
    if (!m_project || m_busy) {
        return;
    }
    const bool normal = m_informationPanel->NormalStringsButton()->isChecked();
    if (normal != (m_shownList == EShownList::NormalStrings)) {
        // The row left behind keeps a translation typed into it.
        MarkIfTranslated();
        RememberListPlace();
        FillStringList();
        RestoreListPlace();
    }
}

void TMainForm::RememberListPlace()
{
    TListPlace& place = m_listPlaces[static_cast<std::size_t>(m_shownList)];
    place.Current = m_selectedPair;
    place.Scroll = m_stringList->verticalScrollBar()->value();
}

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
    const int row = m_filter->SourceRow(current.row());
    if (TStrPair* pair = m_model->Pair(row)) {
        // The row left behind keeps a translation typed into it.
        MarkIfTranslated();
        m_selectedRow = row;
        m_selectedPair = pair;
        ShowCurrentTexts();
    }
}

void TMainForm::ShowCurrentTexts()
{
    // Filling the boxes is not typing.
    m_fillingBoxes = true;
    m_editedThisVisit = false;
    if (m_selectedPair != nullptr) {
        m_sourceBox->setPlainText(EditorText(m_selectedPair->SourceText));
        m_translationBox->setPlainText(EditorText(m_selectedPair->Translation));
        m_entryIdentity->setText(EntryIdentity(*m_selectedPair, ShownEntryList()));
    } else {
        m_sourceBox->clear();
        m_translationBox->clear();
        m_entryIdentity->clear();
    }
    // With no record current, whatever is typed would be lost: the box takes no typing then.
    m_translationBox->setReadOnly(m_selectedPair == nullptr);
    m_fillingBoxes = false;
    ShowFindings();
}

void TMainForm::ShowFindings()
{
    m_findingsPanel->ShowEntry(ShownEntryList(), m_selectedPair, m_translationBox->toPlainText(),
                               m_scriptSyntax);
}

void TMainForm::StoreTranslation()
{
    if (m_fillingBoxes || m_selectedPair == nullptr) {
        return;
    }
    m_selectedPair->Translation = StoredText(m_translationBox->toPlainText(), m_selectedPair->SourceText);
    m_editedThisVisit = true;
    m_model->TranslationChanged(m_selectedRow);
    SetModified(true);
    ShowFindings();
}

void TMainForm::MarkIfTranslated()
{
    // Only an edit made during this visit marks: visiting a row the user unticked leaves it unticked.
    if (!m_editedThisVisit) {
        return;
    }
    MarkCurrent();
}

void TMainForm::MarkCurrent()
{
    if (m_selectedPair == nullptr || m_selectedPair->SourceText == m_selectedPair->Translation ||
        m_selectedPair->Translated()) {
        return;
    }
    m_model->SetTranslated(m_selectedRow, true);
    m_editedThisVisit = false;
    SetModified(true);
    FillRepeatsOf(m_selectedRow);
    RefreshCounts();
}

void TMainForm::MarkChangedByHand(int row)
{
    SetModified(true);
    if (row == m_selectedRow) {
        // A tick or untick by hand is the user's word on this visit's edit.
        m_editedThisVisit = false;
    }
    FillRepeatsOf(row);
    RefreshCounts();
}

void TMainForm::FillRepeatsOf(int row)
{
    if (!m_fillRepeats) {
        return;
    }
    const int filled = m_model->FillRepeats(row);
    if (filled == 0) {
        return;
    }
    ShowStatus(filled == 1 ? QStringLiteral("1 repeat of this text was filled in.")
                           : QStringLiteral("%1 repeats of this text were filled in.").arg(filled));
    // The current record may be one of them; its boxes follow (the row's own edit state is kept).
    if (m_selectedPair != nullptr && m_selectedRow != row) {
        const bool edited = m_editedThisVisit;
        ShowCurrentTexts();
        m_editedThisVisit = edited;
    }
}

void TMainForm::SetFillRepeats(bool fill)
{
    m_fillRepeats = fill;
    if (m_repeatsAction->isChecked() != fill) {
        m_repeatsAction->setChecked(fill);
    }
}

// --- Moving through the shown rows ---------------------------------------------------------------

void TMainForm::GoToRow(int viewRow, bool keepTyping)
{
    const QModelIndex target = m_filter->index(viewRow, TStringListModel::SourceColumn);
    m_stringList->selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect |
                                                                QItemSelectionModel::Rows);
    m_stringList->scrollTo(target);
    if (keepTyping) {
        m_translationBox->setFocus(Qt::OtherFocusReason);
        m_translationBox->selectAll();
    } else {
        m_stringList->setFocus(Qt::OtherFocusReason);
    }
}

int TMainForm::FindNextUntranslated() const
{
    const int rows = m_filter->rowCount();
    if (rows == 0) {
        return -1;
    }
    const QModelIndexList selected = m_stringList->selectionModel()->selectedRows();
    const int current = selected.isEmpty() ? -1 : selected.constFirst().row();
    // Onwards from the current row, then from the top: at the end of the list work goes on above.
    for (int step = 1; step <= rows; ++step) {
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
    if (m_busy || !m_project) {
        return;
    }
    const int row = FindNextUntranslated();
    if (row < 0) {
        ShowStatus(m_filter->Filtering()
                       ? QStringLiteral("No untranslated entry is left among the shown rows.")
                       : QStringLiteral("No untranslated entry is left in this list."));
        m_stringList->setFocus(Qt::OtherFocusReason);
        return;
    }
    GoToRow(row, false);
}

void TMainForm::MarkAndNextUntranslated()
{
    if (m_busy || !m_project) {
        return;
    }
    MarkCurrent();
    const int row = FindNextUntranslated();
    if (row < 0) {
        ShowStatus(QStringLiteral("No untranslated entry is left among the shown rows."));
        return;
    }
    GoToRow(row, true);
}

void TMainForm::MoveRow(int step)
{
    if (m_busy || !m_project || m_filter->rowCount() == 0) {
        return;
    }
    const int current = m_selectedPair != nullptr ? m_filter->RowOf(m_selectedPair) : -1;
    const int row = current < 0 ? (step > 0 ? 0 : m_filter->rowCount() - 1)
                                : std::clamp(current + step, 0, m_filter->rowCount() - 1);
    if (row == current) {
        m_translationBox->setFocus(Qt::OtherFocusReason);
        return;
    }
    GoToRow(row, true);
}

void TMainForm::CopySourceToTranslation()
{
    if (m_busy || m_selectedPair == nullptr) {
        return;
    }
    // As typing, so that it can be undone and is stored like any edit.
    QTextCursor cursor = m_translationBox->textCursor();
    cursor.select(QTextCursor::Document);
    cursor.insertText(m_sourceBox->toPlainText());
    m_translationBox->setTextCursor(cursor);
    m_translationBox->setFocus(Qt::OtherFocusReason);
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
    const int row = m_selectedPair != nullptr ? m_filter->RowOf(m_selectedPair) : -1;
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
    if (m_project) {
        m_filterBar->SetCounts(m_filter->rowCount(), m_model->rowCount());
    } else {
        m_filterBar->Clear();
    }
}

void TMainForm::SetProblemTest(std::function<bool(const TStrPair&)> test)
{
    const bool offered = static_cast<bool>(test);
    m_filter->SetProblemTest(std::move(test));
    m_filterBar->SetProblemStateOffered(offered);
    ApplyFilter();
}

// --- View ------------------------------------------------------------------------------------------

void TMainForm::SetWrapLongLines(bool wrap)
{
    // Game texts are long single lines joined by |n: wrapped, they read without scrolling sideways.
    for (QPlainTextEdit* box : {m_sourceBox, m_translationBox}) {
        box->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        box->setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOn);
    }
    if (m_wrapAction->isChecked() != wrap) {
        m_wrapAction->setChecked(wrap);
    }
}

} // namespace verdanis
