// Replacing a file so that it is never left half-written: the new bytes go to a temporary file
// in the target's folder, are flushed, and are renamed over the target. Every program output
// that replaces a file (projects, reports, graph pictures) writes through it, so they refuse and
// keep the same things.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace seismoterra {

// Writes data to fileName atomically. A symbolic link is followed (a link to a file yet to be
// made in an existing folder too); a target without any write permission is refused as a plain
// write would refuse it, also for root; a replaced file keeps its mode. Raises EFileError naming
// the file and the reason; on failure the old file stays as it was and no temporary file is left.
void WriteFileAtomically(const std::string& fileName, std::span<const std::uint8_t> data);

}  // namespace seismoterra
