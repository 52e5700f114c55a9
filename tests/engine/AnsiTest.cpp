// Windows-1252 <-> UTF-8 conversion of the texts in project files.
#include <gtest/gtest.h>

#include <string>

#include "engine/io/tvx/Ansi.h"

namespace seismoterra {
namespace {

TEST(AnsiTest, EveryByteSurvivesARoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const std::string utf8 = Windows1252ToUtf8(all);
  EXPECT_EQ(Utf8ToWindows1252(utf8), all);
}

TEST(AnsiTest, MapsSingleBytes) {
  struct Case {
    unsigned char Byte;
    const char* Utf8;
  };
  const Case cases[] = {
      {0x41, "A"},         // ASCII
      {0x80, "\u20AC"},    // €
      {0x81, "\xC2\x81"},  // unassigned: U+0081
      {0x8D, "\xC2\x8D"},  // unassigned
      {0x8F, "\xC2\x8F"},  // unassigned
      {0x90, "\xC2\x90"},  // unassigned
      {0x9D, "\xC2\x9D"},  // unassigned
      {0x8A, "\u0160"},    // Š
      {0x96, "\u2013"},    // en dash
      {0x99, "\u2122"},    // ™
      {0x9F, "\u0178"},    // Ÿ
      {0xA0, "\xC2\xA0"},  // no-break space
      {0xB0, "\u00B0"},    // °
      {0xE9, "\u00E9"},    // é
      {0xFF, "\u00FF"},    // ÿ
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Byte));
    const std::string ansi(1, static_cast<char>(c.Byte));
    EXPECT_EQ(Windows1252ToUtf8(ansi), c.Utf8);
    EXPECT_EQ(Utf8ToWindows1252(c.Utf8), ansi);
  }
  EXPECT_EQ(Windows1252ToUtf8(std::string("a\0b", 3)), std::string("a\0b", 3));
}

TEST(AnsiTest, CharactersWithoutAWindows1252FormBecomeQuestionMarks) {
  struct Case {
    const char* Utf8;
    const char* Ansi;
  };
  const Case cases[] = {
      {"\u65E5\u672C", "??"},                  // CJK
      {"x\U0001F600y", "x?y"},                 // outside the BMP
      {"\u0100", "?"},                         // Ā
      {"\xC2\x80", "?"},                       // U+0080: 0x80 is the euro sign
      {"\xC2\x9E", "?"},                       // U+009E: 0x9E is ž
      {"Caf\u00E9 \u20AC$", "Caf\xE9 \x80$"},  // mappable ones stay
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8ToWindows1252(c.Utf8), c.Ansi) << c.Utf8;
}

TEST(AnsiTest, InvalidUtf8BecomesQuestionMarks) {
  struct Case {
    std::string Utf8;
    std::string Ansi;
  };
  const Case cases[] = {
      {"\x80", "?"},         // stray continuation byte
      {"\xE9t\xE9", "?t?"},  // Windows-1252 bytes mistaken for UTF-8
      {"\xC3", "?"},         // cut off at the end
      {"a\xE2\x82"
       "b",
       "a?b"},                            // cut off in the middle: one mark for the piece
      {"\xC0\xAF", "??"},                 // overlong
      {"\xE0\x80\xAF", "???"},            // overlong
      {"\xED\xA0\x80", "???"},            // surrogate
      {"\xF4\x90\x80\x80", "????"},       // above U+10FFFF
      {"\xF8\x88\x80\x80\x80", "?????"},  // five-byte form
      {"\xFF\xFE", "??"},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8ToWindows1252(c.Utf8), c.Ansi);
}

}  // namespace
}  // namespace seismoterra
