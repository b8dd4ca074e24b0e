#pragma once

#include "project/model/KtrProject.h"

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QSplitter;

namespace verdanis {

class TFindingsPanel;
class TMemoryPanel;
class TProjectDocument;
class TStringListModel;

// Right of the string list: the current entry's name, its source and translation boxes, its findings
// and game preview, and the translation memory's matches. It owns the current entry and the rules of marking
// it: typing stores the translation at once; leaving an entry typed into marks it; a marked entry fills its
// repeats.
class TEditingPanel : public QWidget
{
    Q_OBJECT

public:
    TEditingPanel(TProjectDocument& document, TStringListModel* model, QWidget* parent = nullptr);

    // Makes a row of the whole list current (-1: none), marking the row left behind when typed into.
    void ShowRow(int row);
    // Forgets the current entry without marking it (the rows were rebuilt or the project went).
    void Clear();
    // Shows the current entry's texts again (its record changed under the boxes).
    void Refresh();

    // The current row as a row of the whole list, whatever the filter shows.
    int SelectedRow() const { return m_selectedRow; }
    TStrPair* SelectedPair() const { return m_selectedPair; }

    // Marks the current entry when its translation was typed into during this visit.
    void MarkIfTranslated();
    // Marks the current entry (Ctrl+Enter) and fills its repeats.
    void MarkCurrent();
    void CopySourceToTranslation();
    // Ctrl+1..Ctrl+5: a match of the memory replaces the translation, as if typed (undo, the
    // modified flag and marking on leaving follow).
    void UseMatch(std::size_t index);
    // The user ticked or unticked a row by hand.
    void MarkChangedByHand(int row);

    void SetWrapLongLines(bool wrap);
    bool FillsRepeats() const { return m_fillRepeats; }
    void SetFillRepeats(bool fill) { m_fillRepeats = fill; }

    QPlainTextEdit* SourceBox() const { return m_sourceBox; }
    QPlainTextEdit* TranslationBox() const { return m_translationBox; }
    QSplitter* Splitter() const { return m_splitter; }
    TFindingsPanel* FindingsPanel() const { return m_findingsPanel; }
    TMemoryPanel* MemoryPanel() const { return m_memoryPanel; }

signals:
    // A mark changed: the counts follow.
    void MarksChanged();
    void Status(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Retranslate();
    void ShowCurrentTexts();
    void ShowFindings();
    void StoreTranslation();
    void FillRepeatsOf(int row);

    TProjectDocument& m_document;
    TStringListModel* m_model;
    int m_selectedRow = -1;
    TStrPair* m_selectedPair = nullptr;
    bool m_fillingBoxes = false;
    // The current record's translation was typed into during this visit: only then does leaving it
    // mark it, so that a deliberate untick stands.
    bool m_editedThisVisit = false;
    bool m_fillRepeats = true;

    QLabel* m_entryIdentity = nullptr;
    QLabel* m_sourceLabel = nullptr;
    QLabel* m_translationLabel = nullptr;
    QSplitter* m_splitter = nullptr;
    QPlainTextEdit* m_sourceBox = nullptr;
    QPlainTextEdit* m_translationBox = nullptr;
    TFindingsPanel* m_findingsPanel = nullptr;
    TMemoryPanel* m_memoryPanel = nullptr;
};

} // namespace verdanis
