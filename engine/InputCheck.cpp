#include "InputCheck.h"

#include "CheckedMath.h"
#include "LiqData.h"

namespace seismoterra {

void RequireFiniteInputs(const TLiqData& p) {
  for (const long double v : {p.PGA, p.Magnitude, p.DesignGWT, p.SiteGWT, p.UnitWeightAbove,
                              p.UnitWeightBelow, p.BoreholeDiameter, p.RodStickUp})
    checked::Finite(v);
  for (int i = 0; i < p.Layers.Count(); ++i) {
    const TLayer& layer = *p.Layers.GetLayer(i);
    for (const long double v :
         {layer.BottomDepth, layer.NField, layer.FinesContent, layer.EnergyRatio})
      checked::Finite(v);
  }
}

}  // namespace seismoterra
