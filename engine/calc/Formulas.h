// The single formulas of the calculation pass, as pure functions of their inputs.
// Each raises ECalculationError where its arithmetic is undefined.
#pragma once

namespace seismoterra::formulas {

// Constants of a unit system (English: psf, pcf, in, ft; SI: kPa, kN/m^3, mm, m).
struct UnitConstants {
  long double Pa;          // atmospheric pressure
  long double GammaWater;  // unit weight of water
  long double BoreholeSmall, BoreholeLarge;
  long double RodLimits[4];
};
const UnitConstants& ConstantsFor(bool si);

// C_B from the borehole diameter.
long double BoreholeCorrection(long double diameter, const UnitConstants& k);
// C_R from the rod length (layer bottom depth + stick-up).
long double RodCorrection(long double rodLength, const UnitConstants& k);
// C_S from the current (N1)60.
long double SamplerCorrection(bool linerCorrection, long double n1_60);
// ln(Pa / sigma'v), the part of C_N that stays fixed while its iteration runs.
long double LogStressRatio(long double pa, long double sigmaVEff);
// C_N = min(1.7, (Pa / sigma'v)^m) from the logarithm above.
long double OverburdenCorrection(long double n1_60cs, long double logStressRatio);
// Delta N for fines, FC in percent.
long double FinesCorrection(long double finesContent);

// The depth in metres to which the periodic form of r_d holds; below it r_d = 0.12 exp(0.22 M).
inline constexpr long double kStressReductionDepthLimit = 34;
// The clean-sand blow count from which a sand is too dense to liquefy: CRR_7.5 is its cap there,
// and neither SPT relationship gives such a layer a factor of safety below the cap.
inline constexpr long double kTooDenseToLiquefy = 37.5L;

// r_d at a depth in metres (Idriss and Boulanger 2008: the periodic form to 34 m, then the
// constant 0.12 exp(0.22 M)).
long double StressReduction(long double depthMetres, long double magnitude);
long double MagnitudeScaling(long double magnitude);
long double OverburdenFactor(long double n1_60cs, long double sigmaVEff, long double pa);
long double CyclicResistance75(long double n1_60cs);

long double LimitingShearStrain(long double n1_60cs);
long double FAlphaParameter(long double n1_60cs);
// gamma_max of a layer without flag.
long double MaximumShearStrain(long double fs, long double fAlpha, long double gammaLim);
long double VolumetricStrain(long double n1_60cs, long double gammaMax);
// The largest volumetric strain the reconsolidation relation above gives a sand of this clean-sand
// blow count (gamma_max at its limit 0.08): the bound of the dry densification strain.
long double LargestVolumetricStrain(long double n1_60cs);

}  // namespace seismoterra::formulas
