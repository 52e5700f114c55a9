// Engineering headings in a two-character markup: "!" makes the next drawn character a Greek
// letter (Adobe Symbol encoding: "!g" gamma, "!s" sigma, ...), "_" toggles a lowered
// (subscript) run. The screen and the report draw them with the same routine.
#pragma once

#include <QString>

class QPainter;
class QFont;

namespace seismoterra {

// The Greek letter that the Symbol font shows for a Latin character ('g' -> gamma).
QChar SymbolGlyph(QChar latin);

struct SymbolTextSize {
  int Width = 0;   // total advance of the drawn glyphs
  int Height = 0;  // the greatest glyph bottom below the top edge
};

// Measures and, unless measureOnly, draws text with its top-left corner at (x, y) in the
// painter's current font. The painter's brush and font are left as they were.
SymbolTextSize DrawSymbolText(QPainter& canvas, int x, int y, const QString& text,
                              bool measureOnly);
// Measures only, without a painter.
SymbolTextSize MeasureSymbolText(const QFont& font, const QString& text);
// The heading without markup and with Greek letters, e.g. "(N1)60-CS", "Kσ Sand".
QString PlainSymbolText(const QString& text);

}  // namespace seismoterra
