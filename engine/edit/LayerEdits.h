// The layer rows' edits as named operations on the project, so that every front end adds, deletes
// and recolours layers by the same rules: a project holds kMinLayers to kMaxLayers layers, and a
// deleted layer takes the flag the rules forced on it along (moves are in LayerMoves).
#pragma once

#include <cstdint>

#include "engine/model/LiqTypes.h"
#include "engine/rules/ProjectRules.h"

namespace seismoterra {

class TLiqData;

// Appends a layer with the default fill of its position; false (nothing done) at kMaxLayers.
bool AddLayer(TLiqData& project);

// Deletes the layer at index (0-based) and forgets what the rules forced on it; a profile left with
// fewer than kMinLayers layers gets empty layers at the bottom. False for an index outside the
// list.
bool DeleteLayer(TLiqData& project, int index, ForcedFlags& forced);

// The layer's fill in the profile drawing: a TColor and a TBrushStyle ordinal.
bool SetLayerFill(TLiqData& project, int index, TColor color, std::uint8_t style);

}  // namespace seismoterra
