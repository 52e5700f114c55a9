// Globals: number formatting and parsing, number fields, pick lists, version record, folders.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <charconv>
#include <stdexcept>

#include "desktop/AppVersion.h"
#include "desktop/Globals.h"
#include "engine/model/EnumNames.h"
#include "engine/model/LiqData.h"
#include "qtcommon/Environment.h"
#include "tests/desktop/support/LocaleScope.h"
#include "tests/support/FixedEnvironment.h"

using namespace seismoterra;

namespace {

// Exact long double of a decimal text such as "0.01" (compares with the limit tables).
long double Exact(const QString& text) {
  const QByteArray bytes = text.toLatin1();
  long double value = 0;
  std::from_chars(bytes.constData(), bytes.constData() + bytes.size(), value);
  return value;
}

QStringList Items(const QComboBox& list) {
  QStringList items;
  for (int i = 0; i < list.count(); ++i) items << list.itemText(i);
  return items;
}

// The marker of the version record, built from halves so that this program's own bytes
// hold no complete marker outside the real record.
QByteArray RecordMarker() {
  return QByteArray("\x7FSEISMOTERRA-") + QByteArray("VERSION-RECORD:");
}

}  // namespace

class GlobalsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void formatNumber_data();
  void formatNumber();
  void parseNumber_data();
  void parseNumber();
  void parseNumberKeepsFullPrecision();

  void setEditValue_data();
  void setEditValue();
  void getEditValue_data();
  void getEditValue();

  void materialTypeList_data();
  void materialTypeList();
  void restrictedLists_data();
  void restrictedLists();

  void versionOfThisProgram();
  void versionRecordInAFile_data();
  void versionRecordInAFile();

  void folders();
  void realFolderRoots();
};

void GlobalsTest::formatNumber_data() {
  QTest::addColumn<double>("value");
  QTest::addColumn<int>("decimals");
  QTest::addColumn<QString>("locale");
  QTest::addColumn<QString>("expected");

  QTest::newRow("pads decimals") << 1.5 << 3 << "C"
                                 << "1.500";
  QTest::newRow("zero") << 0.0 << 2 << "C"
                        << "0.00";
  QTest::newRow("no decimals") << 7.0 << 0 << "C"
                               << "7";
  QTest::newRow("half rounds away from zero") << 0.125 << 2 << "C"
                                              << "0.13";
  QTest::newRow("half to integer") << 62.5 << 0 << "C"
                                   << "63";
  QTest::newRow("negative half") << -2.5 << 0 << "C"
                                 << "-3";
  QTest::newRow("negative") << -1234.5678 << 1 << "C"
                            << "-1234.6";
  QTest::newRow("negative rounding to zero has no sign") << -0.001 << 2 << "C"
                                                         << "0.00";
  QTest::newRow("rounds up to the next power of ten") << 0.0996 << 2 << "C"
                                                      << "0.10";
  QTest::newRow("ten significant digits cut decimals") << 123456789.123 << 2 << "C"
                                                       << "123456789.1";
  QTest::newRow("ten integer digits leave no decimals") << 1234567890.6 << 2 << "C"
                                                        << "1234567891";
  QTest::newRow("carry into an eleventh digit") << 9999999999.6 << 2 << "C"
                                                << "10000000000";
  QTest::newRow("more than ten integer digits shown whole") << 12345678901.4 << 1 << "C"
                                                            << "12345678901";
  QTest::newRow("small value keeps its decimals") << 0.0123456789 << 3 << "C"
                                                  << "0.012";
  QTest::newRow("comma locale, no grouping") << 1234567.891 << 2 << "de_DE"
                                             << "1234567,89";
  QTest::newRow("English locale, no grouping") << 1234567.891 << 2 << "en_US"
                                               << "1234567.89";
}

void GlobalsTest::formatNumber() {
  QFETCH(double, value);
  QFETCH(int, decimals);
  QFETCH(QString, locale);
  QFETCH(QString, expected);
  const LocaleScope scope(locale);
  QCOMPARE(FormatNumber(value, decimals), expected);
}

void GlobalsTest::parseNumber_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("locale");
  QTest::addColumn<double>("expected");
  QTest::addColumn<bool>("ok");

  QTest::newRow("plain") << "12.5"
                         << "C" << 12.5 << true;
  QTest::newRow("blanks around") << " 7 "
                                 << "C" << 7.0 << true;
  QTest::newRow("negative") << "-3.25"
                            << "C" << -3.25 << true;
  QTest::newRow("leading point") << ".5"
                                 << "C" << 0.5 << true;
  QTest::newRow("English group separator") << "1,000"
                                           << "en_US" << 1000.0 << true;
  QTest::newRow("English groups and decimals") << "1,234,567.5"
                                               << "en_US" << 1234567.5 << true;
  QTest::newRow("comma decimal") << "12,5"
                                 << "de_DE" << 12.5 << true;
  QTest::newRow("point groups with comma decimal") << "1.000,5"
                                                   << "de_DE" << 1000.5 << true;
  QTest::newRow("point is a group separator there") << "12.5"
                                                    << "de_DE" << 125.0 << true;
  QTest::newRow("empty") << ""
                         << "C" << 0.0 << false;
  QTest::newRow("letters") << "abc"
                           << "C" << 0.0 << false;
  QTest::newRow("trailing letters") << "12abc"
                                    << "C" << 0.0 << false;
  QTest::newRow("two decimal points") << "1.2.3"
                                      << "en_US" << 0.0 << false;
  QTest::newRow("sign alone") << "-"
                              << "C" << 0.0 << false;
  QTest::newRow("double sign") << "--4"
                               << "C" << 0.0 << false;
  QTest::newRow("infinity text") << "inf"
                                 << "C" << 0.0 << false;
  QTest::newRow("too large") << "1e99999"
                             << "C" << 0.0 << false;
}

void GlobalsTest::parseNumber() {
  QFETCH(QString, text);
  QFETCH(QString, locale);
  QFETCH(double, expected);
  QFETCH(bool, ok);
  const LocaleScope scope(locale);
  bool converted = !ok;
  QCOMPARE(static_cast<double>(ParseNumber(text, &converted)), expected);
  QCOMPARE(converted, ok);
}

void GlobalsTest::parseNumberKeepsFullPrecision() {
  const LocaleScope scope("C");
  // 0.1 and 4.9 are not exact in binary; the 80-bit value differs from the 64-bit one.
  QVERIFY(ParseNumber("0.1") == 0.1L);
  QVERIFY(ParseNumber("4.9") == 4.9L);
  QVERIFY(ParseNumber("4.9") != static_cast<long double>(4.9));
}

void GlobalsTest::setEditValue_data() {
  QTest::addColumn<int>("tag");
  QTest::addColumn<int>("units");
  QTest::addColumn<double>("value");
  QTest::addColumn<QString>("expected");

  QTest::newRow("above the maximum") << 1 << 0 << 2.0 << "1.500";
  QTest::newRow("below the minimum") << 1 << 0 << 0.001 << "0.010";
  QTest::newRow("zero shows the minimum") << 1 << 0 << 0.0 << "0.010";
  QTest::newRow("within the limits") << 2 << 0 << 6.94 << "6.9";
  QTest::newRow("entry without limits") << 5 << 0 << 40.0 << "40.00";
  QTest::newRow("SI minimum") << 3 << 1 << 4.0 << "76.0";
  QTest::newRow("SI maximum") << 4 << 1 << 4.9 << "1.8";
  QTest::newRow("no decimals") << 13 << 0 << 62.5 << "63";
  QTest::newRow("tag 0: two decimals, no limits") << 0 << 0 << -1234.567 << "-1234.57";
  QTest::newRow("tag beyond the table") << 16 << 0 << 99999.0 << "99999.00";
}

void GlobalsTest::setEditValue() {
  QFETCH(int, tag);
  QFETCH(int, units);
  QFETCH(double, value);
  QFETCH(QString, expected);
  const LocaleScope scope("C");
  TLiqData project;
  project.SetUnits(static_cast<std::uint8_t>(units));
  QLineEdit field;
  field.setProperty("tag", tag);
  QSignalSpy changed(&field, &QLineEdit::textChanged);

  SetEditValue(project, &field, value);

  QCOMPARE(field.text(), expected);
  QCOMPARE(changed.count(), 0);  // a programmatic write never reaches the change handler
}

void GlobalsTest::getEditValue_data() {
  QTest::addColumn<int>("tag");
  QTest::addColumn<int>("units");
  QTest::addColumn<QString>("locale");
  QTest::addColumn<QString>("text");
  QTest::addColumn<double>("lower");
  QTest::addColumn<double>("upper");
  QTest::addColumn<QString>("expectedValue");
  QTest::addColumn<QString>("expectedText");

  QTest::newRow("above the maximum") << 1 << 0 << "C"
                                     << "2" << 0.0 << 0.0 << "1.5"
                                     << "1.500";
  QTest::newRow("below the minimum") << 1 << 0 << "C"
                                     << "0.001" << 0.0 << 0.0 << "0.01"
                                     << "0.010";
  QTest::newRow("within limits: text untouched") << 1 << 0 << "C"
                                                 << "0.5" << 0.0 << 0.0 << "0.5"
                                                 << "0.5";
  QTest::newRow("empty reads 0, no limits") << 1 << 0 << "C"
                                            << "" << 0.0 << 0.0 << "0"
                                            << "";
  QTest::newRow("0 escapes limits and the upper bound") << 5 << 0 << "C"
                                                        << "0" << 0.0 << 30.0 << "0"
                                                        << "0";
  QTest::newRow("0 is raised to the lower bound") << 8 << 0 << "C"
                                                  << "0" << 124.0 << 0.0 << "124"
                                                  << "124.0";
  QTest::newRow("unreadable reads 0, text kept") << 1 << 0 << "C"
                                                 << "x1" << 0.0 << 0.0 << "0"
                                                 << "x1";
  QTest::newRow("upper bound") << 5 << 0 << "C"
                               << "40" << 0.0 << 30.0 << "30"
                               << "30.00";
  QTest::newRow("upper bound 0 is none") << 5 << 0 << "C"
                                         << "40" << 0.0 << 0.0 << "40"
                                         << "40";
  QTest::newRow("lower bound English") << 8 << 0 << "C"
                                       << "100" << 124.0 << 0.0 << "124"
                                       << "124.0";
  QTest::newRow("lower bound SI") << 8 << 1 << "C"
                                  << "10" << 19.0 << 0.0 << "19"
                                  << "19.0";
  QTest::newRow("lower bound first, upper not looked at") << 8 << 0 << "C"
                                                          << "5" << 10.0 << 3.0 << "10"
                                                          << "10.0";
  QTest::newRow("upper bound after limits") << 4 << 0 << "C"
                                            << "9" << 0.0 << 5.0 << "5"
                                            << "5.0";
  QTest::newRow("English thousands") << 0 << 0 << "en_US"
                                     << "1,000" << 0.0 << 0.0 << "1000"
                                     << "1,000";
  QTest::newRow("comma decimal, rewritten") << 5 << 0 << "de_DE"
                                            << "1.000,5" << 0.0 << 30.0 << "30"
                                            << "30,00";
  QTest::newRow("tag 0 has no limits") << 0 << 0 << "C"
                                       << "123456" << 0.0 << 0.0 << "123456"
                                       << "123456";
}

void GlobalsTest::getEditValue() {
  QFETCH(int, tag);
  QFETCH(int, units);
  QFETCH(QString, locale);
  QFETCH(QString, text);
  QFETCH(double, lower);
  QFETCH(double, upper);
  QFETCH(QString, expectedValue);
  QFETCH(QString, expectedText);
  const LocaleScope scope(locale);
  TLiqData project;
  project.SetUnits(static_cast<std::uint8_t>(units));
  QLineEdit field(text);
  field.setProperty("tag", tag);
  QSignalSpy changed(&field, &QLineEdit::textChanged);

  const long double value = GetEditValue(project, &field, lower, upper);

  QVERIFY2(value == Exact(expectedValue), qPrintable(FormatNumber(value, 6)));
  QCOMPARE(field.text(), expectedText);
  QCOMPARE(changed.count(), 0);
}

void GlobalsTest::materialTypeList_data() {
  QTest::addColumn<int>("materialType");
  QTest::addColumn<QString>("selected");

  QTest::newRow("granular soil") << int(lpmtGranularSoil) << "Granular Soil";
  QTest::newRow("user defined") << int(lpmtUserDefined) << "User Defined";
  QTest::newRow("none selects nothing") << int(lpmtNone) << "";
}

void GlobalsTest::materialTypeList() {
  QFETCH(int, materialType);
  QFETCH(QString, selected);
  TLiqData project;
  TLayer& layer = *project.Layers[0];
  layer.MaterialType = static_cast<TMaterialType>(materialType);
  QComboBox list;
  list.addItem("stale");
  list.setEnabled(false);
  QSignalSpy changed(&list, &QComboBox::currentIndexChanged);

  FillMaterialTypes(&list, layer);

  QCOMPARE(Items(list),
           QStringList({"Granular Soil", "Cohesive Soil", "Sandstone Bedrock", "Siltstone Bedrock",
                        "Soft Rock Bedrock", "Hard Rock Bedrock", "Lime Stone Bedrock",
                        "Claystone Bedrock", "Structural Fill", "Peat", "User Defined"}));
  for (int i = 0; i < list.count(); ++i) QCOMPARE(list.itemData(i).toInt(), i + 1);
  QVERIFY(list.isEnabled());
  QCOMPARE(list.currentText(), selected);
  QCOMPARE(list.currentIndex() == -1, selected.isEmpty());
  QCOMPARE(changed.count(), 0);
}

void GlobalsTest::restrictedLists_data() {
  QTest::addColumn<int>("materialType");
  QTest::addColumn<QStringList>("classes");
  QTest::addColumn<bool>("classEnabled");
  QTest::addColumn<QString>("classSelected");
  QTest::addColumn<QStringList>("consistencies");
  QTest::addColumn<bool>("consistencyEnabled");
  QTest::addColumn<QString>("consistencySelected");

  // Every layer starts as granular soil, class SW and consistency Dense.
  QTest::newRow("granular soil keeps its choice")
      << int(lpmtGranularSoil) << QStringList{"SW",    "SP",    "SC",    "SM",    "GW-GP", "GW-GC",
                                              "GC-GM", "SW-SM", "SW-SC", "SP-SM", "SP-SC", "SC-SM"}
      << true << "SW" << QStringList{"Very Loose", "Loose", "Medium Dense", "Dense", "Very Dense"}
      << true << "Dense";
  QTest::newRow("cohesive soil: choices, nothing selected")
      << int(lpmtCohesiveSoil) << QStringList{"ML", "CL", "CH", "MH", "CL-ML"} << true << ""
      << QStringList{"Very Soft", "Soft", "Firm", "Stiff", "Very Stiff", "Hard", "Very Hard"}
      << true << "";
  QTest::newRow("peat: single items, disabled and selected")
      << int(lpmtPeat) << QStringList{"Pt"} << false << "Pt" << QStringList{"Very Soft"} << false
      << "Very Soft";
  QTest::newRow("claystone: empty")
      << int(lpmtClaystoneBedrock) << QStringList{} << false << "" << QStringList{} << false << "";
  QTest::newRow("user defined: empty")
      << int(lpmtUserDefined) << QStringList{} << false << "" << QStringList{} << false << "";
  QTest::newRow("structural fill")
      << int(lpmtStructuralFill) << QStringList{"100%", "95%", "90%"} << true << ""
      << QStringList{"Competent"} << false << "Competent";
  QTest::newRow("sandstone") << int(lpmtSandstoneBedrock) << QStringList{"Bedrock1"} << false
                             << "Bedrock1" << QStringList{"Dense"} << false << "Dense";
  QTest::newRow("none: empty") << int(lpmtNone) << QStringList{} << false << "" << QStringList{}
                               << false << "";
}

void GlobalsTest::restrictedLists() {
  QFETCH(int, materialType);
  QFETCH(QStringList, classes);
  QFETCH(bool, classEnabled);
  QFETCH(QString, classSelected);
  QFETCH(QStringList, consistencies);
  QFETCH(bool, consistencyEnabled);
  QFETCH(QString, consistencySelected);
  TLiqData project;
  TLayer& layer = *project.Layers[0];
  layer.MaterialType = static_cast<TMaterialType>(materialType);
  layer.SoilClass = lpusSW;
  layer.Consistency = lpconDense;
  QComboBox uscs;
  QComboBox consistency;
  uscs.addItems({"stale", "items"});
  uscs.setCurrentIndex(1);
  consistency.addItems({"stale", "items"});
  QSignalSpy uscsChanged(&uscs, &QComboBox::currentIndexChanged);
  QSignalSpy consistencyChanged(&consistency, &QComboBox::currentIndexChanged);

  FillUSCS(&uscs, layer);
  FillConsistency(&consistency, layer);

  QCOMPARE(Items(uscs), classes);
  QCOMPARE(uscs.isEnabled(), classEnabled);
  QCOMPARE(uscs.currentText(), classSelected);
  QCOMPARE(uscs.currentIndex() == -1, classSelected.isEmpty());
  QCOMPARE(Items(consistency), consistencies);
  QCOMPARE(consistency.isEnabled(), consistencyEnabled);
  QCOMPARE(consistency.currentText(), consistencySelected);
  QCOMPARE(consistency.currentIndex() == -1, consistencySelected.isEmpty());
  // Item data is the member's ordinal, not the item's position.
  for (int i = 0; i < uscs.count(); ++i) {
    QCOMPARE(QString::fromStdString(EnumDisplayName(EnumType::USCS, uscs.itemData(i).toInt())),
             uscs.itemText(i));
  }
  for (int i = 0; i < consistency.count(); ++i) {
    QCOMPARE(QString::fromStdString(
                 EnumDisplayName(EnumType::Consistency, consistency.itemData(i).toInt())),
             consistency.itemText(i));
  }
  QCOMPARE(uscsChanged.count(), 0);
  QCOMPARE(consistencyChanged.count(), 0);
}

void GlobalsTest::versionOfThisProgram() {
  // This test program links the application library, so it carries the version record.
  const FileVersion v = GetFileVersion(QCoreApplication::applicationFilePath());
  QCOMPARE(v.Major, quint16(SEISMOTERRA_VERSION_MAJOR));
  QCOMPARE(v.Minor, quint16(SEISMOTERRA_VERSION_MINOR));
  QCOMPARE(v.Release, quint16(SEISMOTERRA_VERSION_PATCH));
  QCOMPARE(v.Build, quint16(SEISMOTERRA_VERSION_TWEAK));
  QCOMPARE(QStringLiteral("%1.%2.%3.%4").arg(v.Major).arg(v.Minor).arg(v.Release).arg(v.Build),
           QStringLiteral(SEISMOTERRA_VERSION_TEXT));
  QCOMPARE(GetAppVersion(), QStringLiteral("%1.%2.%3")
                                .arg(SEISMOTERRA_VERSION_MAJOR)
                                .arg(SEISMOTERRA_VERSION_MINOR)
                                .arg(SEISMOTERRA_VERSION_PATCH));
}

void GlobalsTest::versionRecordInAFile_data() {
  QTest::addColumn<QByteArray>("content");
  QTest::addColumn<QString>("expected");  // empty: no version information

  const QByteArray payload("\x07\x00\x08\x00\x09\x00\x0a\x01\x7f", 9);
  QTest::newRow("record amid other bytes")
      << QByteArray(1000, 'x') + RecordMarker() + payload + QByteArray(50, '\0') << "7.8.9.266";
  QTest::newRow("an incomplete record first, then a real one")
      << RecordMarker() + QByteArray("\x01\x00\x02", 3) + RecordMarker() + payload << "7.8.9.266";
  QTest::newRow("no record") << QByteArray("MZ plain bytes without a record") << "";
  QTest::newRow("empty file") << QByteArray() << "";
  QTest::newRow("marker without its end byte")
      << RecordMarker() + QByteArray("\x01\x00\x02\x00\x03\x00\x04\x00\x00", 9) << "";
  QTest::newRow("record cut short") << RecordMarker() + payload.left(5) << "";
}

void GlobalsTest::versionRecordInAFile() {
  QFETCH(QByteArray, content);
  QFETCH(QString, expected);
  QTemporaryDir dir;
  const QString fileName = dir.filePath("program");
  QFile file(fileName);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(content);
  file.close();

  if (expected.isEmpty()) {
    try {
      GetFileVersion(fileName);
      QFAIL("no exception");
    } catch (const std::runtime_error& e) {
      QCOMPARE(QString::fromUtf8(e.what()), "Can't get file version information for " + fileName);
    }
  } else {
    const FileVersion v = GetFileVersion(fileName);
    QCOMPARE(QStringLiteral("%1.%2.%3.%4").arg(v.Major).arg(v.Minor).arg(v.Release).arg(v.Build),
             expected);
  }
}

void GlobalsTest::folders() {
  QTemporaryDir temp;
  const QString documents = temp.filePath("My Documents");
  const QString appData = temp.filePath("home/user/.local/share/");  // levels missing, ends in /

  FixedEnvironment environment;
  environment.documentsRoot = documents;
  environment.dataRoot = appData;

  QCOMPARE(QString(kProductFolderName), QStringLiteral("Seismoterraprofilanalyzer/"));
  QCOMPARE(GetDocumentsFolder(environment), documents + "/");
  QVERIFY(!QDir(documents).exists());  // nothing is created for the documents folder
  const QString data = GetUserDataFolder(environment);
  QCOMPARE(data, appData + "Seismoterraprofilanalyzer/");
  QVERIFY(QDir(data).exists());
  QCOMPARE(GetUserDataFolder(environment), data);  // an existing folder is fine
}

void GlobalsTest::realFolderRoots() {
  const Environment& system = SystemEnvironment();  // the platform's folders (test mode here)

  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  QCOMPARE(GetDocumentsFolder(system), documents.isEmpty() ? QString() : documents + "/");
  const QString root = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  QVERIFY(!root.isEmpty());
  const QString data = GetUserDataFolder(system);
  QCOMPARE(data, root + "/Seismoterraprofilanalyzer/");
  QVERIFY(QDir(data).exists());
}

QTEST_MAIN(GlobalsTest)
#include "GlobalsTest.moc"
