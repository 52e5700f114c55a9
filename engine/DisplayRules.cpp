/*
 * Holds the display rules that depend on project settings, layer flags or dates. Input limits are
 * looked up by tag, and decimals and clamping both build on that lookup. Flag rules decide whether
 * a table cell shows its number or a marker. Dates are kept as a day count from day zero,
 * converted in both directions, and the outermost accepted days come from the same conversion.
 */
#include "DisplayRules.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "LiqData.h"

namespace seismoterra {

const InputLimit& LimitOf(const TLiqData& project, InputTag tag) {
  // Tags count from 1 and the array from 0, so tag 1 reads element 0.
  return project.InputLimits[static_cast<std::size_t>(static_cast<int>(tag) - 1)];
}

int DecimalsOf(const TLiqData& project, InputTag tag) {
  return LimitOf(project, tag).Decimals;
}

long double ApplyInputLimit(const TLiqData& project, InputTag tag, long double value) {
  const InputLimit& limit = LimitOf(project, tag);
  // Zero passes through even when Min is above it, and a 0/0 pair means the field has no limits.
  // With limits 5 to 9, 3 becomes 5 but 0 stays 0.
  if (value == 0 || (limit.Min == 0 && limit.Max == 0)) return value;
  return std::clamp(value, limit.Min, limit.Max);
}

bool ShowsLateralResults(const TLiqData& project) {
  return project.SlopingGround;
}

const char* FlaggedCellText(FlagRule rule, TFlags flag) {
  switch (rule) {
    case FlagRule::Always:
      break;
    case FlagRule::NotClay:
      if (flag == flClay) return "n.a";
      break;
    case FlagRule::SaturatedSand:
      if (flag == flUnsaturated || flag == flClay) return "n.a";
      if (flag == flUnreliable) return "?";
      break;
  }
  // Null tells the caller to print the number itself.
  return nullptr;
}

const UnitWords& UnitWordsOf(bool si) {
  static constexpr UnitWords kEnglish{"ft", "psf", "pcf", "in", "in"};
  static constexpr UnitWords kSI{"m", "kPa", "kN/m^3", "mm", "mm"};
  return si ? kSI : kEnglish;
}

namespace {

std::chrono::sys_days DayZero() {
  using namespace std::chrono;
  return sys_days(year(kDayZero.Year) / month(kDayZero.Month) / day(kDayZero.Day));
}

// The day counts of 1 January 0001 and 31 December 9999.
double FirstCivilDay() {
  static const double kFirst = DaysOf({1, 1, 1});
  return kFirst;
}
double LastCivilDay() {
  static const double kLast = DaysOf({9999, 12, 31});
  return kLast;
}

}  // namespace

bool WithinCivilYears(double daysSinceDayZero) {
  // The added 1 lets in any time of day on the last date. NaN fails both comparisons and is
  // rejected.
  return daysSinceDayZero >= FirstCivilDay() && daysSinceDayZero < LastCivilDay() + 1;
}

CivilDay CivilDayOf(double daysSinceDayZero) {
  using namespace std::chrono;
  // A damaged file may hold any number: days outside the years 1 to 9999 are held to them,
  // and what is no number is day zero.
  const double days = std::isnan(daysSinceDayZero)
                          ? 0
                          : std::clamp(daysSinceDayZero, FirstCivilDay(), LastCivilDay());
  // The whole part counts days in both directions: -1.25 is 29 December 1899, 6:00.
  const year_month_day date(DayZero() + std::chrono::days(static_cast<long>(std::trunc(days))));
  return {static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
          static_cast<unsigned>(date.day())};
}

double DaysOf(const CivilDay& civil) {
  using namespace std::chrono;
  // The full name std::chrono::day is needed because the variable being declared is also called
  // day and hides it.
  const sys_days day(year(civil.Year) / month(civil.Month) / std::chrono::day(civil.Day));
  return static_cast<double>((day - DayZero()).count());
}

}  // namespace seismoterra
