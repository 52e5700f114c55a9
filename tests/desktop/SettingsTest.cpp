// Settings: the "AutoUpdates" flag and the maker's web addresses, in a private settings folder.
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "desktop/Settings.h"

using namespace seismoterra;

class SettingsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init() { Store().clear(); }

  void autoUpdatesMissingIsOn();
  void autoUpdatesStored_data();
  void autoUpdatesStored();
  void autoUpdatesRoundTrip();
  void webAddresses_data();
  void webAddresses();
  void updatePublicKey();

 private:
  static QSettings Store() { return QSettings("Tellurivision", "Seismoterra"); }
  QTemporaryDir m_dir;
};

void SettingsTest::initTestCase() {
  QVERIFY(m_dir.isValid());
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
  QVERIFY(Store().fileName().startsWith(m_dir.path()));
}

void SettingsTest::autoUpdatesMissingIsOn() {
  QVERIFY(ReadAutoUpdateSetting());
  QVERIFY(!Store().contains("AutoUpdates"));  // reading creates nothing
}

void SettingsTest::autoUpdatesStored_data() {
  QTest::addColumn<QVariant>("stored");
  QTest::addColumn<bool>("on");
  QTest::newRow("0 is off") << QVariant(0) << false;
  QTest::newRow("1 is on") << QVariant(1) << true;
  QTest::newRow("any non-zero is on") << QVariant(7) << true;
  QTest::newRow("a text number") << QVariant("0") << false;
}

void SettingsTest::autoUpdatesStored() {
  QFETCH(QVariant, stored);
  QFETCH(bool, on);
  Store().setValue("AutoUpdates", stored);
  QCOMPARE(ReadAutoUpdateSetting(), on);
}

void SettingsTest::autoUpdatesRoundTrip() {
  WriteAutoUpdateSetting(false);
  QCOMPARE(Store().value("AutoUpdates").toInt(), 0);
  QVERIFY(!ReadAutoUpdateSetting());
  WriteAutoUpdateSetting(true);
  QCOMPARE(Store().value("AutoUpdates").toInt(), 1);
  QVERIFY(ReadAutoUpdateSetting());
}

void SettingsTest::webAddresses_data() {
  QTest::addColumn<QString>("stored");  // empty: no "WebSite" value
  QTest::addColumn<QString>("home");
  QTest::newRow("default") << ""
                           << "https://www.tellurivision.example";
  QTest::newRow("configured") << "updates.example.org"
                              << "https://updates.example.org";
}

void SettingsTest::webAddresses() {
  QFETCH(QString, stored);
  QFETCH(QString, home);
  if (!stored.isEmpty()) Store().setValue("WebSite", stored);
  QCOMPARE(MakerHomePage(), home);
  QCOMPARE(VersionPageAddress(), home + "/updates/seisan/seisan.html");
}

// The key the build was configured with, if any, is a 32-byte Ed25519 key and the default; a
// configured key replaces it.
void SettingsTest::updatePublicKey() {
  QCOMPARE(UpdatePublicKey(), QString::fromLatin1(kBuiltInUpdatePublicKey));
  if (!UpdatePublicKey().isEmpty()) {
    QCOMPARE(QByteArray::fromBase64(UpdatePublicKey().toLatin1()).size(), 32);
  }
  Store().setValue("UpdatePublicKey", " AAAA ");
  QCOMPARE(UpdatePublicKey(), QStringLiteral("AAAA"));
}

QTEST_MAIN(SettingsTest)
#include "SettingsTest.moc"
