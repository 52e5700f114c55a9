/*
 * Stops a calculation whose inputs include an infinity or NaN. The site values are tested first
 * and then each layer from the top, and the first bad one raises ECalculationError with its name
 * in the message. Ranges are not judged here: a negative or huge but finite number passes.
 */
#include "InputCheck.h"

#include <cmath>
#include <string>

#include "Errors.h"
#include "LiqData.h"

namespace seismoterra {

namespace {

// Names the input in the error, as the pass names the quantity it was computing.
void RequireFinite(long double value, const std::string& where) {
  // isfinite is false for NaN as well as for both infinities, so one test covers them.
  if (!std::isfinite(value)) throw ECalculationError(where + " is not a finite number");
}

}  // namespace

void RequireFiniteInputs(const TLiqData& p) {
  const struct {
    long double value;
    const char* name;
  } site[] = {{p.PGA, "peak ground acceleration"},
              {p.Magnitude, "earthquake magnitude"},
              {p.DesignGWT, "design groundwater depth"},
              {p.SiteGWT, "site groundwater depth"},
              {p.UnitWeightAbove, "unit weight above the groundwater table"},
              {p.UnitWeightBelow, "unit weight below the groundwater table"},
              {p.BoreholeDiameter, "borehole diameter"},
              {p.RodStickUp, "rod stick-up"}};
  for (const auto& input : site) RequireFinite(input.value, std::string("The ") + input.name);
  for (int i = 0; i < p.Layers.Count(); ++i) {
    const TLayer& layer = *p.Layers.GetLayer(i);
    // Layers are numbered from 1 in messages, so index 0 is reported as "Layer 1".
    const std::string prefix = "Layer " + std::to_string(i + 1) + ": the ";
    RequireFinite(layer.BottomDepth, prefix + "bottom depth");
    RequireFinite(layer.NField, prefix + "SPT blow count");
    RequireFinite(layer.FinesContent, prefix + "fines content");
    RequireFinite(layer.EnergyRatio, prefix + "energy ratio");
  }
}

}  // namespace seismoterra
