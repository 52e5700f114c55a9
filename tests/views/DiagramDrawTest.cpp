// The subsurface profile drawing, checked on its pixels: picture-size units, equal bands, the
// alternating columns of short bands, the text colour chosen from the fill, and where the
// classification texts appear.
#include <QImage>
#include <QPainter>
#include <QtTest>
#include <vector>

#include "DiagramDraw.h"
#include "LiqData.h"

using namespace seismoterra;

namespace {

constexpr quint32 kNavy = 0x800000;  // $00BBGGRR
constexpr quint32 kYellow = 0x00FFFF;
constexpr quint32 kLightGreen = 0x80FF80;

// A profile of layers with the given bottom depths, each granular SP sand, medium dense,
// solid fill.
void MakeLayers(TLiqData& project, const std::vector<double>& depths, quint32 fill = kLightGreen) {
  project.Reset();
  project.Layers.Clear();
  for (const double depth : depths) {
    TLayer* layer = project.Layers.AppendLayer();
    layer->BottomDepth = depth;
    layer->MaterialType = lpmtGranularSoil;
    layer->SoilClass = lpusSP;
    layer->Consistency = lpconMediumDense;
    layer->FillColor = fill;
    layer->FillStyle = bsSolid;
  }
}

std::vector<double> EvenDepths(int count, double step) {
  std::vector<double> depths;
  for (int i = 1; i <= count; ++i) depths.push_back(i * step);
  return depths;
}

bool IsBlack(QRgb p) {
  return (p & 0xFFFFFF) == 0;
}
bool IsWhite(QRgb p) {
  return (p & 0xFFFFFF) == 0xFFFFFF;
}

int CountPixels(const QImage& image, const QRect& area, bool (*test)(QRgb)) {
  int count = 0;
  const QRect inside = area.intersected(image.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) count += test(image.pixel(x, y)) ? 1 : 0;
  }
  return count;
}

// The black rows crossing the profile column at x: the frame edges and the band boundaries.
std::vector<int> BlackRowStarts(const QImage& image, int x) {
  std::vector<int> rows;
  bool previous = false;
  for (int y = 0; y < image.height(); ++y) {
    const bool black = IsBlack(image.pixel(x, y));
    if (black && !previous) rows.push_back(y);
    previous = black;
  }
  return rows;
}

}  // namespace

class DiagramDrawTest : public QObject {
  Q_OBJECT

 private slots:
  void UnitsFollowThePictureSize_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("u");
    QTest::newRow("500 x 500") << 500 << 500 << 1;
    QTest::newRow("1800 x 1300") << 1800 << 1300 << 4;
    QTest::newRow("890 x 1218") << 890 << 1218 << 2;
  }

  void UnitsFollowThePictureSize() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, u);
    TLiqData project;
    MakeLayers(project, {10, 20});
    TDiagramDraw drawer(project);
    drawer.Bitmap = QImage(width, height, QImage::Format_RGB32);
    drawer.Draw();
    QCOMPARE(drawer.LineUnitPixels(), u);
    QCOMPARE(drawer.TextUnitPixels(), 10 * u);
    QCOMPARE(drawer.Bitmap.size(), QSize(width, height));
    // The frame's left edge is 2u pixels wide, measured across the middle of the first band.
    const int c = drawer.ColumnWidth();
    const int y = drawer.PixelRow(project.Layers[0]->DiagramMiddle());
    int frame = 0;
    for (int x = 2 * c - 3 * u; x <= 2 * c + 3 * u; ++x)
      frame += IsBlack(drawer.Bitmap.pixel(x, y));
    QCOMPARE(frame, 2 * u);
  }

  void BandsAreEqualWhateverTheThickness() {
    TLiqData one;
    MakeLayers(one, {40});
    TLiqData ten;
    MakeLayers(ten, {1, 2, 5, 6, 7, 15, 20, 22, 30, 40});
    QImage a(500, 500, QImage::Format_RGB32);
    QImage b(500, 500, QImage::Format_RGB32);
    DrawProfile(a, one);
    DrawProfile(b, ten);
    const int x = 250;
    const std::vector<int> oneRows = BlackRowStarts(a, x);
    const std::vector<int> tenRows = BlackRowStarts(b, x);
    QCOMPARE(oneRows.size(), size_t{2});  // top and bottom of the frame
    QCOMPARE(tenRows.size(), size_t{11});
    QCOMPARE(tenRows.front(), oneRows.front());
    QCOMPARE(tenRows.back(), oneRows.back());
    // Every band is a tenth of the column, to a pixel.
    const double band = (tenRows.back() - tenRows.front()) / 10.0;
    for (int k = 1; k < 10; ++k) QVERIFY(std::abs(tenRows[k] - (tenRows.front() + k * band)) <= 2);
  }

  void ShortBandsAlternateTheirLabelColumns() {
    TLiqData project;
    MakeLayers(project, EvenDepths(60, 1.0));
    TDiagramDraw drawer(project);
    drawer.Bitmap = QImage(500, 500, QImage::Format_RGB32);
    drawer.Draw();
    const QImage& image = drawer.Bitmap;
    const int c = drawer.ColumnWidth();
    const int t = drawer.TextUnitPixels();
    QVERIFY(static_cast<int>(project.Layers[0]->DiagramHeight() * drawer.Scale) < t);
    const auto labelInk = [&](int left, double units) {
      const int y = drawer.PixelRow(units);
      return CountPixels(image, QRect(left, y - t / 2 + 1, c, t - 2), IsBlack);
    };
    // Layer k (0-based): names of k = 2, 4, ... in the alternate column, depths of k = 0, 2, ...
    // in the alternate depth column; layer 1's name stays in the name column.
    for (int k = 0; k < 8; ++k) {
      const TLayer& layer = *project.Layers[k];
      const bool thin = k % 2 == 0;
      const bool alternateName = thin && k > 0;
      QVERIFY2((labelInk(0, layer.DiagramMiddle()) > 0) == alternateName,
               qPrintable(QString::number(k)));
      QVERIFY2((labelInk(500 - c, layer.DiagramBottom()) > 0) == thin,
               qPrintable(QString::number(k)));
    }
  }

  void TextColourFollowsTheFill_data() {
    QTest::addColumn<quint32>("fill");
    QTest::addColumn<bool>("whiteText");
    QTest::newRow("navy") << kNavy << true;
    QTest::newRow("yellow") << kYellow << false;
  }

  void TextColourFollowsTheFill() {
    QFETCH(quint32, fill);
    QFETCH(bool, whiteText);
    TLiqData project;
    MakeLayers(project, {12.5, 30}, fill);
    TDiagramDraw drawer(project);
    drawer.Bitmap = QImage(1800, 1300, QImage::Format_RGB32);
    drawer.Draw();
    const int c = drawer.ColumnWidth();
    const int t = drawer.TextUnitPixels();
    const int u = drawer.LineUnitPixels();
    const int yt = drawer.PixelRow(project.Layers[0]->DiagramTop());
    // The two text lines at the right of the first band, inside the frame.
    const QRect texts(1800 - 2 * c - 2 * u - 12 * t, yt + 2 * u, 12 * t - 1, 2 * t - 2 * u);
    const int white = CountPixels(drawer.Bitmap, texts, IsWhite);
    const int black = CountPixels(drawer.Bitmap, texts, IsBlack);
    QVERIFY(white + black > 100);  // there are texts
    QCOMPARE(whiteText ? black : white, 0);
    // The labels outside the profile are black on white.
    const int yMiddle = drawer.PixelRow(project.Layers[0]->DiagramMiddle());
    QVERIFY(CountPixels(drawer.Bitmap, QRect(c, yMiddle - t / 2, c, t), IsBlack) > 0);
  }

  void TextsOnlyInBandsHigherThanTwoTextUnits_data() {
    QTest::addColumn<int>("layers");
    QTest::addColumn<bool>("texts");
    // 500 x 500: t = 10, the column is 440 pixels high.
    QTest::newRow("20 bands of 22 pixels") << 20 << true;
    QTest::newRow("22 bands of 20 pixels") << 22 << false;
    QTest::newRow("25 bands of 17 pixels") << 25 << false;
  }

  void TextsOnlyInBandsHigherThanTwoTextUnits() {
    QFETCH(int, layers);
    QFETCH(bool, texts);
    TLiqData project;
    MakeLayers(project, EvenDepths(layers, 2.0), kNavy);
    TDiagramDraw drawer(project);
    drawer.Bitmap = QImage(500, 500, QImage::Format_RGB32);
    drawer.Draw();
    const int c = drawer.ColumnWidth();
    const int u = drawer.LineUnitPixels();
    // Inside the profile column every pixel is navy or black unless a text was written.
    const int top = drawer.PixelRow(0) + 2 * u;
    const int bottom = drawer.PixelRow(project.Layers[layers - 1]->DiagramBottom()) - 2 * u;
    const QRect inside(2 * c + 2 * u, top, 500 - 4 * c - 4 * u, bottom - top);
    QCOMPARE(CountPixels(drawer.Bitmap, inside, IsWhite) > 0, texts);
  }

  void ClassTextsJoinOnlyWhatIsThere() {
    // Soil class none with a consistency: only the consistency, no ", ".
    TLiqData project;
    MakeLayers(project, {10, 20}, kNavy);
    project.Layers[0]->SoilClass = lpusNone;
    TDiagramDraw drawer(project);
    drawer.Bitmap = QImage(1800, 1300, QImage::Format_RGB32);
    drawer.Draw();
    TLiqData withClass;
    MakeLayers(withClass, {10, 20}, kNavy);
    TDiagramDraw other(withClass);
    other.Bitmap = QImage(1800, 1300, QImage::Format_RGB32);
    other.Draw();
    // Line 2 is right-aligned: without "SP, " it reaches less far to the left.
    const auto leftmostWhite = [](const TDiagramDraw& d, const TLiqData& p) {
      const int t = d.TextUnitPixels();
      const int yt = d.PixelRow(p.Layers[0]->DiagramTop()) + t;
      for (int x = 0; x < d.Width; ++x) {
        for (int y = yt + 1; y < yt + t - 1; ++y) {
          if (x > 2 * d.ColumnWidth() + 4 && IsWhite(d.Bitmap.pixel(x, y))) return x;
        }
      }
      return d.Width;
    };
    QVERIFY(leftmostWhite(drawer, project) > leftmostWhite(other, withClass) + 20);
  }

  void HatchIsDrawnInGreyOverTheColour() {
    TLiqData project;
    MakeLayers(project, {10, 20}, kYellow);
    project.Layers[1]->FillStyle = bsCross;
    QImage image(600, 600, QImage::Format_RGB32);
    DrawProfile(image, project);
    TDiagramDraw probe(project);
    probe.Bitmap = image;
    probe.Draw();
    const int y = probe.PixelRow(project.Layers[1]->DiagramMiddle());
    const QRect strip(2 * probe.ColumnWidth() + 10, y - 20, 40, 40);
    const auto isGrey = [](QRgb p) { return (p & 0xFFFFFF) == 0x808080; };
    const auto isYellow = [](QRgb p) { return (p & 0xFFFFFF) == 0xFFFF00; };
    QVERIFY(CountPixels(image, strip, isGrey) > 100);
    QVERIFY(CountPixels(image, strip, isYellow) > 100);
    const int y0 = probe.PixelRow(project.Layers[0]->DiagramMiddle());
    QCOMPARE(CountPixels(image, QRect(strip.left(), y0 - 5, 40, 10), isGrey), 0);
  }

  // The painter entry point draws the same picture into any rectangle of any painter.
  void PainterDrawingMatchesThePicture() {
    TLiqData project;
    MakeLayers(project, {3, 8, 20, 40}, kNavy);
    project.Layers[2]->FillStyle = bsCross;
    QImage picture(600, 600, QImage::Format_RGB32);
    DrawProfile(picture, project);
    QImage page(700, 680, QImage::Format_RGB32);
    page.fill(Qt::red);
    QPainter painter(&page);
    DrawProfile(painter, QRectF(50, 40, 600, 600), project);
    painter.end();
    QCOMPARE(page.copy(50, 40, 600, 600), picture);
    // Nothing outside the rectangle.
    QCOMPARE(page.pixelColor(49, 300), QColor(Qt::red));
    QCOMPARE(page.pixelColor(650, 639), QColor(Qt::red));
  }

  void TotalDepthRoundingToZeroDrawsUnitBands() {
    TLiqData project;
    MakeLayers(project, {0.1, 0.2, 0.3});  // 1.1 x 0.3 rounds to 0
    QCOMPARE(static_cast<double>(project.Layers[2]->DiagramBottom()), 0.0);
    QImage image(500, 500, QImage::Format_RGB32);
    DrawProfile(image, project);
    const std::vector<int> rows = BlackRowStarts(image, 250);
    QCOMPARE(rows.size(), size_t{4});
    QVERIFY(std::abs((rows[1] - rows[0]) - (rows[3] - rows[2])) <= 2);
    QVERIFY(rows.back() > 400);
  }
};

QTEST_MAIN(DiagramDrawTest)
#include "DiagramDrawTest.moc"
