// One user action that commits the window several times (a row button, a paste, Calculate's
// bounds) is one step of the undo history: while a step is open the commits record nothing, and
// the state is recorded once when the outermost step ends.
#pragma once

#include "desktop/LiqMain.h"

namespace seismoterra {

class HistoryStep {
 public:
  // The step's name (EditStepName) is that of the outermost step.
  explicit HistoryStep(TfrmLiqMain& window, EditStep name = EditStep::Typing, int layer = 0)
      : m_window(window) {
    if (m_window.m_historyStep++ == 0) {
      m_window.m_historyStepName = name;
      m_window.m_historyStepLayer = layer;
    }
  }
  ~HistoryStep() {
    if (--m_window.m_historyStep == 0)
      m_window.RecordChange(m_window.m_historyStepName, m_window.m_historyStepLayer);
  }
  HistoryStep(const HistoryStep&) = delete;
  HistoryStep& operator=(const HistoryStep&) = delete;

 private:
  TfrmLiqMain& m_window;
};

}  // namespace seismoterra
