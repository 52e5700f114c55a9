// JSON numbers and dates of the exported documents.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/io/export/NumberFormat.h"

namespace seismoterra {
namespace {

TEST(NumberFormat, JsonNumbersHaveSeventeenDigitsOfTheLongDouble) {
  EXPECT_EQ(FormatJsonNumber(0.1L), "0.1");  // the double 0.1 would give 0.10000000000000001
  EXPECT_EQ(FormatJsonNumber(1.0L / 3), "0.33333333333333333");
  EXPECT_EQ(FormatJsonNumber(-2.5e-20L), "-2.5e-20");
  EXPECT_EQ(FormatJsonNumber(std::numeric_limits<long double>::infinity()), "null");
  EXPECT_EQ(FormatJsonNumber(std::numeric_limits<long double>::quiet_NaN()), "null");
  EXPECT_EQ(FormatJsonNumber(45426.6875), "45426.6875");
  EXPECT_EQ(FormatJsonNumber(0.1), "0.1");
}

// The JSON numbers of the results are written by our own exact 17-digit conversion where it
// applies; they must be the very text that std::to_chars (and printf's %.17Lg) writes.
TEST(NumberFormat, JsonNumbersAreTheStandardSeventeenDigitText) {
  std::vector<long double> values = {
      0.0L, -0.0L, 1.0L, -1.0L, 0.5L, 0.125L, 2.675L, 1e-11L, 9.99999999999999999e-12L, 1e-5L,
      1e-4L, 9.99995e-5L, 0.001L, 123456789.123456789L, 1e16L, 9.9999999999999999e16L,
      99999999999999999.5L, 1e17L, 1.5e17L, 3.0e-300L, 6.02214076e23L,
      // Values whose 17th digit is a half: the exact binary value decides.
      0.10000000000000000555L, 1.00000000000000005L, 45426.6875L, 12345.000000000000005L,
      std::numeric_limits<long double>::min(), std::numeric_limits<long double>::denorm_min(),
      std::numeric_limits<long double>::max(), std::numeric_limits<long double>::epsilon()};
  for (int e = -40; e <= 40; ++e) {
    const long double p = std::pow(10.0L, static_cast<long double>(e));
    values.insert(values.end(), {p, std::nextafter(p, 0.0L), std::nextafter(p, 2 * p), -p});
  }
  std::mt19937_64 random(20261215);
  std::uniform_real_distribution<long double> mantissa(1.0L, 10.0L);
  std::uniform_int_distribution<int> exponent(-14, 19);
  for (int i = 0; i < 200000; ++i) {
    values.push_back(mantissa(random) *
                     std::pow(10.0L, static_cast<long double>(exponent(random))));
    values.push_back(static_cast<long double>(random()) / (1ULL << (random() % 64)));
  }
  // Small numbers (probabilities of liquefaction of dense layers reach 1e-3000), converted in
  // quadruple precision down to 1e-4900, where they hand over to the library.
  std::uniform_int_distribution<int> smallExponent(-16381, -37);
  for (int i = 0; i < 60000; ++i) {
    values.push_back(
        std::ldexp(static_cast<long double>(random() | (1ULL << 63)), smallExponent(random) - 63));
  }
  for (int power = -16382; power <= -60; ++power) {
    const long double p = std::ldexp(1.0L, power);
    values.insert(values.end(), {p, std::nextafter(p, 0.0L), std::nextafter(p, 2 * p)});
  }
  int mismatches = 0;
  for (const long double value : values) {
    char expected[64];
    const auto end =
        std::to_chars(expected, expected + sizeof expected, value, std::chars_format::general, 17);
    const std::string standard(expected, end.ptr);
    const std::string ours = FormatJsonNumber(value);
    if (ours != standard && ++mismatches <= 10) {
      ADD_FAILURE() << "ours " << ours << ", std::to_chars " << standard;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

// A JSON reader holds a number as a double: only finite values above the largest double must
// go out as strings.
TEST(NumberFormat, OnlyFiniteValuesAboveTheLargestDoubleAreBeyondItsRange) {
  using Limits = std::numeric_limits<long double>;
  const long double largestDouble = std::numeric_limits<double>::max();
  const struct {
    long double Value;
    bool Beyond;
  } cases[] = {
      {0.0L, false},
      {1.0L, false},
      {largestDouble, false},
      {-largestDouble, false},
      {std::nextafter(largestDouble, Limits::infinity()), true},
      {-std::nextafter(largestDouble, Limits::infinity()), true},
      {2 * largestDouble, true},
      {Limits::max(), true},
      {-Limits::max(), true},
      {Limits::infinity(), false},
      {-Limits::infinity(), false},
      {Limits::quiet_NaN(), false},
      {Limits::denorm_min(), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BeyondDoubleRange(c.Value), c.Beyond) << FormatJsonNumber(c.Value);
  }
}

TEST(NumberFormat, DatesCountDaysFromThe30thOfDecember1899) {
  struct Case {
    double days;
    const char* text;
  };
  const Case cases[] = {
      {0, "1899-12-30"},
      {45426, "2024-05-14"},
      {45426.999, "2024-05-14"},
      {60, "1900-02-28"},  // 1900 was no leap year
      {61, "1900-03-01"},
      {-1.25, "1899-12-29"},  // the whole part counts days, the fraction is the time
      {-693593, "0001-01-01"},
      {2958465.5, "9999-12-31"},
      {2958466, ""},
      {-693594, ""},
      {std::numeric_limits<double>::quiet_NaN(), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatDate(c.days), c.text) << c.days;
}

}  // namespace
}  // namespace seismoterra
