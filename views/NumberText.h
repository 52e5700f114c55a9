// Numbers shown to the user and read back from what the user typed.
#pragma once

#include <QString>

namespace seismoterra {

// The program's number text (FormatDecimal) with the locale's decimal separator.
QString FormatNumber(long double value, int decimals);
// Group separators removed, the locale's decimal separator; text that does not convert
// reads as 0 (and ok is false).
long double ParseNumber(const QString& text, bool* ok = nullptr);
// A number written with "." (printf patterns) shown with the locale's decimal separator.
QString WithLocaleDecimalPoint(QString text);

}  // namespace seismoterra
