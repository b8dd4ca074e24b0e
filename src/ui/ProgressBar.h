#pragma once

#include <QWidget>

namespace verdanis {

// The bar along the bottom of the window. It paints itself: nothing at position 0, otherwise a dark
// blue fill for the part done and the percentage in a framed box in the middle. The range is fixed
// at 0 to 100.
class TProgressBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int Maximum = 100;

    explicit TProgressBar(QWidget* parent = nullptr);

    int Position() const { return m_position; }
    void SetPosition(int position);

    // The label box's rectangle for the current position and size (empty at position 0).
    QRect LabelBox() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_position = 0;
};

} // namespace verdanis
