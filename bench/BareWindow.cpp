// seismoterra-bare-window WIDTH HEIGHT: an empty Qt main window of the given size, shown and
// ended once painted; the yardstick of the desktop program's start-up, linking Qt Widgets only.
#include <QApplication>
#include <QMainWindow>
#include <cstdio>
#include <cstdlib>

#include "bench/FirstPaintExit.h"

int main(int argc, char* argv[]) {
  if (argc != 3 || std::atoi(argv[1]) < 1 || std::atoi(argv[2]) < 1) {
    std::fputs("usage: seismoterra-bare-window WIDTH HEIGHT\n", stderr);
    return 1;
  }
  const int width = std::atoi(argv[1]);
  const int height = std::atoi(argv[2]);
  seismoterra::bench::ExitAfterFirstMainWindowPaint();
  QApplication application(argc, argv);
  QMainWindow window;
  window.resize(width, height);
  window.show();
  return QApplication::exec();
}
