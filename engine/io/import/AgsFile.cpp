#include "engine/io/import/AgsFile.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <unordered_set>

#include "engine/io/import/Import.h"
#include "engine/io/import/ImportParts.h"
#include "engine/text/TerminalText.h"

namespace seismoterra {
namespace {

// Every field in double quotes, a doubled quote standing for one, commas between them.
std::optional<std::vector<std::string>> QuotedFields(std::string_view line) {
  std::vector<std::string> fields;
  std::size_t i = 0;
  while (true) {
    if (i >= line.size() || line[i] != '"') return std::nullopt;
    std::string field;
    ++i;
    while (true) {
      if (i >= line.size()) return std::nullopt;
      if (line[i] == '"') {
        if (i + 1 < line.size() && line[i + 1] == '"') {
          field += '"';
          i += 2;
          continue;
        }
        ++i;
        break;
      }
      field += line[i++];
    }
    fields.push_back(std::move(field));
    if (i == line.size()) return fields;
    if (line[i] != ',') return std::nullopt;
    ++i;
  }
}

[[noreturn]] void Refuse(int line, const std::string& why) {
  throw EImportError("line " + std::to_string(line) + ": " + why);
}

}  // namespace

std::optional<std::size_t> AgsGroup::Column(const std::string& heading) const {
  const auto it = std::find(Headings.begin(), Headings.end(), heading);
  if (it == Headings.end()) return std::nullopt;
  return static_cast<std::size_t>(it - Headings.begin());
}

std::map<std::string, AgsGroup> ReadAgsGroups(const std::string& text,
                                              const std::set<std::string>& rowsOf) {
  std::map<std::string, AgsGroup> groups;
  AgsGroup* group = nullptr;
  bool keepRows = false;
  // What the current group has seen: 0 GROUP, 1 HEADING, 2 UNIT, 3 TYPE.
  int stage = 0;
  LineReader lines(text);
  for (std::string_view line; lines.Next(line);) {
    const int number = lines.Number();
    if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.remove_prefix(3);  // UTF-8 mark
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    if (HasTooManyCells(line, ','))
      Refuse(number, "more than " + std::to_string(kMostCellsInALine) + " fields");
    const auto fields = QuotedFields(line);
    if (!fields)
      Refuse(number, "not an AGS4 line (every field in double quotes, separated by commas)");
    const std::string& descriptor = fields->front();
    const std::vector<std::string> values(fields->begin() + 1, fields->end());

    if (descriptor == "GROUP") {
      if (values.size() != 1 || values[0].empty()) Refuse(number, "a GROUP line names one group");
      if (group && stage < 3)
        Refuse(number, "the group before has no HEADING, UNIT and TYPE lines");
      if (groups.count(values[0]))
        Refuse(number, "the group " + MessageText(values[0]) + " appears twice");

      group = &groups[values[0]];
      keepRows = rowsOf.empty() || rowsOf.count(values[0]) > 0;
      stage = 0;
      continue;
    }
    if (!group)
      Refuse(number, "a " + MessageText(descriptor) + " line before the first GROUP line");
    if (descriptor == "HEADING") {
      if (stage != 0) Refuse(number, "a second HEADING line in the group");
      if (values.empty()) Refuse(number, "the HEADING line names no columns");
      // One pass with a set: a check against every heading before would take time in the
      // square of a hostile line's length.
      std::unordered_set<std::string_view> seen;
      for (const std::string& heading : values) {
        if (!seen.insert(heading).second)
          Refuse(number, "the heading " + MessageText(heading) + " appears twice");
      }
      group->Headings = values;
      stage = 1;
    } else if (descriptor == "UNIT" || descriptor == "TYPE") {
      const int expected = descriptor == "UNIT" ? 1 : 2;
      if (stage != expected)
        Refuse(number, "the " + descriptor + " line is out of place (HEADING, UNIT, TYPE, DATA)");
      if (values.size() != group->Headings.size())
        Refuse(number, "the " + descriptor + " line has " + std::to_string(values.size()) +
                           " fields, the HEADING line " + std::to_string(group->Headings.size()));
      if (descriptor == "UNIT") group->Units = values;
      stage = expected + 1;
    } else if (descriptor == "DATA") {
      if (stage != 3) Refuse(number, "a DATA line before the group's HEADING, UNIT and TYPE lines");
      if (values.size() != group->Headings.size())
        Refuse(number, "the DATA line has " + std::to_string(values.size()) +
                           " fields, the HEADING line " + std::to_string(group->Headings.size()));
      // Only the groups asked for keep their rows; the others are checked and let go.
      if (keepRows) {
        group->Rows.push_back(values);
        group->RowLines.push_back(number);
      }
    } else {
      Refuse(number, "unknown line descriptor " + QuotedForMessage(descriptor) +
                         " (GROUP, HEADING, UNIT, TYPE or DATA)");
    }
  }
  if (group && stage < 3) throw EImportError("the last group has no HEADING, UNIT and TYPE lines");
  if (groups.empty()) throw EImportError("not an AGS4 file: no GROUP line");
  return groups;
}

}  // namespace seismoterra
