#include "engine/edit/LayerEdits.h"

#include "engine/model/LiqData.h"

namespace seismoterra {

bool AddLayer(TLiqData& project) {
  if (project.Layers.Count() >= kMaxLayers) return false;
  project.Layers.AppendLayer();
  return true;
}

bool DeleteLayer(TLiqData& project, int index, ForcedFlags& forced) {
  TLayerList& layers = project.Layers;
  if (index < 0 || index >= layers.Count()) return false;
  forced.erase(layers.GetLayer(index));
  layers.Delete(index);
  while (layers.Count() < kMinLayers) layers.AppendLayer();
  return true;
}

bool SetLayerFill(TLiqData& project, int index, TColor color, std::uint8_t style) {
  if (index < 0 || index >= project.Layers.Count()) return false;
  TLayer& layer = *project.Layers.GetLayer(index);
  layer.FillColor = color;
  layer.FillStyle = style;
  return true;
}

}  // namespace seismoterra
