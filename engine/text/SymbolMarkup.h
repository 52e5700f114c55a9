// The plain form of the engineering headings' two-character markup: "!" makes the next
// character a Greek letter (the Symbol font's Latin positions: "!g" gamma, "!s" sigma, ...),
// "_" toggles a lowered (subscript) run. The table window, the report, the CSV export and the
// command line all take their plain headings from here.
#pragma once

#include <string>
#include <string_view>

namespace seismoterra {

// The markup's two characters.
inline constexpr char kSymbolGreekSwitch = '!';
inline constexpr char kSymbolSubscriptToggle = '_';

// The Greek letter that the Symbol font shows for a Latin letter ('g' -> U+03B3 gamma); any
// other character is the same in the Symbol font and comes back unchanged.
char32_t SymbolGlyph(char32_t latin);

// The UTF-8 heading without markup and with Greek letters: "(N_1_)_60_-CS" -> "(N1)60-CS",
// "K_!s_Sand" -> "Kσ Sand" (a blank keeps a word apart from a closed subscript run).
std::string PlainSymbolMarkup(std::string_view markup);

}  // namespace seismoterra
