#include "engine/text/SymbolMarkup.h"

namespace seismoterra {
namespace {

// The Greek letters of the Symbol font's Latin positions 'A'..'Z' and 'a'..'z'.
constexpr char32_t kUpperGreek[26] = {U'Α', U'Β', U'Χ', U'Δ', U'Ε', U'Φ', U'Γ', U'Η', U'Ι',
                                      U'ϑ', U'Κ', U'Λ', U'Μ', U'Ν', U'Ο', U'Π', U'Θ', U'Ρ',
                                      U'Σ', U'Τ', U'Υ', U'ς', U'Ω', U'Ξ', U'Ψ', U'Ζ'};
constexpr char32_t kLowerGreek[26] = {U'α', U'β', U'χ', U'δ', U'ε', U'φ', U'γ', U'η', U'ι',
                                      U'ϕ', U'κ', U'λ', U'μ', U'ν', U'ο', U'π', U'θ', U'ρ',
                                      U'σ', U'τ', U'υ', U'ϖ', U'ω', U'ξ', U'ψ', U'ζ'};

bool IsAsciiLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The Symbol font's Greek letters all lie in U+0391 .. U+03D6: two bytes of UTF-8.
void AppendGreek(std::string& out, char32_t c) {
  out += static_cast<char>(0xC0 | (c >> 6));
  out += static_cast<char>(0x80 | (c & 0x3F));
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
  bool runEnded = false;  // a subscript run closed and nothing written since
  bool greek = false;
  // Byte by byte: the markup characters are ASCII, and every other byte (UTF-8 sequences too)
  // is copied as it is.
  for (const char c : markup) {
    if (c == kSymbolSubscriptToggle) {
      subscript = !subscript;
      runEnded = !subscript;
      continue;
    }
    if (c == kSymbolGreekSwitch) {
      greek = true;
      continue;
    }
    // Without the lowering, "K_!s_Sand" would read "KσSand": a blank keeps the words apart.
    if (runEnded && IsAsciiLetter(c)) plain += ' ';
    runEnded = false;
    if (greek && IsAsciiLetter(c))
      AppendGreek(plain, SymbolGlyph(static_cast<char32_t>(c)));
    else
      plain += c;
    greek = false;
  }
  return plain;
}

}  // namespace seismoterra
