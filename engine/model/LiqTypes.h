// Enumerations, result records and input limits of a liquefaction project.
#pragma once

#include <array>
#include <cstdint>

namespace seismoterra {

// The ordinals of these enumerations are stored in project files: never reorder.
enum TMaterialType : std::uint8_t {
  lpmtNone,
  lpmtGranularSoil,
  lpmtCohesiveSoil,
  lpmtSandstoneBedrock,
  lpmtSiltstoneBedrock,
  lpmtSoftRockBedrock,
  lpmtHardRockBedrock,
  lpmtLimeStoneBedrock,
  lpmtClaystoneBedrock,
  lpmtStructuralFill,
  lpmtPeat,
  lpmtUserDefined
};
constexpr int kMaterialTypeCount = 12;

enum TUSCS : std::uint8_t {
  lpusNone,
  lpusSW,
  lpusSP,
  lpusSC,
  lpusSM,
  lpusML,
  lpusCL,
  lpusCH,
  lpusMH,
  lpusBedrock1,
  lpusBedrock2,
  lpusBedrock3,
  lpusBedrock4,
  lpusBedrock5,
  lpus100Perc,
  lpus95Perc,
  lpus90Perc,
  lpusPt,
  lpusGW_GP,
  lpusGW_GC,
  lpusGC_GM,
  lpusSW_SM,
  lpusSW_SC,
  lpusSP_SM,
  lpusSP_SC,
  lpusSC_SM,
  lpusCL_ML
};
constexpr int kUSCSCount = 27;

enum TConsistency : std::uint8_t {
  lpconNone,
  lpconVeryLoose,
  lpconLoose,
  lpconMediumDense,
  lpconDense,
  lpconVeryDense,
  lpconVerySoft,
  lpconSoft,
  lpconFirm,
  lpconStiff,
  lpconVeryStiff,
  lpconHard,
  lpconVeryHard,
  lpconCompetent
};
constexpr int kConsistencyCount = 14;

enum TFlags : std::uint8_t { flNone, flUnsaturated, flClay, flUnreliable };
constexpr int kFlagsCount = 4;

// Brush styles of the profile drawing, by their stored ordinals.
enum TBrushStyle : std::uint8_t {
  bsSolid,
  bsClear,
  bsHorizontal,
  bsVertical,
  bsFDiagonal,
  bsBDiagonal,
  bsCross,
  bsDiagCross
};

// A colour as $00BBGGRR.
using TColor = std::uint32_t;

// Dry (densification) settlement of one layer, computed in English units.
struct TDryResult {
  long double Top = 0;
  long double Bottom = 0;
  long double UnitWeight = 0;
  long double RefPressure = 0;
  long double Rd = 0;
  long double SigmaBottom = 0;
  long double SigmaMid = 0;
  long double TauAv = 0;
  long double Gmax = 0;
  long double CoefA = 0;
  long double CoefB = 0;
  long double StrainRatio = 0;
  long double ExpTerm = 0;
  long double Gamma = 0;
  long double Eps15 = 0;
  long double Nc = 0;
  long double EpsNc = 0;
  long double Settlement = 0;
};

// The results of one layer, evaluated at its bottom depth.
struct TLayerResult {
  long double Depth = 0;
  long double CE = 0;
  long double CB = 0;
  long double CR = 0;
  long double CS = 0;
  long double CN = 0;
  long double N1_60 = 0;
  long double DeltaNFines = 0;
  long double N1_60cs = 0;
  long double MSF = 0;
  long double KSigma = 0;
  long double CRR75 = 0;
  long double GammaLim = 0;
  long double FAlpha = 0;
  long double GammaMax = 0;
  long double Thickness = 0;
  long double N60 = 0;
  long double SigmaV = 0;
  long double SigmaVEff = 0;
  long double Rd = 0;
  long double CSR = 0;
  long double CRR = 0;
  long double FS = 0;
  long double LateralDisp = 0;
  long double EpsV = 0;
  long double WetSettlement = 0;
  long double DrySettlement = 0;
  long double DynSettlement = 0;
  long double AccLateralDisp = 0;
  long double AccSettlement = 0;
  TDryResult Dry;
};

constexpr int kResultRows = 61;
constexpr int kMaxLayers = 60;

// Limits of one numeric input; min and max both 0 means "no limits".
struct InputLimit {
  long double Min;
  long double Max;
  std::int32_t Decimals;
};

// Input tags 1..15 index these tables at [tag - 1].
constexpr int kInputTagCount = 15;
using InputLimitTable = std::array<InputLimit, kInputTagCount>;

extern const InputLimitTable EnglishInputLimits;
extern const InputLimitTable SIInputLimits;

}  // namespace seismoterra
