// Display texts made from the declared member names: "lpmtGranularSoil" -> "Granular Soil".
#include "engine/model/EnumNames.h"

#include <array>
#include <string_view>

namespace seismoterra {
namespace {

constexpr std::array<std::string_view, kMaterialTypeCount> kMaterialTypeNames = {
    "lpmtNone",
    "lpmtGranularSoil",
    "lpmtCohesiveSoil",
    "lpmtSandstoneBedrock",
    "lpmtSiltstoneBedrock",
    "lpmtSoftRockBedrock",
    "lpmtHardRockBedrock",
    "lpmtLimeStoneBedrock",
    "lpmtClaystoneBedrock",
    "lpmtStructuralFill",
    "lpmtPeat",
    "lpmtUserDefined"};

constexpr std::array<std::string_view, kUSCSCount> kUSCSNames = {
    "lpusNone",     "lpusSW",       "lpusSP",      "lpusSC",       "lpusSM",       "lpusML",
    "lpusCL",       "lpusCH",       "lpusMH",      "lpusBedrock1", "lpusBedrock2", "lpusBedrock3",
    "lpusBedrock4", "lpusBedrock5", "lpus100Perc", "lpus95Perc",   "lpus90Perc",   "lpusPt",
    "lpusGW_GP",    "lpusGW_GC",    "lpusGC_GM",   "lpusSW_SM",    "lpusSW_SC",    "lpusSP_SM",
    "lpusSP_SC",    "lpusSC_SM",    "lpusCL_ML"};

constexpr std::array<std::string_view, kConsistencyCount> kConsistencyNames = {
    "lpconNone",      "lpconVeryLoose", "lpconLoose",    "lpconMediumDense", "lpconDense",
    "lpconVeryDense", "lpconVerySoft",  "lpconSoft",     "lpconFirm",        "lpconStiff",
    "lpconVeryStiff", "lpconHard",      "lpconVeryHard", "lpconCompetent"};

constexpr std::array<std::string_view, kFlagsCount> kFlagNames = {"flNone", "flUnsaturated",
                                                                  "flClay", "flUnreliable"};

std::string_view DeclaredName(EnumType type, int ordinal) {
  auto pick = [ordinal](const auto& names) -> std::string_view {
    return ordinal >= 0 && ordinal < static_cast<int>(names.size()) ? names[ordinal] : "";
  };
  switch (type) {
    case EnumType::MaterialType:
      return pick(kMaterialTypeNames);
    case EnumType::USCS:
      return pick(kUSCSNames);
    case EnumType::Consistency:
      return pick(kConsistencyNames);
    case EnumType::Flags:
      return pick(kFlagNames);
  }
  return "";
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

}  // namespace

std::string EnumDisplayName(EnumType type, int ordinal) {
  const std::string_view name = DeclaredName(type, ordinal);
  if (ordinal == 0 || name.empty()) return "";

  // A blank before every digit and capital letter, then drop the lower-case prefix.
  std::string spaced;
  for (char c : name) {
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) spaced += ' ';
    spaced += c;
  }
  const std::size_t firstBlank = spaced.find(' ');
  std::string text = firstBlank == std::string::npos ? spaced : spaced.substr(firstBlank + 1);

  if (type == EnumType::USCS) {
    ReplaceAll(text, " ", "");
    ReplaceAll(text, "_", "-");
  }
  ReplaceAll(text, "Perc", "%");
  return text;
}

int MemberCount(EnumType type) {
  switch (type) {
    case EnumType::MaterialType:
      return kMaterialTypeCount;
    case EnumType::USCS:
      return kUSCSCount;
    case EnumType::Consistency:
      return kConsistencyCount;
    case EnumType::Flags:
      return kFlagsCount;
  }
  return 0;
}

}  // namespace seismoterra
