// Display texts of the classification enumerations, derived from the members' declared names.
#pragma once

#include <string>

#include "LiqTypes.h"

namespace seismoterra {

enum class TEnumType { MaterialType, USCS, Consistency, Flags };

// "" for ordinal 0 or an ordinal outside the enumeration; "Granular Soil", "CL-ML", "95%", ...
std::string EnumDisplayName(TEnumType type, int ordinal);

inline std::string EnumDisplayName(TMaterialType v) {
  return EnumDisplayName(TEnumType::MaterialType, v);
}
inline std::string EnumDisplayName(TUSCS v) {
  return EnumDisplayName(TEnumType::USCS, v);
}
inline std::string EnumDisplayName(TConsistency v) {
  return EnumDisplayName(TEnumType::Consistency, v);
}
inline std::string EnumDisplayName(TFlags v) {
  return EnumDisplayName(TEnumType::Flags, v);
}

}  // namespace seismoterra
