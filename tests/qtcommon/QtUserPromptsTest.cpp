// The real prompts: message boxes with the application title, file dialogs and the fill dialog,
// each answered from a timer once it is shown so that no test blocks.
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

#include "qtcommon/ColorSelect.h"
#include "qtcommon/QtUserPrompts.h"

using namespace seismoterra;

namespace {

// Runs `action` on the modal window once it is shown; a window still open afterwards (or none
// found after a while) is closed so that a failing test does not hang.
void WhenModalOpens(std::function<void(QWidget*)> action) {
  auto* timer = new QTimer;
  auto tries = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, [timer, tries, action] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr && ++*tries < 500) return;
    timer->stop();
    timer->deleteLater();
    if (modal == nullptr) return;
    action(modal);
    if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && dialog->isVisible()) {
      dialog->reject();
    }
  });
  timer->start(10);
}

}  // namespace

class QtUserPromptsTest : public QObject {
  Q_OBJECT

 private slots:
  void errorBox();
  void yesNoCancel_data();
  void yesNoCancel();
  void yesNo();
  void saveDialogAddsTheSuffix();
  void openDialogCancelled();
  void layerFillCancelled();
};

void QtUserPromptsTest::errorBox() {
  QtUserPrompts prompts(nullptr);
  QString title, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  WhenModalOpens([&](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    QVERIFY(box != nullptr);
    title = box->windowTitle();
    text = box->text();
    icon = box->icon();
    buttons = box->standardButtons();
    box->button(QMessageBox::Ok)->click();
  });

  prompts.ShowError("Wrong file format");

  QCOMPARE(title, QStringLiteral("Seismoterraprofilanalyzer"));
  QCOMPARE(text, QStringLiteral("Wrong file format"));
  QCOMPARE(icon, QMessageBox::Critical);
  QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

void QtUserPromptsTest::yesNoCancel_data() {
  QTest::addColumn<int>("button");
  QTest::addColumn<int>("answer");
  QTest::newRow("Yes") << int(QMessageBox::Yes) << int(UserPrompts::Answer::Yes);
  QTest::newRow("No") << int(QMessageBox::No) << int(UserPrompts::Answer::No);
  QTest::newRow("Cancel") << int(QMessageBox::Cancel) << int(UserPrompts::Answer::Cancel);
  QTest::newRow("Esc") << 0 << int(UserPrompts::Answer::Cancel);
}

void QtUserPromptsTest::yesNoCancel() {
  QFETCH(int, button);
  QFETCH(int, answer);
  QtUserPrompts prompts(nullptr);
  QString title;
  WhenModalOpens([&](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    QVERIFY(box != nullptr);
    title = box->windowTitle();
    QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(
                                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel));
    if (button == 0) {
      QTest::keyClick(box, Qt::Key_Escape);
    } else {
      box->button(QMessageBox::StandardButton(button))->click();
    }
  });

  QCOMPARE(int(prompts.AskYesNoCancel("Save changes?")), answer);
  QCOMPARE(title, QStringLiteral("Seismoterraprofilanalyzer"));
}

void QtUserPromptsTest::yesNo() {
  QtUserPrompts prompts(nullptr);
  WhenModalOpens(
      [](QWidget* w) { qobject_cast<QMessageBox*>(w)->button(QMessageBox::No)->click(); });
  QVERIFY(!prompts.AskYesNo("Delete the layer?"));
  WhenModalOpens(
      [](QWidget* w) { qobject_cast<QMessageBox*>(w)->button(QMessageBox::Yes)->click(); });
  QVERIFY(prompts.AskYesNo("Delete the layer?"));
}

void QtUserPromptsTest::saveDialogAddsTheSuffix() {
  QTemporaryDir dir;
  QtUserPrompts prompts(nullptr);
  QString title, directory;
  QStringList filters;
  WhenModalOpens([&](QWidget* w) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    QVERIFY(dialog != nullptr);
    title = dialog->windowTitle();
    directory = dialog->directory().absolutePath();
    filters = dialog->nameFilters();
    QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
    QVERIFY(!dialog->testOption(QFileDialog::DontConfirmOverwrite));
    dialog->selectFile("site A");
    QMetaObject::invokeMethod(dialog, "accept");
  });

  const QString chosen = prompts.GetSaveFileName(
      "Save Project As", dir.path(), "Untitled",
      "Tellurivision Seismoterraprofilanalyzer files (*.tvx);;All Files (*)", "tvx");

  QCOMPARE(title, QStringLiteral("Save Project As"));
  QCOMPARE(directory, QDir(dir.path()).absolutePath());
  QCOMPARE(filters,
           QStringList({"Tellurivision Seismoterraprofilanalyzer files (*.tvx)", "All Files (*)"}));
  QCOMPARE(chosen, QDir(dir.path()).absoluteFilePath("site A.tvx"));
}

void QtUserPromptsTest::openDialogCancelled() {
  QtUserPrompts prompts(nullptr);
  WhenModalOpens([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
  QCOMPARE(prompts.GetOpenFileName("Open Project", QDir::tempPath(), "", "All Files (*)"),
           QString());
}

void QtUserPromptsTest::layerFillCancelled() {
  QtUserPrompts prompts(nullptr);
  quint32 color = 0x00123456;
  quint8 style = 4;
  bool found = false;
  WhenModalOpens([&found](QWidget* w) {
    auto* dialog = qobject_cast<TfrmColorSelect*>(w);
    found = dialog != nullptr;
    if (dialog) dialog->Button3->click();
  });
  QVERIFY(!prompts.SelectLayerFill(color, style));
  QVERIFY(found);
  QCOMPARE(color, quint32(0x00123456));
  QCOMPARE(style, quint8(4));
}

QTEST_MAIN(QtUserPromptsTest)
#include "QtUserPromptsTest.moc"
