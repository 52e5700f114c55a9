#include "update/OffInterfaceThread.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <thread>

namespace seismoterra {

namespace {

constexpr int kPollMilliseconds = 50;

bool OnInterfaceThread() {
  const QCoreApplication* application = QCoreApplication::instance();
  return application != nullptr && QThread::currentThread() == application->thread();
}

}  // namespace

void RunOffInterfaceThread(const std::function<void()>& work, const std::function<void()>& poll) {
  std::atomic<bool> finished = false;
  std::thread worker([&] {
    work();
    finished = true;
  });
  if (OnInterfaceThread()) {
    QEventLoop loop;
    QTimer timer;
    timer.setInterval(kPollMilliseconds);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
      if (poll) poll();
      if (finished) loop.quit();
    });
    timer.start();
    // The loop may also end early when the application quits; the work is still waited for.
    if (!finished) loop.exec();
  }
  worker.join();
  if (poll) poll();
}

}  // namespace seismoterra
