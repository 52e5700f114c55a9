#include "engine/calc/CalculationNotes.h"

#include <algorithm>

#include "engine/model/LiqData.h"

namespace seismoterra {
namespace {

constexpr long double kSiteResponseDepth = 20;  // metres

bool DeeperThanSiteResponseDepth(const TLiqData& site, const TBoring& boring) {
  const long double depth = boring.TotalDepth() * (site.IsSI() ? 1.0L : 0.3048L);
  return depth > kSiteResponseDepth;
}

void AppendLayer(std::string& list, int index) {
  if (!list.empty()) list += ", ";
  list += std::to_string(index + 1);
}

}  // namespace

std::vector<CalculationNote> CalculationNotes(const TLiqData& project) {
  return CalculationNotes(project, project.Boring);
}

std::vector<CalculationNote> CalculationNotes(const TLiqData& project, const TBoring& boring) {
  const int layers = std::min(boring.Layers.Count(), static_cast<int>(boring.Results.size()));
  std::string unreliable;
  std::string held;
  for (int i = 0; i < layers; ++i) {
    if (boring.Layers[i]->LayerFlag == flUnreliable) AppendLayer(unreliable, i);
    if (boring.DryStrainHeld[static_cast<std::size_t>(i)]) AppendLayer(held, i);
  }
  std::vector<CalculationNote> notes;
  if (!unreliable.empty()) {
    notes.push_back(
        {"No Settlement Computed", unreliable + " (Unreliable: the blow count is not used)"});
  }
  if (!held.empty()) {
    notes.push_back({"Dry Strain Held to Its Bound",
                     held + " (the largest reconsolidation strain of the sand)"});
  }
  if (DeeperThanSiteResponseDepth(project, boring)) {
    notes.push_back({project.IsSI() ? "Below 20 m" : "Below 20 m (65.6 ft)",
                     "results deserve a site-response check"});
  }
  return notes;
}

}  // namespace seismoterra
