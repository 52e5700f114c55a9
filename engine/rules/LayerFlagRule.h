// The flag a layer keeps when its row is read back. A layer that ends at or above the design
// groundwater depth is always "Unsaturated"; when the rules forced that flag themselves (the
// row showed another one), they remember the flag it replaced, and give it back once the
// layer's bottom lies below the design groundwater depth. A flag the user picked or that came
// from a file is never lost that way: a "Clay" layer above the water table is "Clay" again
// when the water table is set higher.
#pragma once

#include <optional>

#include "engine/model/LiqTypes.h"

namespace seismoterra {

struct FlagDecision {
  TFlags Flag;
  // The flag "Unsaturated" was put in place of, while the rules hold it forced.
  std::optional<TFlags> Replaced;
};

// storedBottom: the layer's bottom before the row is read; newBottom: the bottom read from
// the row; shown: the flag the row's list shows; replacedBefore: what the rules remembered.
FlagDecision DecideLayerFlag(long double storedBottom, long double newBottom, long double designGWT,
                             TFlags shown, std::optional<TFlags> replacedBefore);

}  // namespace seismoterra
