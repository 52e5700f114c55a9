// JSON numbers and dates of the command line.
#include <gtest/gtest.h>

#include <limits>

#include "NumberFormat.h"

namespace seismoterra::cli {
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
}  // namespace seismoterra::cli
