// The interface font: bold text drawn visibly heavier than regular text, with Tahoma Bold's
// advances, and the font file rule behind it (the bold marks cleared, nothing else changed).
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QtEndian>
#include <QtTest>

#include "qtcommon/InterfaceFont.h"

using namespace seismoterra;

namespace {

const char* const kWineTahomaBold = "/usr/share/wine/fonts/tahomabd.ttf";
const QString kSample = QStringLiteral("Scroll to see more data 12");

constexpr int kMacStyle = 44;
constexpr int kWeightClass = 4;
constexpr int kFsSelection = 62;

struct TableSpec {
  QByteArray Tag;
  QByteArray Data;
};

// A font file's skeleton: the table directory and the tables, each at a 4-byte boundary.
QByteArray FontFile(const QList<TableSpec>& tables) {
  QByteArray file(12 + 16 * tables.size(), '\0');
  qToBigEndian<quint32>(0x00010000, file.data());
  qToBigEndian<quint16>(static_cast<quint16>(tables.size()), file.data() + 4);
  for (qsizetype i = 0; i < tables.size(); ++i) {
    char* record = file.data() + 12 + 16 * i;
    std::copy_n(tables[i].Tag.constData(), 4, record);
    qToBigEndian<quint32>(static_cast<quint32>(file.size()), record + 8);
    qToBigEndian<quint32>(static_cast<quint32>(tables[i].Data.size()), record + 12);
    file += tables[i].Data;
    while (file.size() % 4 != 0) file += '\0';
  }
  return file;
}

// Tables filled with a pattern, so that a changed byte elsewhere shows.
QByteArray Patterned(int size) {
  QByteArray data(size, '\0');
  for (int i = 0; i < size; ++i) data[i] = static_cast<char>(0x11 * (i % 7 + 1));
  return data;
}

QByteArray Head(quint16 macStyle) {
  QByteArray head = Patterned(54);
  qToBigEndian<quint16>(macStyle, head.data() + kMacStyle);
  return head;
}

QByteArray Os2(quint16 weight, quint16 fsSelection, int size = 96) {
  QByteArray os2 = Patterned(size);
  qToBigEndian<quint16>(weight, os2.data() + kWeightClass);
  if (size >= kFsSelection + 2) qToBigEndian<quint16>(fsSelection, os2.data() + kFsSelection);
  return os2;
}

// Where a table of a file made by FontFile starts.
qsizetype TableStart(const QByteArray& file, int index) {
  return qFromBigEndian<quint32>(file.constData() + 12 + 16 * index + 8);
}

quint16 Field(const QByteArray& file, qsizetype at) {
  return qFromBigEndian<quint16>(file.constData() + at);
}

// The darkness of text drawn in black on white, summed over its pixels.
double Ink(const QFont& font, const QString& text) {
  const QFontMetrics metrics(font);
  QImage image(metrics.horizontalAdvance(text) + 8, metrics.height() + 4,
               QImage::Format_Grayscale8);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(4, 2 + metrics.ascent(), text);
  }
  double ink = 0;
  for (int y = 0; y < image.height(); ++y) {
    const uchar* line = image.constScanLine(y);
    for (int x = 0; x < image.width(); ++x) ink += (255 - line[x]) / 255.0;
  }
  return ink;
}

}  // namespace

class InterfaceFontTest : public QObject {
  Q_OBJECT

 private slots:
  void withoutBoldMarks_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<quint16>("macStyle");
    QTest::addColumn<quint16>("weight");
    QTest::addColumn<quint16>("fsSelection");
    // Italic (bit 0 of the selection, bit 1 of the style) and the other bits stay.
    QTest::newRow("bold italic") << FontFile({{"head", Head(0x0003)}, {"OS/2", Os2(700, 0x0021)}})
                                 << quint16(0x0002) << quint16(600) << quint16(0x0001);
    QTest::newRow("black, tables in another order")
        << FontFile({{"OS/2", Os2(900, 0x0020)}, {"cmap", Patterned(20)}, {"head", Head(0x0001)}})
        << quint16(0) << quint16(600) << quint16(0);
    QTest::newRow("regular stays as it is")
        << FontFile({{"head", Head(0)}, {"OS/2", Os2(400, 0x0040)}}) << quint16(0) << quint16(400)
        << quint16(0x0040);
    QTest::newRow("shortest OS/2 table that has the selection")
        << FontFile({{"head", Head(0x0001)}, {"OS/2", Os2(700, 0x0020, 64)}}) << quint16(0)
        << quint16(600) << quint16(0);
  }
  // The three fields change; every other byte of the file stays.
  void withoutBoldMarks() {
    QFETCH(QByteArray, file);
    QFETCH(quint16, macStyle);
    QFETCH(quint16, weight);
    QFETCH(quint16, fsSelection);
    const QByteArray result = WithoutBoldMarks(file);
    QCOMPARE(result.size(), file.size());
    const bool headFirst = QByteArray(file.constData() + 12, 4) == "head";
    const qsizetype head = TableStart(file, headFirst ? 0 : 2);
    const qsizetype os2 = TableStart(file, headFirst ? 1 : 0);
    QCOMPARE(Field(result, head + kMacStyle), macStyle);
    QCOMPARE(Field(result, os2 + kWeightClass), weight);
    QCOMPARE(Field(result, os2 + kFsSelection), fsSelection);
    for (qsizetype at : {head + kMacStyle, os2 + kWeightClass, os2 + kFsSelection}) {
      for (qsizetype i = at; i < at + 2; ++i) file[i] = result[i];
    }
    QCOMPARE(result, file);
  }

  void notAFont_data() {
    QTest::addColumn<QByteArray>("file");
    const QByteArray whole = FontFile({{"head", Head(0x0001)}, {"OS/2", Os2(700, 0x0020)}});
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("cut in the table directory") << whole.left(20);
    QTest::newRow("cut in the OS/2 table") << whole.left(whole.size() - 40);
    QTest::newRow("no OS/2 table") << FontFile({{"head", Head(0x0001)}});
    QTest::newRow("no head table") << FontFile({{"OS/2", Os2(700, 0x0020)}});
    QTest::newRow("OS/2 table too short for the selection")
        << FontFile({{"head", Head(0x0001)}, {"OS/2", Os2(700, 0, 62)}});
  }
  void notAFont() {
    QFETCH(QByteArray, file);
    QVERIFY(WithoutBoldMarks(file).isEmpty());
  }

  void boldIsHeavier_data() {
    QTest::addColumn<int>("pixelSize");
    QTest::newRow("captions and row numbers") << 11;
    QTest::newRow("heading strips") << 16;
    QTest::newRow("splash title") << 29;
  }
  // Bold text is drawn with clearly more ink than regular text, and takes the room Tahoma
  // Bold's advances give it, for which the windows were laid out.
  void boldIsHeavier() {
    QFETCH(int, pixelSize);
    QCOMPARE(InterfaceFontFamily(), QStringLiteral("Tahoma"));
    const QFont regular = InterfaceFont(pixelSize);
    QFont bold = regular;
    bold.setBold(true);
    const double ratio = Ink(bold, kSample) / Ink(regular, kSample);
    QVERIFY2(ratio > 1.3, qPrintable(QStringLiteral("bold/regular ink %1").arg(ratio)));

    QFile file{QLatin1String(kWineTahomaBold)};
    if (!file.open(QIODevice::ReadOnly)) QSKIP("Wine's Tahoma Bold is not installed");
    const QRawFont tahomaBold(file.readAll(), pixelSize);
    double advance = 0;
    for (const QPointF& step :
         tahomaBold.advancesForGlyphIndexes(tahomaBold.glyphIndexesForString(kSample))) {
      advance += step.x();
    }
    QVERIFY2(std::abs(QFontMetricsF(bold).horizontalAdvance(kSample) - advance) <= 1.0,
             qPrintable(QStringLiteral("%1 against %2")
                            .arg(QFontMetricsF(bold).horizontalAdvance(kSample))
                            .arg(advance)));
  }
};

QTEST_MAIN(InterfaceFontTest)

#include "InterfaceFontTest.moc"
