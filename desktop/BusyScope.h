// Counts a nesting level up for as long as it lives, also when an error passes: the main
// window's "busy" while it writes itself or rebuilds rows, so focus moves commit nothing.
#pragma once

namespace seismoterra {

class BusyScope {
 public:
  explicit BusyScope(int& level) : m_level(level) { ++m_level; }
  ~BusyScope() { --m_level; }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  int& m_level;
};

}  // namespace seismoterra
