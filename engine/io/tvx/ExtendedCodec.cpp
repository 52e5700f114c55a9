// Conversion between long double and the 10-byte x87 extended format, done arithmetically so the
// result does not depend on how the compiler lays out long double.
#include "engine/io/tvx/ExtendedCodec.h"

#include <cmath>
#include <limits>

namespace seismoterra {

namespace {

constexpr int kExponentBias = 16383;
constexpr int kMaxExponent = 0x7FFF;
constexpr std::uint64_t kIntegerBit = 0x8000000000000000ULL;
constexpr std::uint64_t kQuietNaN = 0xC000000000000000ULL;
// A significand with exponent field 0 is worth significand * 2^kDenormalScale.
constexpr int kDenormalScale = 1 - kExponentBias - 63;

ExtendedBytes Pack(bool negative, int exponent, std::uint64_t significand) {
  ExtendedBytes b{};
  for (int i = 0; i < 8; ++i) b[i] = static_cast<std::uint8_t>(significand >> (8 * i));
  const unsigned top = (negative ? 0x8000u : 0u) | static_cast<unsigned>(exponent);
  b[8] = static_cast<std::uint8_t>(top);
  b[9] = static_cast<std::uint8_t>(top >> 8);
  return b;
}

// Rounds a non-negative value below 2^64 to an integer, halves to even. On x86 the value is
// always an integer already; wider long double formats need the rounding.
std::uint64_t RoundToUint64(long double scaled, bool& carry) {
  const long double whole = std::trunc(scaled);
  const long double fraction = scaled - whole;
  std::uint64_t result = static_cast<std::uint64_t>(whole);
  carry = false;
  if (fraction > 0.5L || (fraction == 0.5L && (result & 1) != 0)) {
    ++result;
    carry = result == 0;  // wrapped past 2^64
  }
  return result;
}

}  // namespace

ExtendedBytes EncodeExtended(long double value) {
  // Every NaN is written as the one positive quiet NaN: a sign or payload means nothing here.
  if (std::isnan(value)) return Pack(false, kMaxExponent, kQuietNaN);
  const bool negative = std::signbit(value);
  if (std::isinf(value)) return Pack(negative, kMaxExponent, kIntegerBit);
  if (value == 0) return Pack(negative, 0, 0);

  int e = 0;
  const long double m = std::frexp(std::fabs(value), &e);  // value = m * 2^e, 0.5 <= m < 1
  int exponent = e - 1 + kExponentBias;
  bool carry = false;
  std::uint64_t significand = 0;
  if (exponent > 0) {
    significand = RoundToUint64(std::ldexp(m, 64), carry);
    if (carry) {
      significand = kIntegerBit;
      ++exponent;
    }
  } else {
    // Below the normal range: the exponent field is 0 and the significand carries the scale.
    const int shift = e - kDenormalScale;
    if (shift < 0) return Pack(negative, 0, 0);
    significand = RoundToUint64(std::ldexp(m, shift), carry);
    // Rounding up to the integer bit yields the smallest normal number.
    exponent = (significand & kIntegerBit) != 0 ? 1 : 0;
  }
  if (exponent >= kMaxExponent) return Pack(negative, kMaxExponent, kIntegerBit);
  return Pack(negative, exponent, significand);
}

long double DecodeExtended(const ExtendedBytes& bytes) {
  std::uint64_t significand = 0;
  for (int i = 0; i < 8; ++i) significand |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
  const unsigned top = bytes[8] | (static_cast<unsigned>(bytes[9]) << 8);
  const bool negative = (top & 0x8000u) != 0;
  const int exponent = static_cast<int>(top & 0x7FFFu);

  long double magnitude;
  if (exponent == kMaxExponent) {
    // Only an integer bit with an empty fraction is an infinity; everything else there
    // (NaNs and the pseudo-infinities the FPU refuses) reads as NaN.
    magnitude = significand == kIntegerBit ? std::numeric_limits<long double>::infinity()
                                           : std::numeric_limits<long double>::quiet_NaN();
  } else {
    // Denormals and pseudo-denormals (exponent 0) share the scale of exponent 1; unnormals
    // (integer bit clear with a non-zero exponent) read as the number their bits describe.
    const int scale = (exponent == 0 ? 1 : exponent) - kExponentBias - 63;
    magnitude = std::ldexp(static_cast<long double>(significand), scale);
  }
  return negative ? -magnitude : magnitude;
}

}  // namespace seismoterra
