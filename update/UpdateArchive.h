// Unpacking a downloaded ".zip" update with libzip, refusing archives that could write outside
// their folder or flood the disk.
#pragma once

#include <QString>
#include <atomic>
#include <functional>

namespace seismoterra {

struct UnpackOutcome {
  bool Succeeded = false;
  bool Aborted = false;
  // Why the archive was refused, as a sentence part: "NAME contains a path outside its folder".
  QString Refusal;
  // The first regular file, in name order, marked executable (empty when none).
  QString Program;
};

// After every entry written: the entries done and the entries in all.
using UnpackProgress = std::function<void(qint64 done, qint64 total)>;

// Unpacks archive into folder (which exists). Refuses, before anything is written, an archive
// with an entry whose name is absolute or contains "..", a link entry, or more than
// maxUnpackedBytes in total; a damaged entry stops the unpacking. Files get mode 0755 when the
// archive marks them executable and 0644 otherwise: no group or other write, no special bits.
// aborted is polled between blocks and may be set from another thread.
UnpackOutcome UnpackArchive(const QString& archive, const QString& folder, qint64 maxUnpackedBytes,
                            const std::atomic<bool>& aborted, const UnpackProgress& progress = {});

}  // namespace seismoterra
