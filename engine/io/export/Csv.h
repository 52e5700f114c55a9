// CSV of the results table's cells, as the command line prints it and the table window copies
// it.
#pragma once

#include <string>

#include "engine/results/ResultTable.h"

namespace seismoterra {

// CSV (RFC 4180: comma-separated, CRLF line ends, a cell holding a comma, a quote or a line
// break quoted) of any cell store, the heading row turned into plain text ("(N1)60-CS").
std::string TextColumnsCsv(const TextColumns& cells);

}  // namespace seismoterra
