/*
 * Builds the row above the string list: a filter line, a state choice and a label with the shown
 * count. An edit in either control is turned into the one FilterChanged signal. Each state item
 * keeps its enumerator as item data, so State and SetFilter go by that data rather than by index.
 * The same data lets Retranslate rename the items in place. The bar remembers its last counts so
 * that a language change can redraw the label, and m_shown of -1 means no count is shown.
 */
#include "ui/FilterBar.h"

#include "ui/StatusText.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace verdanis {

TFilterBar::TFilterBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("filterBar"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);

    m_line = new QLineEdit(this);
    m_line->setObjectName(QStringLiteral("filterLine"));
    m_line->setClearButtonEnabled(true);
    layout->addWidget(m_line, 1);

    m_state = new QComboBox(this);
    m_state->setObjectName(QStringLiteral("stateChoice"));
    for (EEntryState state :
         {EEntryState::All, EEntryState::Untranslated, EEntryState::NeedsReview, EEntryState::Translated}) {
        // The enumerator is stored as item data, so adding the problem item later does not change
        // what State reads.
        m_state->addItem(StateName(state), static_cast<int>(state));
    }
    layout->addWidget(m_state);

    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("shownCount"));
    m_count->setTextFormat(Qt::PlainText);
    layout->addWidget(m_count);

    // Both controls feed the same signal. Listeners then read Text and State themselves.
    connect(m_line, &QLineEdit::textChanged, this, &TFilterBar::FilterChanged);
    connect(m_state, &QComboBox::currentIndexChanged, this, &TFilterBar::FilterChanged);
    // Sets the placeholder and item texts. The count label stays empty because m_shown is still
    // -1.
    Retranslate();
}

void TFilterBar::Retranslate()
{
    m_line->setPlaceholderText(tr("Filter (Ctrl+F)"));
    for (int i = 0; i < m_state->count(); ++i) {
        // Renames each item from its stored data, including the problem item when it has been
        // added.
        m_state->setItemText(i, StateName(static_cast<EEntryState>(m_state->itemData(i).toInt())));
    }
    // Skipped after Clear, so a language change does not bring back a count that was cleared.
    if (m_shown >= 0) {
        m_count->setText(ShownText(m_shown, m_total));
    }
}

void TFilterBar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        Retranslate();
    }
    QWidget::changeEvent(event);
}

QString TFilterBar::StateName(EEntryState state)
{
    switch (state) {
    case EEntryState::All:
        return tr("All", "filter: every entry");
    case EEntryState::Untranslated:
        return tr("Untranslated", "filter: entries not marked translated");
    case EEntryState::NeedsReview:
        return tr("Needs review", "filter: entries with a translation not yet marked");
    case EEntryState::Translated:
        return tr("Translated", "filter: entries marked translated");
    case EEntryState::WithProblems:
        return tr("With problems", "filter: entries the checks find fault with");
    }
    return {};
}

QString TFilterBar::ShownText(int shown, int total)
{
    //: How many rows the filter shows of how many the list has: "12 of 340".
    return tr("%1 of %2").arg(GroupedDecimal(shown), GroupedDecimal(total));
}

QString TFilterBar::Text() const
{
    return m_line->text();
}

EEntryState TFilterBar::State() const
{
    return static_cast<EEntryState>(m_state->currentData().toInt());
}

void TFilterBar::SetFilter(const QString& text, EEntryState state)
{
    // The blockers silence both controls until the function returns, so a restored filter emits no
    // FilterChanged.
    const QSignalBlocker lineBlocker(m_line);
    const QSignalBlocker stateBlocker(m_state);
    m_line->setText(text);
    const int found = m_state->findData(static_cast<int>(state));
    // A state that is not offered, such as the problem state while its item is absent, falls back
    // to the first item, All.
    m_state->setCurrentIndex(found < 0 ? 0 : found);
}

void TFilterBar::SetProblemStateOffered(bool offered)
{
    const int found = m_state->findData(static_cast<int>(EEntryState::WithProblems));
    // Adds or removes the item only when the offer changes, so repeated calls keep a single
    // problem item.
    if (offered && found < 0) {
        m_state->addItem(StateName(EEntryState::WithProblems), static_cast<int>(EEntryState::WithProblems));
    } else if (!offered && found >= 0) {
        // Removing the chosen item moves the choice: that is a filter change like any other.
        m_state->removeItem(found);
    }
}

void TFilterBar::SetCounts(int shown, int total)
{
    m_shown = shown;
    m_total = total;
    m_count->setText(ShownText(shown, total));
}

void TFilterBar::Clear()
{
    // Marks the count as not shown, so Retranslate leaves the label empty.
    m_shown = -1;
    m_count->clear();
}

} // namespace verdanis
