/*
 * Shifts a window frame vertically only.
 */
#include "ScreenFit.h"

#include <algorithm>

namespace seismoterra {

QPoint PositionInside(const QRect& frame, const QRect& available) {
  int top = frame.top();
  const int overhang = frame.bottom() - available.bottom();
  if (overhang > 0) top -= overhang;
  // The top wins when the frame is taller than the area.
  return {frame.left(), std::max(top, available.top())};
}

}  // namespace seismoterra
