// Texts from a file made safe for a terminal and for a message: project texts, and the cells
// an import error quotes.
#pragma once

#include <string>
#include <string_view>

namespace seismoterra {

// utf8 with every control character (C0 U+0000..U+001F, DEL U+007F, C1 U+0080..U+009F) shown as
// U+FFFD, so that no text of a file can move the cursor, clear the screen or send an escape
// sequence to the terminal. Everything else is kept as it is.
std::string TerminalSafeText(const std::string& utf8);

// A text from a file as a message names it: safe for a terminal, and cut to its first 60 bytes
// (at a character boundary, "..." marking the cut), so that a hostile cell can neither control
// the terminal nor flood the message.
std::string MessageText(std::string_view text);
// The same in double quotes.
std::string QuotedForMessage(std::string_view text);

}  // namespace seismoterra
