/*
 * Computes a window's unframed geometry inside an available area: it shrinks the size so the frame
 * fits around it, then either centres the frame or clamps its top-left corner into the area.
 */
#include "ui/ScreenFit.h"

#include <algorithm>

namespace verdanis {

QRect FitOnScreen(QRect wished, QMargins frame, QRect available, bool centre)
{
    const int frameWidth = frame.left() + frame.right();
    const int frameHeight = frame.top() + frame.bottom();
    // The max with 1 keeps the size positive when the frame alone is as wide or as tall as the
    // area.
    const QSize size(std::min(wished.width(), std::max(1, available.width() - frameWidth)),
                     std::min(wished.height(), std::max(1, available.height() - frameHeight)));
    int left = wished.left() - frame.left();
    int top = wished.top() - frame.top();
    if (centre) {
        left = available.left() + (available.width() - size.width() - frameWidth) / 2;
        top = available.top() + (available.height() - size.height() - frameHeight) / 2;
    }
    // The frame's top left corner inside the area, and so (the size fitting) the whole frame.
    left = std::clamp(left, available.left(),
                      std::max(available.left(), available.right() + 1 - size.width() - frameWidth));
    // The outer max keeps the upper bound at or above the lower one, as std::clamp requires, when
    // the framed window cannot fit.
    top = std::clamp(top, available.top(),
                     std::max(available.top(), available.bottom() + 1 - size.height() - frameHeight));
    // For example, with area 0,0 1920x1080, frame 8,30,8,8 and wished 100,100 2000x900: the size
    // becomes 1904x900, left 92 clamps to 0, top 70 stays within 0..142, and the result is placed
    // at 8,100.
    return QRect(QPoint(left + frame.left(), top + frame.top()), size);
}

} // namespace verdanis
