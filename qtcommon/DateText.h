// Project dates (days since the day zero of the project file) as Qt dates, for the date
// picker and the report.
#pragma once

#include <QDate>

namespace seismoterra {

// The calendar day of a project date; the time of day is dropped.
QDate DateFromDays(double days);
double DaysFromDate(const QDate& date);

}  // namespace seismoterra
