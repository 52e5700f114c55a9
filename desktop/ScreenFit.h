// Keeping a window that grows downward inside the screen.
#pragma once

#include <QPoint>
#include <QRect>

namespace seismoterra {

// Where a window frame must stand so that it lies inside the available area: moved up as far
// as its bottom needs, never above the area's top; its left edge stays where it is.
QPoint PositionInside(const QRect& frame, const QRect& available);

// How many rows a scrolling rows area shows: every row while the rows fit in `room` (the
// height the screen leaves for the area), as many as fit when they do not, but never fewer
// than `minRows`, or than the rows there are when those are fewer.
int VisibleRowCount(int rows, int room, int rowHeight, int minRows);

}  // namespace seismoterra
