#include "SptResistance.h"

#include <algorithm>

#include "CheckedMath.h"
#include "Formulas.h"

namespace seismoterra {

void AddSptResistance(const TriggeringInput& in, TriggeringOutcome& out,
                      const SptResistanceQuantities& names, const char*& quantity) {
  if (in.Project != nullptr) {
    // Computed already by the project's relationship from the same blow count and stress.
    out.KSigma = in.Project->KSigma;
    out.CRR75 = in.Project->CRR75;
  } else {
    quantity = names.KSigma;
    out.KSigma = formulas::OverburdenFactor(in.N1_60cs, in.SigmaVEff, in.Pa);
    quantity = names.CRR;
    out.CRR75 = in.Flag == flClay ? 0.0L : formulas::CyclicResistance75(in.N1_60cs);
  }
  if (in.Flag != flNone) return;
  out.CRR = std::min(2.0L, checked::Finite(out.CRR75 * out.KSigma * out.MSF));
  quantity = names.FS;
  const long double fs = checked::Div(out.CRR, in.CSR);
  out.FS = fs > 2.0L ? 2.0L : fs;
}

}  // namespace seismoterra
