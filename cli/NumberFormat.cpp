// Number texts via std::to_chars, which never consults the locale.
#include "NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

#include "DisplayRules.h"

namespace seismoterra::cli {
namespace {

char* Null(char* first) {
  constexpr std::string_view kNull = "null";
  return std::copy(kNull.begin(), kNull.end(), first);
}

template <typename Real>
std::string AsString(char* (*format)(char*, char*, Real), Real value) {
  char buffer[kJsonNumberChars];
  return std::string(buffer, format(buffer, buffer + sizeof buffer, value));
}

}  // namespace

char* ToJsonNumber(char* first, char* last, long double value) {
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
  // 1 January 0001 and 31 December 9999 as day counts.
  static const double kFirstDay = DaysOf({1, 1, 1});
  static const double kLastDay = DaysOf({9999, 12, 31});
  if (!(daysSince1899 >= kFirstDay && daysSince1899 < kLastDay + 1)) return "";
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
