// The main window's everyday actions on a 60-layer project, each timed until the window has
// handled every pending event and painted (offscreen, or on a real X display when
// QT_QPA_PLATFORM=xcb and DISPLAY are set): opening the project into a fresh window, opening it
// again over its own 60 rows, Calculate Results with the summary shown, the table window of
// column set 1 shown and the window of all graphs shown.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>

#include "bench/BenchProfile.h"
#include "desktop/Graphs.h"
#include "desktop/LiqMain.h"
#include "desktop/Tables.h"
#include "qtcommon/QtUserPrompts.h"

namespace seismoterra::bench {
namespace {

// Handles what is posted (layout, update requests) and paints until nothing is left.
void Settle() {
  for (int pass = 0; pass < 3; ++pass) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
}

// Counts the paint events a window receives. On a real display a shown window paints only once
// the server has mapped it and sent its expose event (through the window manager, if any), so
// "shown" is timed until that first paint, not until the queue is empty.
class PaintCounter : public QObject {
 public:
  // Qt drops the filter when the window goes.
  explicit PaintCounter(QWidget* window) : m_window(window) { window->installEventFilter(this); }
  int Paints() const { return m_paints; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == m_window && event->type() == QEvent::Paint) ++m_paints;
    return QObject::eventFilter(watched, event);
  }

 private:
  QWidget* m_window;
  int m_paints = 0;
};

// Settles, then waits for the window's first paint; false after ten seconds without one.
bool SettleUntilPainted(const PaintCounter& counter) {
  Settle();
  QElapsedTimer waited;
  waited.start();
  while (counter.Paints() == 0) {
    if (waited.elapsed() > 10'000) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  }
  Settle();
  return true;
}

// A 60-layer project saved to a temporary folder, and a main window showing the program's
// start-up project.
class WindowFixture {
 public:
  WindowFixture() {
    TLiqData project;
    Fill60LayerProfile(project);
    project.SaveToFile(File().toStdString());
  }
  QString File() const { return m_dir.filePath(QStringLiteral("sixty.tvx")); }

  // A window just shown; when idle, also once it has made its spare rows, as it does in the
  // first moments after start-up.
  std::unique_ptr<TfrmLiqMain> NewWindow(bool idle = true) {
    auto window = std::make_unique<TfrmLiqMain>(&m_prompts);
    window->show();
    Settle();
    while (idle && !window->RowsPrepared()) QCoreApplication::processEvents();
    if (idle) Settle();  // the last idle step: the graphs' chart made ready
    return window;
  }

 private:
  QTemporaryDir m_dir;
  QtUserPrompts m_prompts{nullptr};
};

WindowFixture& Fixture() {
  static WindowFixture fixture;
  return fixture;
}

void TimeOpenIntoNewWindow(benchmark::State& state, bool idle) {
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<TfrmLiqMain> window = Fixture().NewWindow(idle);
    state.ResumeTiming();
    window->OpenProjectFile(Fixture().File());
    Settle();
    state.PauseTiming();
    window.reset();
    Settle();
    state.ResumeTiming();
  }
}

// Opened at once after start-up, before the window has made its spare rows.
void BM_OpenProjectRightAfterStartUp(benchmark::State& state) {
  TimeOpenIntoNewWindow(state, false);
}
BENCHMARK(BM_OpenProjectRightAfterStartUp)->Unit(benchmark::kMillisecond);

// Opened once the new window has been idle for a moment.
void BM_OpenProjectIntoNewWindow(benchmark::State& state) {
  TimeOpenIntoNewWindow(state, true);
}
BENCHMARK(BM_OpenProjectIntoNewWindow)->Unit(benchmark::kMillisecond);

void BM_ReopenProjectOverItsRows(benchmark::State& state) {
  std::unique_ptr<TfrmLiqMain> window = Fixture().NewWindow();
  window->OpenProjectFile(Fixture().File());
  Settle();
  for (auto _ : state) {
    window->OpenProjectFile(Fixture().File());
    Settle();
  }
}
BENCHMARK(BM_ReopenProjectOverItsRows)->Unit(benchmark::kMillisecond);

void BM_CalculateResultsSummaryShown(benchmark::State& state) {
  std::unique_ptr<TfrmLiqMain> window = Fixture().NewWindow();
  window->OpenProjectFile(Fixture().File());
  Settle();
  for (auto _ : state) {
    // Opening hides the results, so every calculation shows the summary anew.
    state.PauseTiming();
    window->OpenProjectFile(Fixture().File());
    Settle();
    state.ResumeTiming();
    window->Button2->click();
    Settle();
  }
}
BENCHMARK(BM_CalculateResultsSummaryShown)->Unit(benchmark::kMillisecond);

// The table and graphs windows as the main window's menus open them, shown without their
// modal loop so that the benchmark can close them again.
template <class MakeWindow>
void TimeWindowShown(benchmark::State& state, MakeWindow makeWindow) {
  TLiqData project;
  if (!Calculated60LayerProfile(project, state)) return;
  for (auto _ : state) {
    auto window = makeWindow(project);
    const PaintCounter counter(window.get());
    window->show();
    if (!SettleUntilPainted(counter)) {
      state.SkipWithError("the window was never painted");
      return;
    }
    state.PauseTiming();
    window.reset();
    Settle();
    state.ResumeTiming();
  }
}

// The first View All Graphs of a run, with the main window standing idle after start-up as in
// the program (which has made the graphs' chart ready by then). One iteration, so it is first
// only when run alone in its process (scripts/bench.sh does so).
void BM_ViewAllGraphsShownFirstTime(benchmark::State& state) {
  const std::unique_ptr<TfrmLiqMain> mainWindow = Fixture().NewWindow();
  TimeWindowShown(state, [](const TLiqData& project) {
    auto window = std::make_unique<TfrmGraphs>();
    window->DrawGraph(project, 0);
    return window;
  });
}
BENCHMARK(BM_ViewAllGraphsShownFirstTime)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

void BM_ViewTableSet1Shown(benchmark::State& state) {
  TimeWindowShown(state, [](const TLiqData& project) {
    auto window = std::make_unique<TfrmTable>();
    window->LoadTable(project, 0);
    return window;
  });
}
// Wall time: on a real display the wait for the server is part of what the user waits for.
BENCHMARK(BM_ViewTableSet1Shown)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ViewAllGraphsShown(benchmark::State& state) {
  TimeWindowShown(state, [](const TLiqData& project) {
    auto window = std::make_unique<TfrmGraphs>();
    window->DrawGraph(project, 0);
    return window;
  });
}
BENCHMARK(BM_ViewAllGraphsShown)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace seismoterra::bench
