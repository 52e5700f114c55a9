// The comparison page of the report: the project's factor of safety beside the Boulanger &
// Idriss (2014) results (the table's comparison set), the severity indices of the profile, and
// both factors of safety against depth on one graph.
#include <QLocale>
#include <QString>
#include <string>
#include <vector>

#include "charts/GraphModel.h"
#include "engine/model/LiqData.h"
#include "engine/results/ResultTable.h"
#include "engine/text/SeverityIndexText.h"
#include "qtcommon/TableCells.h"
#include "report/ReportCanvas.h"
#include "report/ReportGraphs.h"
#include "report/ReportPages.h"
#include "report/ReportResultTable.h"

namespace seismoterra {

namespace {

const QString kArial = QStringLiteral("Arial");

const ReportTable& ComparisonTable() {
  using C = ResultColumn;
  static const ReportTable kTable = {
      "Liquefaction Analysis - Set 5/5, Boulanger & Idriss (2014) Comparison",
      kComparisonTableSet,
      {C::SampleNumber, C::Depth, C::FS, C::MSF2014, C::CRR2014, C::FS2014, C::PL2014}};
  return kTable;
}

void PrintSeverityIndices(ReportCanvas& canvas, const TLiqData& project) {
  const std::vector<SeverityIndexLine> lines =
      SeverityIndexLines(project, QLocale().decimalPoint().toStdString());
  const double height = 12 / 60.0 + 10 / 60.0 * static_cast<double>(1 + lines.size());
  if (canvas.YPos + height > ContentBottom(canvas)) canvas.NewPage();
  canvas.ClearTabs();
  canvas.XPos = canvas.SectionLeft();
  canvas.SetFont(kArial, 10);
  canvas.SetBold(true);
  canvas.Print(QStringLiteral("Severity Indices, top 20 m"));
  canvas.SetBold(false);
  canvas.NewLine();
  canvas.NewLine();
  canvas.SetTab(canvas.SectionLeft(), PrintJustify::Left, 4.0);
  canvas.SetTab(canvas.SectionLeft() + 4.0, PrintJustify::Right, 0.8);
  for (const SeverityIndexLine& line : lines) {
    canvas.PrintTab(QString::fromStdString(line.Label) + QLatin1Char(':'));
    canvas.PrintTab(QString::fromStdString(line.Value));
    canvas.NewLine();
  }
  canvas.ClearTabs();
}

// Both factors of safety on one graph, centred below the indices or at the top of the next
// page where it would reach the footer.
void PrintFactorsOfSafetyGraph(ReportCanvas& canvas, const TLiqData& project) {
  const double height = ReportGraphHeight(canvas);
  double top = canvas.YPos + canvas.LineHeight();
  if (top + height > ContentBottom(canvas)) {
    canvas.NewPage();
    top = canvas.TopMargin;
  }
  const double width = ReportGraphs::WidthFor(height);
  const double left = (canvas.SectionLeft() + canvas.SectionRight() - width) / 2;
  ReportGraphs(canvas).Print(canvas, project, gkFactorOfSafetyComparison, left, top, height);
}

}  // namespace

void PrintComparisonPage(ReportCanvas& canvas, const TLiqData& project) {
  canvas.GotoXY(canvas.LeftMargin, canvas.TopMargin);
  PrintReportTable(canvas, ComparisonTable(), TableCellTexts(project, kComparisonTableSet));
  canvas.NewLine();
  PrintSeverityIndices(canvas, project);
  PrintFactorsOfSafetyGraph(canvas, project);
  canvas.NewPage();
}

}  // namespace seismoterra
