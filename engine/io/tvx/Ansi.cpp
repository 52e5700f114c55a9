// Windows-1252 <-> UTF-8. Bytes 0x80..0x9F follow the Windows-1252 table; its five unassigned
// bytes map to the C1 control characters of the same value so that every byte survives a round
// trip. Everything else in 0x00..0xFF is Latin-1.
#include "engine/io/tvx/Ansi.h"

#include <array>
#include <cstdint>

#include "engine/io/import/TextEncoding.h"

namespace seismoterra {

namespace {

constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98..9F
};

constexpr char kUnmappable = '?';

char32_t ByteToCodePoint(std::uint8_t b) {
  return (b >= 0x80 && b <= 0x9F) ? kHighControls[b - 0x80] : char32_t{b};
}

// The Windows-1252 byte of a code point, or kUnmappable.
char CodePointToByte(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  for (std::size_t i = 0; i < kHighControls.size(); ++i)
    if (kHighControls[i] == c) return static_cast<char>(0x80 + i);
  return kUnmappable;
}

}  // namespace

// Decodes one UTF-8 sequence starting at s[pos] and advances pos past it. An ill-formed sequence
// yields -1 and consumes its longest well-formed prefix (at least one byte), so each broken piece
// becomes exactly one replacement character.
long DecodeUtf8(std::string_view s, std::size_t& pos) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
  const std::uint8_t lead = byte(pos++);
  if (lead < 0x80) return lead;

  int length;
  char32_t c;
  std::uint8_t lo = 0x80, hi = 0xBF;  // allowed range of the first continuation byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    c = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    c = lead & 0x0F;
    if (lead == 0xE0) lo = 0xA0;  // no overlong forms
    if (lead == 0xED) hi = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    c = lead & 0x07;
    if (lead == 0xF0) lo = 0x90;  // no overlong forms
    if (lead == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
  } else {
    return -1;
  }

  for (int i = 1; i < length; ++i) {
    if (pos >= s.size()) return -1;
    const std::uint8_t b = byte(pos);
    if (i == 1 ? (b < lo || b > hi) : (b < 0x80 || b > 0xBF)) return -1;
    c = (c << 6) | (b & 0x3F);
    ++pos;
  }
  return static_cast<long>(c);
}

std::string Utf8ToWindows1252(const std::string& utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const long c = DecodeUtf8(utf8, pos);
    out += c < 0 ? kUnmappable : CodePointToByte(static_cast<char32_t>(c));
  }
  return out;
}

std::string Windows1252ToUtf8(const std::string& ansi) {
  std::string out;
  out.reserve(ansi.size() + ansi.size() / 2);
  for (const char ch : ansi) AppendUtf8(out, ByteToCodePoint(static_cast<std::uint8_t>(ch)));
  return out;
}

}  // namespace seismoterra
