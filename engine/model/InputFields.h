// The project's numeric inputs by name, with the input tag whose limits apply to each, for
// anything that writes or reads them all (the JSON output, the import).
#pragma once

#include <array>

#include "engine/model/LiqData.h"

namespace seismoterra {

struct SiteRealField {
  const char* Name;
  long double TLiqData::*Member;
  int Tag;  // 0: no input field, no limits
};

struct LayerRealField {
  const char* Name;
  long double TLayer::*Member;
  int Tag;
};

inline constexpr std::array<SiteRealField, 9> kSiteRealFields = {{
    {"PGA", &TLiqData::PGA, 1},
    {"Magnitude", &TLiqData::Magnitude, 2},
    {"DesignGWT", &TLiqData::DesignGWT, 5},
    {"SiteGWT", &TLiqData::SiteGWT, 6},
    {"UnitWeightAbove", &TLiqData::UnitWeightAbove, 7},
    {"UnitWeightBelow", &TLiqData::UnitWeightBelow, 8},
    {"BoreholeDiameter", &TLiqData::BoreholeDiameter, 3},
    {"RodStickUp", &TLiqData::RodStickUp, 4},
    {"ReservedValue", &TLiqData::ReservedValue, 0},
}};

inline constexpr std::array<LayerRealField, 4> kLayerRealFields = {{
    {"BottomDepth", &TLayer::BottomDepth, 10},
    {"NField", &TLayer::NField, 11},
    {"FinesContent", &TLayer::FinesContent, 12},
    {"EnergyRatio", &TLayer::EnergyRatio, 13},
}};

}  // namespace seismoterra
