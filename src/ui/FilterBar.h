#pragma once

#include "ui/StringFilterModel.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;

namespace verdanis {

// The line above the string list: the filter text, the state choice and how many rows are shown.
class TFilterBar : public QWidget
{
    Q_OBJECT

public:
    explicit TFilterBar(QWidget* parent = nullptr);

    QString Text() const;
    EEntryState State() const;
    // Sets both without announcing a change (a restored layout).
    void SetFilter(const QString& text, EEntryState state);
    // "With problems" is offered only while something can tell what a problem is.
    void SetProblemStateOffered(bool offered);
    void SetCounts(int shown, int total);
    void Clear();

    QLineEdit* FilterLine() const { return m_line; }
    QComboBox* StateChoice() const { return m_state; }

    static QString StateName(EEntryState state);
    static QString ShownText(int shown, int total);

signals:
    void FilterChanged();

protected:
    void changeEvent(QEvent* event) override;

private:
    void Retranslate();

    QLineEdit* m_line = nullptr;
    QComboBox* m_state = nullptr;
    QLabel* m_count = nullptr;
    int m_shown = -1; // -1: no count shown
    int m_total = 0;
};

} // namespace verdanis
