// CSV and TSV borings: optional "name,value" lines with site parameters and header texts, then a
// header row naming the columns and one row a layer.
#include <algorithm>
#include <array>
#include <functional>
#include <map>

#include "engine/io/import/ImportParts.h"
#include "engine/model/InputFields.h"
#include "engine/model/LiqData.h"
#include "engine/text/TerminalText.h"

namespace seismoterra {
namespace {

enum class ImportColumn {
  BottomDepth,
  NField,
  FinesContent,
  EnergyRatio,
  MaterialType,
  SoilClass,
  Consistency,
  LayerFlag
};

struct ColumnName {
  ImportColumn Column;
  std::array<const char*, 6> Keys;  // NameKey forms; the model's name first
};

// The model's names, the main window's captions and the words borings usually carry.
constexpr ColumnName kColumnNames[] = {
    {ImportColumn::BottomDepth,
     {"bottomdepth", "bottomdepthft", "bottomdepthm", "depth", "base", "bottom"}},
    {ImportColumn::NField, {"nfield", "sptn", "sptfield", "n", "spt", "blowcount"}},
    {ImportColumn::FinesContent,
     {"finescontent", "finescontentperc", "finesperc", "fines", "fc", ""}},
    {ImportColumn::EnergyRatio, {"energyratio", "energyratioperc", "er", "erperc", "energy", ""}},
    {ImportColumn::MaterialType, {"materialtype", "material", "", "", "", ""}},
    {ImportColumn::SoilClass, {"soilclass", "uscs", "", "", "", ""}},
    {ImportColumn::Consistency, {"consistency", "density", "", "", "", ""}},
    {ImportColumn::LayerFlag, {"layerflag", "flag", "flags", "", "", ""}},
};

std::optional<ImportColumn> ColumnOf(std::string_view text) {
  const std::string key = NameKey(text);
  if (key.empty()) return std::nullopt;
  for (const ColumnName& name : kColumnNames)
    for (const char* k : name.Keys)
      if (key == k) return name.Column;
  return std::nullopt;
}

// A header row: at least two cells, every non-empty one a column name. A column named twice is
// still a header row (the reader refuses it, saying so).
std::optional<std::vector<std::optional<ImportColumn>>> HeaderOf(
    const std::vector<std::string>& cells) {
  if (cells.size() < 2) return std::nullopt;
  std::vector<std::optional<ImportColumn>> columns;
  for (const std::string& cell : cells) {
    if (cell.empty()) {
      columns.push_back(std::nullopt);
      continue;
    }
    const auto column = ColumnOf(cell);
    if (!column) return std::nullopt;
    columns.push_back(column);
  }
  return columns;
}

bool IsSkipped(std::string_view line) {
  const auto first = line.find_first_not_of(" \t");
  return first == std::string::npos || line[first] == '#';
}

std::string At(int line, std::size_t column) {
  return "line " + std::to_string(line) + ", column " + std::to_string(column + 1);
}

struct SiteValue {
  int Line;
  const SiteRealField* Field;
  long double Value;
};

class CsvReader {
 public:
  CsvReader(TLiqData& project, const ImportOptions& options)
      : m_project(project), m_options(options) {}

  void Read(const std::string& text) {
    const char delimiter = text.find('\t') != std::string::npos ? '\t' : FindDelimiter(text);
    std::optional<std::vector<std::optional<ImportColumn>>> header;
    std::vector<std::string> headerCells;
    m_project.Layers.Clear();
    LineReader lines(text);
    for (std::string_view line; lines.Next(line);) {
      const int lineNumber = lines.Number();
      if (IsSkipped(line)) continue;
      if (HasTooManyCells(line, delimiter))
        throw EImportError("line " + std::to_string(lineNumber) + ": more than " +
                           std::to_string(kMostCellsInALine) + " cells");
      const auto cells = SplitDelimited(line, delimiter);
      if (!cells) throw EImportError("line " + std::to_string(lineNumber) + ": unbalanced quotes");
      if (header) {
        ReadLayer(*header, headerCells, *cells, lineNumber);
      } else if ((header = HeaderOf(*cells))) {
        headerCells = *cells;
        RefuseDuplicateColumns(*header, headerCells, lineNumber);
        StartTable(*header, lineNumber);
      } else {
        ReadSiteLine(*cells, lineNumber);
      }
    }
    if (!header)
      throw EImportError(
          "no header row naming the columns (such as \"BottomDepth,NField,FinesContent,...\")");
  }

 private:
  static char FindDelimiter(std::string_view text) {
    LineReader lines(text);
    for (std::string_view line; lines.Next(line);) {
      for (char delimiter : {';', ','}) {
        if (HasTooManyCells(line, delimiter)) continue;
        const auto cells = SplitDelimited(line, delimiter);
        if (cells && HeaderOf(*cells)) return delimiter;
      }
    }
    return ',';
  }

  // Two headings for one column leave it unclear which cells count.
  static void RefuseDuplicateColumns(const std::vector<std::optional<ImportColumn>>& header,
                                     const std::vector<std::string>& cells, int line) {
    for (std::size_t c = 0; c < header.size(); ++c) {
      if (!header[c]) continue;
      for (std::size_t first = 0; first < c; ++first) {
        if (header[first] == header[c])
          throw EImportError(At(line, c) + ": duplicate column: " + QuotedForMessage(cells[c]) +
                             " names the same column as column " + std::to_string(first + 1) +
                             " (" + QuotedForMessage(cells[first]) + ")");
      }
    }
  }

  // A site parameter given twice would leave the first value silently unused.
  void RefuseRepeatedName(const std::string& key, const std::string& name, int line) {
    const auto [earlier, isNew] = m_namesGiven.emplace(key, line);
    if (!isNew)
      throw EImportError(At(line, 0) + ": " + QuotedForMessage(name) +
                         " is given twice (first on line " + std::to_string(earlier->second) + ")");
  }

  void ReadSiteLine(std::vector<std::string> cells, int line) {
    while (cells.size() > 2 && cells.back().empty()) cells.pop_back();
    if (cells.size() != 2)
      throw EImportError("line " + std::to_string(line) +
                         ": neither a \"name,value\" line nor a header row naming the columns");
    const std::string key = NameKey(cells[0]);
    const std::string& value = cells[1];
    const std::string where = At(line, 1) + " (" + MessageText(cells[0]) + "): ";
    RefuseRepeatedName(key, cells[0], line);
    for (const SiteRealField& field : kSiteRealFields) {
      if (key != NameKey(field.Name)) continue;
      const auto number = ParseReal(value, m_options.LocaleDecimal);
      if (!number) throw EImportError(where + QuotedForMessage(value) + " is not a number");
      m_siteValues.push_back({line, &field, *number});
      return;
    }
    const std::pair<const char*, std::string TLiqData::*> texts[] = {
        {"organization", &TLiqData::Organization},
        {"projectname", &TLiqData::ProjectName},
        {"jobnumber", &TLiqData::JobNumber},
        {"analysisby", &TLiqData::AnalysisBy}};
    for (const auto& [name, member] : texts) {
      if (key != name) continue;
      m_project.*member = value.substr(0, 255);
      return;
    }
    if (key == "units") {
      const std::string units = NameKey(value);
      if (units == "english" || units == "0")
        m_fileUnits = 0;
      else if (units == "si" || units == "1")
        m_fileUnits = 1;
      else
        throw EImportError(where + QuotedForMessage(value) + " is neither English nor SI");
      return;
    }
    if (key == "linercorrection" || key == "slopingground") {
      const std::string flag = NameKey(value);
      const bool yes = flag == "true" || flag == "yes" || flag == "1";
      if (!yes && flag != "false" && flag != "no" && flag != "0")
        throw EImportError(where + QuotedForMessage(value) + " is neither true nor false");
      (key == "linercorrection" ? m_project.LinerCorrection : m_project.SlopingGround) = yes;
      return;
    }
    throw EImportError(At(line, 0) + ": unknown site parameter " + QuotedForMessage(cells[0]));
  }

  // The unit system is settled once the table starts: the option's, else the file's, else
  // English. The site parameters the file does not name keep the defaults of a new project in
  // that system, and those it names are checked against its limits, wherever the "Units" line
  // stood among them.
  void StartTable(const std::vector<std::optional<ImportColumn>>& header, int line) {
    for (ImportColumn required : {ImportColumn::BottomDepth, ImportColumn::NField}) {
      if (std::find(header.begin(), header.end(), required) == header.end())
        throw EImportError("line " + std::to_string(line) + ": the header row has no " +
                           (required == ImportColumn::BottomDepth ? "bottom depth" : "SPT N") +
                           " column");
    }
    const std::uint8_t units = m_options.Units.value_or(m_fileUnits.value_or(0));
    if (units != 0)
      m_project.SetSIDefaults();
    else
      m_project.SetUnits(0);
    for (const SiteValue& site : m_siteValues) {
      const std::string problem = LimitProblem(m_project, site.Field->Tag, site.Value);
      if (!problem.empty())
        throw EImportError(At(site.Line, 1) + " (" + site.Field->Name + "): " + problem);
      m_project.*site.Field->Member = site.Value;
    }
  }

  void ReadLayer(const std::vector<std::optional<ImportColumn>>& header,
                 const std::vector<std::string>& headerCells, std::vector<std::string> cells,
                 int line) {
    while (cells.size() > header.size() && cells.back().empty()) cells.pop_back();
    if (cells.size() > header.size())
      throw EImportError(At(line, header.size()) + ": more cells than the header row names");
    cells.resize(header.size());
    if (m_project.Layers.Count() == kMaxLayers)
      throw EImportError("line " + std::to_string(line) + ": more than " +
                         std::to_string(kMaxLayers) + " layers; a project holds at most " +
                         std::to_string(kMaxLayers));
    TLayer& layer = *m_project.Layers.AppendLayer();
    bool energyGiven = false;
    for (std::size_t c = 0; c < header.size(); ++c) {
      if (!header[c]) continue;
      const std::string where = At(line, c) + " (" + MessageText(headerCells[c]) + "): ";
      ReadCell(layer, *header[c], cells[c], where);
      if (*header[c] == ImportColumn::EnergyRatio && !cells[c].empty()) energyGiven = true;
    }
    if (!energyGiven) m_withoutEnergy.push_back(m_project.Layers.Count());
  }

 public:
  // The layers (1-based) without an energy ratio column or with an empty cell in it.
  const std::vector<int>& LayersWithoutEnergyRatio() const { return m_withoutEnergy; }

 private:
  void ReadCell(TLayer& layer, ImportColumn column, const std::string& cell,
                const std::string& where) {
    const auto readEnum = [&](EnumType type, auto& member) {
      const auto ordinal = ParseEnumName(type, cell);
      if (!ordinal)
        throw EImportError(where + "unknown name " + QuotedForMessage(cell) + " (one of " +
                           EnumChoices(type) + ")");
      member = static_cast<std::remove_reference_t<decltype(member)>>(*ordinal);
    };
    switch (column) {
      case ImportColumn::MaterialType:
        return readEnum(EnumType::MaterialType, layer.MaterialType);
      case ImportColumn::SoilClass:
        return readEnum(EnumType::USCS, layer.SoilClass);
      case ImportColumn::Consistency:
        return readEnum(EnumType::Consistency, layer.Consistency);
      case ImportColumn::LayerFlag:
        return readEnum(EnumType::Flags, layer.LayerFlag);
      default:
        break;
    }
    const LayerRealField& field = kLayerRealFields[static_cast<int>(column)];
    if (cell.empty()) {
      if (column == ImportColumn::BottomDepth || column == ImportColumn::NField)
        throw EImportError(where + "the cell is empty");
      return;
    }
    const auto number = ParseReal(cell, m_options.LocaleDecimal);
    if (!number) throw EImportError(where + QuotedForMessage(cell) + " is not a number");
    const std::string problem = LimitProblem(m_project, field.Tag, *number);
    if (!problem.empty()) throw EImportError(where + problem);
    layer.*field.Member = *number;
  }

  TLiqData& m_project;
  const ImportOptions& m_options;
  std::vector<SiteValue> m_siteValues;
  std::optional<std::uint8_t> m_fileUnits;
  std::map<std::string, int> m_namesGiven;  // site lines read: name key and line
  std::vector<int> m_withoutEnergy;
};

}  // namespace

void ReadCsvProject(TLiqData& project, const std::string& text, const ImportOptions& options,
                    ImportReport& report) {
  CsvReader reader(project, options);
  reader.Read(text);
  CheckImportedProfile(project, true);
  report.LayersWithoutEnergyRatio = reader.LayersWithoutEnergyRatio();
}

}  // namespace seismoterra
