#include "JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "NumberFormat.h"

namespace seismoterra::cli {
namespace {

// Each value goes to the string in one piece: separator, indentation and the value's text (a
// number, a short key) are put together in a buffer on the stack first.
constexpr int kMaxDepth = 64;
constexpr std::size_t kMaxPlainKey = 64;
constexpr std::size_t kPieceChars = 2 + 2 * kMaxDepth + kMaxPlainKey + kJsonNumberChars;

// Text that JSON takes between quotes as it is: printable ASCII without quote or backslash.
// Everything else goes through the JSON library's escaping.
bool NeedsNoEscape(std::string_view text) {
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u >= 0x7F || c == '"' || c == '\\') return false;
  }
  return true;
}

}  // namespace

char* JsonWriter::NewLine(char* p) const {
  if (m_layout == JsonLayout::OneLine) return p;
  *p++ = '\n';
  return std::fill_n(p, 2 * m_levelEmpty.size(), ' ');
}

char* JsonWriter::Separator(char* p) {
  if (m_afterKey) {
    m_afterKey = false;
    return p;
  }
  if (m_levelEmpty.empty()) return p;
  if (!m_levelEmpty.back()) *p++ = ',';
  m_levelEmpty.back() = false;
  return NewLine(p);
}

void JsonWriter::Append(const char* first, const char* last) {
  m_out.append(first, static_cast<std::size_t>(last - first));
}

void JsonWriter::Key(std::string_view name) {
  char piece[kPieceChars];
  char* p = Separator(piece);
  if (name.size() <= kMaxPlainKey && NeedsNoEscape(name)) {
    *p++ = '"';
    p = std::copy(name.begin(), name.end(), p);
    *p++ = '"';
  } else {
    Append(piece, p);
    p = piece;
    m_out += nlohmann::json(name).dump();
  }
  *p++ = ':';
  if (m_layout == JsonLayout::Indented) *p++ = ' ';
  Append(piece, p);
  m_afterKey = true;
}

void JsonWriter::Open(char bracket) {
  if (m_levelEmpty.size() >= kMaxDepth) throw std::logic_error("JSON nested too deeply");
  char piece[kPieceChars];
  char* p = Separator(piece);
  *p++ = bracket;
  Append(piece, p);
  m_levelEmpty.push_back(true);
}

void JsonWriter::Close(char bracket) {
  const bool empty = m_levelEmpty.back();
  m_levelEmpty.pop_back();
  char piece[kPieceChars];
  char* p = empty ? piece : NewLine(piece);
  *p++ = bracket;
  if (m_levelEmpty.empty()) *p++ = '\n';
  Append(piece, p);
}

void JsonWriter::Raw(std::string_view text) {
  char piece[kPieceChars];
  Append(piece, Separator(piece));
  m_out += text;
}

void JsonWriter::LongDouble(long double value, char* (*format)(char*, char*, long double)) {
  char piece[kPieceChars];
  char* p = Separator(piece);
  // JSON readers hold numbers as doubles and turn a larger one into infinity or refuse it; such
  // a value goes out as a string holding the same decimal text (digits, sign, point, "e").
  const bool quoted = std::isfinite(value) && std::fabs(value) > std::numeric_limits<double>::max();
  if (quoted) *p++ = '"';
  p = format(p, p + kJsonNumberChars, value);
  if (quoted) *p++ = '"';
  Append(piece, p);
}

void JsonWriter::Number(long double value) {
  LongDouble(value, ToJsonNumber);
}

void JsonWriter::ExactNumber(long double value) {
  LongDouble(value, ToExactJsonNumber);
}

void JsonWriter::Number(double value) {
  char piece[kPieceChars];
  char* p = Separator(piece);
  Append(piece, ToJsonNumber(p, p + kJsonNumberChars, value));
}

void JsonWriter::Integer(long long value) {
  char piece[kPieceChars];
  char* p = Separator(piece);
  Append(piece, std::to_chars(p, p + kJsonNumberChars, value).ptr);
}

void JsonWriter::Bool(bool value) {
  Raw(value ? "true" : "false");
}

void JsonWriter::String(std::string_view utf8) {
  char piece[kPieceChars];
  Append(piece, Separator(piece));
  if (NeedsNoEscape(utf8)) {
    m_out += '"';
    m_out += utf8;
    m_out += '"';
    return;
  }
  // Invalid UTF-8 becomes U+FFFD rather than aborting the output.
  m_out += nlohmann::json(utf8).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace seismoterra::cli
