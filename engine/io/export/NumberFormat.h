// Locale-independent JSON numbers and dates for the JSON documents and the command line's text
// report (the number texts of tables come from FormatDecimal).
#pragma once

#include <string>

namespace seismoterra {

// Room for any number text below, with its sign and exponent.
constexpr int kJsonNumberChars = 64;

// The functions writing into [first, last) return the end of what they wrote; a buffer of
// kJsonNumberChars always suffices. They never allocate.

// 17 significant digits, shortest of plain or exponent notation: a JSON number.
// Values that are not finite have no JSON form and give "null".
// Long doubles are taken by reference: their bits are read where they lie, as copying an
// 80-bit value to the stack and reading it back as integers stalls the processor.
char* ToJsonNumber(char* first, char* last, const long double& value);
// The shortest text that reads back as the same long double (at most 21 significant digits).
// "null" when not finite.
char* ToExactJsonNumber(char* first, char* last, const long double& value);
// The shortest text that reads back as the same double; "null" when not finite.
char* ToJsonNumber(char* first, char* last, double value);

// Finite, with a magnitude above the largest double: JSON readers cannot hold it as a number.
bool BeyondDoubleRange(const long double& value);

// The same texts as strings.
std::string FormatJsonNumber(long double value);
std::string FormatExactJsonNumber(long double value);
std::string FormatJsonNumber(double value);

// A day count since 30 December 1899 as YYYY-MM-DD; the time of day is ignored.
// Dates outside the years 1 to 9999 give "".
std::string FormatDate(double daysSince1899);

}  // namespace seismoterra
