#include "JsonWriter.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "NumberFormat.h"

namespace seismoterra::cli {
namespace {

// Text that JSON takes between quotes as it is: printable ASCII without quote or backslash.
// Everything else goes through the JSON library's escaping.
bool NeedsNoEscape(std::string_view text) {
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u >= 0x7F || c == '"' || c == '\\') return false;
  }
  return true;
}

void AppendQuoted(std::string& out, std::string_view text) {
  out += '"';
  out += text;
  out += '"';
}

}  // namespace

void JsonWriter::NewLine() {
  if (m_layout == JsonLayout::OneLine) return;
  m_out += '\n';
  m_out.append(2 * m_levelEmpty.size(), ' ');
}

void JsonWriter::BeforeValue() {
  if (m_afterKey) {
    m_afterKey = false;
    return;
  }
  if (!m_levelEmpty.empty()) {
    if (!m_levelEmpty.back()) m_out += ',';
    m_levelEmpty.back() = false;
    NewLine();
  }
}

void JsonWriter::Key(std::string_view name) {
  BeforeValue();
  if (NeedsNoEscape(name))
    AppendQuoted(m_out, name);
  else
    m_out += nlohmann::json(name).dump();
  m_out += m_layout == JsonLayout::OneLine ? ":" : ": ";
  m_afterKey = true;
}

void JsonWriter::Open(char bracket) {
  BeforeValue();
  m_out += bracket;
  m_levelEmpty.push_back(true);
}

void JsonWriter::Close(char bracket) {
  const bool empty = m_levelEmpty.back();
  m_levelEmpty.pop_back();
  if (!empty) NewLine();
  m_out += bracket;
  if (m_levelEmpty.empty()) m_out += '\n';
}

void JsonWriter::Raw(std::string_view text) {
  BeforeValue();
  m_out += text;
}

void JsonWriter::LongDouble(long double value, char* (*format)(char*, char*, long double)) {
  char buffer[kJsonNumberChars];
  const std::string_view text(buffer,
                              static_cast<std::size_t>(format(buffer, buffer + sizeof buffer,
                                                              value) -
                                                       buffer));
  // JSON readers hold numbers as doubles and turn a larger one into infinity or refuse it; such
  // a value goes out as a string holding the same decimal text (digits, sign, point, "e").
  BeforeValue();
  if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<double>::max())
    AppendQuoted(m_out, text);
  else
    m_out += text;
}

void JsonWriter::Number(long double value) {
  LongDouble(value, ToJsonNumber);
}

void JsonWriter::ExactNumber(long double value) {
  LongDouble(value, ToExactJsonNumber);
}

void JsonWriter::Number(double value) {
  char buffer[kJsonNumberChars];
  Raw(std::string_view(buffer, static_cast<std::size_t>(
                                   ToJsonNumber(buffer, buffer + sizeof buffer, value) - buffer)));
}

void JsonWriter::Integer(long long value) {
  char buffer[24];
  Raw(std::string_view(buffer, static_cast<std::size_t>(
                                   std::to_chars(buffer, buffer + sizeof buffer, value).ptr -
                                   buffer)));
}

void JsonWriter::Bool(bool value) {
  Raw(value ? "true" : "false");
}

void JsonWriter::String(std::string_view utf8) {
  BeforeValue();
  if (NeedsNoEscape(utf8)) {
    AppendQuoted(m_out, utf8);
    return;
  }
  // Invalid UTF-8 becomes U+FFFD rather than aborting the output.
  m_out += nlohmann::json(utf8).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace seismoterra::cli
