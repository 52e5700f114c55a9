// The readable terminal report of a project and its results.
#pragma once

#include <ostream>

namespace seismoterra {
class TBoring;
class TLiqData;
}  // namespace seismoterra

namespace seismoterra::cli {

// Project header, input parameters and the soil layers.
void PrintProjectSection(const TLiqData& project, std::ostream& out);
// The four result tables of the project's own results (lateral displacement only for sloping
// ground), the compared relationship's triggering per layer, and the totals with the severity
// indices.
// Expects a calculated project.
void PrintResultsSection(const TLiqData& project, std::ostream& out);
// The same for a boring of the project's site.
void PrintResultsSection(const TLiqData& project, const TBoring& boring, std::ostream& out);

}  // namespace seismoterra::cli
