#include "report/ReportColumnHeadings.h"

namespace seismoterra {

QString ReportColumnHeading(ResultColumn column, const QString& tableHeading) {
  switch (column.Quantity) {
    case ResultQuantity::SampleNumber:
      return QStringLiteral("Layer");
    case ResultQuantity::N60:
      // The subscript ends before the unit.
      return tableHeading + QStringLiteral("_, blows/ft");
    // The strains by their symbols alone, so that the note on their unit fits the column.
    case ResultQuantity::GammaLim:
      return QStringLiteral("!glim (decimal)");
    case ResultQuantity::GammaMax:
      return QStringLiteral("!gmax (decimal)");
    case ResultQuantity::EpsV:
      return QStringLiteral("!eV (decimal)");
    default:
      return tableHeading;
  }
}

}  // namespace seismoterra
