// The flag a layer keeps when its row is read back. A layer that ends at or above the design
// groundwater depth is always "Unsaturated"; when the window forced that flag itself (the
// row showed another one), it remembers so, and gives the flag back as the empty entry once
// the layer's bottom lies below the design groundwater depth. A flag the user picked or that
// came from a file is never changed that way.
#pragma once

#include "LiqTypes.h"

namespace seismoterra {

struct FlagDecision {
  TFlags Flag;
  bool Forced;  // "Unsaturated" was put there by the window, not chosen
};

// storedBottom: the layer's bottom before the row is read; newBottom: the bottom read from
// the row; shown: the flag the row's list shows; forcedBefore: what the window remembered.
FlagDecision DecideLayerFlag(long double storedBottom, long double newBottom, long double designGWT,
                             TFlags shown, bool forcedBefore);

}  // namespace seismoterra
