// What the calculation keeps beside the project's own rows: each comparison relationship's
// results per layer, and the profile's severity indices. None of it is stored in the file.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/model/LiqTypes.h"

namespace seismoterra {

struct TMethodRow {
  bool Assessed = false;  // an unflagged layer: CRR, FS and P_L are defined
  long double MSF = 0;
  long double KSigma = 0;
  long double CRR = 0;
  long double FS = 0;
  std::optional<long double> PL;
};

struct TComparisonResults {
  std::string Key;    // the relationship's Key()
  std::string Title;  // the relationship's Title()
  std::array<TMethodRow, kResultRows> Rows{};
  long double LPI = 0;  // from this relationship's factors of safety
};

// Liquefaction Potential Index (Iwasaki et al. 1978) and Liquefaction Severity Number (van
// Ballegooy et al. 2014) over the top 20 m.
struct TSeverityIndices {
  long double LPI = 0;
  long double LSN = 0;
};

}  // namespace seismoterra
