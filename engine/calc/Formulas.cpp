// Idriss and Boulanger (2008) formulas used by the calculation pass.
#include "engine/calc/Formulas.h"

#include <algorithm>

#include "engine/calc/CheckedMath.h"

namespace seismoterra::formulas {

using checked::Div;
using checked::Exp;
using checked::Finite;
using checked::Ln;
using checked::Pow;
using checked::Sqrt;

namespace {

// sin of a moderate argument. glibc's sinl sends every argument beyond pi/4 through its
// general multi-precision reduction, which dominated the whole pass; the stress reduction
// only needs arguments near 5. A Cody-Waite reduction by pi/2, split into three parts whose
// products with small integers are exact, keeps the full 80-bit accuracy.
long double Sine(long double x) {
  constexpr long double kPio2Part1 = 1.57079632673412561417e+00L;  // 33 bits
  constexpr long double kPio2Part2 = 6.07710050630396597660e-11L;  // next 33 bits
  constexpr long double kPio2Part3 = 2.02226624879595063154e-21L;  // the rest
  constexpr long double kTwoOverPi = 0.636619772367581343075535053490057448L;
  if (!(std::fabs(x) < 1e6L)) return std::sin(x);
  // Nearest integer by conversion: nearbyintl saves and restores the whole FPU state.
  const auto quadrant = static_cast<long long>(x * kTwoOverPi + (x < 0 ? -0.5L : 0.5L));
  const auto n = static_cast<long double>(quadrant);
  const long double r = ((x - n * kPio2Part1) - n * kPio2Part2) - n * kPio2Part3;
  switch (quadrant & 3) {
    case 0:
      return std::sin(r);
    case 1:
      return std::cos(r);
    case 2:
      return -std::sin(r);
    default:
      return -std::cos(r);
  }
}

constexpr UnitConstants kEnglish = {
    2109.0L, 62.4L, 4.53L, 5.906L, {9.842L, 13.123L, 19.685L, 32.808L}};
constexpr UnitConstants kSI = {101.0L, 9.81L, 115.1L, 150.1L, {3.0L, 4.0L, 6.0L, 10.0L}};
}  // namespace

const UnitConstants& ConstantsFor(bool si) {
  return si ? kSI : kEnglish;
}

long double BoreholeCorrection(long double d, const UnitConstants& k) {
  return d < k.BoreholeSmall ? 1.0L : d < k.BoreholeLarge ? 1.05L : 1.15L;
}

long double RodCorrection(long double rod, const UnitConstants& k) {
  return rod < k.RodLimits[0]   ? 0.75L
         : rod < k.RodLimits[1] ? 0.8L
         : rod < k.RodLimits[2] ? 0.85L
         : rod < k.RodLimits[3] ? 0.95L
                                : 1.0L;
}

long double SamplerCorrection(bool linerCorrection, long double n1_60) {
  if (!linerCorrection) return 1.0L;
  if (n1_60 < 10) return 1.1L;
  if (n1_60 > 30) return 1.3L;
  return 1 + n1_60 / 100;
}

long double LogStressRatio(long double pa, long double sigmaVEff) {
  // A negative ratio has no real power: the same failure as powl of a negative base.
  return Ln(Div(pa, sigmaVEff));
}

long double OverburdenCorrection(long double n1_60cs, long double logStressRatio) {
  const long double m = 0.784L - 0.0768L * Sqrt(std::min(n1_60cs, 46.0L));
  return std::min(1.7L, Exp(m * logStressRatio));
}

long double FinesCorrection(long double finesContent) {
  const long double fc = finesContent + 0.01L;
  return Exp(1.63L + Div(9.7L, fc) - Pow(Div(15.7L, fc), 2));
}

long double StressReduction(long double zm, long double magnitude) {
  if (zm > kStressReductionDepthLimit) return 0.12L * Exp(0.22L * magnitude);
  const long double alpha = -1.012L - 1.126L * Sine(Finite(zm / 11.73L + 5.133L));
  const long double beta = 0.106L + 0.118L * Sine(Finite(zm / 11.28L + 5.142L));
  return Exp(alpha + beta * magnitude);
}

long double MagnitudeScaling(long double magnitude) {
  return std::min(1.8L, 6.9L * Exp(-magnitude / 4) - 0.058L);
}

long double OverburdenFactor(long double n1_60cs, long double sigmaVEff, long double pa) {
  const long double cSigma = Div(1, 18.9L - 2.55L * Sqrt(std::min(n1_60cs, 37.0L)));
  return std::min(1.1L, 1 - cSigma * Ln(Div(sigmaVEff, pa)));
}

long double CyclicResistance75(long double x) {
  if (x >= kTooDenseToLiquefy) return 2.0L;
  return Exp(x / 14.1L + Pow(x / 126, 2) - Pow(x / 23.6L, 3) + Pow(x / 25.4L, 4) - 2.8L);
}

long double LimitingShearStrain(long double x) {
  const long double gammaLim = 1.859L * Pow(1.1L - Sqrt(x / 46), 3);
  if (gammaLim > 0.5L) return 0.5L;
  if (gammaLim < 0) return 0;
  return gammaLim;
}

long double FAlphaParameter(long double x) {
  const long double x7 = x < 7 ? 7.0L : x;
  return 0.032L + 0.69L * Sqrt(x7) - 0.13L * x7;
}

long double MaximumShearStrain(long double fs, long double fAlpha, long double gammaLim) {
  const long double t = Div(0.035L * (1 - fAlpha) * (2 - fs), fs - fAlpha);
  const long double g = fAlpha > fs ? gammaLim : std::min(gammaLim, t);
  return fs > 2 ? 0.0L : g;
}

namespace {
constexpr long double kLargestShearStrainForVolume = 0.08L;
}

long double VolumetricStrain(long double x, long double gammaMax) {
  return 1.5L * Exp(-0.369L * Sqrt(x)) * std::min(gammaMax, kLargestShearStrainForVolume);
}

long double LargestVolumetricStrain(long double x) {
  return VolumetricStrain(x, kLargestShearStrainForVolume);
}

}  // namespace seismoterra::formulas
