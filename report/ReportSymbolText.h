// Marked-up headings on the report canvas ("!" a Greek glyph, "_" a lowered run), in inches.
#pragma once

#include <QString>

namespace seismoterra {

class ReportCanvas;

struct ReportTextSize {
  double Width = 0;
  double Height = 0;
};

// Measures and, unless measureOnly, prints text with its first glyph at (x0, y0). The font
// name and the vertical position are as before the call afterwards.
ReportTextSize PrintSymbolText(ReportCanvas& canvas, const QString& text, double x0, double y0,
                               bool measureOnly);

}  // namespace seismoterra
