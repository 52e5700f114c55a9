// seismoterra-form-window WIDTH HEIGHT: a Qt main window of the given size holding a form of
// 100 labelled fields (a QLabel and a QLineEdit with a number in it, seven pairs to a row of a
// grid), shown and ended once painted. The peer of the desktop program's start-up that draws
// text as the program does (the font database, glyphs for every caption), where the bare window
// draws none; it links Qt Widgets only and is started and timed as seismoterra-bare-window is.
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QString>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

#include "bench/FirstPaintExit.h"

namespace {

constexpr int kFields = 100;
constexpr int kPairsPerRow = 7;

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 3 || std::atoi(argv[1]) < 1 || std::atoi(argv[2]) < 1) {
    std::fputs("usage: seismoterra-form-window WIDTH HEIGHT\n", stderr);
    return 1;
  }
  const int width = std::atoi(argv[1]);
  const int height = std::atoi(argv[2]);
  seismoterra::bench::ExitAfterFirstMainWindowPaint();
  QApplication application(argc, argv);
  QMainWindow window;
  auto* form = new QWidget(&window);
  auto* grid = new QGridLayout(form);
  for (int field = 0; field < kFields; ++field) {
    const int row = field / kPairsPerRow;
    const int column = 2 * (field % kPairsPerRow);
    grid->addWidget(new QLabel(QStringLiteral("Field %1").arg(field + 1), form), row, column);
    grid->addWidget(new QLineEdit(QString::number(field * 0.25, 'f', 2), form), row, column + 1);
  }
  window.setCentralWidget(form);
  window.resize(width, height);
  window.show();
  return QApplication::exec();
}
