// The main window's everyday actions on a 60-layer project, each timed until the window has
// handled every pending event and painted: opening the project into a fresh window, opening it
// again over its own 60 rows, Calculate Results with the summary shown, the table window of
// column set 1 shown and the window of all graphs shown.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>

#include "BenchProfile.h"
#include "Graphs.h"
#include "LiqMain.h"
#include "QtUserPrompts.h"
#include "Tables.h"

namespace seismoterra::bench {
namespace {

// Handles what is posted (layout, update requests) and paints until nothing is left.
void Settle() {
  for (int pass = 0; pass < 3; ++pass) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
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
    window->show();
    Settle();
    state.PauseTiming();
    window.reset();
    Settle();
    state.ResumeTiming();
  }
}

void BM_ViewTableSet1Shown(benchmark::State& state) {
  TimeWindowShown(state, [](const TLiqData& project) {
    auto window = std::make_unique<TfrmTable>();
    window->LoadTable(project, 0);
    return window;
  });
}
BENCHMARK(BM_ViewTableSet1Shown)->Unit(benchmark::kMillisecond);

void BM_ViewAllGraphsShown(benchmark::State& state) {
  TimeWindowShown(state, [](const TLiqData& project) {
    auto window = std::make_unique<TfrmGraphs>();
    window->DrawGraph(project, 0);
    return window;
  });
}
BENCHMARK(BM_ViewAllGraphsShown)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace seismoterra::bench
