#include "report/ReportSymbolText.h"

#include <algorithm>

#include "report/ReportCanvas.h"

namespace seismoterra {

namespace {

// Puts the vertical position back when the printing ends, also by an exception.
class RestoreVerticalPosition {
 public:
  RestoreVerticalPosition(ReportCanvas& canvas, double y) : m_canvas(canvas), m_y(y) {}
  ~RestoreVerticalPosition() { m_canvas.YPos = m_y; }
  RestoreVerticalPosition(const RestoreVerticalPosition&) = delete;
  RestoreVerticalPosition& operator=(const RestoreVerticalPosition&) = delete;

 private:
  ReportCanvas& m_canvas;
  double m_y;
};

}  // namespace

ReportTextSize PrintSymbolText(ReportCanvas& canvas, const QString& text, double x0, double y0,
                               bool measureOnly) {
  RestoreVerticalPosition restore(canvas, y0);
  const QString fontName = canvas.FontName();
  const double lineHeight = canvas.LineHeight();
  ReportTextSize size;
  double advance = 0;
  double offset = 0;
  bool restoreName = false;
  for (const QChar c : text) {
    if (c == u'_') {
      offset = offset != 0 ? 0 : lineHeight / 3;
    } else if (c == u'!') {
      canvas.SetFontName(QStringLiteral("Symbol"));
      restoreName = true;
    } else {
      if (!measureOnly) canvas.PrintXY(x0 + advance, y0 + offset, QString(c));
      advance += canvas.TextWidth(QString(c));
      size.Height = std::max(size.Height, lineHeight + offset);
      if (restoreName) {
        canvas.SetFontName(fontName);
        restoreName = false;
      }
    }
  }
  size.Width = advance;
  return size;
}

}  // namespace seismoterra
