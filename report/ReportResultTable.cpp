#include "report/ReportResultTable.h"

#include <algorithm>
#include <stdexcept>

#include "report/ReportCanvas.h"
#include "report/ReportColumnHeadings.h"
#include "report/ReportSymbolText.h"
#include "report/TablePaging.h"

namespace seismoterra {

namespace {

const QString kArial = QStringLiteral("Arial");

// Where each of the table's columns stands in its set's cell texts.
std::vector<std::size_t> CellColumnsOf(const ReportTable& table) {
  const std::vector<ResultColumn> inSet = ResultTableColumns(table.Set);
  std::vector<std::size_t> at;
  for (const ReportColumn& column : table.Columns) {
    const auto found = std::find(inSet.begin(), inSet.end(), column.Column);
    if (found == inSet.end()) throw std::logic_error("a report column is not in its column set");
    at.push_back(static_cast<std::size_t>(found - inSet.begin()));
  }
  return at;
}

void PrintTableHeadings(ReportCanvas& canvas, const ReportTable& table,
                        const std::vector<std::size_t>& columns, const CellTextColumns& cells) {
  canvas.SetBold(true);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    PrintSymbolTextCentered(canvas,
                            ReportColumnHeading(table.Columns[i].Column, cells[columns[i]][0]));
  }
  canvas.NewLine();
  canvas.YPos += canvas.LineHeight() * 0.5;
  canvas.SetBold(false);
}

}  // namespace

bool PrintReportTable(ReportCanvas& canvas, const ReportTable& table,
                      const CellTextColumns& cells) {
  const std::vector<std::size_t> columns = CellColumnsOf(table);
  const size_t rows = cells.empty() ? 0 : cells.front().size();
  const int startPage = canvas.CurrentPage();
  int titlePage = startPage;
  PagedTable paged;
  paged.Rows = rows > 0 ? static_cast<int>(rows - 1) : 0;
  paged.RowHeight = kReportRowPoints / 60.0;
  // The title line and the blank below it, the heading line and half a line.
  paged.HeadHeight = 2 * paged.RowHeight + 1.5 * paged.RowHeight;
  paged.KeepWhole = true;
  paged.PrintHead = [&](bool continued) {
    const QString title = QString::fromLatin1(table.Title);
    if (!continued) titlePage = canvas.CurrentPage();
    canvas.SetFont(kArial, 10);
    canvas.SetBold(true);
    canvas.Print(continued ? ContinuedTitle(title) : title);
    canvas.SetFont(kArial, kReportRowPoints);
    canvas.NewLine();
    canvas.NewLine();
    canvas.ClearTabs();
    for (const ReportColumn& column : table.Columns) {
      canvas.SetTab(column.Position, PrintJustify::Center, column.Width);
    }
    PrintTableHeadings(canvas, table, columns, cells);
  };
  paged.PrintRow = [&](int row) {
    for (const std::size_t column : columns) canvas.PrintTab(cells[column][row + 1]);
    canvas.NewLine();
  };
  PrintPagedTable(canvas, paged);
  return titlePage != startPage;
}

}  // namespace seismoterra
