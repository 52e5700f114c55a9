#include "engine/edit/ProjectHistory.h"

#include <stdexcept>

#include "engine/io/tvx/ProjectFile.h"
#include "engine/model/LiqData.h"

namespace seismoterra {

ProjectSnapshot SnapshotOf(const TLiqData& project, const ForcedFlags& forced) {
  ProjectSnapshot snapshot;
  snapshot.Inputs = WriteProjectBytes(project);
  snapshot.Forced.reserve(static_cast<std::size_t>(project.Layers.Count()));
  for (int i = 0; i < project.Layers.Count(); ++i) {
    const auto found = forced.find(project.Layers.GetLayer(i));
    snapshot.Forced.push_back(found == forced.end() ? std::int8_t{-1}
                                                    : static_cast<std::int8_t>(found->second));
  }
  return snapshot;
}

void RestoreSnapshot(const ProjectSnapshot& snapshot, TLiqData& project, ForcedFlags& forced) {
  ReadProjectBytes(project, snapshot.Inputs.data(), snapshot.Inputs.size());
  forced.clear();
  const int layers = project.Layers.Count();
  for (int i = 0; i < layers && i < static_cast<int>(snapshot.Forced.size()); ++i) {
    const std::int8_t replaced = snapshot.Forced[static_cast<std::size_t>(i)];
    if (replaced >= 0) forced[project.Layers.GetLayer(i)] = static_cast<TFlags>(replaced);
  }
}

void ProjectHistory::Reset(ProjectSnapshot current, bool saved) {
  m_states.clear();
  m_names.clear();
  m_bytes = current.Size();
  m_states.push_back(std::move(current));
  m_names.emplace_back();
  m_current = 0;
  m_saved = saved ? std::optional<std::size_t>(0) : std::nullopt;
}

bool ProjectHistory::Record(ProjectSnapshot current, std::string name) {
  if (m_states.empty()) {
    Reset(std::move(current), false);
    return true;
  }
  if (current == m_states[m_current]) return false;
  while (m_states.size() > m_current + 1) {
    m_bytes -= m_states.back().Size();
    m_states.pop_back();
    m_names.pop_back();
  }
  if (m_saved && *m_saved > m_current) m_saved.reset();  // the saved state could only be redone
  m_bytes += current.Size();
  m_states.push_back(std::move(current));
  m_names.push_back(std::move(name));
  ++m_current;
  while (m_states.size() > 1 && (m_states.size() > kMaxSteps || m_bytes > kMaxBytes)) {
    ForgetOldest();
  }
  return true;
}

void ProjectHistory::ForgetOldest() {
  m_bytes -= m_states.front().Size();
  m_states.erase(m_states.begin());
  m_names.erase(m_names.begin());
  --m_current;
  if (m_saved) {
    if (*m_saved == 0) {
      m_saved.reset();
    } else {
      --*m_saved;
    }
  }
}

const ProjectSnapshot& ProjectHistory::Undo() {
  if (!CanUndo()) throw std::logic_error("nothing to undo");
  return m_states[--m_current];
}

const ProjectSnapshot& ProjectHistory::Redo() {
  if (!CanRedo()) throw std::logic_error("nothing to redo");
  return m_states[++m_current];
}

}  // namespace seismoterra
