#include "engine/edit/LayerMoves.h"

#include "engine/model/LiqData.h"

namespace seismoterra {

void SwapWithLayerBelow(TLiqData& project, int upper) {
  TLayerList& layers = project.Layers;
  if (upper < 0 || upper + 1 >= layers.Count()) return;
  TLayer& above = *layers.GetLayer(upper);
  TLayer& below = *layers.GetLayer(upper + 1);
  const long double top = upper == 0 ? 0 : layers.GetLayer(upper - 1)->BottomDepth;
  const long double pairBottom = below.BottomDepth;
  below.BottomDepth = top + (pairBottom - above.BottomDepth);
  above.BottomDepth = pairBottom;
  layers.Move(upper + 1, upper);
}

}  // namespace seismoterra
