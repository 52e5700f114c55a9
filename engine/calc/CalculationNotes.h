// What a calculated project's numbers alone do not tell, said by every summary of it: the report's
// results summary, the main window's status bar and the command line's text report.
#pragma once

#include <string>
#include <vector>

namespace seismoterra {

class TBoring;
class TLiqData;

struct CalculationNote {
  std::string Caption;  // "No Settlement Computed"
  std::string Value;    // "3, 5 (Unreliable: the blow count is not used)"
};

// One note each where it applies, in this order: "No Settlement Computed" (the unreliable layers,
// whose blow count is not used), "Dry Strain Held to Its Bound" (the layers whose densification
// strain was held), "Below 20 m" (a profile reaching deeper, where the simplified r_d is uncertain
// and the results deserve a site-response check; English projects name the depth in feet too).
std::vector<CalculationNote> CalculationNotes(const TLiqData& project);
// The same for a boring of the project's site.
std::vector<CalculationNote> CalculationNotes(const TLiqData& project, const TBoring& boring);

}  // namespace seismoterra
