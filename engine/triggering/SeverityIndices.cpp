#include "SeverityIndices.h"

#include <algorithm>

namespace seismoterra {
namespace {

constexpr long double kIndexDepth = 20;  // metres

struct Part {
  long double top = 0;
  long double bottom = 0;
  bool empty() const { return bottom <= top; }
};

// The layer's part within 0-20 m.
Part WithinIndexDepth(const IndexLayer& layer) {
  return {std::max(layer.Top, 0.0L), std::min(layer.Bottom, kIndexDepth)};
}

}  // namespace

long double LiquefactionPotentialIndex(std::span<const IndexLayer> layers) {
  long double sum = 0;
  for (const IndexLayer& layer : layers) {
    const Part part = WithinIndexDepth(layer);
    if (part.empty() || !layer.Assessed || layer.FS >= 1) continue;
    // The integral of 10 - 0.5 z from top to bottom.
    const long double weight =
        10 * (part.bottom - part.top) - 0.25L * (part.bottom * part.bottom - part.top * part.top);
    sum += (1 - layer.FS) * weight;
  }
  return sum;
}

long double LiquefactionSeverityNumber(std::span<const IndexLayer> layers) {
  long double sum = 0;
  for (const IndexLayer& layer : layers) {
    const Part part = WithinIndexDepth(layer);
    if (part.empty() || layer.EpsV == 0) continue;
    const long double middle = (part.top + part.bottom) / 2;
    sum += layer.EpsV * (part.bottom - part.top) / middle;
  }
  return 1000 * sum;
}

}  // namespace seismoterra
