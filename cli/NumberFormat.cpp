// Number texts via std::to_chars, which never consults the locale.
#include "NumberFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

#include "DisplayRules.h"

namespace seismoterra::cli {
namespace {

char* Null(char* first) {
  constexpr std::string_view kNull = "null";
  return std::copy(kNull.begin(), kNull.end(), first);
}

// The 17 significant digits of a positive long double, rounded half to even on its exact binary
// value as printf and std::to_chars round: value ~ Digits * 10^(Exponent - 16) with
// 10^16 <= Digits < 10^17. Exact integer arithmetic on the 64-bit significand, about ten times
// faster than std::to_chars with a precision for long double (which formats through a big
// integer); false outside 1e-11 .. 1e17, where that is used instead.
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

// The fields of an x87 80-bit extended value.
struct ExtendedBits {
  std::uint64_t Significand = 0;  // with its explicit leading bit
  int Biased = 0;                 // exponent + 16383; 0x7FFF: infinity or NaN
  bool Negative = false;
};

ExtendedBits BitsOf(long double value) {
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
  if (power < -64 || power > 64) return false;  // far outside 1e-11 .. 1e17
  // floor(power * log10(2)) in integers (exact for |power| < 2600); floor(log10(value)) is this
  // or one more, as the significand lies in [1, 2).
  int exponent = (power * 78913) >> 18;
  std::uint64_t digits = 0;
  if (!ScaledRound(bits.Significand, power - 63, 16 - exponent, digits)) return false;
  if (digits >= kTenTo17) {
    // One digit too many: the estimate was low, or the rounding carried into a new digit.
    ++exponent;
    if (!ScaledRound(bits.Significand, power - 63, 16 - exponent, digits)) return false;
  }
  if (digits < kTenTo16 || digits >= kTenTo17) return false;
  out = {digits, exponent};
  return true;
}

// %.17g of the digits: plain notation for exponents -4 .. 16, else d.ddde±XX; no trailing
// zeros.
char* WriteGeneral(char* first, bool negative, const SeventeenDigits& number) {
  // Two halves of at most nine and eight digits, each in 32-bit arithmetic, two digits a step.
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  char digits[18];
  auto writeHalf = [](char* end, std::uint32_t half, int count) {
    for (; count >= 2; count -= 2) {
      end -= 2;
      std::memcpy(end, kPairs + 2 * (half % 100), 2);
      half /= 100;
    }
    if (count == 1) *--end = static_cast<char>('0' + half);
  };
  writeHalf(digits + 9, static_cast<std::uint32_t>(number.Digits / 100'000'000), 9);
  writeHalf(digits + 17, static_cast<std::uint32_t>(number.Digits % 100'000'000), 8);
  int count = 17;
  while (count > 1 && digits[count - 1] == '0') --count;
  const int exponent = number.Exponent;
  char* p = first;
  if (negative) *p++ = '-';
  if (exponent < -4 || exponent >= 17) {
    *p++ = digits[0];
    if (count > 1) {
      *p++ = '.';
      p = std::copy(digits + 1, digits + count, p);
    }
    *p++ = 'e';
    *p++ = exponent < 0 ? '-' : '+';
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10) *p++ = '0';
    return std::to_chars(p, p + 8, magnitude).ptr;
  }
  if (exponent < 0) {
    *p++ = '0';
    *p++ = '.';
    p = std::fill_n(p, -exponent - 1, '0');
    return std::copy(digits, digits + count, p);
  }
  const int whole = exponent + 1;
  if (count <= whole) {
    p = std::copy(digits, digits + count, p);
    return std::fill_n(p, whole - count, '0');
  }
  p = std::copy(digits, digits + whole, p);
  *p++ = '.';
  return std::copy(digits + whole, digits + count, p);
}

template <typename Real>
std::string AsString(char* (*format)(char*, char*, Real), Real value) {
  char buffer[kJsonNumberChars];
  return std::string(buffer, format(buffer, buffer + sizeof buffer, value));
}

}  // namespace

char* ToJsonNumber(char* first, char* last, long double value) {
  if constexpr (std::numeric_limits<long double>::digits == 64) {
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

char* ToExactJsonNumber(char* first, char* last, long double value) {
  if (!std::isfinite(value)) return Null(first);
  return std::to_chars(first, last, value).ptr;
}

char* ToJsonNumber(char* first, char* last, double value) {
  if (!std::isfinite(value)) return Null(first);
  return std::to_chars(first, last, value).ptr;
}

std::string FormatJsonNumber(long double value) {
  return AsString<long double>(ToJsonNumber, value);
}

std::string FormatExactJsonNumber(long double value) {
  return AsString<long double>(ToExactJsonNumber, value);
}

std::string FormatJsonNumber(double value) {
  return AsString<double>(ToJsonNumber, value);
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

}  // namespace seismoterra::cli
