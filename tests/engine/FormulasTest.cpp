// Thresholds and caps of the single formulas: each case sits on or just beside a boundary,
// so a "<" written as "<=" or a missing cap shows up.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "engine/calc/Formulas.h"
#include "engine/support/Errors.h"

namespace seismoterra::formulas {
namespace {

const UnitConstants& English = ConstantsFor(false);
const UnitConstants& SI = ConstantsFor(true);

TEST(SptCorrections, BoreholeThresholds) {
  struct Case {
    long double diameter;
    bool si;
    long double expected;
  };
  const Case cases[] = {
      {4.0L, false, 1.0L},    {4.529L, false, 1.0L}, {4.53L, false, 1.05L}, {5.905L, false, 1.05L},
      {5.906L, false, 1.15L}, {18, false, 1.15L},    {115.0L, true, 1.0L},  {115.1L, true, 1.05L},
      {150.0L, true, 1.05L},  {150.1L, true, 1.15L},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BoreholeCorrection(c.diameter, c.si ? SI : English), c.expected)
        << static_cast<double>(c.diameter);
  }
}

TEST(SptCorrections, RodLengthThresholds) {
  struct Case {
    long double rod;
    bool si;
    long double expected;
  };
  const Case cases[] = {
      {2.99L, true, 0.75L},    {3, true, 0.8L},         {4, true, 0.85L},
      {5.99L, true, 0.85L},    {6, true, 0.95L},        {9.99L, true, 0.95L},
      {10, true, 1.0L},        {9.841L, false, 0.75L},  {9.842L, false, 0.8L},
      {13.123L, false, 0.85L}, {19.685L, false, 0.95L}, {32.807L, false, 0.95L},
      {32.808L, false, 1.0L},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RodCorrection(c.rod, c.si ? SI : English), c.expected) << static_cast<double>(c.rod);
  }
}

TEST(SptCorrections, SamplerCorrectionBands) {
  EXPECT_EQ(SamplerCorrection(false, 5), 1.0L);
  EXPECT_EQ(SamplerCorrection(false, 40), 1.0L);
  EXPECT_EQ(SamplerCorrection(true, 0), 1.1L);
  EXPECT_EQ(SamplerCorrection(true, 9.999L), 1.1L);
  EXPECT_EQ(SamplerCorrection(true, 10), 1.1L);  // 1 + 10/100 at the lower edge
  EXPECT_EQ(SamplerCorrection(true, 21.5L), 1 + 21.5L / 100);
  EXPECT_EQ(SamplerCorrection(true, 30), 1.3L);  // 1 + 30/100 at the upper edge
  EXPECT_EQ(SamplerCorrection(true, 30.001L), 1.3L);
}

// Equal to within a few units in the last place of the 80-bit format.
void ExpectUlps(long double actual, long double expected) {
  EXPECT_LE(std::fabs(actual - expected), 8 * LDBL_EPSILON * std::fabs(expected))
      << static_cast<double>(actual) << " vs " << static_cast<double>(expected);
}

TEST(SptCorrections, OverburdenCorrectionCapAndExponent) {
  const auto cn = [](long double x, long double sigma) {
    return OverburdenCorrection(x, LogStressRatio(2109, sigma));
  };
  // Near the surface Pa / sigma'v is large: capped at exactly 1.7.
  EXPECT_EQ(cn(0, 100), 1.7L);
  // m = 0.784 at (N1)60cs 0.
  ExpectUlps(cn(0, 4000), std::pow(2109.0L / 4000, 0.784L));
  // At 46 and above the exponent uses sqrt(46): m ~ 0.26312.
  const long double m46 = 0.784L - 0.0768L * std::sqrt(46.0L);
  EXPECT_NEAR(static_cast<double>(m46), 0.26312, 5e-6);
  ExpectUlps(cn(46, 4000), std::pow(2109.0L / 4000, m46));
  EXPECT_EQ(cn(80, 4000), cn(46, 4000));
  EXPECT_THROW(LogStressRatio(2109, 0), ECalculationError);
  EXPECT_THROW(LogStressRatio(2109, -5), ECalculationError);
}

TEST(Triggering, CyclicResistanceAt37_5) {
  EXPECT_EQ(CyclicResistance75(37.5L), 2.0L);
  EXPECT_EQ(CyclicResistance75(50), 2.0L);
  EXPECT_NEAR(static_cast<double>(CyclicResistance75(37.49L)), 1.983, 0.0005);
  EXPECT_LT(CyclicResistance75(37.49L), 2.0L);
}

TEST(Triggering, OverburdenFactorCapAndSqrt37) {
  // Shallow layers are capped at 1.1; deep ones fall below 1 without a lower bound.
  EXPECT_EQ(OverburdenFactor(20, 500, 2109), 1.1L);
  EXPECT_LT(OverburdenFactor(20, 50000, 2109), 1.0L);
  EXPECT_LT(OverburdenFactor(20, 1e12L, 2109), 0.0L);
  // C_sigma uses sqrt(37) from 37 upwards.
  EXPECT_EQ(OverburdenFactor(37, 20000, 2109), OverburdenFactor(60, 20000, 2109));
  EXPECT_NE(OverburdenFactor(36.9L, 20000, 2109), OverburdenFactor(37, 20000, 2109));
  const long double cSigmaMax = 1 / (18.9L - 2.55L * std::sqrt(37.0L));
  EXPECT_NEAR(static_cast<double>(cSigmaMax), 0.2951, 5e-5);
}

TEST(Triggering, MagnitudeScaling) {
  EXPECT_NEAR(static_cast<double>(MagnitudeScaling(7.5L)), 1.0, 0.002);
  EXPECT_EQ(MagnitudeScaling(5.2L), 1.8L);
  EXPECT_LT(MagnitudeScaling(5.3L), 1.8L);
}

TEST(Strains, LimitingShearStrainBounds) {
  EXPECT_EQ(LimitingShearStrain(0), 0.5L);
  EXPECT_EQ(LimitingShearStrain(9.4L), 0.5L);
  EXPECT_LT(LimitingShearStrain(9.6L), 0.5L);
  EXPECT_GT(LimitingShearStrain(55.6L), 0.0L);
  EXPECT_EQ(LimitingShearStrain(46 * 1.21L), 0.0L);
  EXPECT_EQ(LimitingShearStrain(70), 0.0L);  // negative cube clipped to 0
}

TEST(Strains, FAlphaBelowSevenUsesSeven) {
  const long double at7 = 0.032L + 0.69L * std::sqrt(7.0L) - 0.91L;
  EXPECT_NEAR(static_cast<double>(at7), 0.9476, 5e-5);
  for (long double x : {0.0L, 3.0L, 6.99L, 7.0L}) {
    EXPECT_EQ(FAlphaParameter(x), FAlphaParameter(7)) << static_cast<double>(x);
  }
  EXPECT_NE(FAlphaParameter(7.01L), FAlphaParameter(7));
}

TEST(Strains, MaximumShearStrainBranches) {
  // F_alpha above FS: the limiting strain.
  EXPECT_EQ(MaximumShearStrain(0.3L, 0.4L, 0.13L), 0.13L);
  // FS above F_alpha: the smaller of gamma_lim and t.
  const long double t = 0.035L * (1 - 0.4L) * (2 - 1.2L) / (1.2L - 0.4L);
  EXPECT_EQ(MaximumShearStrain(1.2L, 0.4L, 0.5L), t);
  EXPECT_EQ(MaximumShearStrain(1.2L, 0.4L, 0.001L), 0.001L);
  // FS = 2 gives t = 0.
  EXPECT_EQ(MaximumShearStrain(2, 0.4L, 0.5L), 0.0L);
  // FS equal to F_alpha leaves t undefined.
  EXPECT_THROW(MaximumShearStrain(0.5L, 0.5L, 0.2L), ECalculationError);
}

TEST(Strains, VolumetricStrainCapsGammaAt8Percent) {
  EXPECT_EQ(VolumetricStrain(10, 0.2L), VolumetricStrain(10, 0.08L));
  EXPECT_LT(VolumetricStrain(10, 0.07L), VolumetricStrain(10, 0.08L));
  EXPECT_EQ(VolumetricStrain(10, 0), 0.0L);
}

TEST(SptCorrections, FinesCorrection) {
  EXPECT_NEAR(static_cast<double>(FinesCorrection(5)), 0.0019, 5e-5);
  EXPECT_NEAR(static_cast<double>(FinesCorrection(35)), 5.5, 0.1);  // the curve's plateau
  EXPECT_THROW(FinesCorrection(-0.01L), ECalculationError);
}

// Below 34 m r_d no longer follows the sines (0.86 at 60 m, 1.15 at 80 m for M 7.5) but is the
// constant 0.12 exp(0.22 M); at 34 m the two forms nearly meet.
TEST(Triggering, StressReductionBelowThirtyFourMetres) {
  for (const long double m : {5.5L, 7.5L, 8.5L}) {
    const long double deep = 0.12L * std::exp(0.22L * m);
    for (const long double z : {34.01L, 40.0L, 60.0L, 80.0L, 150.0L}) {
      EXPECT_NEAR(static_cast<double>(StressReduction(z, m)), static_cast<double>(deep),
                  4 * LDBL_EPSILON * deep)
          << static_cast<double>(z);
    }
    EXPECT_NEAR(static_cast<double>(StressReduction(34, m)), static_cast<double>(deep), 0.02);
  }
  EXPECT_NEAR(static_cast<double>(StressReduction(60, 7.5L)), 0.6248, 1e-4);
}

}  // namespace
}  // namespace seismoterra::formulas

namespace seismoterra::formulas {
namespace {

// r_d is exp(alpha + beta M) with the sines of the depth down to 34 m; compare with glibc's sinl
// across those depths, including arguments on both sides of 2 pi.
TEST(Triggering, StressReductionMatchesTheLibrarySine) {
  for (long double z = 0; z <= kStressReductionDepthLimit; z += 0.37L) {
    const long double alpha = -1.012L - 1.126L * std::sin(z / 11.73L + 5.133L);
    const long double beta = 0.106L + 0.118L * std::sin(z / 11.28L + 5.142L);
    const long double expected = std::exp(alpha + beta * 6.9L);
    EXPECT_LE(std::fabs(StressReduction(z, 6.9L) - expected), 8 * LDBL_EPSILON * expected)
        << static_cast<double>(z);
  }
}

}  // namespace
}  // namespace seismoterra::formulas
