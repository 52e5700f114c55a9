// The structure of an AGS4 data file: groups of GROUP, HEADING, UNIT, TYPE and DATA lines whose
// fields are all enclosed in double quotes and separated by commas.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace seismoterra {

struct AgsGroup {
  std::vector<std::string> Headings;  // without the leading "HEADING"
  std::vector<std::string> Units;
  std::vector<std::vector<std::string>> Rows;  // DATA lines without the leading "DATA"
  std::vector<int> RowLines;                   // the file line of each row, 1-based

  // The column of a heading, if the group has it.
  std::optional<std::size_t> Column(const std::string& heading) const;
};

// Reads the groups by name; raises EImportError naming the line that breaks a rule. Every line is
// checked, but only the groups named in rowsOf keep their DATA rows (all of them when rowsOf is
// empty), so a file's memory is not held for groups nobody reads.
std::map<std::string, AgsGroup> ReadAgsGroups(const std::string& text,
                                              const std::set<std::string>& rowsOf = {});

}  // namespace seismoterra
