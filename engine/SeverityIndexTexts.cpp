#include "SeverityIndexTexts.h"

#include "DecimalText.h"
#include "LiqData.h"
#include "ResultTable.h"
#include "TriggeringMethod.h"

namespace seismoterra {

namespace {

std::string IndexText(long double value, std::string_view decimalPoint) {
  std::string text = FormatDecimal(value, kSeverityIndexDecimals);
  if (const auto point = text.find('.'); point != std::string::npos) {
    text.replace(point, 1, decimalPoint);
  }
  return text;
}

}  // namespace

std::vector<SeverityIndexText> SeverityIndexTexts(const TLiqData& project,
                                                  std::string_view decimalPoint) {
  const std::string lpi = "LPI (Iwasaki et al. 1978), ";
  std::vector<SeverityIndexText> lines;
  lines.push_back(
      {lpi + ProjectTriggeringMethod().Title(), IndexText(project.Indices.LPI, decimalPoint)});
  if (const TComparisonResults* compared = ComparedResults(project)) {
    lines.push_back({lpi + compared->Title, IndexText(compared->LPI, decimalPoint)});
  }
  // LSN from the volumetric strains of the project's own results.
  lines.push_back(
      {"LSN (van Ballegooy et al. 2014)", IndexText(project.Indices.LSN, decimalPoint)});
  return lines;
}

}  // namespace seismoterra
