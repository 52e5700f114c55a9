// Boulanger and Idriss (2014, report UCD/CGM-14/01), SPT, beside the project's relationship:
// the same CRR for M = 7.5 and 1 atm and the same K_sigma as 2008, a magnitude scaling factor
// that grows with the clean-sand blow count, and the probability of liquefaction of Boulanger
// and Idriss (2012, J. Geotech. Geoenviron. Eng. 138(10)):
//   MSF_max = min(2.2, 1.09 + ((N1)60cs / 31.5)^2)
//   MSF     = 1 + (MSF_max - 1)(8.64 exp(-M / 4) - 1.325)
//   P_L     = Phi(-[(N1)60cs/14.1 + ((N1)60cs/126)^2 - ((N1)60cs/23.6)^3 + ((N1)60cs/25.4)^4
//                   - 2.67 - ln(CSR_M=7.5,sigma'v=1)] / 0.13)
// The deterministic curve (constant 2.80) is the one of 16 % probability: 2.67 + 0.13 x 0.994.
// From (N1)60cs = 37.5 a sand is too dense to liquefy (CRR_7.5 is capped there): P_L = 0.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/calc/CheckedMath.h"
#include "engine/calc/triggering/SptResistance.h"
#include "engine/calc/triggering/TriggeringMethod.h"

namespace seismoterra {
namespace {

using checked::Div;
using checked::Exp;
using checked::Finite;
using checked::Ln;

constexpr long double kSigmaLnR = 0.13L;

// (N1)60cs/14.1 + ((N1)60cs/126)^2 - ((N1)60cs/23.6)^3 + ((N1)60cs/25.4)^4, with products
// instead of powers: as exact, and a fraction of the time of three exp-log pairs per layer.
long double ResistancePolynomial(long double x) {
  const long double a = x / 126;
  const long double b = x / 23.6L;
  const long double c = x / 25.4L;
  return Finite(x / 14.1L + a * a - b * b * b + (c * c) * (c * c));
}

// 8.64 exp(-M / 4) - 1.325 depends on the magnitude alone: worked out once per magnitude (per
// thread, so that calculations on several threads never share it) instead of once per layer.
long double MagnitudeTerm(long double magnitude) {
  thread_local long double lastMagnitude = std::numeric_limits<long double>::quiet_NaN();
  thread_local long double lastTerm = 0;
  if (!(magnitude == lastMagnitude)) {
    lastTerm = 8.64L * Exp(-magnitude / 4) - 1.325L;
    lastMagnitude = magnitude;
  }
  return lastTerm;
}

// The standard normal distribution function.
long double StandardNormal(long double z) {
  return 0.5L * std::erfc(-z / std::sqrt(2.0L));
}

class BoulangerIdriss2014 final : public TriggeringMethod {
 public:
  const char* Key() const override { return "BI2014"; }
  const char* Title() const override { return "Boulanger & Idriss (2014)"; }
  const char* HeadingTag() const override { return "2014"; }

  TriggeringOutcome Evaluate(const TriggeringInput& in, const char*& quantity) const override {
    TriggeringOutcome out;
    const long double x = in.N1_60cs;
    quantity = "2014 magnitude scaling factor";
    const long double msfMax = std::min(2.2L, 1.09L + (x / 31.5L) * (x / 31.5L));
    out.MSF = Finite(1 + (msfMax - 1) * MagnitudeTerm(in.Magnitude));
    AddSptResistance(in, out,
                     {"2014 overburden correction factor K_sigma", "2014 cyclic resistance ratio",
                      "2014 factor of safety"},
                     quantity);
    if (in.Flag != flNone) return out;
    if (TooDenseToLiquefy(in)) {
      out.PL = 0.0L;
      return out;
    }
    quantity = "2014 probability of liquefaction";
    const long double csrReference = Div(in.CSR, out.MSF * out.KSigma);
    const long double resistance = ResistancePolynomial(x) - 2.67L;
    out.PL = StandardNormal(-Finite(resistance - Ln(csrReference)) / kSigmaLnR);
    return out;
  }
};

}  // namespace

const TriggeringMethod& BoulangerIdriss2014Method() {
  static const BoulangerIdriss2014 method;
  return method;
}

}  // namespace seismoterra
