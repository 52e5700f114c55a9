// The calculation against an independent evaluation of the same formulas in 113-bit quad
// precision: every result must agree to far better than double precision, which catches a
// constant or a library function taken in double instead of the 80-bit format.
#include <gtest/gtest.h>
#include <quadmath.h>

#include <algorithm>
#include <string>

#include "engine/model/LiqData.h"

namespace seismoterra {
namespace {

using Quad = __float128;

struct Layer {
  Quad z, n, fc, er;
};

struct Reference {
  Quad CN, N1_60, N1_60cs, Rd, CSR, MSF, KSigma, CRR75, CRR, FS, GammaLim, FAlpha, GammaMax, EpsV,
      WetSettlement, Gmax, Gamma, DrySettlement;
};

Quad Min(Quad a, Quad b) {
  return a < b ? a : b;
}

// One unflagged English layer, first in its profile, with the default project inputs.
Reference Evaluate(const Layer& in) {
  const Quad pa = 2109, gw = 624 / Quad(10);
  const Quad g = 591 / Quad(100), ga = 121, gb = 1273 / Quad(10), pga = 99 / Quad(100);
  const Quad m = 69 / Quad(10), rod = in.z + 49 / Quad(10);
  Reference r{};
  const Quad ce = in.er / 60, cb = 1;
  const Quad cr = rod < 9842 / Quad(1000)    ? 75 / Quad(100)
                  : rod < 13123 / Quad(1000) ? 8 / Quad(10)
                  : rod < 19685 / Quad(1000) ? 85 / Quad(100)
                  : rod < 32808 / Quad(1000) ? 95 / Quad(100)
                                             : 1;
  auto cs = [](Quad x) { return x < 10 ? 11 / Quad(10) : x > 30 ? 13 / Quad(10) : 1 + x / 100; };
  const Quad sigmaV = in.z < g ? in.z * ga : g * ga + (in.z - g) * gb;
  const Quad u = std::max(Quad((in.z - g) * gw), Quad(0));
  const Quad sigmaVEff = sigmaV - u;
  auto cn = [&](Quad x) {
    const Quad mm = 784 / Quad(1000) - 768 / Quad(10000) * sqrtq(Min(x, 46));
    return Min(17 / Quad(10), powq(pa / sigmaVEff, mm));
  };
  Quad csv = cs(0), n60 = in.n * ce * cb * cr * csv, cnv = cn(0);
  Quad n1 = n60 * cnv;
  const Quad fc = in.fc + 1 / Quad(100);
  const Quad dn =
      expq(163 / Quad(100) + 97 / Quad(10) / fc - (157 / Quad(10) / fc) * (157 / Quad(10) / fc));
  Quad n1cs = n1 + dn;
  Quad p1 = 2147483647, p2 = p1, p3 = p1;
  const Quad tol = 1 / Quad(10000);
  while (fabsq(n1 - p1) > tol || fabsq(cnv - p2) > tol || fabsq(csv - p3) > tol) {
    p1 = n1, p2 = cnv, p3 = csv;
    csv = cs(n1);
    n60 = in.n * ce * cb * cr * csv;
    n1cs = n1 + dn;
    cnv = cn(n1cs);
    n1 = n60 * cnv;
  }
  r.CN = cnv, r.N1_60 = n1, r.N1_60cs = n1cs;

  const Quad x = n1cs, zm = in.z * 3048 / Quad(10000);
  const Quad alpha =
      -1012 / Quad(1000) - 1126 / Quad(1000) * sinq(zm / (1173 / Quad(100)) + 5133 / Quad(1000));
  const Quad beta =
      106 / Quad(1000) + 118 / Quad(1000) * sinq(zm / (1128 / Quad(100)) + 5142 / Quad(1000));
  r.Rd = expq(alpha + beta * m);
  r.CSR = 65 / Quad(100) * pga * (sigmaV / sigmaVEff) * r.Rd;
  r.MSF = Min(18 / Quad(10), 69 / Quad(10) * expq(-m / 4) - 58 / Quad(1000));
  const Quad cSigma = 1 / (189 / Quad(10) - 255 / Quad(100) * sqrtq(Min(x, 37)));
  r.KSigma = Min(11 / Quad(10), 1 - cSigma * logq(sigmaVEff / pa));
  r.CRR75 = x < 375 / Quad(10)
                ? expq(x / (141 / Quad(10)) + powq(x / 126, 2) - powq(x / (236 / Quad(10)), 3) +
                       powq(x / (254 / Quad(10)), 4) - 28 / Quad(10))
                : 2;
  r.CRR = Min(2, r.CRR75 * r.KSigma * r.MSF);
  r.FS = Min(2, r.CRR / r.CSR);

  Quad gl = 1859 / Quad(1000) * powq(11 / Quad(10) - sqrtq(x / 46), 3);
  r.GammaLim = std::clamp(gl, Quad(0), Quad(1) / 2);
  const Quad x7 = x < 7 ? 7 : x;
  r.FAlpha = 32 / Quad(1000) + 69 / Quad(100) * sqrtq(x7) - 13 / Quad(100) * x7;
  const Quad t = 35 / Quad(1000) * (1 - r.FAlpha) * (2 - r.FS) / (r.FS - r.FAlpha);
  r.GammaMax = r.FS > 2 ? 0 : r.FAlpha > r.FS ? r.GammaLim : Min(r.GammaLim, t);
  r.EpsV = 15 / Quad(10) * expq(-369 / Quad(1000) * sqrtq(x)) * Min(r.GammaMax, 8 / Quad(100));
  r.WetSettlement = in.z * 12 * r.EpsV;

  const Quad uw = ga / 1000, bottom = in.z;
  const Quad rd = 1 / (1 + (bottom / 100) * (bottom / 100));
  const Quad sigmaBottom = bottom * uw, sigmaMid = uw / 2 * bottom;
  const Quad tau = 65 / Quad(100) * pga * uw * bottom * rd;
  r.Gmax = 20 * cbrtq(n1) * sqrtq(sigmaMid * 1000);
  const Quad q = 2 * sigmaBottom / 2;
  const Quad a = 389 / Quad(10000) * q + 124 / Quad(1000), b = 6400 * powq(q, -6 / Quad(10));
  const Quad ratio = tau / r.Gmax;
  r.Gamma = ratio * (1 + a * expq(b * ratio) / (a + 1));
  const Quad eps15 = r.Gamma * powq(n1 / 20, -12 / Quad(10));
  const Quad nc = powq(m - 4, 217 / Quad(100));
  r.DrySettlement = bottom * 24 * eps15 * powq(nc / 15, 45 / Quad(100));
  return r;
}

void ExpectClose(const char* name, long double actual, Quad expected) {
  const Quad difference = fabsq(Quad(actual) - expected);
  EXPECT_LE(static_cast<double>(difference), 1e-17 * fabsq(expected))
      << name << ": engine " << static_cast<double>(actual) << ", reference "
      << static_cast<double>(expected) << ", relative difference "
      << static_cast<double>(difference / fabsq(expected));
}

TEST(Precision, EveryStageAgreesWithAQuadPrecisionEvaluation) {
  const Layer layers[] = {{10, 12, 5, 75}, {10, 24, 5, 60}, {25.5L, 9, 18, 75}, {47, 28, 12, 80}};
  for (const Layer& in : layers) {
    SCOPED_TRACE("depth " + std::to_string(static_cast<double>(in.z)));
    TLiqData project;
    project.Layers.Clear();
    TLayer* layer = project.Layers.AppendLayer();
    layer->BottomDepth = static_cast<long double>(in.z);
    layer->NField = static_cast<long double>(in.n);
    layer->FinesContent = static_cast<long double>(in.fc);
    layer->EnergyRatio = static_cast<long double>(in.er);
    project.Calculate();
    const TLayerResult& r = project.Results[0];
    const Reference q = Evaluate(in);
    ExpectClose("CN", r.CN, q.CN);
    ExpectClose("N1_60", r.N1_60, q.N1_60);
    ExpectClose("N1_60cs", r.N1_60cs, q.N1_60cs);
    ExpectClose("Rd", r.Rd, q.Rd);
    ExpectClose("CSR", r.CSR, q.CSR);
    ExpectClose("MSF", r.MSF, q.MSF);
    ExpectClose("KSigma", r.KSigma, q.KSigma);
    ExpectClose("CRR75", r.CRR75, q.CRR75);
    ExpectClose("CRR", r.CRR, q.CRR);
    ExpectClose("FS", r.FS, q.FS);
    ExpectClose("GammaLim", r.GammaLim, q.GammaLim);
    ExpectClose("FAlpha", r.FAlpha, q.FAlpha);
    ExpectClose("GammaMax", r.GammaMax, q.GammaMax);
    ExpectClose("EpsV", r.EpsV, q.EpsV);
    ExpectClose("WetSettlement", r.WetSettlement, q.WetSettlement);
    ExpectClose("Gmax", r.Dry.Gmax, q.Gmax);
    ExpectClose("Gamma", r.Dry.Gamma, q.Gamma);
    ExpectClose("DrySettlement", r.DrySettlement, q.DrySettlement);
  }
}

}  // namespace
}  // namespace seismoterra
