// Display texts of the classification enumerations, derived from the members' declared names.
#pragma once

#include <string>

#include "engine/model/LiqTypes.h"

namespace seismoterra {

enum class EnumType { MaterialType, USCS, Consistency, Flags };

// How many members the enumeration has, "None" included.
int MemberCount(EnumType type);

// "" for ordinal 0 or an ordinal outside the enumeration; "Granular Soil", "CL-ML", "95%", ...
std::string EnumDisplayName(EnumType type, int ordinal);

inline std::string EnumDisplayName(TMaterialType v) {
  return EnumDisplayName(EnumType::MaterialType, v);
}
inline std::string EnumDisplayName(TUSCS v) {
  return EnumDisplayName(EnumType::USCS, v);
}
inline std::string EnumDisplayName(TConsistency v) {
  return EnumDisplayName(EnumType::Consistency, v);
}
inline std::string EnumDisplayName(TFlags v) {
  return EnumDisplayName(EnumType::Flags, v);
}

}  // namespace seismoterra
