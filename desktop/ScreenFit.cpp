#include "desktop/ScreenFit.h"

#include <algorithm>

namespace seismoterra {

QPoint PositionInside(const QRect& frame, const QRect& available) {
  int top = frame.top();
  const int overhang = frame.bottom() - available.bottom();
  if (overhang > 0) top -= overhang;
  return {frame.left(), std::max(top, available.top())};
}

int VisibleRowCount(int rows, int room, int rowHeight, int minRows) {
  const int fitting = rowHeight > 0 ? std::max(room, 0) / rowHeight : 0;
  return std::min(rows, std::max(fitting, minRows));
}

}  // namespace seismoterra
