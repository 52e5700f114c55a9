#include "engine/text/TerminalText.h"

namespace seismoterra {

std::string TerminalSafeText(const std::string& utf8) {
  constexpr const char* kReplacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    const auto next = i + 1 < utf8.size() ? static_cast<unsigned char>(utf8[i + 1]) : 0u;
    if (byte < 0x20 || byte == 0x7F) {
      out += kReplacement;
    } else if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) {  // U+0080..U+009F
      out += kReplacement;
      ++i;
    } else {
      out += static_cast<char>(byte);
    }
  }
  return out;
}

std::string MessageText(std::string_view text) {
  constexpr std::size_t kMostBytes = 60;
  std::string_view shown = text;
  if (shown.size() > kMostBytes) {
    std::size_t cut = kMostBytes;
    // Not inside a UTF-8 sequence: continuation bytes are 10xxxxxx.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    shown = text.substr(0, cut);
  }
  return TerminalSafeText(std::string(shown)) + (shown.size() < text.size() ? "..." : "");
}

std::string QuotedForMessage(std::string_view text) {
  return "\"" + MessageText(text) + "\"";
}

}  // namespace seismoterra
