// Paints the program's artwork: the splash picture (desktop/resources/splash.jpg, 375 x 340) and
// the application icon (desktop/resources/icon.png and packaging/seismoterra.png, 256 x 256, from
// desktop/resources/icon.svg, of which packaging/seismoterra.svg is a copy). Run it again after
// changing the drawing; it is not part of the build.
//
//   g++ -std=c++20 -fPIC make_artwork.cpp -o make_artwork $(pkg-config --cflags --libs Qt6Gui
//   Qt6Svg) QT_QPA_PLATFORM=offscreen ./make_artwork /path/to/repository
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QSvgRenderer>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kWidth = 375;
constexpr int kHeight = 340;

// A gently waving boundary between two layers, as a function of x.
double Boundary(double x, double base, double amplitude, double phase) {
  return base + amplitude * std::sin(x / 61.0 + phase) +
         0.4 * amplitude * std::sin(x / 23.0 + 2 * phase);
}

QPainterPath Band(double top, double topAmp, double topPhase, double bottom, double botAmp,
                  double botPhase) {
  QPainterPath path;
  path.moveTo(0, Boundary(0, top, topAmp, topPhase));
  for (int x = 0; x <= kWidth; x += 3) path.lineTo(x, Boundary(x, top, topAmp, topPhase));
  for (int x = kWidth; x >= 0; x -= 3) path.lineTo(x, Boundary(x, bottom, botAmp, botPhase));
  path.closeSubpath();
  return path;
}

void PaintSplash(const QString& fileName) {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);

  // Sky.
  QLinearGradient sky(0, 0, 0, 110);
  sky.setColorAt(0, QColor(0xD5, 0xE2, 0xEC));
  sky.setColorAt(1, QColor(0xF3, 0xF6, 0xF8));
  p.fillRect(image.rect(), sky);

  // Seismogram across the sky: a wave train that grows and decays.
  QPainterPath trace;
  QRandomGenerator random(7);
  for (int x = 0; x <= kWidth; ++x) {
    const double t = (x - 95) / 42.0;
    const double envelope = x < 95 ? 0.06 : std::exp(-0.45 * t) * std::min(1.0, (x - 95) / 12.0);
    const double y = 46 - 30 * envelope * std::sin(x / 3.1) * (0.8 + 0.2 * std::sin(x / 11.0)) +
                     (random.generateDouble() - 0.5) * 1.6;
    if (x == 0)
      trace.moveTo(x, y);
    else
      trace.lineTo(x, y);
  }
  p.setPen(QPen(QColor(0xB0, 0xBE, 0xCA), 1));
  for (int y = 20; y <= 72; y += 13) p.drawLine(0, y, kWidth, y);
  p.setPen(QPen(QColor(0x1F, 0x4E, 0x79), 1.4));
  p.drawPath(trace);

  // Soil layers, top to bottom: topsoil, sand, silty clay, gravelly sand, bedrock.
  struct Layer {
    double top, amp, phase;
    QColor color;
  };
  const Layer layers[] = {
      {100, 3, 0.0, QColor(0x7D, 0x6E, 0x4B)}, {116, 4, 1.1, QColor(0xD8, 0xC1, 0x8C)},
      {170, 6, 2.3, QColor(0xA4, 0x9F, 0x8A)}, {222, 5, 0.7, QColor(0xC2, 0xA5, 0x7B)},
      {272, 7, 1.9, QColor(0x70, 0x76, 0x7E)},
  };
  const int count = sizeof layers / sizeof layers[0];
  for (int i = 0; i < count; ++i) {
    const Layer& l = layers[i];
    const double bottom = i + 1 < count ? layers[i + 1].top : kHeight + 20;
    const double bAmp = i + 1 < count ? layers[i + 1].amp : 0;
    const double bPhase = i + 1 < count ? layers[i + 1].phase : 0;
    const QPainterPath band = Band(l.top, l.amp, l.phase, bottom, bAmp, bPhase);
    p.fillPath(band, l.color);

    p.save();
    p.setClipPath(band);
    const QColor ink = l.color.darker(135);
    p.setPen(QPen(ink, 1));
    p.setBrush(Qt::NoBrush);
    QRandomGenerator dots(11 + i);
    switch (i) {
      case 0:  // topsoil: short grass strokes
        for (int x = 2; x < kWidth; x += 6) p.drawLine(x, int(l.top) + 4, x + 2, int(l.top) + 9);
        break;
      case 1:  // sand: stipple
        for (int k = 0; k < 900; ++k) {
          p.drawPoint(
              QPointF(dots.bounded(kWidth), l.top + dots.bounded(int(bottom - l.top + 10))));
        }
        break;
      case 2:  // silty clay: short dashes
        for (int y = int(l.top) + 4; y < bottom + 10; y += 7)
          for (int x = (y / 7) % 2 * 9; x < kWidth; x += 18) p.drawLine(x, y, x + 9, y);
        break;
      case 3:  // gravelly sand: pebbles
        for (int k = 0; k < 150; ++k) {
          const double r = 1.5 + dots.generateDouble() * 2.5;
          p.drawEllipse(
              QPointF(dots.bounded(kWidth), l.top + dots.bounded(int(bottom - l.top + 10))),
              r * 1.3, r);
        }
        break;
      default:  // bedrock: blocky joints
        for (int y = int(l.top) + 6; y < kHeight; y += 14) {
          p.drawLine(0, y, kWidth, y);
          for (int x = (y / 14) % 2 * 20; x < kWidth; x += 40) p.drawLine(x, y, x, y + 14);
        }
        break;
    }
    p.restore();
    // The boundary line itself.
    QPainterPath edge;
    for (int x = 0; x <= kWidth; x += 3) {
      const QPointF pt(x, Boundary(x, l.top, l.amp, l.phase));
      if (x == 0)
        edge.moveTo(pt);
      else
        edge.lineTo(pt);
    }
    p.setPen(QPen(l.color.darker(160), 1.2));
    p.drawPath(edge);
  }

  // Groundwater table: a dashed line with the inverted triangle.
  const double gwt = 146;
  p.setPen(QPen(QColor(0x1E, 0x5A, 0xA8), 1.6, Qt::DashLine));
  p.drawLine(QPointF(0, gwt), QPointF(kWidth, gwt));
  p.setPen(QPen(QColor(0x1E, 0x5A, 0xA8), 1.4));
  p.setBrush(QColor(0xFF, 0xFF, 0xFF, 200));
  const QPointF tip(300, gwt);
  p.drawPolygon(QPolygonF({tip, tip + QPointF(-8, -12), tip + QPointF(8, -12)}));
  p.drawLine(tip + QPointF(-6, 4), tip + QPointF(6, 4));
  p.drawLine(tip + QPointF(-3, 8), tip + QPointF(3, 8));

  // A borehole with its SPT sample marks and a depth scale.
  const double hole = 62;
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xF6, 0xF2, 0xE8));
  p.drawRect(QRectF(hole - 4, 99, 8, 215));
  p.setPen(QPen(QColor(0x3A, 0x3A, 0x3A), 1.2));
  p.drawLine(QPointF(hole - 4, 99), QPointF(hole - 4, 314));
  p.drawLine(QPointF(hole + 4, 99), QPointF(hole + 4, 314));
  p.setBrush(QColor(0xC0, 0x39, 0x2B));
  p.setPen(Qt::NoPen);
  for (int y = 130; y < 310; y += 30) p.drawRect(QRectF(hole - 4, y, 8, 9));
  p.setPen(QPen(QColor(0x2B, 0x2B, 0x2B), 1));
  for (int y = 100, k = 0; y < kHeight; y += 30, ++k) {
    p.drawLine(QPointF(4, y), QPointF(12, y));
  }
  p.drawLine(QPointF(4, 100), QPointF(4, kHeight));

  // Drill rig on the surface.
  p.setPen(QPen(QColor(0x33, 0x3D, 0x47), 2));
  p.drawLine(QPointF(hole, 99), QPointF(hole, 62));
  p.drawLine(QPointF(hole - 14, 99), QPointF(hole, 62));
  p.drawLine(QPointF(hole + 14, 99), QPointF(hole, 62));
  p.setBrush(QColor(0xE0, 0x8E, 0x1B));
  p.setPen(Qt::NoPen);
  p.drawRect(QRectF(hole - 7, 88, 14, 8));

  // A thin frame.
  p.setPen(QPen(QColor(0x4A, 0x55, 0x60), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(0.5, 0.5, kWidth - 1, kHeight - 1));
  p.end();
  if (!image.save(fileName, "JPG", 92))
    std::fprintf(stderr, "cannot write %s\n", qPrintable(fileName));
}

void PaintIcon(const QString& svgName, const QStringList& pngNames) {
  QSvgRenderer renderer(svgName);
  QImage image(256, 256, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  renderer.render(&p);
  p.end();
  for (const QString& name : pngNames) {
    if (!image.save(name, "PNG")) std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
  }
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  PaintSplash(root + "/desktop/resources/splash.jpg");
  PaintIcon(root + "/desktop/resources/icon.svg",
            {root + "/desktop/resources/icon.png", root + "/packaging/seismoterra.png"});
  return 0;
}
