#include "engine/text/SeverityIndexText.h"

#include "engine/calc/triggering/TriggeringMethod.h"
#include "engine/model/LiqData.h"
#include "engine/results/ResultTable.h"
#include "engine/text/DecimalText.h"

namespace seismoterra {

std::string SeverityIndexText(long double value) {
  return FormatDecimal(value, kSeverityIndexDecimals);
}

namespace {

std::string IndexText(long double value, std::string_view decimalPoint) {
  std::string text = SeverityIndexText(value);
  if (const auto point = text.find('.'); point != std::string::npos) {
    text.replace(point, 1, decimalPoint);
  }
  return text;
}

}  // namespace

std::vector<SeverityIndexLine> SeverityIndexLines(const TLiqData& project,
                                                  std::string_view decimalPoint) {
  return SeverityIndexLines(project.Boring, decimalPoint);
}

std::vector<SeverityIndexLine> SeverityIndexLines(const TBoring& boring,
                                                  std::string_view decimalPoint) {
  const std::string lpi = std::string(kLpiName) + " (Iwasaki et al. 1978), ";
  std::vector<SeverityIndexLine> lines;
  lines.push_back(
      {lpi + ProjectTriggeringMethod().Title(), IndexText(boring.Indices.LPI, decimalPoint)});
  for (const TriggeringMethod* method : ComparisonTriggeringMethods()) {
    if (const TComparisonResults* compared = ComparisonResultsOf(boring, *method)) {
      lines.push_back({lpi + compared->Title, IndexText(compared->LPI, decimalPoint)});
    }
  }
  // LSN from the volumetric strains of the project's own results.
  lines.push_back({std::string(kLsnName) + " (van Ballegooy et al. 2014)",
                   IndexText(boring.Indices.LSN, decimalPoint)});
  return lines;
}

}  // namespace seismoterra
