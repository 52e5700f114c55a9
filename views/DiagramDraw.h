// The subsurface profile: a schematic column of the project's soil layers, one band of equal
// height per layer, filled with the layer's colour and hatch, named at the left, its bottom
// depth at the right and, where the band is tall enough, its classification inside it.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

class QPainter;

namespace seismoterra {

class TLayer;
class TLiqData;

class TDiagramDraw {
 public:
  enum class LabelAlign { Right, Centre };

  // Stores the project (only read) and creates a 600 x 600 picture.
  explicit TDiagramDraw(const TLiqData& project);
  ~TDiagramDraw();
  TDiagramDraw(const TDiagramDraw&) = delete;
  TDiagramDraw& operator=(const TDiagramDraw&) = delete;

  const TLiqData& Project;
  int Width = 0;
  int Height = 0;
  QImage Bitmap;
  double Scale = 0;  // pixels per drawing unit of the layer bands

  // Draws the profile on Bitmap at its current size. The project needs at least one layer.
  void Draw();
  // Draws the profile through canvas, laid out at Width x Height pixels of the painter's
  // coordinates from its origin, as vector paths and text.
  void Paint(QPainter& canvas);

  // Writes one label into box: the font's cell height is the box height less 2 pixels, the
  // text in color.
  void DrawLabel(QPainter& canvas, const QRect& box, LabelAlign align, const QString& text,
                 const QColor& color = Qt::black);

  // The line unit u of a picture size: 2 x (smaller side / 600), or 1 below 600 pixels.
  static int LineUnit(int width, int height);
  // After Draw: the line unit u, the text unit t = 10u, the column width c and the pixel row
  // of a drawing unit.
  int LineUnitPixels() const { return m_u; }
  int TextUnitPixels() const { return m_t; }
  int ColumnWidth() const { return m_c; }
  int PixelRow(double units) const;

 private:
  // The band of layer k in drawing units; one unit a band when the total depth rounds to 0.
  double BandTop(int k) const;
  double BandHeight(int k) const;
  void DrawLayer(QPainter& canvas, int k, bool thin);
  void FillBand(QPainter& canvas, const TLayer& layer, int k);
  void DrawBandTexts(QPainter& canvas, const TLayer& layer, int k);

  int m_u = 1;
  int m_t = 10;
  int m_c = 0;
  bool m_unitBands = false;
};

// Draws the project's profile into target at target's size; the target keeps its size.
void DrawProfile(QImage& target, const TLiqData& project);
// Draws the project's profile through painter into target (painter coordinates), laid out at
// target's size rounded to whole units, as vector paths and text.
void DrawProfile(QPainter& painter, const QRectF& target, const TLiqData& project);

}  // namespace seismoterra
