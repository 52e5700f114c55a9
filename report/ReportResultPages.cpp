// The result pages of the report: up to seven tables under a 60-line budget, the six graphs on
// two pages and the references.
#include <QPainter>
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "GraphModel.h"
#include "GraphRender.h"
#include "LiqData.h"
#include "ReportCanvas.h"
#include "ReportColumnHeadings.h"
#include "ReportPages.h"
#include "ReportSymbolText.h"
#include "ResultTable.h"
#include "TableCells.h"
#include "TablePaging.h"

namespace seismoterra {

namespace {

const QString kArial = QStringLiteral("Arial");
constexpr int kLineBudget = 60;
constexpr double kRowPoints = 9;  // the rows' font size

struct ReportColumn {
  ResultColumn Column;
  double Position;
  double Width;
};

// A report table shows some columns of a column set, under the set's headings.
struct ReportTable {
  const char* Title;
  int Set;
  std::vector<ReportColumn> Columns;
};

const std::vector<ReportTable>& ReportTables() {
  using C = ResultColumn;
  static const std::vector<ReportTable> kTables = {
      {"Liquefaction Analysis - Set 1/4",
       0,
       {{C::SampleNumber, 0.5, 1.0},
        {C::Depth, 1.5, 1.0},
        {C::CE, 2.5, 1.0},
        {C::CB, 3.5, 1.0},
        {C::CR, 4.5, 1.0},
        {C::CS, 5.5, 1.0},
        {C::N60, 6.5, 1.0}}},
      {"Liquefaction Analysis - Set 2/4",
       0,
       {{C::SampleNumber, 0.5, 1.0},
        {C::Depth, 1.5, 1.0},
        {C::SigmaV, 2.5, 1.0},
        {C::SigmaVEff, 3.5, 1.0},
        {C::CN, 4.5, 1.0},
        {C::N1_60, 5.5, 1.0}}},
      {"Liquefaction Analysis - Set 3/4",
       1,
       {{C::SampleNumber, 0.5, 1.0},
        {C::Depth, 1.5, 1.0},
        {C::DeltaNFines, 2.5, 1.0},
        {C::N1_60cs, 3.5, 1.0},
        {C::Rd, 4.5, 1.0},
        {C::CSR, 5.5, 1.0},
        {C::MSF, 6.5, 1.0}}},
      {"Liquefaction Analysis - Set 4/4",
       1,
       {{C::SampleNumber, 0.5, 1.0},
        {C::Depth, 1.5, 1.0},
        {C::KSigma, 2.5, 1.0},
        {C::CRR75, 3.5, 1.4},
        {C::CRR, 4.9, 1.0},
        {C::FS, 5.9, 1.0}}},
      {"Dynamic Settlement - Set 1/2",
       2,
       {{C::SampleNumber, 0.5, 1.0},
        {C::Depth, 1.5, 1.0},
        {C::GammaLim, 2.5, 1.4},
        {C::FAlpha, 3.9, 1.3},
        {C::GammaMax, 5.2, 1.5},
        {C::Thickness, 6.7, 1.0}}},
      {"Dynamic Settlement - Set 2/2",
       2,
       {{C::SampleNumber, 0.5, 1.0},
        {C::Depth, 1.5, 1.0},
        {C::EpsV, 2.5, 1.4},
        {C::DynSettlement, 3.9, 1.4},
        {C::AccSettlement, 5.3, 1.4}}},
      {"Lateral Displacement",
       kLateralTableSet,
       {{C::SampleNumber, 0.5, 1.0},
        {C::Depth, 1.5, 1.0},
        {C::GammaMax, 2.5, 1.4},
        {C::Thickness, 3.9, 0.8},
        {C::LateralDisp, 4.7, 1.4},
        {C::AccLateralDisp, 6.1, 1.4}}},
  };
  return kTables;
}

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

// Prints the table, a page break repeating its title and headings; true when it started on a
// new page.
bool PrintTable(ReportCanvas& canvas, const ReportTable& table, const CellTextColumns& cells) {
  const std::vector<std::size_t> columns = CellColumnsOf(table);
  const size_t rows = cells.empty() ? 0 : cells.front().size();
  const int startPage = canvas.CurrentPage();
  int titlePage = startPage;
  PagedTable paged;
  paged.Rows = rows > 0 ? static_cast<int>(rows - 1) : 0;
  paged.RowHeight = kRowPoints / 60.0;
  // The title line and the blank below it, the heading line and half a line.
  paged.HeadHeight = 2 * paged.RowHeight + 1.5 * paged.RowHeight;
  paged.KeepWhole = true;
  paged.PrintHead = [&](bool continued) {
    const QString title = QString::fromLatin1(table.Title);
    if (!continued) titlePage = canvas.CurrentPage();
    canvas.SetFont(kArial, 10);
    canvas.SetBold(true);
    canvas.Print(continued ? ContinuedTitle(title) : title);
    canvas.SetFont(kArial, kRowPoints);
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

void PrintTables(ReportCanvas& canvas, const TLiqData& project) {
  // The page before keeps its own margins for its footer.
  canvas.NewPage();
  canvas.SetMargins(0.5, 0.5, 0.5, 0.5);
  canvas.GotoXY(canvas.LeftMargin, canvas.TopMargin);
  const int layers = project.Layers.Count();
  std::vector<const ReportTable*> printed;
  for (const ReportTable& table : ReportTables()) {
    if (ResultTableSetShown(project, table.Set)) printed.push_back(&table);
  }
  int lines = 0;
  int loadedSet = -1;
  CellTextColumns cells;
  for (size_t i = 0; i < printed.size(); ++i) {
    if (i > 0) {
      lines = i == 1 ? layers : lines + layers + 5;
      if (lines + layers > kLineBudget) {
        canvas.NewPage();
        lines = 0;
      } else {
        canvas.NewLine();
      }
    }
    if (printed[i]->Set != loadedSet) {
      cells = TableCellTexts(project, printed[i]->Set);
      loadedSet = printed[i]->Set;
    }
    // A table that went on overleaf to stay whole starts the count of that page.
    if (PrintTable(canvas, *printed[i], cells)) lines = 0;
  }
  canvas.ClearTabs();
  canvas.NewPage();
}

void PrintGraphPages(ReportCanvas& canvas, const TLiqData& project) {
  // One chart of the print layout draws graph after graph, painted as vector paths and text.
  // A canvas that only counts pages draws no graph and needs no chart.
  std::shared_ptr<GraphChart> chart;
  if (!canvas.CountsOnly()) {
    chart = std::make_shared<GraphChart>(kGraphPictureSize, GraphStyle::Print());
  }
  // Two rows of graphs between the top margin and the content's bottom above the footer's rule
  // (not the bottom margin, which the footer lines reach into): a graph is half of that high.
  const double top = canvas.TopMargin;
  const double bottom = ContentBottom(canvas);
  const double graphHeight = (bottom - top) / 2;
  const double middle = top + graphHeight;
  const double gw = graphHeight * kGraphPictureSize.width() / kGraphPictureSize.height();
  const double left = canvas.SectionLeft();
  const double right = canvas.SectionRight() - gw;
  const auto printGraph = [&](int kind, double x1, double y1) {
    if (!GraphIsShown(project, kind)) return;
    canvas.PaintDrawing(x1, y1, x1 + gw, y1 + graphHeight,
                        [chart, &project, kind](QPainter& painter, const QRectF& target) {
                          chart->SetData(BuildGraphData(project, kind));
                          // The chart's left border would show as a rule along the edge.
                          const double pixel = target.width() / kGraphPictureSize.width();
                          painter.setClipRect(target.adjusted(2 * pixel, 0, 0, 0),
                                              Qt::IntersectClip);
                          PaintGraph(painter, target, *chart);
                        });
  };
  printGraph(gkN60, left, top);
  printGraph(gkCRR, right, top);
  printGraph(gkCSR, left, middle);
  printGraph(gkLateralDisplacement, right, middle);
  canvas.NewPage();
  printGraph(gkDynamicSettlement, left, top);
  printGraph(gkFactorOfSafety, right, top);
}

void PrintReferences(ReportCanvas& canvas, const QString& webSite) {
  const double pw = canvas.PageWidth();
  canvas.ClearTabs();
  canvas.GotoXY(pw / 2, canvas.PageHeight() / 2 + 3.5);
  canvas.SetFont(kArial, 12);
  canvas.SetBold(true);
  canvas.Print(QStringLiteral("References:"));
  canvas.NewLine();
  canvas.NewLine();
  canvas.SetTab(pw / 2, PrintJustify::Right, 0.2);
  canvas.SetTab(pw / 2 + 0.3, PrintJustify::Left, pw / 2 - 0.8);
  canvas.SetFont(kArial, 10);
  const QString lines[][2] = {
      {QStringLiteral("1."), QStringLiteral("\"Soil Liquefaction During Earthquakes\",")},
      {QString(), QStringLiteral("I.M. Idriss & R.W. Boulanger, 2008, MNO-12, EERI")},
      {QStringLiteral("2."), QStringLiteral("Seismoterra by ") + webSite},
  };
  for (const auto& line : lines) {
    canvas.PrintTab(line[0]);
    canvas.PrintTab(line[1]);
    canvas.NewLine();
  }
}

}  // namespace

void PrintResultPages(ReportCanvas& canvas, const TLiqData& project, const QString& webSite) {
  PrintTables(canvas, project);
  PrintGraphPages(canvas, project);
  PrintReferences(canvas, webSite);
}

}  // namespace seismoterra
