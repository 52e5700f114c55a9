// Arithmetic of the calculation pass: every operation that can be undefined goes through
// these helpers, which raise ECalculationError instead of producing NaN or infinity. Their
// texts name the problem only; the pass adds the layer and the quantity being computed.
#pragma once

#include <cfenv>
#include <cmath>

#include "engine/support/Errors.h"

namespace seismoterra::checked {

[[noreturn]] inline void Fail(const char* what) {
  throw ECalculationError(what);
}

inline long double Finite(long double v) {
  if (!std::isfinite(v)) Fail("invalid floating point operation");
  return v;
}

inline long double Div(long double a, long double b) {
  if (b == 0) Fail("division by zero");
  return Finite(a / b);
}

inline long double Sqrt(long double x) {
  if (!(x >= 0)) Fail("invalid floating point operation");
  return std::sqrt(x);
}

inline long double Ln(long double x) {
  if (!(x > 0)) Fail("invalid floating point operation");
  return Finite(std::log(x));
}

inline long double Exp(long double x) {
  return Finite(std::exp(Finite(x)));
}

// A zero base gives 0 whatever the exponent; a negative base needs a whole-number exponent.
// Small whole exponents multiply (exact signs, cheap); the others go through exp(y ln x),
// which is several times faster than powl on x87 and as accurate for the moderate
// exponents of the formulas. Always inlined: the exponents are constants, so the test for a
// whole exponent (an x87 rounding, costly) and the loop fold away where it is used; a call
// left out of line (as optimising across files chose) made the calculation a third slower.
[[gnu::always_inline]] inline long double Pow(long double base, long double exponent) {
  if (base == 0) return 0;
  Finite(base);
  if (exponent == std::trunc(exponent) && std::fabs(exponent) <= 64) {
    long double result = 1;
    long double factor = base;
    for (auto n = static_cast<unsigned>(std::fabs(exponent)); n != 0; n >>= 1) {
      if (n & 1u) result *= factor;
      factor *= factor;
    }
    return Finite(exponent < 0 ? 1 / result : result);
  }
  if (base < 0) Fail("invalid floating point operation");
  return Exp(exponent * Ln(base));
}

// The floating-point exception flags of the operations that leave no finite value: an
// overflow, a division by zero, an invalid operation (NaN). Every such operation raises one,
// and the flags stay up until cleared, so one test covers all operations since the last clear.
inline constexpr int kFailureFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

inline bool FailureFlagsRaised() {
  return std::fetestexcept(kFailureFlags) != 0;
}

inline void ClearFailureFlags() {
  std::feclearexcept(kFailureFlags);
}

// Starts with the failure flags cleared and gives the caller its own flags back at the end,
// also when a failure is thrown.
class FailureFlagScope {
 public:
  FailureFlagScope() {
    std::fegetexceptflag(&m_callerFlags, kFailureFlags);
    ClearFailureFlags();
  }
  ~FailureFlagScope() { std::fesetexceptflag(&m_callerFlags, kFailureFlags); }
  FailureFlagScope(const FailureFlagScope&) = delete;
  FailureFlagScope& operator=(const FailureFlagScope&) = delete;

 private:
  std::fexcept_t m_callerFlags{};
};

}  // namespace seismoterra::checked
