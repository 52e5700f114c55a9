// Number texts via std::to_chars, which never consults the locale.
#include "NumberFormat.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

#include "DisplayRules.h"

namespace seismoterra::cli {
namespace {

std::string ToChars(long double value, std::chars_format format, int precision) {
  char buffer[128];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string FormatJsonNumber(long double value) {
  if (!std::isfinite(value)) return "null";
  return ToChars(value, std::chars_format::general, 17);
}

std::string FormatExactJsonNumber(long double value) {
  if (!std::isfinite(value)) return "null";
  char buffer[128];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string FormatJsonNumber(double value) {
  if (!std::isfinite(value)) return "null";
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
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
