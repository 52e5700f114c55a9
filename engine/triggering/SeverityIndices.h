// The profile's severity indices over the top 20 m, depths in metres, each layer over its own
// depth interval (its bottom less its thickness to its bottom):
//   LPI = sum F_i * integral of (10 - 0.5 z) dz over the layer's part within 0-20 m,
//         F_i = 1 - FS_i for an assessed layer with FS_i < 1, else 0   (Iwasaki et al. 1978)
//   LSN = 1000 * sum eps_v,i * (thickness within 0-20 m) / (mid-depth of that part)
//         eps_v as a decimal                                            (van Ballegooy et al. 2014)
#pragma once

#include <span>

namespace seismoterra {

// One layer as the indices see it, depths in metres.
struct IndexLayer {
  long double Top = 0;
  long double Bottom = 0;
  bool Assessed = false;
  long double FS = 0;
  long double EpsV = 0;  // decimal
};

long double LiquefactionPotentialIndex(std::span<const IndexLayer> layers);
long double LiquefactionSeverityNumber(std::span<const IndexLayer> layers);

}  // namespace seismoterra
