#include "ui/FilterBar.h"

#include "ui/StatusText.h"

#include <QComboBox>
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
    m_line->setPlaceholderText(tr("Filter (Ctrl+F)"));
    m_line->setClearButtonEnabled(true);
    layout->addWidget(m_line, 1);

    m_state = new QComboBox(this);
    m_state->setObjectName(QStringLiteral("stateChoice"));
    for (EEntryState state :
         {EEntryState::All, EEntryState::Untranslated, EEntryState::NeedsReview, EEntryState::Translated}) {
        m_state->addItem(StateName(state), static_cast<int>(state));
    }
    layout->addWidget(m_state);

    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("shownCount"));
    m_count->setTextFormat(Qt::PlainText);
    layout->addWidget(m_count);

    connect(m_line, &QLineEdit::textChanged, this, &TFilterBar::FilterChanged);
    connect(m_state, &QComboBox::currentIndexChanged, this, &TFilterBar::FilterChanged);
}

QString TFilterBar::StateName(EEntryState state)
{
    switch (state) {
    case EEntryState::All:
        return tr("All");
    case EEntryState::Untranslated:
        return tr("Untranslated");
    case EEntryState::NeedsReview:
        return tr("Needs review");
    case EEntryState::Translated:
        return tr("Translated");
    case EEntryState::WithProblems:
        return tr("With problems");
    }
    return {};
}

QString TFilterBar::ShownText(int shown, int total)
{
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
    const QSignalBlocker lineBlocker(m_line);
    const QSignalBlocker stateBlocker(m_state);
    m_line->setText(text);
    const int found = m_state->findData(static_cast<int>(state));
    m_state->setCurrentIndex(found < 0 ? 0 : found);
}

void TFilterBar::SetProblemStateOffered(bool offered)
{
    const int found = m_state->findData(static_cast<int>(EEntryState::WithProblems));
    if (offered && found < 0) {
        m_state->addItem(StateName(EEntryState::WithProblems), static_cast<int>(EEntryState::WithProblems));
    } else if (!offered && found >= 0) {
        // Removing the chosen item moves the choice: that is a filter change like any other.
        m_state->removeItem(found);
    }
}

void TFilterBar::SetCounts(int shown, int total)
{
    m_count->setText(ShownText(shown, total));
}

void TFilterBar::Clear()
{
    m_count->clear();
}

} // namespace verdanis
