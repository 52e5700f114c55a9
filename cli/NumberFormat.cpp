// Number texts via std::to_chars, which never consults the locale.
#include "NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>
#include <string_view>

namespace seismoterra::cli {
namespace {

constexpr int kMaxSignificantDigits = 10;

std::string ToChars(long double value, std::chars_format format, int precision) {
  char buffer[128];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
  return std::string(buffer, result.ptr);
}

std::string NonFinite(long double value) {
  if (std::isnan(value)) return "nan";
  return value < 0 ? "-inf" : "inf";
}

// "-0.00" reads as a negative value that is not there.
void DropNegativeZeroSign(std::string& text) {
  if (!text.empty() && text[0] == '-' && text.find_first_not_of("0.", 1) == std::string::npos)
    text.erase(0, 1);
}

// Values of more than 10 integer digits: the first 10 significant digits, then zeros.
std::string RoundedInteger(long double value) {
  // "-d.ddddddddde+XX"
  const std::string scientific =
      ToChars(value, std::chars_format::scientific, kMaxSignificantDigits - 1);
  const std::size_t e = scientific.find('e');
  const int exponent = std::stoi(scientific.substr(e + 1));
  std::string text;
  for (char c : std::string_view(scientific).substr(0, e))
    if (c != '.') text += c;
  const int digits = static_cast<int>(text.size()) - (value < 0 ? 1 : 0);
  text.append(static_cast<std::size_t>(std::max(0, exponent + 1 - digits)), '0');
  return text;
}

}  // namespace

std::string FormatFixed(long double value, int decimals) {
  if (!std::isfinite(value)) return NonFinite(value);
  const long double magnitude = std::fabs(value);
  const int integerDigits =
      magnitude < 1 ? 1 : static_cast<int>(std::floor(std::log10(magnitude))) + 1;
  if (integerDigits > kMaxSignificantDigits) return RoundedInteger(value);
  const int shown = std::clamp(decimals, 0, kMaxSignificantDigits - integerDigits);
  std::string text = ToChars(value, std::chars_format::fixed, shown);
  DropNegativeZeroSign(text);
  return text;
}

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
  using namespace std::chrono;
  // 1 January 0001 and 31 December 9999 as day counts since 30 December 1899.
  constexpr double kFirstDay = -693593.0;
  constexpr double kLastDay = 2958465.0;
  if (!(daysSince1899 >= kFirstDay && daysSince1899 < kLastDay + 1)) return "";
  // The whole part counts days in both directions: -1.25 is 29 December 1899, 6:00.
  const auto day =
      sys_days(1899y / December / 30) + days(static_cast<long>(std::trunc(daysSince1899)));
  const year_month_day date(day);
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + 4, static_cast<int>(date.year()));
  std::string text(buffer, result.ptr);
  text.insert(0, 4 - text.size(), '0');
  auto twoDigits = [](unsigned v) {
    return std::string{static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
  };
  return text + "-" + twoDigits(static_cast<unsigned>(date.month())) + "-" +
         twoDigits(static_cast<unsigned>(date.day()));
}

}  // namespace seismoterra::cli
