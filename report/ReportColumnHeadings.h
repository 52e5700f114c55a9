// The printed report's heading of a result column: the results table's heading (symbol markup),
// with what a checking engineer looks for on paper: the rows are layers, N60 counts blows per
// foot, and strains are decimals, not percentages.
#pragma once

#include <QString>

#include "engine/results/ResultTable.h"

namespace seismoterra {

QString ReportColumnHeading(ResultColumn column, const QString& tableHeading);

}  // namespace seismoterra
