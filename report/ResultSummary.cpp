#include "report/ResultSummary.h"

#include <QStringList>
#include <algorithm>
#include <optional>

#include "engine/calc/CalculationNotes.h"
#include "engine/model/LiqData.h"
#include "engine/results/ResultTable.h"
#include "engine/rules/DisplayRules.h"
#include "qtcommon/NumberText.h"
#include "qtcommon/TableCells.h"

namespace seismoterra {

namespace {

constexpr int kTriggeringSet = 1;

QString WithUnit(const TLiqData& project, InputTag tag, long double value, const char* unit) {
  return EditValueText(project, static_cast<int>(tag), value) + QLatin1Char(' ') +
         QLatin1String(unit);
}

// The column of a set's cell texts that shows the given column.
std::size_t CellColumn(int set, ResultColumn column) {
  const std::vector<ResultColumn> columns = ResultTableColumns(set);
  return static_cast<std::size_t>(std::find(columns.begin(), columns.end(), column) -
                                  columns.begin());
}

}  // namespace

std::vector<SummaryLine> ResultSummaryLines(const TLiqData& project) {
  return ResultSummaryLines(project, project.Boring);
}

std::vector<SummaryLine> ResultSummaryLines(const TLiqData& project, const TBoring& boring) {
  const UnitWords& words = UnitWordsOf(project.IsSI());
  std::vector<SummaryLine> lines = {
      {QStringLiteral("Wet Settlement"),
       WithUnit(project, InputTag::Settlement, boring.TotalWetSettlement, words.Settlement)},
      {QStringLiteral("Dry Settlement"),
       WithUnit(project, InputTag::Settlement, boring.TotalDrySettlement, words.Settlement)},
      {QStringLiteral("Dynamic Settlement"),
       WithUnit(project, InputTag::Settlement, boring.TotalDynSettlement, words.Settlement)},
  };
  if (ShowsLateralResults(project)) {
    lines.push_back(
        {QStringLiteral("Lateral Displacement"),
         WithUnit(project, InputTag::LateralDisplacement, boring.TotalLateralDisp, words.Length)});
  }

  const int layers = std::min(boring.Layers.Count(), static_cast<int>(boring.Results.size()));
  const ResultColumnDef& fs = ResultColumnOf(ResultQuantity::FS);
  const CellTextColumns cells = TableCellTexts(project, boring, kTriggeringSet);
  const std::vector<QString>& fsTexts = cells[CellColumn(kTriggeringSet, ResultQuantity::FS)];
  const std::vector<QString>& depthTexts = cells[CellColumn(kTriggeringSet, ResultQuantity::Depth)];
  std::optional<int> lowest;
  QStringList below;
  for (int i = 0; i < layers; ++i) {
    if (!TriggeringAssessed(boring.Layers[i]->LayerFlag)) continue;
    const long double shown =
        AsShown(boring.Results[static_cast<std::size_t>(i)].*fs.Field, fs.Decimals);
    if (!lowest ||
        shown < AsShown(boring.Results[static_cast<std::size_t>(*lowest)].*fs.Field, fs.Decimals)) {
      lowest = i;
    }
    if (shown < 1) below << QString::number(i + 1);
  }
  const auto row = [](int layer) { return static_cast<std::size_t>(layer + 1); };
  lines.push_back({QStringLiteral("Minimum Factor of Safety"),
                   lowest ? QStringLiteral("%1 (layer %2, %3 %4)")
                                .arg(fsTexts[row(*lowest)])
                                .arg(*lowest + 1)
                                .arg(depthTexts[row(*lowest)], QLatin1String(words.Length))
                          : QStringLiteral("none assessed")});
  lines.push_back({QStringLiteral("Layers with FS < 1"),
                   below.isEmpty() ? QStringLiteral("none") : below.join(QStringLiteral(", "))});

  for (SummaryLine& note : CalculationNoteLines(project, boring)) lines.push_back(std::move(note));
  return lines;
}

std::vector<SummaryLine> CalculationNoteLines(const TLiqData& project) {
  return CalculationNoteLines(project, project.Boring);
}

std::vector<SummaryLine> CalculationNoteLines(const TLiqData& project, const TBoring& boring) {
  std::vector<SummaryLine> lines;
  for (const CalculationNote& note : CalculationNotes(project, boring)) {
    lines.push_back({QString::fromStdString(note.Caption), QString::fromStdString(note.Value)});
  }
  return lines;
}

}  // namespace seismoterra
