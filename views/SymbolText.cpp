#include "SymbolText.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace seismoterra {

namespace {

constexpr QChar kGreekSwitch = u'!';
constexpr QChar kSubscriptToggle = u'_';

// The Greek letters of the Symbol font's Latin positions 'A'..'Z' and 'a'..'z'.
constexpr char16_t kUpperGreek[26] = {u'Α', u'Β', u'Χ', u'Δ', u'Ε', u'Φ', u'Γ', u'Η', u'Ι',
                                      u'ϑ', u'Κ', u'Λ', u'Μ', u'Ν', u'Ο', u'Π', u'Θ', u'Ρ',
                                      u'Σ', u'Τ', u'Υ', u'ς', u'Ω', u'Ξ', u'Ψ', u'Ζ'};
constexpr char16_t kLowerGreek[26] = {u'α', u'β', u'χ', u'δ', u'ε', u'φ', u'γ', u'η', u'ι',
                                      u'ϕ', u'κ', u'λ', u'μ', u'ν', u'ο', u'π', u'θ', u'ρ',
                                      u'σ', u'τ', u'υ', u'ϖ', u'ω', u'ξ', u'ψ', u'ζ'};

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
  const char16_t u = latin.unicode();
  if (u >= u'A' && u <= u'Z') return QChar(kUpperGreek[u - u'A']);
  if (u >= u'a' && u <= u'z') return QChar(kLowerGreek[u - u'a']);
  // Digits and punctuation sit at their ASCII positions in the Symbol font.
  return latin;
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
  QString plain;
  plain.reserve(text.size());
  bool subscript = false;
  bool runEnded = false;  // a subscript run closed and no character drawn since
  bool greek = false;
  for (const QChar c : text) {
    if (c == kSubscriptToggle) {
      subscript = !subscript;
      runEnded = !subscript;
      continue;
    }
    if (c == kGreekSwitch) {
      greek = true;
      continue;
    }
    const QChar glyph = greek ? SymbolGlyph(c) : c;
    greek = false;
    // Without the lowering, "K_!s_Sand" would read "KσSand": a blank keeps the words apart.
    if (runEnded && glyph.isLetter()) plain += QLatin1Char(' ');
    runEnded = false;
    plain += glyph;
  }
  return plain;
}

}  // namespace seismoterra
