#include "cli/TextTable.h"

#include <algorithm>
#include <sstream>

namespace seismoterra::cli {
namespace {

constexpr const char* kColumnGap = "  ";

void PrintCell(std::ostream& out, const std::string& text, std::size_t width,
               TextTable::Align align) {
  const std::string padding(width - std::min(width, DisplayWidth(text)), ' ');
  if (align == TextTable::Align::Right)
    out << padding << text;
  else
    out << text << padding;
}

// Trailing blanks of a left-aligned last column are noise.
void PrintLine(std::ostream& out, std::string line) {
  line.erase(line.find_last_not_of(' ') + 1);
  out << line << '\n';
}

}  // namespace

std::size_t DisplayWidth(const std::string& utf8) {
  return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

void TextTable::AddColumn(std::string heading, Align align) {
  Column column{{}, align};
  std::size_t start = 0;
  for (std::size_t end; (end = heading.find('\n', start)) != std::string::npos; start = end + 1)
    column.HeadingLines.push_back(heading.substr(start, end - start));
  column.HeadingLines.push_back(heading.substr(start));
  m_columns.push_back(std::move(column));
}

void TextTable::AddRow(std::vector<std::string> cells) {
  cells.resize(m_columns.size());
  m_rows.push_back(std::move(cells));
}

void TextTable::Print(std::ostream& out) const {
  std::vector<std::size_t> widths(m_columns.size(), 0);
  std::size_t headingLines = 0;
  for (std::size_t c = 0; c < m_columns.size(); ++c) {
    headingLines = std::max(headingLines, m_columns[c].HeadingLines.size());
    for (const std::string& line : m_columns[c].HeadingLines)
      widths[c] = std::max(widths[c], DisplayWidth(line));
    for (const auto& row : m_rows) widths[c] = std::max(widths[c], DisplayWidth(row[c]));
  }

  for (std::size_t line = 0; line < headingLines; ++line) {
    std::ostringstream text;
    for (std::size_t c = 0; c < m_columns.size(); ++c) {
      const auto& lines = m_columns[c].HeadingLines;
      const std::size_t blankAbove = headingLines - lines.size();
      if (c > 0) text << kColumnGap;
      PrintCell(text, line < blankAbove ? "" : lines[line - blankAbove], widths[c],
                m_columns[c].Alignment);
    }
    PrintLine(out, text.str());
  }
  std::size_t total = 0;
  for (std::size_t w : widths) total += w;
  if (!widths.empty()) total += (widths.size() - 1) * std::string(kColumnGap).size();
  out << std::string(total, '-') << '\n';

  for (const auto& row : m_rows) {
    std::ostringstream text;
    for (std::size_t c = 0; c < m_columns.size(); ++c) {
      if (c > 0) text << kColumnGap;
      PrintCell(text, row[c], widths[c], m_columns[c].Alignment);
    }
    PrintLine(out, text.str());
  }
}

}  // namespace seismoterra::cli
