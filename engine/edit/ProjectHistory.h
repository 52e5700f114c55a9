// Undo and Redo of a whole project: after every committed change the window records a snapshot
// (the project file's bytes, and the flags the rules forced); Undo and Redo step through them.
// A project is small, so whole snapshots are simpler and safer than recorded edits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/rules/ProjectRules.h"

namespace seismoterra {

class TLiqData;

struct ProjectSnapshot {
  std::vector<std::uint8_t> Inputs;  // the bytes a save writes
  // Per layer: the flag the rules' "Unsaturated" replaced, or -1 where the rules forced none.
  std::vector<std::int8_t> Forced;
  bool operator==(const ProjectSnapshot& other) const = default;
  std::size_t Size() const { return Inputs.size() + Forced.size(); }
};

ProjectSnapshot SnapshotOf(const TLiqData& project, const ForcedFlags& forced);

// Makes project (and the forced flags) what the snapshot holds.
void RestoreSnapshot(const ProjectSnapshot& snapshot, TLiqData& project, ForcedFlags& forced);

class ProjectHistory {
 public:
  // The oldest steps are forgotten beyond this many snapshots or bytes (a project with a large
  // logo keeps fewer steps).
  static constexpr std::size_t kMaxSteps = 200;
  static constexpr std::size_t kMaxBytes = std::size_t{64} << 20;

  // A new history holding only current (New, Open, Import): nothing to undo or redo. saved tells
  // whether current is what the project's file holds.
  void Reset(ProjectSnapshot current, bool saved);

  // Records the state after a committed change, named as Undo and Redo name it ("Delete layer
  // 3", EditStepName). A state equal to the current one is no step and answers false. Whatever
  // could be redone is dropped.
  bool Record(ProjectSnapshot current, std::string name = {});

  bool CanUndo() const { return m_current > 0; }
  bool CanRedo() const { return m_current + 1 < m_states.size(); }
  // Step back or forward; the state to show. Call only when CanUndo / CanRedo.
  const ProjectSnapshot& Undo();
  const ProjectSnapshot& Redo();
  // The name of the change Undo takes back and of the one Redo makes again; "" where there is
  // none or it has no name.
  std::string UndoName() const { return CanUndo() ? m_names[m_current] : std::string(); }
  std::string RedoName() const { return CanRedo() ? m_names[m_current + 1] : std::string(); }

  const ProjectSnapshot& Current() const { return m_states.at(m_current); }
  // The current state is what the file now holds (after a save).
  void MarkSaved() { m_saved = m_current; }
  // True when the current state is the one last saved or opened: the project is not modified.
  bool AtSavedState() const { return m_saved && *m_saved == m_current; }

 private:
  void ForgetOldest();

  std::vector<ProjectSnapshot> m_states;
  std::vector<std::string> m_names;  // per state: the change that led to it
  std::size_t m_current = 0;
  std::optional<std::size_t> m_saved;
  std::size_t m_bytes = 0;
};

}  // namespace seismoterra
