#include "JsonWriter.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "NumberFormat.h"

namespace seismoterra::cli {

void JsonWriter::NewLine() {
  m_out << '\n';
  for (std::size_t i = 0; i < m_levels.size(); ++i) m_out << "  ";
}

void JsonWriter::BeforeValue() {
  if (m_afterKey) {
    m_afterKey = false;
    return;
  }
  if (!m_levels.empty()) {
    if (!m_levels.back().empty) m_out << ',';
    m_levels.back().empty = false;
    NewLine();
  }
}

void JsonWriter::Key(std::string_view name) {
  BeforeValue();
  m_out << nlohmann::json(name).dump() << ": ";
  m_afterKey = true;
}

void JsonWriter::Open(char bracket) {
  BeforeValue();
  m_out << bracket;
  m_levels.push_back({});
}

void JsonWriter::Close(char bracket) {
  const bool empty = m_levels.back().empty;
  m_levels.pop_back();
  if (!empty) NewLine();
  m_out << bracket;
  if (m_levels.empty()) m_out << '\n';
}

void JsonWriter::Raw(std::string_view text) {
  BeforeValue();
  m_out << text;
}

void JsonWriter::Number(long double value) {
  // JSON readers hold numbers as doubles and turn a larger one into infinity or refuse it; such
  // a value goes out as a string holding the same decimal text.
  if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<double>::max())
    String(FormatJsonNumber(value));
  else
    Raw(FormatJsonNumber(value));
}
void JsonWriter::ExactNumber(long double value) {
  if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<double>::max())
    String(FormatExactJsonNumber(value));
  else
    Raw(FormatExactJsonNumber(value));
}
void JsonWriter::Number(double value) {
  Raw(FormatJsonNumber(value));
}
void JsonWriter::Integer(long long value) {
  Raw(std::to_string(value));
}
void JsonWriter::Bool(bool value) {
  Raw(value ? "true" : "false");
}

void JsonWriter::String(std::string_view utf8) {
  // Invalid UTF-8 becomes U+FFFD rather than aborting the output.
  Raw(nlohmann::json(utf8).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace seismoterra::cli
