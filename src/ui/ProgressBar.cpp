/*
 * Paints a fixed-height bar itself: SetPosition clamps the value to 0..Maximum and repaints only
 * when it changes, and paintEvent draws a fill proportional to the widget's width, then the
 * percentage inside the box LabelBox computes.
 */
#include "ui/ProgressBar.h"

#include <QPainter>

#include <algorithm>

namespace verdanis {
namespace {

// The fill of the part done: red 0, green 0, blue 127.
const QColor FillColour(0, 0, 127);

QString Label(int position)
{
    // Integer division, so with Maximum 100, position 37 gives "37%".
    return QString::number(position * 100 / TProgressBar::Maximum) + QLatin1Char('%');
}

} // namespace

TProgressBar::TProgressBar(QWidget* parent) : QWidget(parent)
{
    setFixedHeight(20);
    // The widget is not marked opaque, so at position 0, when nothing is painted, the parent's
    // background shows.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void TProgressBar::SetPosition(int position)
{
    position = std::clamp(position, 0, Maximum);
    if (position != m_position) {
        m_position = position;
        update();
    }
}

QRect TProgressBar::LabelBox() const
{
    if (m_position == 0) {
        return {};
    }
    QFontMetrics metrics(font());
    QString label = Label(m_position);
    int w = metrics.horizontalAdvance(label);
    int h = metrics.height();
    // The box is the text's width plus 4 px on each side, centred: for a width of 200 and text 30
    // px wide, the box's left is 81 and its width 38.
    return QRect((width() - w) / 2 - 4, (height() - h) / 2, w + 8, h);
}

void TProgressBar::paintEvent(QPaintEvent*)
{
    if (m_position == 0) {
        return;
    }
    QPainter painter(this);
    const QColor frameColour = palette().color(QPalette::Mid);
    const QColor labelBackground = palette().color(QPalette::Button);

    // The fill, outlined in the frame colour like a drawn rectangle.
    int fillWidth = m_position * width() / Maximum;
    painter.setPen(frameColour);
    painter.setBrush(FillColour);
    // For a position of 50 and a width of 300, the fill is 150 px; the rectangle is one pixel
    // smaller because the pen's outline adds one.
    painter.drawRect(QRect(0, 0, fillWidth - 1, height() - 1));

    QRect box = LabelBox();
    painter.fillRect(box, labelBackground);
    painter.setClipRect(box);
    painter.setPen(Qt::black);
    // The text starts 4 px inside the box, and the clip keeps it from spilling past the box's
    // edges.
    painter.drawText(QRect(box.left() + 4, box.top(), box.width() - 4, box.height()),
                     Qt::AlignLeft | Qt::AlignTop, Label(m_position));
    painter.setClipping(false);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);
}

} // namespace verdanis
