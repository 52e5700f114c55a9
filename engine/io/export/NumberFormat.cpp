// Number texts via std::to_chars, which never consults the locale.
#include "engine/io/export/NumberFormat.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

#include "engine/rules/DisplayRules.h"

namespace seismoterra {
namespace {

char* Null(char* first) {
  constexpr std::string_view kNull = "null";
  return std::copy(kNull.begin(), kNull.end(), first);
}

// The 17 significant digits of a positive long double, rounded half to even on its exact binary
// value as printf and std::to_chars round: value ~ Digits * 10^(Exponent - 16) with
// 10^16 <= Digits < 10^17. Exact integer arithmetic on the 64-bit significand, about ten times
// faster than std::to_chars with a precision for long double (which formats through a big
// integer); false outside 1e-4900 .. 1e17 (and in rare doubt below 1e-11), where that is used
// instead.
struct SeventeenDigits {
  std::uint64_t Digits = 0;
  int Exponent = 0;
};

constexpr std::uint64_t kTenTo16 = 10'000'000'000'000'000;
constexpr std::uint64_t kTenTo17 = 100'000'000'000'000'000;
constexpr int kMaxPowerOfFive = 27;  // the highest below 2^64

constexpr std::array<std::uint64_t, kMaxPowerOfFive + 1> PowersOfFive() {
  std::array<std::uint64_t, kMaxPowerOfFive + 1> powers{};
  std::uint64_t p = 1;
  for (auto& power : powers) {
    power = p;
    p *= 5;
  }
  return powers;
}
constexpr auto kPowersOfFive = PowersOfFive();

// round(significand * 2^binaryExponent * 10^k), half to even; false when it does not fit.
bool ScaledRound(std::uint64_t significand, int binaryExponent, int k, std::uint64_t& rounded) {
  if (k < 0 || k > kMaxPowerOfFive) return false;
  // 10^k = 5^k * 2^k: the product is exact in 128 bits, the power of two a shift.
  const unsigned __int128 product =
      static_cast<unsigned __int128>(significand) * kPowersOfFive[static_cast<std::size_t>(k)];
  const int shift = -(binaryExponent + k);
  // A significand of 64 bits with no shift right would give 19 digits or more.
  if (shift <= 0 || shift >= 128) return false;
  unsigned __int128 quotient = product >> shift;
  const unsigned __int128 remainder = product - (quotient << shift);
  const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
  if (remainder > half || (remainder == half && (quotient & 1) != 0)) ++quotient;
  if (quotient >= static_cast<unsigned __int128>(kTenTo17) * 10) return false;
  rounded = static_cast<std::uint64_t>(quotient);
  return true;
}

// The same for the small numbers (down to 1e-4900: the 2014 probabilities of liquefaction of
// dense layers reach 1e-3000), whose power of ten does not fit 128 bits, in quadruple precision
// (113-bit significand, the exponent range of the long double): 10^k as 10^(k mod 32), exact,
// times (10^32)^(k div 32) from a table made once, each of the table's entries within 154
// roundings of the exact power, so the scaled value (below 2^60) lies within 2^-45 of the exact
// one. Only when it lies that close to a half does the rounding stay open (false: the library
// decides). About twenty times faster than the big-integer formatting of printf.
using Quad = __float128;

constexpr int kPowersOf10To32 = 154;                          // (10^32)^153 = 10^4896
constexpr int kMaxQuadPowerOfTen = 32 * kPowersOf10To32 - 1;  // 10^4927, below the largest Quad

struct QuadPowersOfTen {
  Quad Small[32];               // 10^0 .. 10^31, exact
  Quad Large[kPowersOf10To32];  // (10^32)^j, rounded once per step
  QuadPowersOfTen() {
    Quad p = 1;
    for (Quad& power : Small) {
      power = p;
      p *= 10;
    }
    const Quad step = p;  // 10^32, exact
    Quad large = 1;
    for (Quad& power : Large) {
      power = large;
      large *= step;
    }
  }
};

bool ScaledRoundQuad(std::uint64_t significand, int binaryExponent, int k, std::uint64_t& rounded) {
  if (k <= kMaxPowerOfFive || k > kMaxQuadPowerOfTen) return false;
  static const QuadPowersOfTen powers;
  const Quad power = powers.Small[k % 32] * powers.Large[k / 32];
  // significand * 2^binaryExponent exactly, put together from its fields: the leading bit is
  // implicit in quadruple precision, whose exponent has the same bias as the long double's.
  const int biased = binaryExponent + 63 + 16383;
  if (biased <= 0 || (significand >> 63) == 0) return false;
  const unsigned __int128 fields = static_cast<unsigned __int128>(biased) << 112 |
                                   static_cast<unsigned __int128>(significand << 1) << 48;
  Quad value;
  std::memcpy(&value, &fields, sizeof value);
  const Quad scaled = value * power;
  if (!(scaled < static_cast<Quad>(kTenTo17) * 10)) return false;
  const auto whole = static_cast<std::uint64_t>(scaled);
  const Quad fraction = scaled - static_cast<Quad>(whole);
  const Quad fromHalf = fraction > Quad(0.5) ? fraction - Quad(0.5) : Quad(0.5) - fraction;
  constexpr Quad kDoubt = Quad(1) / static_cast<Quad>(std::uint64_t{1} << 40);  // > 2^-45
  if (fromHalf <= kDoubt) return false;
  rounded = whole + (fraction > Quad(0.5) ? 1 : 0);
  return true;
}

// The fields of an x87 80-bit extended value.
struct ExtendedBits {
  std::uint64_t Significand = 0;  // with its explicit leading bit
  int Biased = 0;                 // exponent + 16383; 0x7FFF: infinity or NaN
  bool Negative = false;
};

ExtendedBits BitsOf(const long double& value) {
  std::uint64_t significand = 0;
  std::uint16_t signAndExponent = 0;
  std::memcpy(&significand, &value, sizeof significand);
  std::memcpy(&signAndExponent, reinterpret_cast<const char*>(&value) + sizeof significand,
              sizeof signAndExponent);
  return {significand, signAndExponent & 0x7FFF, (signAndExponent & 0x8000) != 0};
}

bool ToSeventeenDigits(const ExtendedBits& bits, SeventeenDigits& out) {
  // Normal numbers only (the leading bit set); value = significand / 2^63 * 2^power.
  if (bits.Biased == 0 || (bits.Significand >> 63) == 0) return false;
  const int power = bits.Biased - 16383;
  if (power < -16300 || power > 64) return false;  // far outside 1e-4900 .. 1e17
  // floor(power * log10(2)) in integers (log10(2) * 2^32, exact over the whole range);
  // floor(log10(value)) is this or one more, as the significand lies in [1, 2).
  int exponent = static_cast<int>((static_cast<std::int64_t>(power) * 1'292'913'986) >> 32);
  auto scaled = [&](std::uint64_t& digits) {
    const int k = 16 - exponent;
    return k <= kMaxPowerOfFive ? ScaledRound(bits.Significand, power - 63, k, digits)
                                : ScaledRoundQuad(bits.Significand, power - 63, k, digits);
  };
  std::uint64_t digits = 0;
  if (!scaled(digits)) return false;
  if (digits >= kTenTo17) {
    // One digit too many: the estimate was low, or the rounding carried into a new digit.
    ++exponent;
    if (!scaled(digits)) return false;
  }
  if (digits < kTenTo16 || digits >= kTenTo17) return false;
  out = {digits, exponent};
  return true;
}

constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The text is put together in registers and only stored, never read back: a load of bytes
// just stored in smaller pieces waits until they reach the cache, which would cost more than
// all the arithmetic here. Little-endian: a word's first character is its lowest byte.

// Eight digits of v < 10^8 as the eight characters of a word, from two independent halves
// (divisions by constants, which the compiler turns into multiplications).
std::uint64_t EightDigitsWord(std::uint32_t v) {
  auto pair = [](std::uint32_t twoDigits) {
    std::uint16_t chars = 0;
    std::memcpy(&chars, kPairs + 2 * twoDigits, 2);
    return static_cast<std::uint64_t>(chars);
  };
  const std::uint32_t high = v / 10'000;
  const std::uint32_t low = v % 10'000;
  return pair(high / 100) | pair(high % 100) << 16 | pair(low / 100) << 32 | pair(low % 100) << 48;
}

// The 17 digits as characters 0..15 and character 16.
struct DigitText {
  unsigned __int128 First16 = 0;
  char Last = 0;
};

DigitText DigitsOf(std::uint64_t digits) {
  const auto high = static_cast<std::uint32_t>(digits / 100'000'000);  // nine digits
  const std::uint64_t lead = '0' + high / 100'000'000;
  const std::uint64_t middle = EightDigitsWord(high % 100'000'000);  // characters 1..8
  const std::uint64_t last = EightDigitsWord(digits % 100'000'000);  // 9..16
  const std::uint64_t word0 = lead | middle << 8;
  const std::uint64_t word1 = middle >> 56 | last << 8;
  return {static_cast<unsigned __int128>(word1) << 64 | word0, static_cast<char>(last >> 56)};
}

// How many of the 17 digits are left without their trailing zeros (at least 1, as the first
// digit is not 0): the trailing zero digits are the leading zero bytes once '0' is taken off.
int WithoutTrailingZeros(const DigitText& text) {
  if (text.Last != '0') return 17;
  constexpr std::uint64_t kZeros = 0x3030303030303030;
  const std::uint64_t word1 = static_cast<std::uint64_t>(text.First16 >> 64) ^ kZeros;
  if (word1 != 0) return 16 - std::countl_zero(word1) / 8;
  const std::uint64_t word0 = static_cast<std::uint64_t>(text.First16) ^ kZeros;
  return 8 - std::countl_zero(word0) / 8;
}

// The 17 digits with a point after the first `whole` (1 .. 16): 18 characters at out.
void WriteWithPoint(char* out, const DigitText& text, int whole) {
  const unsigned __int128 below = whole == 16
                                      ? ~static_cast<unsigned __int128>(0)
                                      : (static_cast<unsigned __int128>(1) << (8 * whole)) - 1;
  unsigned __int128 first16 = (text.First16 & below) | (text.First16 & ~below) << 8;
  if (whole < 16) first16 |= static_cast<unsigned __int128>('.') << (8 * whole);
  std::memcpy(out, &first16, 16);
  out[16] = whole < 16 ? static_cast<char>(text.First16 >> 120) : '.';
  out[17] = text.Last;
}

// %.17g of the digits: plain notation for exponents -4 .. 16, else d.ddde±XX; no trailing
// zeros. The digits are always stored as all 17 and the end set after, so that every store has
// a fixed length: this writes up to 40 characters past `first` whatever the text's length.
char* WriteGeneral(char* first, bool negative, const SeventeenDigits& number) {
  const DigitText text = DigitsOf(number.Digits);
  const int count = WithoutTrailingZeros(text);
  const int exponent = number.Exponent;
  char* p = first;
  if (negative) *p++ = '-';
  if (exponent < -4 || exponent >= 17) {
    WriteWithPoint(p, text, 1);
    p += count > 1 ? count + 1 : 1;
    *p++ = 'e';
    *p++ = exponent < 0 ? '-' : '+';
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10) *p++ = '0';
    return std::to_chars(p, p + 8, magnitude).ptr;
  }
  if (exponent < 0) {
    // 0.000ddd: the zeros after the point are -exponent - 1, at most three.
    std::memcpy(p, "0.000", 5);
    p += 1 - exponent;
    std::memcpy(p, &text.First16, 16);
    p[16] = text.Last;
    return p + count;
  }
  const int whole = exponent + 1;
  if (count <= whole) {
    // An integer: the digits after the significant ones are the zeros it ends with.
    std::memcpy(p, &text.First16, 16);
    p[16] = text.Last;
    return p + whole;
  }
  WriteWithPoint(p, text, whole);
  return p + count + 1;
}

// The text a formatter writes, as a string.
template <typename Format>
std::string AsString(Format format) {
  char buffer[kJsonNumberChars];
  return std::string(buffer, format(buffer, buffer + sizeof buffer));
}

}  // namespace

char* ToJsonNumber(char* first, char* last, const long double& value) {
  if constexpr (std::numeric_limits<long double>::digits == 64 &&
                std::endian::native == std::endian::little) {
    // The x87 format: read from its bits, without touching the floating-point unit.
    const ExtendedBits bits = BitsOf(value);
    if (bits.Biased == 0x7FFF) return Null(first);
    if (bits.Biased == 0 && bits.Significand == 0) {
      if (bits.Negative) *first++ = '-';
      *first++ = '0';
      return first;
    }
    SeventeenDigits number;
    if (ToSeventeenDigits(bits, number)) return WriteGeneral(first, bits.Negative, number);
  }
  if (!std::isfinite(value)) return Null(first);
  return std::to_chars(first, last, value, std::chars_format::general, 17).ptr;
}

bool BeyondDoubleRange(const long double& value) {
  if constexpr (std::numeric_limits<long double>::digits == 64) {
    // From the bits, as the x87 compare costs more than the rest of a number's text: finite
    // with a magnitude above the largest double, (2 - 2^-52) * 2^1023.
    const ExtendedBits bits = BitsOf(value);
    constexpr int kDoubleMaxBiased = 16383 + 1023;
    constexpr std::uint64_t kDoubleMaxSignificand = 0xFFFF'FFFF'FFFF'F800;
    if (bits.Biased == 0x7FFF) return false;
    return bits.Biased > kDoubleMaxBiased ||
           (bits.Biased == kDoubleMaxBiased && bits.Significand > kDoubleMaxSignificand);
  }
  return std::isfinite(value) && std::fabs(value) > std::numeric_limits<double>::max();
}

char* ToExactJsonNumber(char* first, char* last, const long double& value) {
  if (!std::isfinite(value)) return Null(first);
  return std::to_chars(first, last, value).ptr;
}

char* ToJsonNumber(char* first, char* last, double value) {
  if (!std::isfinite(value)) return Null(first);
  return std::to_chars(first, last, value).ptr;
}

std::string FormatJsonNumber(long double value) {
  return AsString([&](char* first, char* last) { return ToJsonNumber(first, last, value); });
}

std::string FormatExactJsonNumber(long double value) {
  return AsString([&](char* first, char* last) { return ToExactJsonNumber(first, last, value); });
}

std::string FormatJsonNumber(double value) {
  return AsString([&](char* first, char* last) { return ToJsonNumber(first, last, value); });
}

std::string FormatDate(double daysSince1899) {
  if (!WithinCivilYears(daysSince1899)) return "";
  const CivilDay day = CivilDayOf(daysSince1899);
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + 4, day.Year);
  std::string text(buffer, result.ptr);
  text.insert(0, 4 - text.size(), '0');
  auto twoDigits = [](unsigned v) {
    return std::string{static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
  };
  return text + "-" + twoDigits(day.Month) + "-" + twoDigits(day.Day);
}

}  // namespace seismoterra
