#include "bench/FirstPaintExit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace seismoterra::bench {
namespace {

class FirstPaintWatcher : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!m_seen && event->type() == QEvent::Paint) {
      const auto* window = qobject_cast<const QMainWindow*>(watched);
      if (window != nullptr && window->isWindow()) {
        m_seen = true;
        // The paint and the flush of the picture to the display finish before a zero timer
        // runs; the size goes to standard output for the bare window of the same size.
        const QSize size = window->size();
        QTimer::singleShot(0, [size] {
          std::printf("%dx%d\n", size.width(), size.height());
          std::fflush(stdout);
          std::_Exit(0);
        });
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool m_seen = false;
};

void InstallWatcher() {
  QCoreApplication::instance()->installEventFilter(
      new FirstPaintWatcher(QCoreApplication::instance()));
}

bool g_requested = false;

void InstallWhenRequested() {
  if (g_requested) InstallWatcher();
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallWhenRequested)

void ExitAfterFirstMainWindowPaint() {
  g_requested = true;
}

}  // namespace seismoterra::bench
