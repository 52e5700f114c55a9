// How every output names and shows the profile's severity indices (LPI and LSN): the window's
// results summary, the command line's text report and the report take their names and number
// texts from here.
#pragma once

#include <string>

namespace seismoterra {

inline constexpr const char* kLpiName = "LPI";
inline constexpr const char* kLsnName = "LSN";
// The long names, for tooltips and headings.
inline constexpr const char* kLpiTitle = "Liquefaction Potential Index (Iwasaki et al. 1978)";
inline constexpr const char* kLsnTitle = "Liquefaction Severity Number (van Ballegooy et al. 2014)";

// Both indices are dimensionless and read against bands a few units wide: one decimal.
inline constexpr int kSeverityIndexDecimals = 1;

// An index's text with "." as the decimal separator (screens put the locale's in its place).
std::string SeverityIndexText(long double value);

}  // namespace seismoterra
