#include "report/ColumnLayout.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

namespace seismoterra {

namespace {

double Sum(const std::vector<double>& values) {
  return std::accumulate(values.begin(), values.end(), 0.0);
}

// The level L to which the columns narrower than it are widened, so that together with the
// wider ones they fill room: the widths are max(natural, L). The naturals fit room.
double SpreadLevel(std::vector<double> naturals, double room) {
  std::sort(naturals.begin(), naturals.end());
  const std::size_t n = naturals.size();
  double wider = 0;  // the naturals from index k on, which keep their width
  for (std::size_t k = n; k > 0; --k) {
    const double level = (room - wider) / static_cast<double>(k);
    if (level >= naturals[k - 1]) return level;
    wider += naturals[k - 1];
  }
  return 0;  // the naturals fill room exactly: nothing is widened
}

// The widths max(minimum, s * natural) whose sum is room, for the scale s in [0, 1] that gives
// it; the minimums fit room and the naturals do not.
std::vector<double> ShrunkWidths(const std::vector<double>& naturals,
                                 const std::vector<double>& minimums, double room) {
  const std::size_t n = naturals.size();
  // A column is held at its minimum while s is below minimum / natural: the columns with the
  // largest ratios are held first.
  std::vector<std::size_t> order(n);
  std::iota(order.begin(), order.end(), std::size_t{0});
  const auto ratio = [&](std::size_t i) {
    return naturals[i] > 0 ? minimums[i] / naturals[i] : 1.0;
  };
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return ratio(a) > ratio(b); });
  double held = 0;              // the minimums of the held columns
  double free = Sum(naturals);  // the naturals of the others
  double scale = 0;
  for (std::size_t j = 0; j < n; ++j) {
    const std::size_t i = order[j];
    if (free > 0) {
      scale = (room - held) / free;
      if (scale >= ratio(i)) break;  // column i and those after it are not held
    }
    held += minimums[i];
    free -= naturals[i];
  }
  std::vector<double> widths(n);
  for (std::size_t i = 0; i < n; ++i) widths[i] = std::max(minimums[i], scale * naturals[i]);
  return widths;
}

// The width C to which the columns wider than it are narrowed, so that together with the
// narrower ones they fill room: the widths are min(minimum, C). The minimums exceed room.
double CapLevel(std::vector<double> minimums, double room) {
  std::sort(minimums.begin(), minimums.end());
  const std::size_t n = minimums.size();
  double kept = 0;  // the minimums below index k, which keep their width
  for (std::size_t k = 0; k < n; ++k) {
    const double level = (room - kept) / static_cast<double>(n - k);
    if (level <= minimums[k]) return level;
    kept += minimums[k];
  }
  return n > 0 ? minimums.back() : 0;
}

}  // namespace

ColumnLayout LayOutColumns(const std::vector<ColumnNeed>& columns, double left, double room,
                           double spreadTo) {
  ColumnLayout layout;
  room = std::max(room, 0.0);
  std::vector<double> naturals;
  std::vector<double> minimums;
  for (const ColumnNeed& column : columns) {
    const double minimum = std::max(column.Minimum, 0.0);
    minimums.push_back(minimum);
    naturals.push_back(std::max(column.Natural, minimum));
  }
  const double natural = Sum(naturals);
  const double minimum = Sum(minimums);

  std::vector<double> widths;
  if (natural <= room) {
    const double level = std::min(SpreadLevel(naturals, room), spreadTo);
    for (const double width : naturals) widths.push_back(std::max(width, level));
  } else if (minimum <= room) {
    widths = ShrunkWidths(naturals, minimums, room);
  } else {
    layout.Cramped = true;
    const double cap = CapLevel(minimums, room);
    for (const double width : minimums) widths.push_back(std::min(width, cap));
  }

  double x = left;
  for (const double width : widths) {
    layout.Spans.push_back({x, width});
    x += width;
  }
  return layout;
}

}  // namespace seismoterra
