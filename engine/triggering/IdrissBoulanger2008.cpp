// Idriss and Boulanger (2008), SPT: the project's relationship. MSF depends on the magnitude
// alone (at most 1.8); CRR and FS are capped at 2.
#include <algorithm>

#include "CheckedMath.h"
#include "Formulas.h"
#include "TriggeringMethod.h"

namespace seismoterra {
namespace {

class IdrissBoulanger2008 final : public TriggeringMethod {
 public:
  const char* Key() const override { return "IB2008"; }
  const char* Title() const override { return "Idriss & Boulanger (2008)"; }

  TriggeringOutcome Evaluate(const TriggeringInput& in, const char*& quantity) const override {
    TriggeringOutcome out;
    quantity = "magnitude scaling factor";
    out.MSF = formulas::MagnitudeScaling(in.Magnitude);
    quantity = "overburden correction factor K_sigma";
    out.KSigma = formulas::OverburdenFactor(in.N1_60cs, in.SigmaVEff, in.Pa);
    quantity = "cyclic resistance ratio";
    out.CRR75 = in.Flag == flClay ? 0.0L : formulas::CyclicResistance75(in.N1_60cs);
    if (in.Flag == flNone) {
      out.CRR = std::min(2.0L, checked::Finite(out.CRR75 * out.KSigma * out.MSF));
      quantity = "factor of safety";
      const long double fs = checked::Div(out.CRR, in.CSR);
      out.FS = fs > 2.0L ? 2.0L : fs;
    }
    return out;
  }
};

}  // namespace

const TriggeringMethod& ProjectTriggeringMethod() {
  static const IdrissBoulanger2008 method;
  return method;
}

}  // namespace seismoterra
