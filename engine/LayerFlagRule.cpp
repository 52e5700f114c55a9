/*
 * Decides a layer's flag in two steps, from the stored bottom first and the newly read one second.
 */
#include "LayerFlagRule.h"

namespace seismoterra {

FlagDecision DecideLayerFlag(long double storedBottom, long double newBottom, long double designGWT,
                             TFlags shown, bool forcedBefore) {
  FlagDecision decision{shown, forcedBefore};
  if (storedBottom <= designGWT) {
    decision.Flag = flUnsaturated;
    decision.Forced = forcedBefore || shown != flUnsaturated;
  }
  // With the design depth at 3, a bottom moved from 2 to 4 is forced above and released here in
  // the same call.
  if (decision.Forced && newBottom > designGWT) decision = {flNone, false};
  return decision;
}

}  // namespace seismoterra
