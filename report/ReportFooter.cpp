#include "ReportFooter.h"

#include <vector>

#include "LogoPicture.h"
#include "ReportCanvas.h"

namespace seismoterra {

namespace {

QImage ImageOfRgb(const RgbImage& rgb) {
  const QImage view(rgb.Pixels.data(), rgb.Width, rgb.Height, rgb.Width * 3, QImage::Format_RGB888);
  return view.copy();
}

}  // namespace

void RvSystem1PrintFooter(ReportCanvas& canvas, const QString& webSite) {
  canvas.SetFont(QStringLiteral("Arial"), kFooterFontSize);
  const double bottomMargin = canvas.BottomMargin;
  canvas.BottomMargin = kFooterMargin;
  const double y = FooterRuleTop(canvas.PageHeight());
  canvas.MoveTo(canvas.SectionLeft(), y);
  canvas.LineTo(canvas.SectionRight(), y);
  canvas.PrintFooter(QStringLiteral("  ") + webSite, PrintJustify::Left);
  canvas.PrintFooter(QString::number(canvas.CurrentPage()) + QStringLiteral("  "),
                     PrintJustify::Right);
  canvas.BottomMargin = bottomMargin;
}

void RvSystem1DecodeImage(const QByteArray& stream, const QString& type, QImage& bitmap) {
  if (type == QLatin1String("JPG")) {
    const std::vector<std::uint8_t> bytes(stream.begin(), stream.end());
    bitmap = ImageOfRgb(JpegPicture::FromJpegBytes(bytes).Decode());
  } else if (type == QLatin1String("BMP")) {
    QImage loaded;
    if (!loaded.loadFromData(stream, "BMP")) throw EPictureError("Bitmap image is not valid");
    bitmap = loaded;
  }
}

}  // namespace seismoterra
