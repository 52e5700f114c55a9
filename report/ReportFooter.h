// The footer of every report page and the decoding of the pictures the report stores encoded.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace seismoterra {

class ReportCanvas;

// The footer line sits this far above the paper's bottom edge, in a 9-pt font.
constexpr double kFooterMargin = 0.4;
constexpr double kFooterFontSize = 9;
// The footer's rule: the top of its text line, inches from the top of the paper.
constexpr double FooterRuleTop(double pageHeight) {
  return pageHeight - kFooterMargin - kFooterFontSize / 60.0;
}

// A rule between the margins, then the web site at the left and the page number at the right
// of the footer line 0.4 inch above the paper's bottom edge. Leaves the font "Arial" 9 pt and
// the margins as they were.
void RvSystem1PrintFooter(ReportCanvas& canvas, const QString& webSite);

// "JPG" decodes a JPEG file, "BMP" a bitmap file, into bitmap; any other type (also "jpg")
// leaves bitmap as it is. Raises EPictureError when the bytes do not decode.
void RvSystem1DecodeImage(const QByteArray& stream, const QString& type, QImage& bitmap);

}  // namespace seismoterra
