#include "desktop/MainIcons.h"

#include <QCoreApplication>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

namespace seismoterra {

namespace {

constexpr int kSide = 16;

void DrawPage(QPainter& p, const QColor& fill) {
  QPainterPath page;
  page.moveTo(3.5, 1.5);
  page.lineTo(10.5, 1.5);
  page.lineTo(13.5, 4.5);
  page.lineTo(13.5, 14.5);
  page.lineTo(3.5, 14.5);
  page.closeSubpath();
  p.setPen(QPen(QColor(90, 90, 90), 1));
  p.setBrush(fill);
  p.drawPath(page);
  p.drawPolyline(QPolygonF({QPointF(10.5, 1.5), QPointF(10.5, 4.5), QPointF(13.5, 4.5)}));
}

void DrawArrow(QPainter& p, bool up, const QColor& color) {
  p.setPen(QPen(color.darker(140), 1));
  p.setBrush(color);
  QPolygonF arrow =
      up ? QPolygonF({QPointF(8, 2.5), QPointF(13.5, 8.5), QPointF(10.5, 8.5), QPointF(10.5, 13.5),
                      QPointF(5.5, 13.5), QPointF(5.5, 8.5), QPointF(2.5, 8.5)})
         : QPolygonF({QPointF(8, 13.5), QPointF(13.5, 7.5), QPointF(10.5, 7.5), QPointF(10.5, 2.5),
                      QPointF(5.5, 2.5), QPointF(5.5, 7.5), QPointF(2.5, 7.5)});
  p.drawPolygon(arrow);
}

void Draw(QPainter& p, MainIconKind kind) {
  switch (kind) {
    case MainIconKind::New:
      DrawPage(p, Qt::white);
      p.setPen(QPen(QColor(230, 170, 0), 1.5));
      p.drawLine(QPointF(11, 9), QPointF(11, 15));
      p.drawLine(QPointF(8, 12), QPointF(14, 12));
      break;
    case MainIconKind::Open: {
      p.setPen(QPen(QColor(150, 110, 20), 1));
      p.setBrush(QColor(240, 200, 90));
      p.drawRect(QRectF(1.5, 3.5, 12, 10));
      p.setBrush(QColor(255, 222, 120));
      p.drawPolygon(QPolygonF(
          {QPointF(3.5, 6.5), QPointF(15.5, 6.5), QPointF(13.5, 13.5), QPointF(1.5, 13.5)}));
      break;
    }
    case MainIconKind::Save:
      p.setPen(QPen(QColor(30, 50, 110), 1));
      p.setBrush(QColor(60, 100, 190));
      p.drawRect(QRectF(1.5, 1.5, 13, 13));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(4.5, 1.5, 7, 5));
      p.setBrush(QColor(210, 210, 210));
      p.drawRect(QRectF(3.5, 9.5, 9, 5));
      break;
    case MainIconKind::Print:
      p.setPen(QPen(QColor(70, 70, 70), 1));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(4.5, 1.5, 7, 5));
      p.setBrush(QColor(150, 150, 150));
      p.drawRect(QRectF(1.5, 6.5, 13, 6));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(4.5, 10.5, 7, 4));
      break;
    case MainIconKind::Website:
      p.setPen(QPen(QColor(20, 90, 160), 1));
      p.setBrush(QColor(120, 180, 240));
      p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(QRectF(5, 1.5, 6, 13));
      p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
      p.drawLine(QPointF(8, 1.5), QPointF(8, 14.5));
      break;
    case MainIconKind::Equations: {
      DrawPage(p, Qt::white);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(200, 30, 30));
      p.drawRect(QRectF(2, 8, 10, 5));
      QFont f = p.font();
      f.setPixelSize(5);
      f.setBold(true);
      p.setFont(f);
      p.setPen(Qt::white);
      p.drawText(QRectF(2, 8, 10, 5), Qt::AlignCenter, QStringLiteral("PDF"));
      break;
    }
    case MainIconKind::AddLayer:
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(30, 150, 50));
      p.drawRect(QRectF(6.5, 2.5, 3, 11));
      p.drawRect(QRectF(2.5, 6.5, 11, 3));
      break;
    case MainIconKind::LayerColor:
      p.setPen(QPen(QColor(60, 60, 60), 1));
      p.setBrush(QColor(220, 40, 40));
      p.drawRect(QRectF(1.5, 1.5, 6, 6));
      p.setBrush(QColor(40, 160, 40));
      p.drawRect(QRectF(8.5, 1.5, 6, 6));
      p.setBrush(QColor(40, 80, 220));
      p.drawRect(QRectF(1.5, 8.5, 6, 6));
      p.setBrush(QColor(240, 210, 40));
      p.drawRect(QRectF(8.5, 8.5, 6, 6));
      break;
    case MainIconKind::LayerUp:
      DrawArrow(p, true, QColor(40, 110, 200));
      break;
    case MainIconKind::LayerDown:
      DrawArrow(p, false, QColor(40, 110, 200));
      break;
    case MainIconKind::LayerDelete:
      p.setPen(QPen(QColor(200, 30, 30), 2.5, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(4, 4), QPointF(12, 12));
      p.drawLine(QPointF(12, 4), QPointF(4, 12));
      break;
  }
}

// The light form of an icon for dark backgrounds: its shape in one light colour.
const QColor kLightIconColor(240, 240, 240);

QPixmap Render(MainIconKind kind, qreal scale, bool disabled, bool light) {
  QPixmap pixmap(qRound(kSide * scale), qRound(kSide * scale));
  pixmap.setDevicePixelRatio(scale);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  Draw(painter, kind);
  if (light) {
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(QRectF(0, 0, kSide, kSide), kLightIconColor);
  }
  painter.end();
  if (!disabled) return pixmap;
  // A disabled icon is the same drawing, faded.
  QPixmap faded(pixmap.size());
  faded.setDevicePixelRatio(scale);
  faded.fill(Qt::transparent);
  QPainter fade(&faded);
  fade.setOpacity(light ? 0.45 : 0.35);
  fade.drawPixmap(0, 0, pixmap);
  return faded;
}

QIcon MakeIcon(MainIconKind kind, bool light) {
  QIcon icon;
  for (const qreal scale : {1.0, 2.0}) {
    icon.addPixmap(Render(kind, scale, false, light), QIcon::Normal);
    icon.addPixmap(Render(kind, scale, true, light), QIcon::Disabled);
  }
  return icon;
}

// Icons are drawn once per kind and form and shared by every button that shows them. The
// pixmaps belong to the application object: the cache is emptied when that goes.
QHash<int, QIcon>& IconCache() {
  static QHash<int, QIcon> cache;
  return cache;
}

const QIcon& CachedIcon(MainIconKind kind, bool light) {
  QHash<int, QIcon>& cache = IconCache();
  if (cache.isEmpty()) qAddPostRoutine([] { IconCache().clear(); });
  const int key = static_cast<int>(kind) * 2 + (light ? 1 : 0);
  auto found = cache.find(key);
  if (found == cache.end()) found = cache.insert(key, MakeIcon(kind, light));
  return *found;
}

}  // namespace

QIcon MainIcon(MainIconKind kind) {
  return CachedIcon(kind, false);
}

QIcon RowButtonIcon(MainIconKind kind, bool darkFill) {
  // The colour button keeps its colours: its outlined squares show on any fill.
  return CachedIcon(kind, darkFill && kind != MainIconKind::LayerColor);
}

}  // namespace seismoterra
