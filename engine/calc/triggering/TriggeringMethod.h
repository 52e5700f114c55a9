// A triggering relationship: from a layer's corrected blow count, stresses and cyclic stress
// ratio to its magnitude scaling factor, K_sigma, cyclic resistance, factor of safety and, where
// the relationship has one, its probability of liquefaction. The calculation runs the project's
// relationship (Idriss and Boulanger 2008) and, beside it, every comparison relationship; a new
// relationship is one file that implements this class plus its line in TriggeringMethods.cpp.
#pragma once

#include <optional>
#include <span>

#include "engine/model/LiqTypes.h"

namespace seismoterra {

struct TriggeringOutcome;

struct TriggeringInput {
  long double N1_60cs = 0;
  long double SigmaVEff = 0;
  long double CSR = 0;
  long double Magnitude = 0;
  long double Pa = 0;  // atmospheric pressure in the project's units
  TFlags Flag = flNone;
  // For a comparison: the project's relationship's outcome of the same layer, whose K_sigma and
  // CRR_7.5 the SPT relationships share (null while the project's own relationship runs).
  const TriggeringOutcome* Project = nullptr;
};

struct TriggeringOutcome {
  long double MSF = 0;
  long double KSigma = 0;
  long double CRR75 = 0;          // for M = 7.5 and sigma'v = 1 atm
  long double CRR = 0;            // 0 for a layer that is not assessed
  long double FS = 0;             // 0 for a layer that is not assessed
  std::optional<long double> PL;  // probability of liquefaction, 0 to 1
};

class TriggeringMethod {
 public:
  virtual ~TriggeringMethod() = default;
  // The short name in JSON and file names ("IB2008", "BI2014").
  virtual const char* Key() const = 0;
  // The name readers know it by ("Boulanger & Idriss (2014)").
  virtual const char* Title() const = 0;
  // Raises ECalculationError where the arithmetic is undefined; quantity names what was being
  // computed at the time, for the message.
  virtual TriggeringOutcome Evaluate(const TriggeringInput& in, const char*& quantity) const = 0;
};

// The project's own relationship: its results are the layer rows everything else builds on.
const TriggeringMethod& ProjectTriggeringMethod();
// The relationships computed beside it, in the order they are shown.
std::span<const TriggeringMethod* const> ComparisonTriggeringMethods();

}  // namespace seismoterra
