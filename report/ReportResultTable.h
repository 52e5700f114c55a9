// A result table of the report: some columns of a column set under the set's headings, laid
// out between the margins from the widths their texts need (ReportTableLayout) and printed row
// by row with the page-break rules of TablePaging.
#pragma once

#include <string>
#include <vector>

#include "engine/results/ResultTable.h"
#include "qtcommon/TableCells.h"

namespace seismoterra {

class ReportCanvas;

struct ReportTable {
  std::string Title;
  int Set;
  std::vector<ResultColumn> Columns;  // in the order printed, each a column of the set
};

// "Liquefaction Analysis - Set k/N": the k-th of the result pages' liquefaction tables, the
// project's four and one per comparison relationship.
std::string LiquefactionTableTitle(int k);
inline constexpr int kOwnLiquefactionTables = 4;

// The font size of a table's rows.
inline constexpr double kReportRowPoints = 9;

// Prints the table of the set's cell texts (TableCellTexts), a page break repeating its title
// and headings; true when it started on a new page.
bool PrintReportTable(ReportCanvas& canvas, const ReportTable& table, const CellTextColumns& cells);

}  // namespace seismoterra
