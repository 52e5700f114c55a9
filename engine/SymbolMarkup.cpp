#include "SymbolMarkup.h"

namespace seismoterra {
namespace {

// The Greek letters of the Symbol font's Latin positions 'A'..'Z' and 'a'..'z'.
constexpr char32_t kUpperGreek[26] = {U'Α', U'Β', U'Χ', U'Δ', U'Ε', U'Φ', U'Γ', U'Η', U'Ι',
                                      U'ϑ', U'Κ', U'Λ', U'Μ', U'Ν', U'Ο', U'Π', U'Θ', U'Ρ',
                                      U'Σ', U'Τ', U'Υ', U'ς', U'Ω', U'Ξ', U'Ψ', U'Ζ'};
constexpr char32_t kLowerGreek[26] = {U'α', U'β', U'χ', U'δ', U'ε', U'φ', U'γ', U'η', U'ι',
                                      U'ϕ', U'κ', U'λ', U'μ', U'ν', U'ο', U'π', U'θ', U'ρ',
                                      U'σ', U'τ', U'υ', U'ϖ', U'ω', U'ξ', U'ψ', U'ζ'};

// Latin and Greek letters: the only letters the headings hold.
bool IsLetter(char32_t c) {
  return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= 0x370 && c <= 0x3FF);
}

// The code point starting at text[i]; i moves past it. A byte that does not start a valid
// sequence is taken as it is, so no text is lost.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i++]);
  const int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  if (more == 0 || i + static_cast<std::size_t>(more) > text.size()) return lead;
  char32_t c = lead & (0x3F >> more);
  for (int k = 0; k < more; ++k) c = (c << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
  return c;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

char32_t SymbolGlyph(char32_t latin) {
  if (latin >= U'A' && latin <= U'Z') return kUpperGreek[latin - U'A'];
  if (latin >= U'a' && latin <= U'z') return kLowerGreek[latin - U'a'];
  // Digits and punctuation sit at their ASCII positions in the Symbol font.
  return latin;
}

std::string PlainSymbolMarkup(std::string_view markup) {
  std::string plain;
  plain.reserve(markup.size() + 8);
  bool subscript = false;
  bool runEnded = false;  // a subscript run closed and no character written since
  bool greek = false;
  for (std::size_t i = 0; i < markup.size();) {
    const char32_t c = NextCodePoint(markup, i);
    if (c == static_cast<char32_t>(kSymbolSubscriptToggle)) {
      subscript = !subscript;
      runEnded = !subscript;
      continue;
    }
    if (c == static_cast<char32_t>(kSymbolGreekSwitch)) {
      greek = true;
      continue;
    }
    const char32_t glyph = greek ? SymbolGlyph(c) : c;
    greek = false;
    // Without the lowering, "K_!s_Sand" would read "KσSand": a blank keeps the words apart.
    if (runEnded && IsLetter(glyph)) plain += ' ';
    runEnded = false;
    AppendUtf8(plain, glyph);
  }
  return plain;
}

}  // namespace seismoterra
