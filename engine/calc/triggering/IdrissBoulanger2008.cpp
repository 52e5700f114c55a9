// Idriss and Boulanger (2008), SPT: the project's relationship. MSF depends on the magnitude
// alone (at most 1.8); CRR and FS are capped at 2.
#include "engine/calc/Formulas.h"
#include "engine/calc/triggering/SptResistance.h"
#include "engine/calc/triggering/TriggeringMethod.h"

namespace seismoterra {
namespace {

class IdrissBoulanger2008 final : public TriggeringMethod {
 public:
  const char* Key() const override { return "IB2008"; }
  const char* Title() const override { return "Idriss & Boulanger (2008)"; }
  const char* HeadingTag() const override { return "2008"; }

  TriggeringOutcome Evaluate(const TriggeringInput& in, const char*& quantity) const override {
    TriggeringOutcome out;
    quantity = "magnitude scaling factor";
    out.MSF = formulas::MagnitudeScaling(in.Magnitude);
    AddSptResistance(
        in, out,
        {"overburden correction factor K_sigma", "cyclic resistance ratio", "factor of safety"},
        quantity);
    return out;
  }
};

}  // namespace

const TriggeringMethod& ProjectTriggeringMethod() {
  static const IdrissBoulanger2008 method;
  return method;
}

}  // namespace seismoterra
