// Texts from a project file made safe for a terminal.
#pragma once

#include <string>

namespace seismoterra::cli {

// utf8 with every control character (C0 U+0000..U+001F, DEL U+007F, C1 U+0080..U+009F) shown as
// U+FFFD, so that no text of a file can move the cursor, clear the screen or send an escape
// sequence to the terminal. Everything else is kept as it is.
std::string TerminalSafeText(const std::string& utf8);

}  // namespace seismoterra::cli
