// The project file as bytes in memory, shared by LoadFromFile/SaveToFile and the fuzz targets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace seismoterra {

class TLiqData;

// The largest file LoadFromFile reads and SaveToFile writes. A project with the longest texts and
// 60 layers takes about 4 kB; the rest leaves room for any logo.
constexpr std::size_t kMaxProjectFileSize = 64u << 20;

// Parses the bytes of a whole project file into a fresh project and hands its inputs to target
// only when all of it was read; target is unchanged when the bytes are refused.
// Raises EFileFormatError ("Wrong file format"). LoadedFormatVersion() is set once the header
// has been read.
void ReadProjectBytes(TLiqData& target, const std::uint8_t* data, std::size_t size);

// The bytes SaveToFile writes for project (always the current format version).
std::vector<std::uint8_t> WriteProjectBytes(const TLiqData& project);

}  // namespace seismoterra
