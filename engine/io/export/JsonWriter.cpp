#include "engine/io/export/JsonWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/io/export/NumberFormat.h"

namespace seismoterra {
namespace {

// A value's separator, indentation and text (a number, a short key) fit in this much room.
constexpr int kMaxDepth = 64;
constexpr std::size_t kMaxPlainKey = 64;
constexpr std::size_t kPieceChars = 4 + 2 * kMaxDepth + kMaxPlainKey + kJsonNumberChars;
// The string grows by at least this much at a time (and doubles), so the room is checked once
// per value and rarely grown.
constexpr std::size_t kGrowth = 16 * 1024;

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

JsonWriter::JsonWriter(std::string& out, JsonLayout layout)
    : m_out(out), m_written(out.size()), m_layout(layout) {}

JsonWriter::~JsonWriter() {
  m_out.resize(m_written);
}

char* JsonWriter::Room(std::size_t chars) {
  if (m_out.size() - m_written < chars) {
    m_out.resize(std::max(2 * m_out.size(), m_written + chars + kGrowth));
  }
  return m_out.data() + m_written;
}

void JsonWriter::Put(std::string_view text) {
  char* p = Room(text.size());
  std::memcpy(p, text.data(), text.size());
  Written(p + text.size());
}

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

void JsonWriter::Key(std::string_view name) {
  char* p = Separator(Room(kPieceChars));
  if (name.size() <= kMaxPlainKey && NeedsNoEscape(name)) {
    *p++ = '"';
    std::memcpy(p, name.data(), name.size());
    p += name.size();
    *p++ = '"';
  } else {
    Written(p);
    Put(nlohmann::json(name).dump());
    p = Room(kPieceChars);
  }
  *p++ = ':';
  if (m_layout == JsonLayout::Indented) *p++ = ' ';
  Written(p);
  m_afterKey = true;
}

void JsonWriter::Open(char bracket) {
  if (m_levelEmpty.size() >= kMaxDepth) throw std::logic_error("JSON nested too deeply");
  char* p = Separator(Room(kPieceChars));
  *p++ = bracket;
  Written(p);
  m_levelEmpty.push_back(true);
}

void JsonWriter::Close(char bracket) {
  const bool empty = m_levelEmpty.back();
  m_levelEmpty.pop_back();
  char* p = Room(kPieceChars);
  if (!empty) p = NewLine(p);
  *p++ = bracket;
  if (m_levelEmpty.empty()) *p++ = '\n';
  Written(p);
}

void JsonWriter::Raw(std::string_view text) {
  Written(Separator(Room(kPieceChars)));
  Put(text);
}

void JsonWriter::LongDouble(const long double& value,
                            char* (*format)(char*, char*, const long double&)) {
  char* p = Separator(Room(kPieceChars));
  // JSON readers hold numbers as doubles and turn a larger one into infinity or refuse it; such
  // a value goes out as a string holding the same decimal text (digits, sign, point, "e").
  const bool quoted = BeyondDoubleRange(value);
  if (quoted) *p++ = '"';
  p = format(p, p + kJsonNumberChars, value);
  if (quoted) *p++ = '"';
  Written(p);
}

void JsonWriter::Number(const long double& value) {
  LongDouble(value, ToJsonNumber);
}

void JsonWriter::ExactNumber(const long double& value) {
  LongDouble(value, ToExactJsonNumber);
}

void JsonWriter::Number(double value) {
  char* p = Separator(Room(kPieceChars));
  Written(ToJsonNumber(p, p + kJsonNumberChars, value));
}

void JsonWriter::Integer(long long value) {
  char* p = Separator(Room(kPieceChars));
  Written(std::to_chars(p, p + kJsonNumberChars, value).ptr);
}

void JsonWriter::Bool(bool value) {
  Raw(value ? "true" : "false");
}

void JsonWriter::String(std::string_view utf8) {
  Written(Separator(Room(kPieceChars)));
  if (NeedsNoEscape(utf8)) {
    char* p = Room(utf8.size() + 2);
    *p++ = '"';
    std::memcpy(p, utf8.data(), utf8.size());
    p += utf8.size();
    *p++ = '"';
    Written(p);
    return;
  }
  // Invalid UTF-8 becomes U+FFFD rather than aborting the output.
  Put(nlohmann::json(utf8).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace seismoterra
