// The report's pages read back from the PDF: the page rules of the result tables, the footer
// on every page, SI headings, the logo, the header cut to its tab, the Yes/No rows, the
// references and the continuation of tables longer than the page.
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <set>

#include "PdfReader.h"
#include "ReportFixtures.h"

using namespace seismoterra;
using namespace seismoterra::testing;

namespace {

const QStringList kTableTitles = {
    "Liquefaction Analysis - Set 1/4", "Liquefaction Analysis - Set 2/4",
    "Liquefaction Analysis - Set 3/4", "Liquefaction Analysis - Set 4/4",
    "Dynamic Settlement - Set 1/2",    "Dynamic Settlement - Set 2/2",
    "Lateral Displacement\n"};

// The lines of a page whose text matches pattern.
int CountLines(const QString& text, const QRegularExpression& pattern) {
  int count = 0;
  for (const QString& line : text.split(QLatin1Char('\n'))) count += pattern.match(line).hasMatch();
  return count;
}

QString LastTextLine(const QString& page) {
  const QStringList lines = page.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  for (qsizetype i = lines.size() - 1; i >= 0; --i) {
    if (!lines[i].trimmed().isEmpty()) return lines[i];
  }
  return {};
}

}  // namespace

class ReportPagesTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(m_dir.isValid()); }

  // Which result page (0 = the first after the profile) each table starts on.
  void TablesFollowTheLineBudget_data() {
    QTest::addColumn<int>("layers");
    QTest::addColumn<bool>("sloping");
    QTest::addColumn<QList<int>>("pages");
    QTest::newRow("30 layers: tables 1 and 2 share") << 30 << false << QList<int>{0, 0, 1, 2, 3, 4};
    QTest::newRow("31 layers: a page each") << 31 << true << QList<int>{0, 1, 2, 3, 4, 5, 6};
    QTest::newRow("10 layers: 4 + 3") << 10 << true << QList<int>{0, 0, 0, 0, 1, 1, 1};
    QTest::newRow("5 layers, sloping: all on one") << 5 << true << QList<int>{0, 0, 0, 0, 0, 0, 0};
    QTest::newRow("10 layers, level ground") << 10 << false << QList<int>{0, 0, 0, 0, 1, 1};
  }

  void TablesFollowTheLineBudget() {
    QFETCH(int, layers);
    QFETCH(bool, sloping);
    QFETCH(QList<int>, pages);
    TLiqData project;
    MakeCalculatedProfile(project, layers, false, sloping);
    const QString pdf =
        WriteTestReport(m_dir, QStringLiteral("budget.pdf"), project, TextsFor(project));
    const QStringList texts = PdfPageTexts(pdf);
    QCOMPARE(texts.size(), PdfPageCount(pdf));

    const QList<int> profile = PagesContaining(texts, QStringLiteral("Fig. 1: Subsurface profile"));
    QCOMPARE(profile.size(), 1);
    const int firstResultPage = profile.first() + 1;
    for (int t = 0; t < kTableTitles.size(); ++t) {
      const QList<int> found = PagesContaining(texts, kTableTitles[t]);
      if (t >= pages.size()) {
        QVERIFY2(found.isEmpty(), "no lateral displacement table on level ground");
        continue;
      }
      QCOMPARE(found.size(), 1);
      QCOMPARE(found.first() - firstResultPage, pages[t]);
    }
    // Each table has one row per layer, numbered from 1: the last row names the last layer at
    // its bottom depth.
    const QRegularExpression lastRow(
        QStringLiteral("^\\s*%1\\s+%2\\s").arg(layers).arg(1.5 * layers, 0, 'f', 2));
    int lastRows = 0;
    for (const QString& page : texts) lastRows += CountLines(page, lastRow);
    QCOMPARE(lastRows, pages.size());
    // Two graph pages follow the tables.
    QCOMPARE(texts.size(), firstResultPage + pages.last() + 2);
    // Level ground: no lateral displacement anywhere, nor its graph.
    if (!sloping) {
      QVERIFY(PagesContaining(texts, QStringLiteral("Lateral Displacement")).isEmpty());
    }
    int graphs = 0;
    for (const PdfPicture& picture : PdfPictures(pdf)) graphs += picture.Pixels == QSize(600, 900);
    QCOMPARE(graphs, sloping ? 6 : 5);
  }

  void FooterOnEveryPage() {
    TLiqData project;
    MakeCalculatedProfile(project, 12, false, true);
    const QString pdf =
        WriteTestReport(m_dir, QStringLiteral("footer.pdf"), project, TextsFor(project));
    const QStringList texts = PdfPageTexts(pdf);
    QVERIFY(texts.size() >= 5);
    for (qsizetype i = 0; i < texts.size(); ++i) {
      const QString footer = LastTextLine(texts[i]);
      const QRegularExpression pattern(QStringLiteral("^\\s*%1\\s+%2\\s*$")
                                           .arg(QRegularExpression::escape(kTestWebSite))
                                           .arg(i + 1));
      QVERIFY2(pattern.match(footer).hasMatch(), qPrintable(footer));
    }
  }

  void SIProjectPrintsSIHeadings() {
    TLiqData project;
    MakeCalculatedProfile(project, 8, true, true);
    const QStringList texts =
        PdfPageTexts(WriteTestReport(m_dir, QStringLiteral("si.pdf"), project, TextsFor(project)));
    QVERIFY(texts.value(0).contains(QStringLiteral("Depth, m")));
    QVERIFY(!texts.value(0).contains(QStringLiteral("Depth, ft")));
    QVERIFY(texts.value(0).contains(QStringLiteral("kN/m^3")));
    const QString all = texts.join(QLatin1Char('\n'));
    // The layer table and the result tables.
    QVERIFY(PagesContaining(texts, QStringLiteral("Depth, m")).size() >= 2);
    for (const char* unit : {", kPa", ", mm"}) {
      QVERIFY2(!PagesContaining(texts, QString::fromLatin1(unit)).isEmpty(), unit);
    }
    QVERIFY(!all.contains(QStringLiteral(", ft")));
    // A heading with a Greek glyph and a subscript comes out as its letters.
    QVERIFY(all.contains(QStringLiteral("σ")));
  }

  void LogoPrintedOnlyWhenThere() {
    TLiqData project;
    MakeCalculatedProfile(project, 6, false, false);
    const auto picturesOnPage1 = [this, &project](const QString& name) {
      std::vector<QSize> sizes;
      const QString pdf = WriteTestReport(m_dir, name, project, TextsFor(project));
      for (const PdfPicture& picture : PdfPictures(pdf)) {
        if (picture.Page == 1) sizes.push_back(picture.Pixels);
      }
      return sizes;
    };
    QVERIFY(picturesOnPage1(QStringLiteral("nologo.pdf")).empty());
    RgbImage logo{120, 50, std::vector<std::uint8_t>(120 * 50 * 3, 200)};
    project.SetLogo(logo);
    const std::vector<QSize> withLogo = picturesOnPage1(QStringLiteral("logo.pdf"));
    QCOMPARE(withLogo.size(), size_t{1});
    QCOMPARE(withLogo.front(), QSize(120, 50));
  }

  void HeaderValueIsCutToItsTab() {
    TLiqData project;
    MakeCalculatedProfile(project, 4, false, false);
    ReportTexts texts = TextsFor(project);
    texts.Header[0].Value =
        QStringLiteral("Consolidated Waterfront Geotechnical Engineers of the Pacific");
    const QString page1 =
        PdfPageTexts(WriteTestReport(m_dir, QStringLiteral("cut.pdf"), project, texts)).value(0);
    QVERIFY(page1.contains(QStringLiteral("Consolidated Waterfront")));
    QVERIFY(!page1.contains(QStringLiteral("of the Pacific")));
  }

  void CheckBoxesPrintYesOrNo() {
    TLiqData project;
    MakeCalculatedProfile(project, 4, false, false);
    ReportTexts texts = TextsFor(project);
    texts.Correction = true;
    texts.Sloping = false;
    const QString page1 =
        PdfPageTexts(WriteTestReport(m_dir, QStringLiteral("yesno.pdf"), project, texts)).value(0);
    const QRegularExpression row(
        QStringLiteral("Correction for Sample Liners\\s+Yes\\s+Sloping Ground\\s+No"));
    QVERIFY2(row.match(page1).hasMatch(), qPrintable(page1));
    // Level ground: the results summary has no lateral displacement line.
    QVERIFY(!page1.contains(QStringLiteral("Lateral Displacement")));
    QVERIFY(page1.contains(QStringLiteral("Settlement:")));
  }

  void ReferencesEndTheReport() {
    TLiqData project;
    MakeCalculatedProfile(project, 4, false, true);
    const QStringList texts = PdfPageTexts(
        WriteTestReport(m_dir, QStringLiteral("references.pdf"), project, TextsFor(project)));
    const QString last = texts.value(texts.size() - 1);
    QVERIFY(last.contains(QStringLiteral("References:")));
    QVERIFY(QRegularExpression(QStringLiteral("1\\.\\s+\"Soil Liquefaction During Earthquakes\","))
                .match(last)
                .hasMatch());
    QVERIFY(last.contains(QStringLiteral("I.M. Idriss & R.W. Boulanger, 2008, MNO-12, EERI")));
    QVERIFY(QRegularExpression(QStringLiteral("2\\.\\s+Seismoterra by www\\.report-test\\.example"))
                .match(last)
                .hasMatch());
  }

  // 60 layers do not fit page 1: the layer list goes on overleaf under its two heading lines,
  // and no layer is lost.
  void LongLayerListContinues() {
    TLiqData project;
    MakeCalculatedProfile(project, 60, false, true);
    const QStringList texts = PdfPageTexts(
        WriteTestReport(m_dir, QStringLiteral("layers60.pdf"), project, TextsFor(project)));
    QCOMPARE(PagesContaining(texts, QStringLiteral("Geotechnical Properties")), QList<int>{1});
    QCOMPARE(PagesContaining(texts, QStringLiteral("Content, %")), (QList<int>{1, 2}));
    std::set<int> numbers;
    const QRegularExpression row(QStringLiteral("^\\s*(\\d+)\\s+(Granular Soil|Cohesive Soil)"));
    for (const QString& page : texts.mid(0, 2)) {
      for (const QString& line : page.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = row.match(line);
        if (match.hasMatch()) numbers.insert(match.captured(1).toInt());
      }
    }
    QCOMPARE(numbers.size(), size_t{60});
    QCOMPARE(*numbers.rbegin(), 60);
    QVERIFY(texts.value(2).contains(QStringLiteral("Fig. 1: Subsurface profile")));
  }

  // On Letter paper tables 1 and 2 of 30 layers overrun the page: table 2 goes on overleaf
  // under its headings, and every row is printed.
  void LongResultTableContinues() {
    TLiqData project;
    MakeCalculatedProfile(project, 30, false, false);
    const QStringList texts = PdfPageTexts(WriteTestReport(
        m_dir, QStringLiteral("letter30.pdf"), project, TextsFor(project), QPageSize::Letter));
    const int set2 = PagesContaining(texts, kTableTitles[1]).value(0);
    QCOMPARE(PagesContaining(texts, kTableTitles[0]).value(0), set2);
    const QString next = texts.value(set2);  // the page after, 0-based index set2
    QVERIFY(next.contains(QStringLiteral("Sample #")));
    QVERIFY(!next.contains(QStringLiteral("Liquefaction Analysis")));
    const QRegularExpression lastRow(QStringLiteral("^\\s*30\\s+45\\.00\\s"));
    QCOMPARE(CountLines(next, lastRow), 1);
    int rows = 0;
    for (const QString& page : texts) rows += CountLines(page, lastRow);
    QCOMPARE(rows, 6);
  }

  void PaperSizeFollowsTheSetUp() {
    TLiqData project;
    MakeCalculatedProfile(project, 3, false, false);
    const ReportTexts texts = TextsFor(project);
    const QSizeF a4 = PdfPageSize(WriteTestReport(m_dir, QStringLiteral("a4.pdf"), project, texts));
    const QSizeF letter = PdfPageSize(
        WriteTestReport(m_dir, QStringLiteral("letter.pdf"), project, texts, QPageSize::Letter));
    QCOMPARE(qRound(a4.width()), 595);
    QCOMPARE(qRound(a4.height()), 842);
    QCOMPARE(qRound(letter.width()), 612);
    QCOMPARE(qRound(letter.height()), 792);
  }

 private:
  QTemporaryDir m_dir;
};

QTEST_MAIN(ReportPagesTest)
#include "ReportPagesTest.moc"
