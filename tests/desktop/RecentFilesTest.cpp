// The recent files' menu texts: numbered file names, and for entries that share a file name as
// much of their folders as tells them apart.
#include <QtTest>

#include "desktop/RecentFiles.h"

using namespace seismoterra;

class RecentFilesTest : public QObject {
  Q_OBJECT

 private slots:
  void menuTexts_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("none") << QStringList() << QStringList();
    QTest::newRow("different names show the name only")
        << QStringList{"/home/u/site-a/coastal.tvx", "/home/u/site-a/boring.tvx"}
        << QStringList{"&1 coastal.tvx", "&2 boring.tvx"};
    QTest::newRow("names that differ in case only are different names")
        << QStringList{"/home/u/a/Boring.tvx", "/home/u/b/boring.tvx"}
        << QStringList{"&1 Boring.tvx", "&2 boring.tvx"};
    QTest::newRow("namesakes show their folders")
        << QStringList{"/home/u/site-a/boring.tvx", "/home/u/site-b/boring.tvx"}
        << QStringList{"&1 boring.tvx — …/site-a", "&2 boring.tvx — …/site-b"};
    QTest::newRow("the others keep their names and every entry its number")
        << QStringList{"/p/coastal.tvx", "/home/u/site-a/boring.tvx", "/q/harbour.tvx",
                       "/home/u/site-b/boring.tvx"}
        << QStringList{"&1 coastal.tvx", "&2 boring.tvx — …/site-a", "&3 harbour.tvx",
                       "&4 boring.tvx — …/site-b"};
    QTest::newRow("the same last folder: the names above it too")
        << QStringList{"/jobs/2024/site/boring.tvx", "/jobs/2025/site/boring.tvx"}
        << QStringList{"&1 boring.tvx — …/2024/site", "&2 boring.tvx — …/2025/site"};
    QTest::newRow("a folder that ends inside another shows whole")
        << QStringList{"/site/boring.tvx", "/old/site/boring.tvx"}
        << QStringList{"&1 boring.tvx — /site", "&2 boring.tvx — /old/site"};
    QTest::newRow("the root folder") << QStringList{"/boring.tvx", "/home/boring.tvx"}
                                     << QStringList{"&1 boring.tvx — /", "&2 boring.tvx — /home"};
    QTest::newRow("three namesakes, two of them in folders of one name")
        << QStringList{"/x/a/s/boring.tvx", "/x/c/s/boring.tvx", "/y/t/boring.tvx"}
        << QStringList{"&1 boring.tvx — …/a/s", "&2 boring.tvx — …/c/s", "&3 boring.tvx — /y/t"};
    QTest::newRow("two pairs of namesakes, each told apart on its own")
        << QStringList{"/a/one/boring.tvx", "/b/one/coastal.tvx", "/a/two/boring.tvx",
                       "/b/two/coastal.tvx"}
        << QStringList{"&1 boring.tvx — …/one", "&2 coastal.tvx — …/one", "&3 boring.tvx — …/two",
                       "&4 coastal.tvx — …/two"};
    QTest::newRow("an ampersand shows as one")
        << QStringList{"/r&d/a/R&D.tvx", "/r&d/b&c/R&D.tvx", "/x/Q&A.tvx"}
        << QStringList{"&1 R&&D.tvx — …/a", "&2 R&&D.tvx — …/b&&c", "&3 Q&&A.tvx"};
  }
  void menuTexts() {
    QFETCH(QStringList, files);
    QFETCH(QStringList, texts);
    QCOMPARE(RecentFileMenuTexts(files), texts);
  }
};

QTEST_MAIN(RecentFilesTest)

#include "RecentFilesTest.moc"
