// The comparison relationships, in the order the results show them.
#include <array>

#include "engine/calc/triggering/TriggeringMethod.h"

namespace seismoterra {

const TriggeringMethod& BoulangerIdriss2014Method();

std::span<const TriggeringMethod* const> ComparisonTriggeringMethods() {
  static const std::array<const TriggeringMethod*, 1> methods = {&BoulangerIdriss2014Method()};
  return methods;
}

}  // namespace seismoterra
