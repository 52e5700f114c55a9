#include "qtcommon/SymbolText.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "engine/text/SymbolMarkup.h"

namespace seismoterra {

namespace {

constexpr QChar kGreekSwitch = QLatin1Char(kSymbolGreekSwitch);
constexpr QChar kSubscriptToggle = QLatin1Char(kSymbolSubscriptToggle);

// One pass over the markup. The Greek letters are drawn from Unicode in the base font (Qt
// falls back to another font only for a glyph the base font lacks, and measures the glyph in
// that font), so the font never changes and every glyph is measured with `metrics`. Draws only
// when a painter is given.
SymbolTextSize WalkSymbolText(const QFontMetrics& metrics, QPainter* painter, int x, int y,
                              const QString& text) {
  SymbolTextSize size;
  int advance = 0;
  int offset = 0;
  bool greek = false;
  for (const QChar c : text) {
    if (c == kSubscriptToggle) {
      // The text height of "X" is the font's line height, the same for every character.
      offset = offset != 0 ? 0 : metrics.height() / 3;
      continue;
    }
    if (c == kGreekSwitch) {
      greek = true;
      continue;
    }
    const QString glyph(greek ? SymbolGlyph(c) : c);
    greek = false;
    if (painter != nullptr) {
      // Glyphs are placed by their top-left corner: the baseline lies one ascent lower.
      painter->drawText(QPoint(x + advance, y + offset + metrics.ascent()), glyph);
    }
    // Single-character advances: no kerning between neighbours, as the markup is laid out
    // one glyph at a time.
    advance += metrics.horizontalAdvance(glyph);
    size.Height = std::max(size.Height, metrics.height() + offset);
  }
  size.Width = advance;
  return size;
}

}  // namespace

QChar SymbolGlyph(QChar latin) {
  // Every Greek letter of the Symbol font lies in the Basic Multilingual Plane.
  return QChar(static_cast<char16_t>(SymbolGlyph(static_cast<char32_t>(latin.unicode()))));
}

SymbolTextSize DrawSymbolText(QPainter& canvas, int x, int y, const QString& text,
                              bool measureOnly) {
  // The walk itself switches no font and sets no brush; the caller's font and brush are put
  // back regardless, as the report draws many headings in a row on one painter.
  const QFont font = canvas.font();
  const QBrush brush = canvas.brush();
  const SymbolTextSize size =
      WalkSymbolText(canvas.fontMetrics(), measureOnly ? nullptr : &canvas, x, y, text);
  canvas.setFont(font);
  canvas.setBrush(brush);
  return size;
}

SymbolTextSize MeasureSymbolText(const QFont& font, const QString& text) {
  return WalkSymbolText(QFontMetrics(font), nullptr, 0, 0, text);
}

QString PlainSymbolText(const QString& text) {
  return QString::fromStdString(PlainSymbolMarkup(text.toStdString()));
}

}  // namespace seismoterra
