// Numbers shown to the user and read back from what the user typed.
#pragma once

#include <QString>

namespace seismoterra {

class TLiqData;

// The program's number text (FormatDecimal) with the locale's decimal separator.
QString FormatNumber(long double value, int decimals);
// Group separators removed, the locale's decimal separator; text that does not convert
// reads as 0 (and ok is false).
long double ParseNumber(const QString& text, bool* ok = nullptr);
// Number fields: a field's input tag (1..15) selects its entry of the project's live input
// limits. A value held to the tag's limits (0 too, so a field shows at least its minimum); a tag
// outside 1..15, or one whose minimum and maximum are both 0, sets none.
long double HeldToFieldLimits(const TLiqData& project, int tag, long double value);
// The text a number field of the given tag shows for value: held to the limits and with the
// tag's decimals (2 for a field without a tag).
QString EditValueText(const TLiqData& project, int tag, long double value);

// A number written with "." (printf patterns) shown with the locale's decimal separator.
QString WithLocaleDecimalPoint(QString text);

}  // namespace seismoterra
