// Keeping a window that grows downward inside the screen.
#pragma once

#include <QPoint>
#include <QRect>

namespace seismoterra {

// Where a window frame must stand so that it lies inside the available area: moved up as far
// as its bottom needs, never above the area's top; its left edge stays where it is.
QPoint PositionInside(const QRect& frame, const QRect& available);

}  // namespace seismoterra
