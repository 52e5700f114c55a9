// One user action that commits the window several times (a row button, a paste, Calculate's
// bounds) is one step of the undo history: while a step is open the commits record nothing, and
// the state is recorded once when the outermost step ends.
#pragma once

#include "desktop/LiqMain.h"

namespace seismoterra {

class HistoryStep {
 public:
  explicit HistoryStep(TfrmLiqMain& window) : m_window(window) { ++m_window.m_historyStep; }
  ~HistoryStep() {
    if (--m_window.m_historyStep == 0) m_window.RecordChange();
  }
  HistoryStep(const HistoryStep&) = delete;
  HistoryStep& operator=(const HistoryStep&) = delete;

 private:
  TfrmLiqMain& m_window;
};

}  // namespace seismoterra
