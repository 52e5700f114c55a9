// Moving a layer up or down the profile without changing the profile: the two layers trade
// places and each keeps its thickness, so their common top and the lower one's bottom stay
// where they were, and so does every other layer.
#pragma once

namespace seismoterra {

class TLiqData;

// Swaps the layer at index upper with the one below it. The layer coming up gets the bottom
// top + its thickness; the one going down ends where the lower of the two ended. Nothing happens
// when there is no layer below.
void SwapWithLayerBelow(TLiqData& project, int upper);

}  // namespace seismoterra
