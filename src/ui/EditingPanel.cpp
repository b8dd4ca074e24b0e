#include "ui/EditingPanel.h"

#include "ui/AnsiText.h"
#include "ui/FindingsPanel.h"
#include "ui/MemoryPanel.h"
#include "ui/ProjectDocument.h"
#include "ui/StatusText.h"
#include "ui/StringListModel.h"

#include "project/campaign/CampaignProject.h"

#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSplitter>
#include <QTextCursor>
#include <QVBoxLayout>

namespace verdanis {
namespace {

// Most texts of a map are a line or two: the source box leaves room for the memory's matches.
constexpr int SourceBoxHeight = 140;
constexpr int ClientHeight = 514;
constexpr int SplitterWidth = 3;
constexpr int PanelMargin = 2;
// The lines the findings and the game preview get under the translation box.
constexpr int FindingsLines = 6;
// The memory's matches under them: five short ones without scrolling.
constexpr int MemoryPanelHeight = 120;

QVBoxLayout* PanelLayout(QWidget* panel)
{
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(PanelMargin, PanelMargin, PanelMargin, PanelMargin);
    layout->setSpacing(PanelMargin);
    return layout;
}

QPlainTextEdit* MakeTextBox(QWidget* parent, bool readOnly, const QString& name)
{
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(readOnly);
    box->setTabChangesFocus(true);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return box;
}

QLabel* MakePanelLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

TEditingPanel::TEditingPanel(TProjectDocument& document, TStringListModel* model, QWidget* parent)
    : QWidget(parent), m_document(document), m_model(model)
{
    setObjectName(QStringLiteral("editingPanel"));
    auto* layout = PanelLayout(this);
    // Which entry of the map the boxes show: "STRING n", or the script line and literal.
    m_entryIdentity = MakePanelLabel(QString(), this);
    m_entryIdentity->setObjectName(QStringLiteral("entryIdentity"));
    m_entryIdentity->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_entryIdentity);
    m_sourceLabel = MakePanelLabel(QString(), this);
    layout->addWidget(m_sourceLabel);
    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setObjectName(QStringLiteral("middleSplitter"));
    m_splitter->setHandleWidth(SplitterWidth);
    m_splitter->setChildrenCollapsible(true);
    layout->addWidget(m_splitter, 1);
    m_sourceBox = MakeTextBox(m_splitter, true, QStringLiteral("sourceBox"));
    auto* translationPanel = new QWidget(m_splitter);
    auto* translationLayout = PanelLayout(translationPanel);
    translationLayout->setContentsMargins(0, PanelMargin, 0, 0);
    m_translationLabel = MakePanelLabel(QString(), translationPanel);
    translationLayout->addWidget(m_translationLabel);
    m_translationBox = MakeTextBox(translationPanel, false, QStringLiteral("translationBox"));
    translationLayout->addWidget(m_translationBox, 1);
    // The findings and the preview grow and shrink from entry to entry; in a place of their own height
    // they scroll instead, and the translation box keeps its size.
    auto* findingsArea = new QScrollArea(translationPanel);
    findingsArea->setObjectName(QStringLiteral("findingsArea"));
    findingsArea->setWidgetResizable(true);
    findingsArea->setFrameShape(QFrame::NoFrame);
    findingsArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_findingsPanel = new TFindingsPanel(findingsArea);
    findingsArea->setWidget(m_findingsPanel);
    findingsArea->setFixedHeight(QFontMetrics(font()).height() * FindingsLines + 2 * PanelMargin);
    translationLayout->addWidget(findingsArea);

    m_memoryPanel = new TMemoryPanel(document.Memory(), m_splitter);
    connect(m_memoryPanel, &TMemoryPanel::MatchChosen, this, &TEditingPanel::UseMatch);

    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setStretchFactor(2, 0);
    m_splitter->setSizes(
        {SourceBoxHeight, ClientHeight - SourceBoxHeight - MemoryPanelHeight, MemoryPanelHeight});

    connect(m_translationBox, &QPlainTextEdit::textChanged, this, &TEditingPanel::StoreTranslation);
    m_translationBox->installEventFilter(this);
    ShowCurrentTexts();
    Retranslate();
}

bool TEditingPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_translationBox && event->type() == QEvent::FocusOut) {
        MarkIfTranslated();
    }
    return QWidget::eventFilter(watched, event);
}

void TEditingPanel::ShowRow(int row)
{
    TStrPair* pair = m_model->Pair(row);
    if (pair == nullptr) {
        return;
    }
    // The row left behind keeps a translation typed into it.
    MarkIfTranslated();
    m_selectedRow = row;
    m_selectedPair = pair;
    ShowCurrentTexts();
}

void TEditingPanel::Clear()
{
    m_selectedRow = -1;
    m_selectedPair = nullptr;
    ShowCurrentTexts();
}

void TEditingPanel::Retranslate()
{
    m_sourceLabel->setText(tr("Original String:"));
    m_translationLabel->setText(tr("Translated String:"));
    // The boxes keep what they hold: only the texts the panel words itself follow the language.
    if (m_selectedPair != nullptr) {
        m_entryIdentity->setText(EntryIdentity(*m_selectedPair, m_model->List()));
    }
    ShowFindings();
}

void TEditingPanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        Retranslate();
    }
    QWidget::changeEvent(event);
}

void TEditingPanel::Refresh()
{
    // The row's own edit state is kept.
    const bool edited = m_editedThisVisit;
    ShowCurrentTexts();
    m_editedThisVisit = edited;
}

void TEditingPanel::ShowCurrentTexts()
{
    // Filling the boxes is not typing.
    m_fillingBoxes = true;
    m_editedThisVisit = false;
    if (m_selectedPair != nullptr) {
        m_sourceBox->setPlainText(EditorText(m_selectedPair->SourceText));
        m_translationBox->setPlainText(EditorText(m_selectedPair->Translation));
        m_entryIdentity->setText(EntryIdentity(*m_selectedPair, m_model->List()));
    } else {
        m_sourceBox->clear();
        m_translationBox->clear();
        m_entryIdentity->clear();
    }
    // With no record current, whatever is typed would be lost: the box takes no typing then.
    m_translationBox->setReadOnly(m_selectedPair == nullptr);
    m_fillingBoxes = false;
    ShowFindings();
    m_memoryPanel->ShowEntry(m_selectedPair);
}

void TEditingPanel::ShowFindings()
{
    m_findingsPanel->ShowEntry(m_model->List(), m_selectedPair, m_translationBox->toPlainText(),
                               m_document.Syntax());
}

void TEditingPanel::StoreTranslation()
{
    if (m_fillingBoxes || m_selectedPair == nullptr) {
        return;
    }
    m_selectedPair->Translation = StoredText(m_translationBox->toPlainText(), m_selectedPair->SourceText);
    m_editedThisVisit = true;
    m_model->TranslationChanged(m_selectedRow);
    m_document.SetModified(true);
    ShowFindings();
}

void TEditingPanel::MarkIfTranslated()
{
    // Only an edit made during this visit marks: visiting a row the user unticked leaves it unticked.
    // A translation typed back to its source is no translation yet.
    if (!m_editedThisVisit || m_selectedPair == nullptr ||
        m_selectedPair->SourceText == m_selectedPair->Translation) {
        return;
    }
    MarkCurrent();
}

void TEditingPanel::MarkCurrent()
{
    // The translator's word that the entry is done, whatever its text: names, numbers and hotkeys often
    // stay as they are.
    if (m_selectedPair == nullptr || m_selectedPair->Translated()) {
        return;
    }
    m_model->SetTranslated(m_selectedRow, true);
    m_editedThisVisit = false;
    m_document.SetModified(true);
    FillRepeatsOf(m_selectedRow);
    emit MarksChanged();
}

void TEditingPanel::MarkChangedByHand(int row)
{
    m_document.SetModified(true);
    if (row == m_selectedRow) {
        // A tick or untick by hand is the user's word on this visit's edit.
        m_editedThisVisit = false;
    }
    FillRepeatsOf(row);
    emit MarksChanged();
}

namespace {

// Where a record stands in its list of the project (the lists' rows leave out what they cannot show).
std::int32_t ListPosition(TKtrProject& project, EntryList list, const TStrPair* pair)
{
    for (std::int32_t i = 0; const TStrPair* entry = project.GetEntry(list, i); ++i) {
        if (entry == pair) {
            return i;
        }
    }
    return -1;
}

} // namespace

void TEditingPanel::FillRepeatsOf(int row)
{
    if (!m_fillRepeats) {
        return;
    }
    int filled = 0;
    if (CampaignProject* campaign = m_document.Campaign()) {
        // In a campaign the same text in any member is a repeat; the shown rows follow whichever
        // of them changed.
        const std::int32_t position =
            ListPosition(*m_document.Project(), m_model->List(), m_model->Pair(row));
        if (position >= 0) {
            filled = campaign->FillRepeats({m_document.CurrentMember(), m_model->List(), position});
        }
        if (filled > 0) {
            m_model->RowsChanged();
        }
    } else {
        filled = m_model->FillRepeats(row);
    }
    if (filled == 0) {
        return;
    }
    emit Status(filled == 1
                    ? tr("1 repeat of this text was filled in.")
                    : tr("%n repeats of this text were filled in.", nullptr, static_cast<int>(filled)));
    // The current record may be one of them; its boxes follow.
    if (m_selectedPair != nullptr && m_selectedRow != row) {
        Refresh();
    }
}

void TEditingPanel::CopySourceToTranslation()
{
    if (m_selectedPair == nullptr) {
        return;
    }
    // As typing, so that it can be undone and is stored like any edit.
    QTextCursor cursor = m_translationBox->textCursor();
    cursor.select(QTextCursor::Document);
    cursor.insertText(m_sourceBox->toPlainText());
    m_translationBox->setTextCursor(cursor);
    m_translationBox->setFocus(Qt::OtherFocusReason);
}

void TEditingPanel::UseMatch(std::size_t index)
{
    const std::optional<QString> text = m_memoryPanel->MatchText(index);
    if (m_selectedPair == nullptr || !text) {
        return;
    }
    QTextCursor cursor = m_translationBox->textCursor();
    cursor.select(QTextCursor::Document);
    cursor.insertText(*text);
    m_translationBox->setTextCursor(cursor);
    m_translationBox->setFocus(Qt::OtherFocusReason);
}

void TEditingPanel::SetWrapLongLines(bool wrap)
{
    // Game texts are long single lines joined by |n: wrapped, they read without scrolling sideways.
    for (QPlainTextEdit* box : {m_sourceBox, m_translationBox}) {
        box->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        box->setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOn);
    }
}

} // namespace verdanis
