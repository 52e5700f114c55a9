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
// The text a number field of the given input tag (1..15) shows for value: held to the tag's
// live limits (0 too, so a field shows at least its minimum) and with its decimals; a field
// without a tag shows two decimals and has no limits.
QString EditValueText(const TLiqData& project, int tag, long double value);

// A severity index (LPI, LSN) as every window and the report show it: SeverityIndexText with
// the locale's decimal separator.
QString SeverityIndexShown(long double value);

// A number written with "." (printf patterns) shown with the locale's decimal separator.
QString WithLocaleDecimalPoint(QString text);

}  // namespace seismoterra
