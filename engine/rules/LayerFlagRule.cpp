#include "engine/rules/LayerFlagRule.h"

namespace seismoterra {

FlagDecision DecideLayerFlag(long double storedBottom, long double newBottom, long double designGWT,
                             TFlags shown, std::optional<TFlags> replacedBefore) {
  FlagDecision decision{shown, replacedBefore};
  if (storedBottom <= designGWT) {
    decision.Flag = flUnsaturated;
    if (!decision.Replaced && shown != flUnsaturated) decision.Replaced = shown;
  }
  if (decision.Replaced && newBottom > designGWT) decision = {*decision.Replaced, std::nullopt};
  return decision;
}

}  // namespace seismoterra
