// The results summary of the report: the settlements, the lateral displacement where it is
// shown, the lowest factor of safety with its layer and depth, and the layers below 1.
#pragma once

#include <QString>
#include <vector>

namespace seismoterra {

class TBoring;
class TLiqData;

struct SummaryLine {
  QString Caption;
  QString Value;  // the number's text as the window or the results table shows it, with its unit
  bool operator==(const SummaryLine&) const = default;
};

// The lines of a calculated project: "Wet Settlement", "Dry Settlement", "Dynamic
// Settlement", "Lateral Displacement" (where ShowsLateralResults), "Minimum Factor of Safety"
// ("0.34 (layer 3, 12.50 ft)", or "none assessed" where no layer's triggering is assessed) and
// "Layers with FS < 1" ("3, 4, 7" or "none"). The factors of safety are the assessed layers'
// (TriggeringAssessed), compared as the table shows them.
// They end with the calculation's notes (CalculationNoteLines).
std::vector<SummaryLine> ResultSummaryLines(const TLiqData& project);
// The same for a boring of the project's site.
std::vector<SummaryLine> ResultSummaryLines(const TLiqData& project, const TBoring& boring);

// The calculation's notes (CalculationNotes), which the window's status bar says too.
std::vector<SummaryLine> CalculationNoteLines(const TLiqData& project);
std::vector<SummaryLine> CalculationNoteLines(const TLiqData& project, const TBoring& boring);

}  // namespace seismoterra
