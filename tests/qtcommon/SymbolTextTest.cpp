// Symbol markup: measuring and drawing of marked-up headings, the Greek letters, and the plain
// text form used by the clipboard and the CSV export.
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include "qtcommon/SymbolText.h"

using namespace seismoterra;

namespace {

constexpr QPoint kOrigin(10, 20);

QFont TestFont(int pixelSize) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(pixelSize);
  return font;
}

QImage BlankImage() {
  QImage image(640, 90, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

bool IsBlank(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) return false;
    }
  }
  return true;
}

}  // namespace

class SymbolTextTest : public QObject {
  Q_OBJECT

 private slots:
  void layout_data();
  void layout();
  void greekLettersMeasuredAsDrawn();
  void nothingToDraw_data();
  void nothingToDraw();
  void painterStateKept();
  void symbolGlyphs();
  void plainText_data();
  void plainText();
};

// Each heading against the glyphs it must show: `glyphs` are the characters drawn, `lowered`
// marks with '1' those drawn one third of the line height lower.
void SymbolTextTest::layout_data() {
  QTest::addColumn<int>("pixelSize");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("glyphs");
  QTest::addColumn<QString>("lowered");

  QTest::newRow("no markup") << 20 << "CSR"
                             << "CSR"
                             << "000";
  QTest::newRow("run to the end") << 20 << "C_E"
                                  << "CE"
                                  << "01";
  QTest::newRow("run to the end, small font") << 11 << "C_E"
                                              << "CE"
                                              << "01";
  QTest::newRow("two runs") << 20 << "(N_1_)_60_-CS"
                            << "(N1)60-CS"
                            << "001011000";
  QTest::newRow("lowered Greek inside a word") << 20 << "K_!s_Sand"
                                               << "KσSand"
                                               << "010000";
  QTest::newRow("Greek capital") << 20 << "!DH I, ft"
                                 << "ΔH I, ft"
                                 << "00000000";
  QTest::newRow("Greek in mid-text") << 20 << "CRR-M=7.5 & !svc=1"
                                     << "CRR-M=7.5 & σvc=1"
                                     << "00000000000000000";
  QTest::newRow("double switch is one") << 20 << "!!gg"
                                        << "γg"
                                        << "00";
  QTest::newRow("switch then run") << 20 << "!_g"
                                   << "γ"
                                   << "1";
  QTest::newRow("switch then run, small font") << 13 << "!_g"
                                               << "γ"
                                               << "1";
}

// Draws the heading and, on a second image, each expected glyph by itself at its top-left
// place; both images must match, and the sizes must be the sums the markup defines.
void SymbolTextTest::layout() {
  QFETCH(int, pixelSize);
  QFETCH(QString, text);
  QFETCH(QString, glyphs);
  QFETCH(QString, lowered);
  QCOMPARE(glyphs.size(), lowered.size());

  const QFont font = TestFont(pixelSize);
  const QFontMetrics metrics(font);
  const int offset = metrics.height() / 3;
  QVERIFY(offset > 0);

  QImage drawn = BlankImage();
  SymbolTextSize size;
  {
    QPainter painter(&drawn);
    painter.setFont(font);
    painter.setPen(Qt::black);
    size = DrawSymbolText(painter, kOrigin.x(), kOrigin.y(), text, false);
  }

  QImage expected = BlankImage();
  int width = 0;
  int height = 0;
  {
    QPainter painter(&expected);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (int i = 0; i < glyphs.size(); ++i) {
      const int dy = lowered[i] == QLatin1Char('1') ? offset : 0;
      painter.drawText(QPoint(kOrigin.x() + width, kOrigin.y() + dy + metrics.ascent()),
                       QString(glyphs[i]));
      width += metrics.horizontalAdvance(QString(glyphs[i]));
      height = std::max(height, metrics.height() + dy);
    }
  }

  QCOMPARE(size.Width, width);
  QCOMPARE(size.Height, height);
  QVERIFY(drawn == expected);

  // Measuring, with a painter or without, gives what drawing gave and leaves no pixel.
  QImage untouched = BlankImage();
  {
    QPainter painter(&untouched);
    painter.setFont(font);
    const SymbolTextSize measured = DrawSymbolText(painter, kOrigin.x(), kOrigin.y(), text, true);
    QCOMPARE(measured.Width, size.Width);
    QCOMPARE(measured.Height, size.Height);
  }
  QVERIFY(IsBlank(untouched));
  const SymbolTextSize withoutPainter = MeasureSymbolText(font, text);
  QCOMPARE(withoutPainter.Width, size.Width);
  QCOMPARE(withoutPainter.Height, size.Height);
}

// A Greek letter takes the advance of the Greek glyph, not of the Latin letter that names it.
void SymbolTextTest::greekLettersMeasuredAsDrawn() {
  const QFont font = TestFont(20);
  const QFontMetrics metrics(font);
  const QString latin = QStringLiteral("DW");
  const QString greek = QStringLiteral("ΔΩ");
  for (int i = 0; i < latin.size(); ++i) {
    const int latinAdvance = metrics.horizontalAdvance(QString(latin[i]));
    const int greekAdvance = metrics.horizontalAdvance(QString(greek[i]));
    QVERIFY2(latinAdvance != greekAdvance, "the font must tell the two apart");
    QCOMPARE(MeasureSymbolText(font, QStringLiteral("!") + latin[i]).Width, greekAdvance);
  }
}

void SymbolTextTest::nothingToDraw_data() {
  QTest::addColumn<QString>("text");
  QTest::newRow("empty") << QString();
  QTest::newRow("one toggle") << "_";
  QTest::newRow("toggles") << "_!_";
  QTest::newRow("switches") << "!!";
}

void SymbolTextTest::nothingToDraw() {
  QFETCH(QString, text);
  QImage image = BlankImage();
  SymbolTextSize size;
  {
    QPainter painter(&image);
    painter.setFont(TestFont(20));
    painter.setPen(Qt::black);
    size = DrawSymbolText(painter, kOrigin.x(), kOrigin.y(), text, false);
  }
  QCOMPARE(size.Width, 0);
  QCOMPARE(size.Height, 0);
  QVERIFY(IsBlank(image));
}

// The report draws many headings on one painter: font and brush must survive each call.
void SymbolTextTest::painterStateKept() {
  QImage image = BlankImage();
  QPainter painter(&image);
  const QFont font = TestFont(17);
  const QBrush brush(Qt::red, Qt::Dense4Pattern);
  painter.setFont(font);
  painter.setBrush(brush);
  DrawSymbolText(painter, 0, 0, QStringLiteral("K_!s_Sand !DH"), false);
  QCOMPARE(painter.font(), font);
  QCOMPARE(painter.brush(), brush);
}

// The whole Latin alphabet in the Symbol font's positions.
void SymbolTextTest::symbolGlyphs() {
  const QString latin = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
  const QString greek = QStringLiteral("αβχδεφγηιϕκλμνοπθρστυϖωξψζΑΒΧΔΕΦΓΗΙϑΚΛΜΝΟΠΘΡΣΤΥςΩΞΨΖ");
  QCOMPARE(latin.size(), greek.size());
  for (int i = 0; i < latin.size(); ++i) QCOMPARE(SymbolGlyph(latin[i]), greek[i]);
  // Digits and punctuation are the same in the Symbol font.
  for (const QChar c : QStringLiteral("0159 .,-=()'&")) QCOMPARE(SymbolGlyph(c), c);
}

void SymbolTextTest::plainText_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("plain");
  QTest::newRow("two runs") << "(N_1_)_60_-CS"
                            << "(N1)60-CS";
  QTest::newRow("run then word") << "K_!s_Sand"
                                 << "Kσ Sand";
  QTest::newRow("run to the end") << "C_E"
                                  << "CE";
  QTest::newRow("Greek capital") << "!DH I, ft"
                                 << "ΔH I, ft";
  QTest::newRow("Greek in parentheses") << "Lat. Displ. (!DLDi), ft"
                                        << "Lat. Displ. (ΔLDi), ft";
  QTest::newRow("Greek in mid-text") << "CRR-M=7.5 & !svc=1"
                                     << "CRR-M=7.5 & σvc=1";
  QTest::newRow("Greek strain") << "Vert. Consol. Str, !eV"
                                << "Vert. Consol. Str, εV";
  QTest::newRow("Greek inside a word") << "F!a Parameter"
                                       << "Fα Parameter";
  QTest::newRow("double switch is one") << "!!gg"
                                        << "γg";
  QTest::newRow("run ends before a Greek letter") << "X_1_!g"
                                                  << "X1 γ";
  QTest::newRow("only markup") << "_!_"
                               << "";
  QTest::newRow("no markup") << "Sample #"
                             << "Sample #";
}

void SymbolTextTest::plainText() {
  QFETCH(QString, text);
  QFETCH(QString, plain);
  QCOMPARE(PlainSymbolText(text), plain);
}

QTEST_MAIN(SymbolTextTest)
#include "SymbolTextTest.moc"
