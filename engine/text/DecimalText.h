// The one number formatter of the program: fixed-point, the given decimals, at most 10
// significant digits, halves rounded away from zero on the decimal value shown, no "-0".
// It writes "." as the decimal separator; screens put the locale's separator in its place,
// while texts for machines (CSV, JSON, the command line) keep the point.
#pragma once

#include <string>

namespace seismoterra {

// A number with more than ten integer digits is shown whole, without decimals. NaN and the
// infinities are written "NAN", "INF" and "-INF".
std::string FormatDecimal(long double value, int decimals);

}  // namespace seismoterra
