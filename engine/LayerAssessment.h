// Whether the triggering results of a layer (CSR, CRR, factor of safety) are an assessment:
// unsaturated and clay layers have none ("n.a" in the tables) and an unreliable layer's are
// doubtful ("?").
#pragma once

#include "LiqTypes.h"

namespace seismoterra {

inline bool TriggeringAssessed(TFlags flag) {
  return flag == flNone;
}

}  // namespace seismoterra
