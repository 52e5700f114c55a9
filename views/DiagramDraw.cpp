#include "DiagramDraw.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ColorSelect.h"
#include "DisplayRules.h"
#include "EnumNames.h"
#include "InterfaceFont.h"
#include "LiqData.h"
#include "NumberText.h"

namespace seismoterra {

namespace {

constexpr int kTopMargin = 10;
const QRgb kHatchGrey = qRgb(128, 128, 128);

QFont FontWithPixelSize(int pixels) {
  QFont font = DrawingFont(pixels);
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

// The font whose cell (ascent + descent) is the given number of pixels high.
QFont FontWithCellHeight(int cellHeight) {
  const QFontMetricsF reference(FontWithPixelSize(1000));
  const double cellPerPixel = (reference.ascent() + reference.descent()) / 1000.0;
  return FontWithPixelSize(static_cast<int>(std::lround(cellHeight / cellPerPixel)));
}

QString Utf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Text on a dark fill is white, on a light one black.
QColor TextColorOn(const QColor& fill) {
  return fill.red() + fill.green() + fill.blue() <= 384 ? Qt::white : Qt::black;
}

}  // namespace

TDiagramDraw::TDiagramDraw(const TLiqData& project)
    : Project(project), Bitmap(600, 600, QImage::Format_RGB32) {
  Bitmap.fill(Qt::white);
}

TDiagramDraw::~TDiagramDraw() = default;

int TDiagramDraw::LineUnit(int width, int height) {
  const int quotient = std::min(width, height) / 600;
  return quotient == 0 ? 1 : 2 * quotient;
}

double TDiagramDraw::BandTop(int k) const {
  if (m_unitBands) return k;
  return static_cast<double>(Project.Layers[k]->DiagramTop());
}

double TDiagramDraw::BandHeight(int k) const {
  if (m_unitBands) return 1;
  return static_cast<double>(Project.Layers[k]->DiagramHeight());
}

int TDiagramDraw::PixelRow(double units) const {
  return static_cast<int>(units * Scale) + kTopMargin;
}

void TDiagramDraw::Draw() {
  if (Project.Layers.Count() == 0) return;
  Bitmap.fill(Qt::white);
  Width = Bitmap.width();
  Height = Bitmap.height();
  QPainter canvas(&Bitmap);
  Paint(canvas);
}

void TDiagramDraw::Paint(QPainter& canvas) {
  const int n = Project.Layers.Count();
  if (n == 0) return;
  m_u = LineUnit(Width, Height);
  m_t = 10 * m_u;
  const QFont font = FontWithPixelSize(m_t);
  m_c = QFontMetrics(font).horizontalAdvance(QStringLiteral("XXXX"));

  // A total depth that rounds to 0 gives bands of no height: draw one unit a band instead.
  m_unitBands = Project.Layers[n - 1]->DiagramBottom() <= 0;
  Scale = (Height - kTopMargin - 5.0 * m_t) / (BandTop(n - 1) + BandHeight(n - 1));

  // Hatch patterns scale with the drawing like its lines.
  canvas.setRenderHint(QPainter::NonCosmeticBrushPatterns, true);
  canvas.fillRect(QRect(0, 0, Width, Height), Qt::white);
  // The bands' fills first, the frame and the boundaries over their edges.
  for (int k = 0; k < n; ++k) FillBand(canvas, *Project.Layers[k], k);

  canvas.setFont(font);
  canvas.setPen(QPen(Qt::black, 2 * m_u, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  canvas.setBrush(Qt::NoBrush);
  const int bottom = PixelRow(BandTop(n - 1) + BandHeight(n - 1)) + m_u;
  canvas.drawRect(QRect(QPoint(2 * m_c, kTopMargin), QPoint(Width - 2 * m_c + m_u, bottom)));

  DrawLabel(canvas,
            QRect(QPoint(Width - 2 * m_c, kTopMargin - m_t / 2),
                  QPoint(Width - m_c, kTopMargin + m_t / 2)),
            LabelAlign::Centre, FormatNumber(0, DecimalsOf(Project, InputTag::FinesContent)));

  canvas.setPen(QPen(Qt::black, m_u, Qt::SolidLine, Qt::FlatCap));
  bool previousThin = false;
  for (int k = 0; k < n; ++k) {
    // Consecutive short bands alternate between thin and not thin.
    const bool thin = !previousThin && static_cast<int>(BandHeight(k) * Scale) < m_t;
    DrawLayer(canvas, k, thin);
    previousThin = thin;
  }
}

void TDiagramDraw::DrawLayer(QPainter& canvas, int k, bool thin) {
  const TLayer& layer = *Project.Layers[k];
  const int n = Project.Layers.Count();
  const int yMiddle = PixelRow(BandTop(k) + BandHeight(k) / 2);
  const int yBottom = PixelRow(BandTop(k) + BandHeight(k));

  const int nameLeft = thin && k > 0 ? 0 : m_c;
  DrawLabel(canvas,
            QRect(QPoint(nameLeft, yMiddle - m_t / 2), QPoint(nameLeft + m_c, yMiddle + m_t / 2)),
            LabelAlign::Centre, QStringLiteral("L%1").arg(k + 1));

  // The boundary reaches into the frame's right edge, so that no pixel gap joins two bands.
  if (k < n - 1) canvas.drawLine(2 * m_c, yBottom, Width - 2 * m_c + m_u, yBottom);

  const int depthLeft = thin ? Width - m_c : Width - 2 * m_c;
  DrawLabel(canvas,
            QRect(QPoint(depthLeft, yBottom - m_t / 2), QPoint(depthLeft + m_c, yBottom + m_t / 2)),
            LabelAlign::Centre,
            FormatNumber(layer.BottomDepth, DecimalsOf(Project, InputTag::TotalDepth)));

  if (static_cast<int>(BandHeight(k) * Scale) > 2 * m_t) DrawBandTexts(canvas, layer, k);
}

// The band between the frame's edges and its boundary lines, in the layer's colour and, over
// it, the hatch lines only, in grey, aligned to the drawing's origin.
void TDiagramDraw::FillBand(QPainter& canvas, const TLayer& layer, int k) {
  const int top = PixelRow(BandTop(k));
  const int bottom = PixelRow(BandTop(k) + BandHeight(k));
  const QRect band(QPoint(2 * m_c, top), QPoint(Width - 2 * m_c + m_u, bottom));
  canvas.fillRect(band, ColorFromTColor(layer.FillColor));
  const Qt::BrushStyle style = QtBrushStyle(layer.FillStyle);
  if (style != Qt::SolidPattern && style != Qt::NoBrush) {
    canvas.save();
    canvas.setBrushOrigin(0, 0);
    canvas.fillRect(band, QBrush(QColor(kHatchGrey), style));
    canvas.restore();
  }
}

void TDiagramDraw::DrawBandTexts(QPainter& canvas, const TLayer& layer, int k) {
  const int xr = Width - 2 * m_c - 2 * m_u;
  const int yt = PixelRow(BandTop(k));
  const QString material = Utf8(EnumDisplayName(layer.MaterialType));
  const QString soilClass = Utf8(EnumDisplayName(layer.SoilClass));
  QString line2 = soilClass;
  if (!soilClass.isEmpty() && layer.Consistency != lpconNone) line2 += QStringLiteral(", ");
  line2 += Utf8(EnumDisplayName(layer.Consistency));

  // Boxes are measured in the label font: cell height t - 2.
  const QFontMetrics metrics(FontWithCellHeight(m_t - 2));
  const QColor color = TextColorOn(ColorFromTColor(layer.FillColor));
  const int w1 = metrics.horizontalAdvance(material);
  DrawLabel(canvas, QRect(QPoint(xr - w1, yt), QPoint(xr, yt + m_t)), LabelAlign::Right, material,
            color);
  const int w2 = metrics.horizontalAdvance(line2);
  DrawLabel(canvas, QRect(QPoint(xr - w2, yt + m_t), QPoint(xr, yt + 2 * m_t)), LabelAlign::Right,
            line2, color);
}

// The box corners are both inside it, as the picture's rows and columns are counted.
void TDiagramDraw::DrawLabel(QPainter& canvas, const QRect& box, LabelAlign align,
                             const QString& text, const QColor& color) {
  const int left = box.left();
  const int top = box.top();
  const int boxWidth = box.right() - box.left();
  canvas.setFont(FontWithCellHeight(box.bottom() - box.top() - 2));
  const QFontMetrics metrics(canvas.font());
  const int textWidth = metrics.horizontalAdvance(text);
  const int g =
      align == LabelAlign::Centre ? (boxWidth - textWidth) / 2 + 1 : boxWidth - textWidth - 1;
  canvas.save();
  canvas.setPen(color);
  canvas.setBackgroundMode(Qt::TransparentMode);
  canvas.drawText(QPoint(left + g, top + metrics.ascent()), text);
  canvas.restore();
}

void DrawProfile(QImage& target, const TLiqData& project) {
  TDiagramDraw drawer(project);
  drawer.Bitmap = QImage(target.size(), QImage::Format_RGB32);
  drawer.Draw();
  target = drawer.Bitmap.convertToFormat(
      target.format() == QImage::Format_Invalid ? QImage::Format_RGB32 : target.format());
}

void DrawProfile(QPainter& painter, const QRectF& target, const TLiqData& project) {
  TDiagramDraw drawer(project);
  drawer.Width = static_cast<int>(std::lround(target.width()));
  drawer.Height = static_cast<int>(std::lround(target.height()));
  painter.save();
  painter.translate(target.topLeft());
  drawer.Paint(painter);
  painter.restore();
}

}  // namespace seismoterra
