#include "qtcommon/DateText.h"

#include "engine/rules/DisplayRules.h"

namespace seismoterra {

QDate DateFromDays(double days) {
  const CivilDay day = CivilDayOf(days);
  return {day.Year, static_cast<int>(day.Month), static_cast<int>(day.Day)};
}

double DaysFromDate(const QDate& date) {
  return DaysOf(
      {date.year(), static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day())});
}

}  // namespace seismoterra
