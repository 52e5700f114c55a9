// The 10-byte x87 extended-precision format of project files, encoded bit by bit.
#pragma once

#include <array>
#include <cstdint>

namespace seismoterra {

using ExtendedBytes = std::array<std::uint8_t, 10>;

// Little-endian: 64-bit significand with explicit integer bit, then sign and 15-bit exponent.
// Every NaN is written as one canonical quiet NaN (positive, significand C000000000000000).
ExtendedBytes EncodeExtended(long double value);
long double DecodeExtended(const ExtendedBytes& bytes);

}  // namespace seismoterra
