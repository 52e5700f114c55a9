// Reading a whole file, the one way the engine does it: project files, logo pictures and
// imported borings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace seismoterra {

// "Cannot open file "NAME". reason" — the platform's texts of file errors.
std::string FileErrorMessage(const char* action, const std::string& fileName,
                             const std::string& reason);
std::string FileErrorMessage(const char* action, const std::string& fileName, int error);

// Reads a regular file of at most maxBytes bytes. Anything else (a FIFO, a device, a socket)
// and any larger file is refused without reading from it, with `refusal` as the reason: a
// FIFO would block and a device may never end. Raises EFileError; a folder gives the
// platform's "Is a directory".
std::vector<std::uint8_t> ReadRegularFile(const std::string& fileName, std::uintmax_t maxBytes,
                                          const std::string& refusal);

}  // namespace seismoterra
