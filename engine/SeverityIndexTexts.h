// The profile's severity indices as the report lists them beside the comparison set: the
// Liquefaction Potential Index of the project's results and of the compared relationship's, then
// the Liquefaction Severity Number, each with one decimal.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace seismoterra {

class TLiqData;

struct SeverityIndexText {
  std::string Label;  // "LPI (Iwasaki et al. 1978), Idriss & Boulanger (2008)"
  std::string Value;  // "12.3"
};

// The decimals of every index.
constexpr int kSeverityIndexDecimals = 1;

// The lines of a calculated project, decimalPoint (UTF-8) as the numbers' separator; the
// compared relationship's line only where the project has its results (ComparedResults).
std::vector<SeverityIndexText> SeverityIndexTexts(const TLiqData& project,
                                                  std::string_view decimalPoint = ".");

}  // namespace seismoterra
