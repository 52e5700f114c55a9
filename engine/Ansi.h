// Windows-1252 texts of project files, converted to and from UTF-8 at the file boundary.
#pragma once

#include <string>

namespace seismoterra {

// Characters without a Windows-1252 form (and invalid UTF-8) become "?".
std::string Utf8ToWindows1252(const std::string& utf8);
std::string Windows1252ToUtf8(const std::string& ansi);

}  // namespace seismoterra
