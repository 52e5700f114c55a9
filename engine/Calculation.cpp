// The calculation pass after Idriss and Boulanger (2008): every layer is evaluated at its
// bottom depth in four stages (SPT corrections, triggering, strains and wet settlement with
// lateral displacement, dry settlement with the running sums).
#include <algorithm>
#include <cmath>

#include "CheckedMath.h"
#include "LiqData.h"
#include "ResultFields.h"

namespace seismoterra {
namespace {

using checked::Div;
using checked::Exp;
using checked::Finite;
using checked::Ln;
using checked::Pow;
using checked::Sqrt;

// Guard of the C_N iteration; in practice it settles within a handful of rounds.
constexpr int kMaxCnIterations = 100;

// Conversions for the dry settlement, which is always computed in English units.
constexpr long double kFeetPerMetre = 1.0L / 0.3048L;
constexpr long double kKnPerM3PerPcf = 0.157087463L;
constexpr long double kMmPerInch = 25.4L;

struct UnitConstants {
  long double Pa;          // atmospheric pressure, psf | kPa
  long double GammaWater;  // pcf | kN/m^3
  long double BoreholeSmall, BoreholeLarge;
  long double RodLimits[4];
};

constexpr UnitConstants kEnglish = {2109.0L, 62.4L, 4.53L, 5.906L,
                                    {9.842L, 13.123L, 19.685L, 32.808L}};
constexpr UnitConstants kSI = {101.0L, 9.81L, 115.1L, 150.1L, {3.0L, 4.0L, 6.0L, 10.0L}};

class CalculationPass {
 public:
  explicit CalculationPass(TLiqData& project)
      : p(project), k(project.IsSI() ? kSI : kEnglish) {}

  void Run() {
    const int count = p.Layers.Count();
    if (count > kResultRows) {
      throw ECalculationError("Too many layers: " + std::to_string(count));
    }
    p.TotalLateralDisp = 0;
    p.TotalWetSettlement = 0;
    p.TotalDrySettlement = 0;
    p.TotalDynSettlement = 0;
    for (int i = 0; i < count; ++i) {
      const TLayer& layer = *p.Layers.GetLayer(i);
      TLayerResult& row = p.Results[i];
      const TLayerResult* previous = i > 0 ? &p.Results[i - 1] : nullptr;
      SptCorrections(layer, row);
      Triggering(layer, row);
      StrainsAndWetSettlement(layer, row, previous);
      DrySettlementAndSums(layer, row, previous);
    }
  }

 private:
  // C_S from the current (N1)60: 1.1 below 10, 1.3 above 30, 1 + x/100 between.
  long double SamplerCorrection(long double n1_60) const {
    if (!p.LinerCorrection) return 1.0L;
    if (n1_60 < 10) return 1.1L;
    if (n1_60 > 30) return 1.3L;
    return 1 + n1_60 / 100;
  }

  long double OverburdenCorrection(long double n1_60cs, long double sigmaVEff) const {
    const long double m = 0.784L - 0.0768L * Sqrt(std::min(n1_60cs, 46.0L));
    return std::min(1.7L, Pow(Div(k.Pa, sigmaVEff), m));
  }

  void SptCorrections(const TLayer& layer, TLayerResult& r) const {
    const long double z = layer.BottomDepth;
    r.Depth = z;
    r.CE = layer.EnergyRatio / 60;

    const long double d = p.BoreholeDiameter;
    r.CB = d < k.BoreholeSmall ? 1.0L : d < k.BoreholeLarge ? 1.05L : 1.15L;

    const long double rod = z + p.RodStickUp;
    r.CR = rod < k.RodLimits[0]   ? 0.75L
           : rod < k.RodLimits[1] ? 0.8L
           : rod < k.RodLimits[2] ? 0.85L
           : rod < k.RodLimits[3] ? 0.95L
                                  : 1.0L;

    r.N1_60 = 0;
    r.CS = SamplerCorrection(r.N1_60);
    r.N60 = layer.NField * r.CE * r.CB * r.CR * r.CS;

    const long double g = p.DesignGWT;
    const long double sigmaV =
        z < g ? z * p.UnitWeightAbove : g * p.UnitWeightAbove + (z - g) * p.UnitWeightBelow;
    const long double u = std::max((z - g) * k.GammaWater, 0.0L);
    r.SigmaV = sigmaV;
    r.SigmaVEff = sigmaV - u;

    // Every calculation starts C_N from a clean-sand blow count of 0, so the result depends
    // on the inputs alone and not on what the row held before.
    r.CN = OverburdenCorrection(0, r.SigmaVEff);

    if (layer.LayerFlag == flClay) {
      r.N1_60 = 0;
      r.DeltaNFines = 0;
      r.N1_60cs = 0;
      return;
    }

    r.N1_60 = r.N60 * r.CN;
    const long double fc = layer.FinesContent + 0.01L;
    r.DeltaNFines = Exp(1.63L + Div(9.7L, fc) - Pow(Div(15.7L, fc), 2));
    r.N1_60cs = r.N1_60 + r.DeltaNFines;

    // Fixed point of C_S, C_N and (N1)60. N1_60cs keeps the (N1)60 of the round before the
    // last, exactly as the iteration leaves it.
    constexpr long double kStart = 2147483647.0L;
    long double p1 = kStart, p2 = kStart, p3 = kStart;
    int rounds = 0;
    while (std::fabs(r.N1_60 - p1) > 0.0001L || std::fabs(r.CN - p2) > 0.0001L ||
           std::fabs(r.CS - p3) > 0.0001L) {
      if (++rounds > kMaxCnIterations) checked::Fail("The overburden correction does not settle");
      p1 = r.N1_60;
      p2 = r.CN;
      p3 = r.CS;
      r.CS = SamplerCorrection(r.N1_60);
      r.N60 = layer.NField * r.CE * r.CB * r.CR * r.CS;
      r.N1_60cs = r.N1_60 + r.DeltaNFines;
      r.CN = OverburdenCorrection(r.N1_60cs, r.SigmaVEff);
      r.N1_60 = Finite(r.N60 * r.CN);
    }
  }

  void Triggering(const TLayer& layer, TLayerResult& r) const {
    const long double x = r.N1_60cs;
    const long double m = p.Magnitude;
    const long double zm = p.IsSI() ? r.Depth : r.Depth * 0.3048L;

    const long double alpha = -1.012L - 1.126L * std::sin(zm / 11.73L + 5.133L);
    const long double beta = 0.106L + 0.118L * std::sin(zm / 11.28L + 5.142L);
    r.Rd = Exp(alpha + beta * m);
    r.CSR = Finite(0.65L * p.PGA * Div(r.SigmaV, r.SigmaVEff) * r.Rd);
    r.MSF = std::min(1.8L, 6.9L * Exp(-m / 4) - 0.058L);

    const long double cSigma = Div(1, 18.9L - 2.55L * Sqrt(std::min(x, 37.0L)));
    r.KSigma = std::min(1.1L, 1 - cSigma * Ln(Div(r.SigmaVEff, k.Pa)));

    if (layer.LayerFlag == flClay) {
      r.CRR75 = 0;
    } else if (x < 37.5L) {
      r.CRR75 = Exp(x / 14.1L + Pow(x / 126, 2) - Pow(x / 23.6L, 3) + Pow(x / 25.4L, 4) - 2.8L);
    } else {
      r.CRR75 = 2.0L;
    }

    if (layer.LayerFlag == flNone) {
      r.CRR = std::min(2.0L, Finite(r.CRR75 * r.KSigma * r.MSF));
      const long double fs = Div(r.CRR, r.CSR);
      r.FS = fs > 2.0L ? 2.0L : fs;
    } else {
      r.CRR = 0;
      r.FS = 0;
    }
  }

  void StrainsAndWetSettlement(const TLayer& layer, TLayerResult& r,
                               const TLayerResult* previous) const {
    const long double x = r.N1_60cs;
    if (layer.LayerFlag == flClay) {
      r.GammaLim = 0;
      r.FAlpha = 0;
      r.GammaMax = 0;
      r.EpsV = 0;
    } else {
      long double gammaLim = 1.859L * Pow(1.1L - Sqrt(x / 46), 3);
      if (gammaLim > 0.5L) gammaLim = 0.5L;
      if (gammaLim < 0) gammaLim = 0;
      r.GammaLim = gammaLim;

      const long double x7 = x < 7 ? 7.0L : x;
      r.FAlpha = 0.032L + 0.69L * Sqrt(x7) - 0.13L * x7;

      if (layer.LayerFlag == flNone) {
        const long double fs = r.FS;
        const long double fAlpha = r.FAlpha;
        const long double t = Div(0.035L * (1 - fAlpha) * (2 - fs), fs - fAlpha);
        const long double g = fAlpha > fs ? r.GammaLim : std::min(r.GammaLim, t);
        r.GammaMax = fs > 2 ? 0.0L : g;
      } else {
        r.GammaMax = 0;
      }
      r.EpsV = 1.5L * Exp(-0.369L * Sqrt(x)) * std::min(r.GammaMax, 0.08L);
    }

    r.Thickness = previous == nullptr ? layer.BottomDepth : layer.BottomDepth - previous->Depth;
    r.LateralDisp = Finite(r.GammaMax * r.Thickness);
    r.WetSettlement = Finite(r.Thickness * (p.IsSI() ? 1000 : 12) * r.EpsV);
  }

  // Cyclic densification, in English units (ft, kcf, ksf, in) whatever the project's units.
  void DrySettlementAndSums(const TLayer& layer, TLayerResult& r,
                            const TLayerResult* previous) {
    TDryResult& d = r.Dry;
    const bool si = p.IsSI();
    d.RefPressure = 2.0L;
    d.Top = previous == nullptr ? 0.0L : previous->Dry.Bottom;
    d.Bottom = si ? layer.BottomDepth * kFeetPerMetre : layer.BottomDepth;
    const long double unitWeightPcf =
        si ? Div(p.UnitWeightAbove, kKnPerM3PerPcf) : p.UnitWeightAbove;
    d.UnitWeight = unitWeightPcf / 1000;

    const long double h = d.Bottom - d.Top;
    d.Rd = Div(1, 1 + Pow(0.01L * d.Bottom, 2));
    d.SigmaBottom = Finite(h * d.UnitWeight + d.Top * d.UnitWeight);
    d.SigmaMid = Finite(d.Top * d.UnitWeight + d.UnitWeight * 0.5L * h);
    d.TauAv = Finite(0.65L * p.PGA * d.UnitWeight * h * d.Rd);
    d.Gmax = Finite(20 * Pow(r.N1_60, 1.0L / 3) * Sqrt(d.SigmaMid * 1000));

    const long double q = Div(2 * d.SigmaBottom, d.RefPressure);
    d.CoefA = 0.0389L * q + 0.124L;
    d.CoefB = 6400 * Pow(q, -0.6L);
    d.StrainRatio = d.Gmax == 0 ? 0.0L : Div(d.TauAv, d.Gmax);
    d.ExpTerm = Exp(d.CoefB * d.StrainRatio);
    d.Gamma = Finite(d.StrainRatio * (1 + Div(d.CoefA * d.ExpTerm, d.CoefA + 1)));
    d.Eps15 = Finite(d.Gamma * Pow(r.N1_60 / 20, -1.2L));
    d.Nc = Pow(p.Magnitude - 4, 2.17L);
    d.EpsNc = Finite(d.Eps15 * Pow(d.Nc / 15, 0.45L));
    d.Settlement = Finite(h * 24 * d.EpsNc);
    r.DrySettlement = si ? d.Settlement * kMmPerInch : d.Settlement;

    r.DynSettlement = Finite(r.WetSettlement + r.DrySettlement);
    r.AccSettlement =
        Finite(previous == nullptr ? r.DynSettlement : previous->AccSettlement + r.DynSettlement);
    r.AccLateralDisp = Finite(previous == nullptr ? r.LateralDisp
                                                  : previous->AccLateralDisp + r.LateralDisp);

    RequireFiniteRow(r);
    const long double lateral = Finite(p.TotalLateralDisp + r.LateralDisp);
    const long double wet = Finite(p.TotalWetSettlement + r.WetSettlement);
    const long double dry = Finite(p.TotalDrySettlement + r.DrySettlement);
    const long double dyn = Finite(p.TotalDynSettlement + r.DynSettlement);
    p.TotalLateralDisp = lateral;
    p.TotalWetSettlement = wet;
    p.TotalDrySettlement = dry;
    p.TotalDynSettlement = dyn;
  }

  // Products of huge inputs can overflow without passing a checked helper; nothing
  // non-finite may reach the totals or the views.
  static void RequireFiniteRow(const TLayerResult& r) {
    for (const auto& field : kLayerResultFields) Finite(r.*field.Member);
    for (const auto& field : kDryResultFields) Finite(r.Dry.*field.Member);
  }

  TLiqData& p;
  const UnitConstants& k;
};

}  // namespace

void TLiqData::Calculate() { CalculationPass(*this).Run(); }

}  // namespace seismoterra
