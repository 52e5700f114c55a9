#include "report/ReportResultTable.h"

#include <algorithm>
#include <stdexcept>

#include "engine/calc/triggering/TriggeringMethod.h"
#include "report/ReportCanvas.h"
#include "report/ReportColumnHeadings.h"
#include "report/ReportTableLayout.h"
#include "report/TablePaging.h"

namespace seismoterra {

namespace {

const QString kArial = QStringLiteral("Arial");

// The table's columns with their report headings and their rows' texts from the set's cells.
std::vector<ReportTableColumn> ColumnsOf(const ReportTable& table, const CellTextColumns& cells) {
  const std::vector<ResultColumn> inSet = ResultTableColumns(table.Set);
  std::vector<ReportTableColumn> columns;
  for (const ResultColumn column : table.Columns) {
    const auto found = std::find(inSet.begin(), inSet.end(), column);
    if (found == inSet.end()) throw std::logic_error("a report column is not in its column set");
    const std::vector<QString>& texts = cells.at(static_cast<std::size_t>(found - inSet.begin()));
    ReportTableColumn printed;
    if (!texts.empty()) {
      printed.Heading << ReportColumnHeading(column, texts.front());
      printed.Cells.assign(texts.begin() + 1, texts.end());
    }
    columns.push_back(std::move(printed));
  }
  return columns;
}

}  // namespace

bool PrintReportTable(ReportCanvas& canvas, const ReportTable& table,
                      const CellTextColumns& cells) {
  const std::vector<ReportTableColumn> columns = ColumnsOf(table, cells);
  const ReportTableLayout layout =
      LayOutReportTable(canvas, columns, kReportRowPoints, kResultColumnSpread);
  const int startPage = canvas.CurrentPage();
  int titlePage = startPage;
  PagedTable paged;
  paged.Rows = columns.empty() ? 0 : static_cast<int>(columns.front().Cells.size());
  paged.RowHeight = kReportRowPoints / 60.0;
  // The title line and the blank below it, the heading lines and half a line.
  paged.HeadHeight = (2 + layout.HeadingLines + 0.5) * paged.RowHeight;
  paged.KeepWhole = true;
  paged.PrintHead = [&](bool continued) {
    const QString title = QString::fromStdString(table.Title);
    if (!continued) titlePage = canvas.CurrentPage();
    canvas.SetFont(kArial, 10);
    canvas.SetBold(true);
    canvas.Print(continued ? ContinuedTitle(title) : title);
    canvas.SetFont(kArial, kReportRowPoints);
    canvas.NewLine();
    canvas.NewLine();
    SetReportTableTabs(canvas, layout);
    PrintReportTableHeadings(canvas, layout);
    canvas.YPos += canvas.LineHeight() * 0.5;
  };
  paged.PrintRow = [&](int row) {
    for (const ReportTableColumn& column : columns) {
      canvas.PrintTab(column.Cells[static_cast<std::size_t>(row)]);
    }
    canvas.NewLine();
  };
  PrintPagedTable(canvas, paged);
  return titlePage != startPage;
}

std::string LiquefactionTableTitle(int k) {
  const auto count = kOwnLiquefactionTables + ComparisonTriggeringMethods().size();
  return "Liquefaction Analysis - Set " + std::to_string(k) + "/" + std::to_string(count);
}

}  // namespace seismoterra
