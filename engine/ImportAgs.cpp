// One boring of an AGS4 file: its layers from GEOL, SPT blow counts from ISPT and fines from
// GRAG, matched to the layers by depth.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "AgsFile.h"
#include "ImportParts.h"
#include "InputFields.h"
#include "LiqData.h"

namespace seismoterra {
namespace {

// The reference points into the map, so the map must outlive its use.
const AgsGroup& RequiredGroup(const std::map<std::string, AgsGroup>& groups,
                              const std::string& name) {
  const auto it = groups.find(name);
  if (it == groups.end()) throw EImportError("the file has no " + name + " group");
  return it->second;
}

std::size_t RequiredColumn(const AgsGroup& group, const std::string& group_name,
                           const std::string& heading) {
  const auto column = group.Column(heading);
  if (!column) throw EImportError("the " + group_name + " group has no " + heading + " column");
  return *column;
}

// The number in a row's cell; nothing for an empty cell.
std::optional<long double> Number(const AgsGroup& group, std::size_t row, std::size_t column) {
  const std::string& cell = group.Rows[row][column];
  if (cell.empty()) return std::nullopt;
  const auto value = ParseReal(cell, '.');
  // An empty cell counts as missing, but text that is no number stops the import and names the
  // row's line in the file.
  if (!value)
    throw EImportError("line " + std::to_string(group.RowLines[row]) + ", " +
                       group.Headings[column] + ": \"" + cell + "\" is not a number");
  return value;
}

// Where the word first stands on its own (not inside a longer word), or npos.
std::size_t FindWord(const std::string& text, const std::string& word) {
  // A rejected hit moves the search on by one character. In "siltstone silt" the hit at 0 is
  // followed by a letter, so 10 is returned. Digits, blanks and punctuation end a word; "sandy"
  // does not contain the word "sand". The casts are needed because isalpha is undefined for
  // negative char values.
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    const bool startOk = at == 0 || !std::isalpha(static_cast<unsigned char>(text[at - 1]));
    const std::size_t end = at + word.size();
    const bool endOk = end == text.size() || !std::isalpha(static_cast<unsigned char>(text[end]));
    if (startOk && endOk) return at;
  }
  return std::string::npos;
}

TMaterialType SoilOf(const std::string& word) {
  return word == "clay" || word == "silt" ? lpmtCohesiveSoil : lpmtGranularSoil;
}

}  // namespace

// The material type a description names: rocks and peat by their words, fill or made ground,
// else the principal soil (written in capitals, as "Firm brown sandy CLAY", or the first of
// clay, silt, sand and gravel). lpmtNone when nothing is recognisable.
TMaterialType MaterialTypeOfDescription(const std::string& description) {
  std::string lower;
  for (char c : description)
    lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The order of this list decides, not the order in the text: "fill with sandstone pieces" gives
  // sandstone, because the rocks are tried before fill.
  const std::pair<const char*, TMaterialType> named[] = {
      {"sandstone", lpmtSandstoneBedrock}, {"siltstone", lpmtSiltstoneBedrock},
      {"limestone", lpmtLimeStoneBedrock}, {"claystone", lpmtClaystoneBedrock},
      {"mudstone", lpmtClaystoneBedrock},  {"peat", lpmtPeat},
      {"made ground", lpmtStructuralFill}, {"fill", lpmtStructuralFill}};
  for (const auto& [word, type] : named)
    if (FindWord(lower, word) != std::string::npos) return type;
  const std::string soils[] = {"clay", "silt", "sand", "gravel"};
  for (const std::string& soil : soils) {
    std::string upper;
    for (char c : soil) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Searches the description as written, not the lowered copy, so only a word wholly in capitals
    // counts. With several such words the order of the soils array decides: "SAND and CLAY" is
    // taken as clay.
    if (FindWord(description, upper) != std::string::npos) return SoilOf(soil);
  }
  std::size_t first = std::string::npos;
  TMaterialType principal = lpmtNone;
  for (const std::string& soil : soils) {
    const std::size_t at = FindWord(lower, soil);
    // npos is the largest value of its type, so a soil that is not found can never be smaller, and
    // the first one found always is. In "brown sand with clay", clay at 16 is taken first and then
    // replaced by sand at 6.
    if (at < first) {
      first = at;
      principal = SoilOf(soil);
    }
  }
  return principal;
}

std::vector<std::string> AgsBoringIds(const std::string& text) {
  const auto groups = ReadAgsGroups(text);
  const AgsGroup& loca = RequiredGroup(groups, "LOCA");
  const std::size_t id = RequiredColumn(loca, "LOCA", "LOCA_ID");
  std::vector<std::string> ids;
  for (const auto& row : loca.Rows) ids.push_back(row[id]);
  return ids;
}

namespace {

// An empty wish is accepted only when the file leaves no choice. The list of names is built first
// because two of the messages quote it.
std::string ChosenBoring(const std::vector<std::string>& ids, const std::string& wanted) {
  std::string list;
  for (const std::string& id : ids) list += (list.empty() ? "" : ", ") + id;
  if (ids.empty()) throw EImportError("the LOCA group lists no boring");
  if (wanted.empty()) {
    if (ids.size() == 1) return ids.front();
    throw EImportError("the file holds " + std::to_string(ids.size()) + " borings (" + list +
                       "); name the one to import");
  }
  if (std::find(ids.begin(), ids.end(), wanted) == ids.end())
    throw EImportError("no boring \"" + wanted + "\" in the file (it holds " + list + ")");
  return wanted;
}

// Mean of the values that fall into each layer, by depth: a layer takes the depths from its top
// (included) to its bottom (excluded; the last layer includes its bottom).
std::vector<std::optional<long double>> MeansByLayer(
    const std::vector<long double>& bottoms,
    const std::vector<std::pair<long double, long double>>& depthValues) {
  // Sums and counts run parallel to bottoms, which must be in ascending order. With bottoms 2 and
  // 5, the values 10 at depth 1, 20 at depth 2 and 30 at depth 5 give means of 10 and 25. A depth
  // below the last bottom or above 0 matches no layer and is dropped.
  std::vector<long double> sums(bottoms.size(), 0);
  std::vector<int> counts(bottoms.size(), 0);
  for (const auto& [depth, value] : depthValues) {
    // A layer's top is the bottom of the one before, starting at the surface. Where strata run 0
    // to 2 and 3 to 5, a test at 2.5 therefore counts for the second.
    long double top = 0;
    for (std::size_t i = 0; i < bottoms.size(); ++i) {
      const bool last = i + 1 == bottoms.size();
      if (depth >= top && (depth < bottoms[i] || (last && depth == bottoms[i]))) {
        sums[i] += value;
        ++counts[i];
        break;
      }
      top = bottoms[i];
    }
  }
  // A layer without values keeps an empty entry, which the caller can tell from a mean of zero.
  std::vector<std::optional<long double>> means(bottoms.size());
  for (std::size_t i = 0; i < bottoms.size(); ++i)
    if (counts[i] > 0) means[i] = sums[i] / counts[i];
  return means;
}

// The rows of a group that belong to the boring, as (depth, value) pairs.
std::vector<std::pair<long double, long double>> DepthValues(
    const std::map<std::string, AgsGroup>& groups, const std::string& name,
    const std::string& boring, const std::vector<std::string>& depthHeadings,
    const std::string& valueHeading) {
  std::vector<std::pair<long double, long double>> pairs;
  const auto it = groups.find(name);
  // The group as a whole is optional, and so is its value column; both cases give no pairs. Once
  // the group is there, its boring and depth columns are required.
  if (it == groups.end()) return pairs;
  const AgsGroup& group = it->second;
  const std::size_t id = RequiredColumn(group, name, "LOCA_ID");
  std::optional<std::size_t> depth;
  // The first heading in the list that the group has is used, so the order of depthHeadings is an
  // order of preference.
  for (const std::string& heading : depthHeadings)
    if (!depth) depth = group.Column(heading);
  if (!depth)
    throw EImportError("the " + name + " group has no " + depthHeadings.back() + " column");
  const auto value = group.Column(valueHeading);
  if (!value) return pairs;
  for (std::size_t row = 0; row < group.Rows.size(); ++row) {
    // Rows of other borings are skipped before their numbers are parsed, so a bad cell there does
    // not stop this import.
    if (group.Rows[row][id] != boring) continue;
    const auto d = Number(group, row, *depth);
    const auto v = Number(group, row, *value);
    // A row lacking either number is left out instead of counting as zero, which would pull the
    // mean down.
    if (d && v) pairs.emplace_back(*d, *v);
  }
  return pairs;
}

// A value as the input field of its tag would hold it: rounded to the field's decimals and kept
// within its limits.
long double AsInput(const TLiqData& project, int tag, long double value) {
  const InputLimit& limit = project.InputLimits[tag - 1];
  const long double scale = std::pow(10.0L, limit.Decimals);
  // With one decimal, 12.34 becomes 123.4, then 123, then 12.3. Rounding comes before the limits
  // so that it cannot push the value past them.
  value = std::nearbyint(value * scale) / scale;
  // Limits of 0 and 0 mean none. Unlike ApplyInputLimit, a value of zero is also raised to Min
  // here.
  if (limit.Min != 0 || limit.Max != 0) value = std::clamp(value, limit.Min, limit.Max);
  return value;
}

}  // namespace

// Collects and checks the strata of one boring first, then averages the test values over them, and
// fills the project's layers last. The layer list is thus cleared only after the strata have
// passed their checks.
void ReadAgsProject(TLiqData& project, const std::string& text, const ImportOptions& options) {
  const auto groups = ReadAgsGroups(text);
  const std::string boring = ChosenBoring(AgsBoringIds(text), options.Boring);

  const AgsGroup& geol = RequiredGroup(groups, "GEOL");
  const std::size_t id = RequiredColumn(geol, "GEOL", "LOCA_ID");
  const std::size_t top = RequiredColumn(geol, "GEOL", "GEOL_TOP");
  const std::size_t base = RequiredColumn(geol, "GEOL", "GEOL_BASE");
  const auto description = geol.Column("GEOL_DESC");

  // Depth units: AGS4 files are metric unless the UNIT line says feet.
  std::uint8_t units = geol.Units[base] == "ft" ? 0 : 1;
  // The option overrides the UNIT line, but the depths are stored as written in either case;
  // nothing is converted.
  if (options.Units) units = *options.Units;
  project.SetUnits(units);

  struct Stratum {
    long double Top, Base;
    TMaterialType Type;
    int Line;
  };
  std::vector<Stratum> strata;
  for (std::size_t row = 0; row < geol.Rows.size(); ++row) {
    if (geol.Rows[row][id] != boring) continue;
    const auto t = Number(geol, row, top);
    const auto b = Number(geol, row, base);
    if (!t || !b)
      throw EImportError("line " + std::to_string(geol.RowLines[row]) +
                         ": a GEOL row without GEOL_TOP or GEOL_BASE");
    strata.push_back(
        {*t, *b, description ? MaterialTypeOfDescription(geol.Rows[row][*description]) : lpmtNone,
         geol.RowLines[row]});
  }
  if (strata.empty())
    throw EImportError("the GEOL group has no layers of boring \"" + boring + "\"");
  // The overlap check and MeansByLayer both need the strata from top to bottom, whatever the row
  // order in the file. The stable sort keeps file order for equal tops.
  std::stable_sort(strata.begin(), strata.end(),
                   [](const Stratum& a, const Stratum& b) { return a.Top < b.Top; });
  if (strata.size() > static_cast<std::size_t>(kMaxLayers))
    throw EImportError("boring \"" + boring + "\" has " + std::to_string(strata.size()) +
                       " layers; a project holds at most " + std::to_string(kMaxLayers));
  std::vector<long double> bottoms;
  for (const Stratum& s : strata) {
    // Together with the overlap check this makes the bottoms strictly increasing, so no layer has
    // zero or negative thickness.
    if (s.Base <= s.Top)
      throw EImportError("line " + std::to_string(s.Line) + ": GEOL_BASE lies not below GEOL_TOP");
    // Only overlaps are refused here. A gap passes, and since a layer stores just its bottom, the
    // gap becomes part of the layer below it.
    if (!bottoms.empty() && s.Top < bottoms.back())
      throw EImportError("line " + std::to_string(s.Line) +
                         ": the layer overlaps the one above it");
    bottoms.push_back(s.Base);
  }

  // Blow counts and energy ratios are averaged separately, so a row with only one of the two still
  // counts for that one.
  const auto blows =
      MeansByLayer(bottoms, DepthValues(groups, "ISPT", boring, {"ISPT_TOP"}, "ISPT_NVAL"));
  const auto energy =
      MeansByLayer(bottoms, DepthValues(groups, "ISPT", boring, {"ISPT_TOP"}, "ISPT_ERAT"));
  // GRAG depths are taken from SPEC_DPTH if that column exists, else from SAMP_TOP.
  const auto fines = MeansByLayer(
      bottoms, DepthValues(groups, "GRAG", boring, {"SPEC_DPTH", "SAMP_TOP"}, "GRAG_FINE"));

  project.Layers.Clear();
  for (std::size_t i = 0; i < strata.size(); ++i) {
    TLayer& layer = *project.Layers.AppendLayer();
    layer.MaterialType = strata[i].Type;
    layer.BottomDepth = strata[i].Base;
    // The numbers 11 to 13 are input tags, so 11 reads InputLimits[10]. Without test values in its
    // depth range, a layer keeps what AppendLayer gave it.
    if (blows[i]) layer.NField = AsInput(project, 11, *blows[i]);
    if (fines[i]) layer.FinesContent = AsInput(project, 12, *fines[i]);
    if (energy[i]) layer.EnergyRatio = AsInput(project, 13, *energy[i]);
  }
  // Runs last because it judges the finished profile, with every layer in place.
  CheckImportedProfile(project, true);
}

}  // namespace seismoterra
