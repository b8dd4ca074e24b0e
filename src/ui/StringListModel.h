#pragma once

#include "project/model/KtrProject.h"
#include "project/script/ScriptSyntax.h"

#include <QAbstractTableModel>

#include <vector>

namespace verdanis {

// The rows of the string list: one per record of the shown list, pointing at the project's records
// (which keep their address for the project's life). Column 0 is the check box, i.e. the sign of the
// record's Line; columns 1 and 2 show its source text and its translation. The model holds no text of
// its own, so a list of any length fills at once.
class TStringListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum EColumn
    {
        CheckColumn = 0,
        SourceColumn = 1,
        TranslationColumn = 2,
        ColumnCount = 3
    };

    using QAbstractTableModel::QAbstractTableModel;

    // Rebuilds the rows from one list of the project: every record the list shows (see Listed). No
    // project: no rows.
    void Fill(TKtrProject* project, EntryList list);
    // How the map's script writes its literals, for the rows' findings; it must outlive the model. A
    // model without one checks literals as JASS.
    void SetScriptSyntax(const ScriptSyntax* syntax) { m_syntax = syntax; }
    void Clear();
    // The column titles follow the window's language: the views ask for them again.
    void RetranslateHeaders() { emit headerDataChanged(Qt::Horizontal, SourceColumn, TranslationColumn); }
    // The list the rows were last filled from.
    EntryList List() const { return m_list; }

    TStrPair* Pair(int row) const;
    int FindRow(const TStrPair* pair) const;

    // Sets a record's mark (the sign of Line) and refreshes its check box; true when it changed.
    bool SetTranslated(int row, bool translated);
    // Gives the translation and mark of a marked row to the other rows with the same source that are
    // still untouched (unmarked, translation equal to source); the number of rows filled.
    int FillRepeats(int row);
    // Tells the view that a record's translation changed.
    void TranslationChanged(int row);
    // Tells the view that any row's translation or mark may have changed (repeats filled elsewhere).
    void RowsChanged();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    // A record's mark changed through its check box (the user's click or the space bar).
    void MarkChanged(int row);

private:
    std::vector<TStrPair*> m_rows;
    EntryList m_list = EntryList::TriggerStrings;
    const ScriptSyntax* m_syntax = nullptr;
};

} // namespace verdanis
