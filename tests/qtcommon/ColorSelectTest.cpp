// The layer fill dialog: style mapping, preview, pattern list and the modal SelectLayerFill.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "qtcommon/ColorSelect.h"
#include "tests/support/ScriptedPrompts.h"

using namespace seismoterra;

namespace {

constexpr quint32 kOchre = 0x0040A0E0;  // $00BBGGRR: red E0, green A0, blue 40
constexpr quint32 kTeal = 0x00808000;

// Runs `action` on the fill dialog once it is shown modally, so no test blocks on it.
// Without a dialog after a while, every modal dialog is rejected so that the test fails instead
// of hanging. A dialog still open after the action is rejected too.
void WhenDialogOpens(std::function<void(TfrmColorSelect*)> action) {
  auto* timer = new QTimer;
  auto tries = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, [timer, tries, action] {
    auto* dialog = qobject_cast<TfrmColorSelect*>(QApplication::activeModalWidget());
    if (dialog == nullptr && ++*tries < 500) return;
    timer->stop();
    timer->deleteLater();
    if (dialog != nullptr) {
      action(dialog);
      if (dialog->isVisible()) dialog->reject();  // a failed check must not leave it open
    } else if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      modal->reject();
    }
  });
  timer->start(10);
}

// Chooses a list item as the user does, with the keyboard from the item shown.
void ChooseStyleItem(QComboBox* list, int index) {
  list->setFocus();
  const int steps = index - list->currentIndex();
  for (int i = 0; i < std::abs(steps); ++i) {
    QTest::keyClick(list, steps > 0 ? Qt::Key_Down : Qt::Key_Up);
  }
  QCOMPARE(list->currentIndex(), index);
}

struct PixelCounts {
  int color = 0, black = 0, other = 0;
};

PixelCounts CountPixels(const QImage& image, QRgb color) {
  PixelCounts counts;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y) & 0xFFFFFF;
      if (p == (color & 0xFFFFFF)) {
        ++counts.color;
      } else if (p == 0) {
        ++counts.black;
      } else {
        ++counts.other;
      }
    }
  }
  return counts;
}

QImage Preview(const TfrmColorSelect& dialog) {
  return dialog.Image1->pixmap().toImage();
}

bool HasFullBlackRow(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    bool all = true;
    for (int x = 0; x < image.width() && all; ++x) all = (image.pixel(x, y) & 0xFFFFFF) == 0;
    if (all) return true;
  }
  return false;
}

bool HasFullBlackColumn(const QImage& image) {
  return HasFullBlackRow(image.transformed(QTransform().rotate(90)));
}

}  // namespace

class ColorSelectTest : public QObject {
  Q_OBJECT

 private slots:
  void styleMapping_data();
  void styleMapping();
  void colorConversion();
  void dialogLayout();

  void preview_data();
  void preview();
  void listItemsShowPatterns_data();
  void listItemsShowPatterns();

  void clearStyleShowsSolidAndIsKept();
  void choosingByHandStoresTheStyle_data();
  void choosingByHandStoresTheStyle();
  void colorButton_data();
  void colorButton();

  void okHandsBackTheChoice();
  void cancelLeavesTheFillUnchanged();
  void backDiagonalIsSelectedAgainOnReopening();
};

void ColorSelectTest::styleMapping_data() {
  QTest::addColumn<int>("index");
  QTest::addColumn<int>("style");
  QTest::addColumn<int>("indexOfStyle");  // the index the style selects again
  QTest::newRow("Solid") << 0 << 0 << 0;
  QTest::newRow("Horizontal") << 1 << 2 << 1;
  QTest::newRow("Vertical") << 2 << 3 << 2;
  QTest::newRow("Forward Diagonal") << 3 << 4 << 3;
  QTest::newRow("Back Diagonal") << 4 << 5 << 4;
  QTest::newRow("Cross") << 5 << 6 << 5;
  QTest::newRow("Diagonal Cross") << 6 << 7 << 6;
  QTest::newRow("no selection") << -1 << 0 << 0;
}

void ColorSelectTest::styleMapping() {
  QFETCH(int, index);
  QFETCH(int, style);
  QFETCH(int, indexOfStyle);
  QCOMPARE(int(IndexToBrushStyle(index)), style);
  QCOMPARE(BrushStyleToIndex(quint8(style)), indexOfStyle);
  QCOMPARE(BrushStyleToIndex(1), 0);  // clear is shown as "Solid"
}

void ColorSelectTest::colorConversion() {
  QCOMPARE(ColorFromTColor(kOchre), QColor(0xE0, 0xA0, 0x40));
  QCOMPARE(TColorFromColor(QColor(0xE0, 0xA0, 0x40)), kOchre);
}

void ColorSelectTest::dialogLayout() {
  TfrmColorSelect dialog;
  QCOMPARE(dialog.windowTitle(), QStringLiteral("Select color"));
  QCOMPARE(dialog.size(), QSize(416, 111));
  QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
  QCOMPARE(dialog.Image1->geometry(), QRect(8, 8, 400, 65));
  QCOMPARE(dialog.Image1->objectName(), QStringLiteral("Image1"));
  QCOMPARE(dialog.Button1->text(), QStringLiteral("Color"));
  QCOMPARE(dialog.Button1->geometry(), QRect(8, 79, 75, 25));
  QCOMPARE(dialog.Button2->text(), QStringLiteral("OK"));
  QCOMPARE(dialog.Button2->geometry(), QRect(252, 79, 75, 25));
  QVERIFY(dialog.Button2->isDefault());
  QCOMPARE(dialog.Button3->text(), QStringLiteral("Cancel"));
  QCOMPARE(dialog.Button3->geometry(), QRect(333, 79, 75, 25));
  QCOMPARE(dialog.cmbBrushStyle->geometry(), QRect(89, 84, 96, 19));
  QCOMPARE(dialog.cmbBrushStyle->toolTip(), QStringLiteral("Fill style"));
  QStringList items;
  for (int i = 0; i < dialog.cmbBrushStyle->count(); ++i) {
    items << dialog.cmbBrushStyle->itemText(i);
  }
  QCOMPARE(items, QStringList({"Solid", "Horizontal", "Vertical", "Forward Diagonal",
                               "Back Diagonal", "Cross", "Diagonal Cross"}));
  QCOMPARE(dialog.findChild<QComboBox*>("cmbBrushStyle"), dialog.cmbBrushStyle);
}

void ColorSelectTest::preview_data() {
  QTest::addColumn<int>("style");
  QTest::addColumn<bool>("hatched");
  QTest::addColumn<bool>("blackRow");
  QTest::addColumn<bool>("blackColumn");
  QTest::newRow("solid") << 0 << false << false << false;
  QTest::newRow("clear") << 1 << false << false << false;
  QTest::newRow("horizontal") << 2 << true << true << false;
  QTest::newRow("vertical") << 3 << true << false << true;
  QTest::newRow("forward diagonal") << 4 << true << false << false;
  QTest::newRow("back diagonal") << 5 << true << false << false;
  QTest::newRow("cross") << 6 << true << true << true;
  QTest::newRow("diagonal cross") << 7 << true << false << false;
}

void ColorSelectTest::preview() {
  QFETCH(int, style);
  QFETCH(bool, hatched);
  QFETCH(bool, blackRow);
  QFETCH(bool, blackColumn);
  TfrmColorSelect dialog;
  dialog.SetChoice(kOchre, quint8(style));

  const QImage image = Preview(dialog);
  QCOMPARE(image.size(), QSize(400, 65));
  const PixelCounts counts = CountPixels(image, ColorFromTColor(kOchre).rgb());
  QCOMPARE(counts.other, 0);  // only the colour and black hatch lines
  QVERIFY(counts.color > 0);
  QCOMPARE(counts.black > 0, hatched);
  QCOMPARE(HasFullBlackRow(image), blackRow);
  QCOMPARE(HasFullBlackColumn(image), blackColumn);
}

void ColorSelectTest::listItemsShowPatterns_data() {
  QTest::addColumn<int>("index");
  QTest::addColumn<bool>("selected");
  QTest::newRow("Solid") << 0 << false;
  QTest::newRow("Solid, selected") << 0 << true;
  QTest::newRow("Vertical") << 2 << false;
  QTest::newRow("Cross, selected") << 5 << true;
}

void ColorSelectTest::listItemsShowPatterns() {
  QFETCH(int, index);
  QFETCH(bool, selected);
  TfrmColorSelect dialog;
  QComboBox* list = dialog.cmbBrushStyle;
  QStyleOptionViewItem option;
  option.initFrom(list->view());
  option.rect = QRect(0, 0, 96, 13);
  if (selected) option.state |= QStyle::State_Selected;
  const QColor background =
      selected ? option.palette.color(QPalette::Highlight) : option.palette.color(QPalette::Base);
  QImage image(96, 13, QImage::Format_RGB32);
  image.fill(Qt::magenta);
  {
    QPainter painter(&image);
    list->itemDelegate()->paint(&painter, option, list->model()->index(index, 0));
  }

  QCOMPARE(list->itemDelegate()->sizeHint(option, list->model()->index(index, 0)).height(), 13);
  // The margins keep the background; the inset holds the black pattern.
  for (const QPoint p :
       {QPoint(0, 0), QPoint(4, 6), QPoint(91, 6), QPoint(50, 0), QPoint(50, 12)}) {
    QCOMPARE(QColor(image.pixel(p)), background);
  }
  const QImage inset = image.copy(5, 1, 86, 11);
  const PixelCounts counts = CountPixels(inset, background.rgb());
  QCOMPARE(counts.other, 0);
  QVERIFY(counts.black > 0);
  QCOMPARE(counts.color == 0, index == 0);  // "Solid" is a black bar
}

void ColorSelectTest::clearStyleShowsSolidAndIsKept() {
  TfrmColorSelect dialog;
  dialog.SetChoice(kTeal, 1);
  QCOMPARE(dialog.cmbBrushStyle->currentIndex(), 0);
  QCOMPARE(dialog.CurrentStyle, quint8(1));
  const PixelCounts counts = CountPixels(Preview(dialog), ColorFromTColor(kTeal).rgb());
  QCOMPARE(counts.color, 400 * 65);  // the plain colour
}

void ColorSelectTest::choosingByHandStoresTheStyle_data() {
  QTest::addColumn<int>("startStyle");
  QTest::addColumn<int>("index");
  QTest::addColumn<int>("style");
  QTest::newRow("Back Diagonal") << 0 << 4 << 5;
  QTest::newRow("Diagonal Cross") << 2 << 6 << 7;
  QTest::newRow("back to Solid") << 6 << 0 << 0;
}

void ColorSelectTest::choosingByHandStoresTheStyle() {
  QFETCH(int, startStyle);
  QFETCH(int, index);
  QFETCH(int, style);
  TfrmColorSelect dialog;
  dialog.SetChoice(kTeal, quint8(startStyle));
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));

  ChooseStyleItem(dialog.cmbBrushStyle, index);

  QCOMPARE(int(dialog.CurrentStyle), style);
  const PixelCounts counts = CountPixels(Preview(dialog), ColorFromTColor(kTeal).rgb());
  QCOMPARE(counts.black > 0, style != 0);  // the preview follows the choice
}

void ColorSelectTest::colorButton_data() {
  QTest::addColumn<QColor>("picked");  // invalid: the colour dialog is cancelled
  QTest::addColumn<quint32>("expected");
  QTest::newRow("confirmed") << QColor(0x12, 0x34, 0x56) << quint32(0x00563412);
  QTest::newRow("cancelled") << QColor() << kOchre;
}

void ColorSelectTest::colorButton() {
  QFETCH(QColor, picked);
  QFETCH(quint32, expected);
  ScriptedPrompts prompts;
  prompts.ExpectColor(picked);
  TfrmColorSelect dialog(nullptr, &prompts);
  dialog.SetChoice(kOchre, 0);

  dialog.Button1->click();

  QVERIFY(prompts.AllAnswered());
  // the current colour is preselected
  QCOMPARE(prompts.LastAsked().text, ColorFromTColor(kOchre).name());
  QCOMPARE(dialog.CurrentColor, expected);
  QCOMPARE(Preview(dialog).pixel(200, 30), ColorFromTColor(expected).rgb());
}

void ColorSelectTest::okHandsBackTheChoice() {
  quint32 color = kOchre;
  quint8 style = 1;
  WhenDialogOpens([](TfrmColorSelect* dialog) {
    QCOMPARE(dialog->cmbBrushStyle->currentText(), QStringLiteral("Solid"));
    dialog->Button1->click();
    dialog->Button2->click();
  });

  ScriptedPrompts prompts;
  prompts.ExpectColor(QColor(0x12, 0x34, 0x56));
  const bool ok = SelectLayerFill(nullptr, color, style, &prompts);

  QVERIFY(ok);
  QCOMPARE(color, quint32(0x00563412));
  QCOMPARE(style, quint8(1));  // clear stays clear unless an item is chosen
}

void ColorSelectTest::cancelLeavesTheFillUnchanged() {
  quint32 color = kOchre;
  quint8 style = 3;
  WhenDialogOpens([](TfrmColorSelect* dialog) {
    dialog->Button1->click();
    ChooseStyleItem(dialog->cmbBrushStyle, 5);
    QCOMPARE(dialog->CurrentStyle, quint8(6));
    dialog->Button3->click();
  });

  ScriptedPrompts prompts;
  prompts.ExpectColor(QColor(Qt::blue));
  const bool ok = SelectLayerFill(nullptr, color, style, &prompts);

  QVERIFY(!ok);
  QCOMPARE(color, kOchre);
  QCOMPARE(style, quint8(3));
}

void ColorSelectTest::backDiagonalIsSelectedAgainOnReopening() {
  quint32 color = kTeal;
  quint8 style = 0;
  WhenDialogOpens([](TfrmColorSelect* dialog) {
    ChooseStyleItem(dialog->cmbBrushStyle, 4);
    dialog->Button2->click();
  });
  ScriptedPrompts prompts;  // nothing scripted: the colour dialog must not be asked
  QVERIFY(SelectLayerFill(nullptr, color, style, &prompts));
  QCOMPARE(style, quint8(5));

  QString shown;
  WhenDialogOpens([&shown](TfrmColorSelect* dialog) {
    shown = dialog->cmbBrushStyle->currentText();
    dialog->Button2->click();
  });
  QVERIFY(SelectLayerFill(nullptr, color, style, &prompts));
  QCOMPARE(shown, QStringLiteral("Back Diagonal"));
  QCOMPARE(style, quint8(5));
  QCOMPARE(color, kTeal);
}

QTEST_MAIN(ColorSelectTest)
#include "ColorSelectTest.moc"
