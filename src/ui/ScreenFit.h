#pragma once

#include <QMargins>
#include <QRect>

namespace verdanis {

// The window's geometry (without its frame) for a wished size: no larger than the available area
// allows with the frame around it, centred there when centre is set, otherwise moved only as far as
// needed to be inside. A window larger than the screen would put its title bar out of reach.
QRect FitOnScreen(QRect wished, QMargins frame, QRect available, bool centre);

} // namespace verdanis
