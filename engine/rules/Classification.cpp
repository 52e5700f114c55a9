// Which soil classes and consistencies a material type allows, and the profile drawing bands.
#include <cmath>

#include "engine/model/LiqData.h"

namespace seismoterra {
namespace {

constexpr std::uint32_t us(TUSCS m) {
  return 1u << m;
}
constexpr std::uint16_t con(TConsistency m) {
  return static_cast<std::uint16_t>(1u << m);
}

// Indexed by TMaterialType; the None member (bit 0) is added when a set is asked for.
constexpr std::uint32_t kAllowedUSCS[kMaterialTypeCount] = {
    0,  // none
    us(lpusSW) | us(lpusSP) | us(lpusSC) | us(lpusSM) | us(lpusGW_GP) | us(lpusGW_GC) |
        us(lpusGC_GM) | us(lpusSW_SM) | us(lpusSW_SC) | us(lpusSP_SM) | us(lpusSP_SC) |
        us(lpusSC_SM),                                                  // granular soil
    us(lpusML) | us(lpusCL) | us(lpusCH) | us(lpusMH) | us(lpusCL_ML),  // cohesive soil
    us(lpusBedrock1),                                                   // sandstone
    us(lpusBedrock2),                                                   // siltstone
    us(lpusBedrock3),                                                   // soft rock
    us(lpusBedrock4),                                                   // hard rock
    us(lpusBedrock5),                                                   // lime stone
    0,                                                                  // claystone
    us(lpus100Perc) | us(lpus95Perc) | us(lpus90Perc),                  // structural fill
    us(lpusPt),                                                         // peat
    0,                                                                  // user defined
};

constexpr std::uint16_t kBedrockConsistency = con(lpconDense);
constexpr std::uint16_t kAllowedConsistency[kMaterialTypeCount] = {
    0,
    con(lpconVeryLoose) | con(lpconLoose) | con(lpconMediumDense) | con(lpconDense) |
        con(lpconVeryDense),
    con(lpconVerySoft) | con(lpconSoft) | con(lpconFirm) | con(lpconStiff) | con(lpconVeryStiff) |
        con(lpconHard) | con(lpconVeryHard),
    kBedrockConsistency,
    kBedrockConsistency,
    kBedrockConsistency,
    kBedrockConsistency,
    kBedrockConsistency,
    0,
    con(lpconCompetent),
    con(lpconVerySoft),
    0,
};

// The band height of every layer: 1.1 x total depth, rounded half to even.
long double BandHeight(const TLayerList* list) {
  if (list == nullptr || list->Count() == 0) return 0;
  const long double total = list->GetLayer(list->Count() - 1)->BottomDepth;
  return std::nearbyint(1.1L * total);  // default rounding mode: halves to even
}

}  // namespace

std::uint32_t TLayer::AllowedUSCS() const {
  const std::uint32_t set = MaterialType < kMaterialTypeCount ? kAllowedUSCS[MaterialType] : 0;
  return set | us(lpusNone);
}

std::uint16_t TLayer::AllowedConsistency() const {
  const std::uint16_t set =
      MaterialType < kMaterialTypeCount ? kAllowedConsistency[MaterialType] : 0;
  return static_cast<std::uint16_t>(set | con(lpconNone));
}

long double TLayer::DiagramTop() const {
  const int index = OwnerList != nullptr ? OwnerList->IndexOf(this) : -1;
  if (index <= 0) return 0;
  return index * BandHeight(OwnerList);
}

long double TLayer::DiagramBottom() const {
  return DiagramTop() + BandHeight(OwnerList);
}

long double TLayer::DiagramHeight() const {
  return DiagramBottom() - DiagramTop();
}

long double TLayer::DiagramMiddle() const {
  return DiagramTop() + DiagramHeight() / 2;
}

}  // namespace seismoterra
