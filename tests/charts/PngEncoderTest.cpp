// The PNG encoder of the graph files: lossless for every kind of picture it is given, readable
// by other PNG readers' rules (Qt's reader here), and honest about a device that refuses bytes.
#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QtTest>

#include "charts/PngEncoder.h"

using namespace seismoterra;

namespace {

// A drawing with what graphs have: flat areas, antialiased text and lines, odd sizes.
QImage Drawing(QSize size, QImage::Format format) {
  QImage image(size, format);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(QPen(QColor(0, 0, 128), 1.5));
  painter.drawLine(QPointF(0, 0), QPointF(size.width(), size.height()));
  painter.drawText(QPointF(3, size.height() / 2.0), QStringLiteral("Liq. F.S. 0,344"));
  painter.fillRect(QRectF(5, 5, 7, 3), QColor(255, 0, 0));
  return image;
}

QByteArray Encoded(const QImage& image) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QString error;
  if (!EncodePng(image, &buffer, &error)) qWarning("%s", qPrintable(error));
  return buffer.data();
}

}  // namespace

class PngEncoderTest : public QObject {
  Q_OBJECT

 private slots:
  void readsBackPixelForPixel_data();
  void readsBackPixelForPixel();
  void keepsTheResolution();
  void refusingDevice();
};

void PngEncoderTest::readsBackPixelForPixel_data() {
  QTest::addColumn<QSize>("size");
  QTest::addColumn<int>("format");
  QTest::newRow("graph picture") << QSize(600, 900) << int(QImage::Format_RGB32);
  QTest::newRow("one pixel") << QSize(1, 1) << int(QImage::Format_RGB32);
  QTest::newRow("odd width, opaque ARGB") << QSize(37, 5) << int(QImage::Format_ARGB32);
  QTest::newRow("24-bit") << QSize(200, 357) << int(QImage::Format_RGB888);
}

void PngEncoderTest::readsBackPixelForPixel() {
  QFETCH(QSize, size);
  QFETCH(int, format);
  const QImage drawn = Drawing(size, QImage::Format(format));
  const QByteArray bytes = Encoded(drawn);
  QVERIFY(bytes.startsWith("\x89PNG\r\n\x1a\n"));
  const QImage read = QImage::fromData(bytes, "png");
  QCOMPARE(read.size(), size);
  QVERIFY(!read.hasAlphaChannel());
  QCOMPARE(read.convertToFormat(QImage::Format_RGB32), drawn.convertToFormat(QImage::Format_RGB32));
}

void PngEncoderTest::keepsTheResolution() {
  QImage drawn = Drawing(QSize(20, 10), QImage::Format_RGB32);
  drawn.setDotsPerMeterX(5906);  // 150 dpi
  drawn.setDotsPerMeterY(3780);
  const QImage read = QImage::fromData(Encoded(drawn), "png");
  QCOMPARE(read.dotsPerMeterX(), 5906);
  QCOMPARE(read.dotsPerMeterY(), 3780);
}

void PngEncoderTest::refusingDevice() {
  QBuffer buffer;
  buffer.open(QIODevice::ReadOnly);  // takes no bytes
  QString error;
  QTest::ignoreMessage(QtWarningMsg, "QIODevice::write (QBuffer): ReadOnly device");
  QVERIFY(!EncodePng(Drawing(QSize(20, 10), QImage::Format_RGB32), &buffer, &error));
  QVERIFY(!error.isEmpty());
  QTest::ignoreMessage(QtWarningMsg, "QIODevice::write (QBuffer): ReadOnly device");
  QVERIFY(!EncodePng(Drawing(QSize(20, 10), QImage::Format_RGB32), &buffer, nullptr));
}

QTEST_MAIN(PngEncoderTest)
#include "PngEncoderTest.moc"
