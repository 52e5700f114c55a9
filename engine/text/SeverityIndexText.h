// How every output names and shows the profile's severity indices (LPI and LSN): the window's
// results summary, the command line's text report and the printed report take their names,
// lines and number texts from here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace seismoterra {

class TBoring;
class TLiqData;

inline constexpr const char* kLpiName = "LPI";
inline constexpr const char* kLsnName = "LSN";
// The long names, for tooltips and headings.
inline constexpr const char* kLpiTitle = "Liquefaction Potential Index (Iwasaki et al. 1978)";
inline constexpr const char* kLsnTitle = "Liquefaction Severity Number (van Ballegooy et al. 2014)";

// Both indices are dimensionless and read against bands a few units wide: one decimal.
inline constexpr int kSeverityIndexDecimals = 1;

// An index's text with "." as the decimal separator (screens put the locale's in its place).
std::string SeverityIndexText(long double value);

// One line of the report's list of indices.
struct SeverityIndexLine {
  std::string Label;  // "LPI (Iwasaki et al. 1978), Idriss & Boulanger (2008)"
  std::string Value;  // "12.3"
};

// The lines of a calculated project: the LPI of the project's results, of each comparison
// relationship's (where the project has its results), then the LSN; decimalPoint (UTF-8) as the
// numbers' separator.
std::vector<SeverityIndexLine> SeverityIndexLines(const TLiqData& project,
                                                  std::string_view decimalPoint = ".");
// The same for a boring of the site.
std::vector<SeverityIndexLine> SeverityIndexLines(const TBoring& boring,
                                                  std::string_view decimalPoint = ".");

}  // namespace seismoterra
