#include "report/ReportColumnHeadings.h"

namespace seismoterra {

QString ReportColumnHeading(ResultColumn column, const QString& tableHeading) {
  switch (column) {
    case ResultColumn::SampleNumber:
      return QStringLiteral("Layer");
    case ResultColumn::N60:
      // The subscript ends before the unit.
      return tableHeading + QStringLiteral("_, blows/ft");
    // The strains by their symbols alone, so that the note on their unit fits the column.
    case ResultColumn::GammaLim:
      return QStringLiteral("!glim (decimal)");
    case ResultColumn::GammaMax:
      return QStringLiteral("!gmax (decimal)");
    case ResultColumn::EpsV:
      return QStringLiteral("!eV (decimal)");
    default:
      return tableHeading;
  }
}

}  // namespace seismoterra
