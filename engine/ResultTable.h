// The results table's four column sets as texts: the headings in symbol markup and one row of
// cell texts per layer, "n.a" or "?" where a flagged layer has no result. The table window, the
// report, the CSV export and the command line all show these texts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace seismoterra {

class TLiqData;

// Cell texts addressed as [column][row]; row 0 holds the column heading in symbol markup, row r
// the texts of the r-th layer.
using TextColumns = std::vector<std::vector<std::string>>;

// Column sets 0 .. kTableSetCount - 1: SPT corrections, triggering, dynamic settlement,
// lateral displacement.
constexpr int kTableSetCount = 4;
// Sample number and depth lead every column set.
constexpr int kTableFixedColumns = 2;

// The column set of the lateral displacement.
constexpr int kLateralTableSet = 3;

// Whether the column set is offered for the project: the lateral displacement set only where the
// lateral results are shown (ShowsLateralResults), every other set always.
bool ResultTableSetShown(const TLiqData& project, int set);

// The title of a column set as the "View Table" menu shows it, without the accelerator:
// "Liquefaction Analysis Set 1" .. "Lateral Displacement Calculations". Raises
// std::out_of_range for a set outside 0 .. 3.
const char* ResultTableTitle(int set);

// The texts of a column set for the project's result rows, with the SI unit words in the
// headings of an SI project and decimalPoint (UTF-8) as the numbers' decimal separator. Raises
// std::out_of_range for a set outside 0 .. 3.
TextColumns ResultTableTexts(const TLiqData& project, int set, std::string_view decimalPoint = ".");

// CSV (RFC 4180: comma-separated, CRLF line ends, a cell holding a comma, a quote or a line
// break quoted) of any cell store, the heading row turned into plain text ("(N1)60-CS").
std::string TextColumnsCsv(const TextColumns& cells);

}  // namespace seismoterra
