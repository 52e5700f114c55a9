// A plain-text table: headings of one or more lines over right-aligned columns.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace seismoterra::cli {

class TextTable {
 public:
  enum class Align { Left, Right };

  // Lines of a heading are separated by '\n' and aligned at the bottom.
  void AddColumn(std::string heading, Align align = Align::Right);
  // One cell per column; missing cells stay blank.
  void AddRow(std::vector<std::string> cells);
  void Print(std::ostream& out) const;

 private:
  struct Column {
    std::vector<std::string> HeadingLines;
    Align Alignment;
  };
  std::vector<Column> m_columns;
  std::vector<std::vector<std::string>> m_rows;
};

// Characters shown on a terminal for UTF-8 text (one per code point).
std::size_t DisplayWidth(const std::string& utf8);

}  // namespace seismoterra::cli
