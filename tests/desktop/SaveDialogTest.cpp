// Saving a new project through the real Save dialog, as a person does it: Ctrl+S, then Enter.
// The dialog proposes a real file name, so Enter writes that file and never one named "*.tvx".
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "desktop/LiqMain.h"
#include "tests/support/FixedEnvironment.h"

using namespace seismoterra;

class SaveDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void ctrlSThenEnterWritesARealName() {
    QTemporaryDir temp;
    const FixedEnvironment environment(temp.path());
    TfrmLiqMain window(nullptr, nullptr, &environment);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    bool dialogSeen = false;
    QString proposed;
    // The dialog runs its own event loop; Enter is pressed there once it shows.
    QTimer::singleShot(0, &window, [&] {
      for (int tries = 0; tries < 200 && !dialogSeen; ++tries) {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
          QTest::qWait(20);
          continue;
        }
        dialogSeen = true;
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        proposed = name != nullptr ? name->text() : QString();
        QTest::keyClick(dialog, Qt::Key_Return);
      }
    });
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(dialogSeen);
    QCOMPARE(proposed, QStringLiteral("Untitled.tvx"));
    const QStringList written =
        QDir(window.ProjectFolder()).entryList({QStringLiteral("*")}, QDir::Files);
    QCOMPARE(written, QStringList{QStringLiteral("Untitled.tvx")});
    QCOMPARE(QFileInfo(window.FileName()).fileName(), QStringLiteral("Untitled.tvx"));
  }
};

QTEST_MAIN(SaveDialogTest)
#include "SaveDialogTest.moc"
