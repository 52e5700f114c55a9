// Windows-1252 texts of project files, converted to and from UTF-8 at the file boundary.
#pragma once

#include <string>
#include <string_view>

namespace seismoterra {

// Characters without a Windows-1252 form (and invalid UTF-8) become "?".
std::string Utf8ToWindows1252(const std::string& utf8);
std::string Windows1252ToUtf8(const std::string& ansi);

// Decodes the UTF-8 sequence at s[pos] and moves pos past it: the code point, or -1 for an
// ill-formed sequence (overlong, surrogate, above U+10FFFF, cut short), of which it consumes the
// longest well-formed prefix.
long DecodeUtf8(std::string_view s, std::size_t& pos);

}  // namespace seismoterra
