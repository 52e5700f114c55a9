/*
 * Builds the result tables as columns of text and writes such columns as CSV. Constant definitions
 * give each column its heading, result field, decimals and flag rule, and one routine fills any
 * set from them after two fixed columns. Row 0 holds the headings, still in symbol markup; the
 * layers follow from row 1. The markup is turned into plain text only when the CSV is written.
 */
#include "ResultTable.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "DecimalText.h"
#include "DisplayRules.h"
#include "LiqData.h"
#include "SymbolMarkup.h"

namespace seismoterra {
namespace {

struct ColumnDef {
  const char* Heading;  // symbol markup, English unit words
  // A pointer to member, so one cell routine can read whichever result field a column names.
  long double TLayerResult::*Field;
  int Decimals;
  FlagRule Rule = FlagRule::Always;
};

constexpr ColumnDef kSptColumns[] = {
    {"C_E", &TLayerResult::CE, 2},
    {"C_B", &TLayerResult::CB, 2},
    {"C_R", &TLayerResult::CR, 2},
    {"C_S", &TLayerResult::CS, 2},
    {"N_60", &TLayerResult::N60, 2},
    {"!s V, psf", &TLayerResult::SigmaV, 1},
    {"!s V', psf", &TLayerResult::SigmaVEff, 1},
    {"C_N", &TLayerResult::CN, 2},
    {"(N_1_)_60", &TLayerResult::N1_60, 2, FlagRule::NotClay},
};

constexpr ColumnDef kTriggeringColumns[] = {
    {"!DN-Fines", &TLayerResult::DeltaNFines, 2, FlagRule::NotClay},
    {"(N_1_)_60_-CS", &TLayerResult::N1_60cs, 2, FlagRule::NotClay},
    {"Stress Reduc.", &TLayerResult::Rd, 3},
    {"CSR", &TLayerResult::CSR, 3},
    {"MSF-Sand", &TLayerResult::MSF, 3},
    {"K_!s_Sand", &TLayerResult::KSigma, 3},
    {"CRR-M=7.5 & !svc=1", &TLayerResult::CRR75, 2, FlagRule::NotClay},
    {"CRR", &TLayerResult::CRR, 3, FlagRule::SaturatedSand},
    {"Liq. F.S.", &TLayerResult::FS, 2, FlagRule::SaturatedSand},
};

constexpr ColumnDef kSettlementColumns[] = {
    {"Lim. Shear Strain, !glim", &TLayerResult::GammaLim, 2},
    {"F!a Parameter", &TLayerResult::FAlpha, 3},
    {"Max. Shear Strain, !gmax", &TLayerResult::GammaMax, 3},
    {"!DH I, ft", &TLayerResult::Thickness, 2},
    {"Vert. Consol. Str, !eV", &TLayerResult::EpsV, 3},
    {"Dyn. Sett, in", &TLayerResult::DynSettlement, 3},
    {"Accum. Sett, in", &TLayerResult::AccSettlement, 3},
};

constexpr ColumnDef kLateralColumns[] = {
    {"Max. Shear Str, !gmax", &TLayerResult::GammaMax, 3},
    {"!DH I, ft", &TLayerResult::Thickness, 2},
    {"Lat. Displ. (!DLDi), ft", &TLayerResult::LateralDisp, 3},
    {"Accum. Lat. Displ, ft", &TLayerResult::AccLateralDisp, 3},
};

struct ColumnSetDef {
  const char* Title;
  const ColumnDef* Columns;  // after the fixed columns
  int Count;
};

// The count is taken from the array's type, so adding a column to an array needs no second change.
template <std::size_t N>
constexpr ColumnSetDef MakeSet(const char* title, const ColumnDef (&columns)[N]) {
  return {title, columns, static_cast<int>(N)};
}

// The position in this array is the set number callers pass, so reordering the entries changes
// what each number shows.
constexpr ColumnSetDef kColumnSets[kTableSetCount] = {
    MakeSet("Liquefaction Analysis Set 1", kSptColumns),
    MakeSet("Liquefaction Analysis Set 2", kTriggeringColumns),
    MakeSet("Dynamic Settlement Calculation", kSettlementColumns),
    MakeSet("Lateral Displacement Calculations", kLateralColumns),
};

// The unit words of an SI project's headings, replaced in this order: the settlement headings
// first, as their "in" stands for millimetres like every other ", in".
constexpr std::pair<std::string_view, std::string_view> kSIUnitWords[] = {
    {"Dyn. Sett, in", "Dyn. Sett, mm"},
    {"Accum. Sett, in", "Accum. Sett, mm"},
    {", ft", ", m"},
    {", psf", ", kPa"},
    {", in", ", mm"},
};

const ColumnSetDef& ColumnSet(int set) {
  if (set < 0 || set >= kTableSetCount) {
    throw std::out_of_range("table column set " + std::to_string(set) + " is not 0 to 3");
  }
  return kColumnSets[set];
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  // The search resumes behind the inserted text. Doubling a quote would otherwise find its own
  // output again and never end.
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

std::string NumberText(long double value, int decimals, std::string_view decimalPoint) {
  std::string text = FormatDecimal(value, decimals);
  // Replaces the point after formatting, so 1.25 with a decimal point of "," becomes "1,25".
  if (decimalPoint != ".") ReplaceAll(text, ".", decimalPoint);
  return text;
}

std::string CellText(const ColumnDef& column, const TLayerResult& result, TFlags flag,
                     std::string_view decimalPoint) {
  // The marker takes the place of the number. A clay layer shows "n.a" under CRR, while its CSR,
  // which follows the Always rule, is still printed.
  if (const char* marker = FlaggedCellText(column.Rule, flag)) return marker;
  return NumberText(result.*column.Field, column.Decimals, decimalPoint);
}

void AppendCsvField(std::string& csv, const std::string& text) {
  // Only fields with a comma, quote or line break are quoted. This keeps "1,25" in one field when
  // the decimal point is a comma.
  if (text.find_first_of(",\"\r\n") == std::string::npos) {
    csv += text;
    return;
  }
  std::string quoted = text;
  ReplaceAll(quoted, "\"", "\"\"");
  csv += '"';
  csv += quoted;
  csv += '"';
}

}  // namespace

bool ResultTableSetShown(const TLiqData& project, int set) {
  return set != kLateralTableSet || ShowsLateralResults(project);
}

const char* ResultTableTitle(int set) {
  return ColumnSet(set).Title;
}

TextColumns ResultTableTexts(const TLiqData& project, int set, std::string_view decimalPoint) {
  const ColumnSetDef& columns = ColumnSet(set);
  // Layers beyond kResultRows get no row.
  const int layers = std::min(project.Layers.Count(), kResultRows);
  const std::size_t rows = static_cast<std::size_t>(layers) + 1;

  TextColumns cells(static_cast<std::size_t>(kTableFixedColumns + columns.Count),
                    std::vector<std::string>(rows));
  cells[0][0] = "Sample #";
  cells[1][0] = "Depth, ft";
  for (int c = 0; c < columns.Count; ++c) {
    cells[static_cast<std::size_t>(kTableFixedColumns + c)][0] = columns.Columns[c].Heading;
  }
  for (int i = 0; i < layers; ++i) {
    const std::size_t row = static_cast<std::size_t>(i) + 1;
    // Results and layers are matched by index alone, so the results must be in the order of the
    // current layer list.
    const TLayerResult& result = project.Results[static_cast<std::size_t>(i)];
    const TFlags flag = project.Layers[i]->LayerFlag;
    // The layer's position in the list, not any stored number.
    cells[0][row] = std::to_string(i + 1);
    cells[1][row] = NumberText(result.Depth, 2, decimalPoint);
    for (int c = 0; c < columns.Count; ++c) {
      cells[static_cast<std::size_t>(kTableFixedColumns + c)][row] =
          CellText(columns.Columns[c], result, flag, decimalPoint);
    }
  }

  // Only the headings change with the unit system; the numbers are shown as stored.
  if (project.IsSI()) {
    // Changes row 0 only: "!DH I, ft" becomes "!DH I, m".
    for (auto& column : cells) {
      for (const auto& [english, si] : kSIUnitWords) ReplaceAll(column[0], english, si);
    }
  }
  return cells;
}

std::string TextColumnsCsv(const TextColumns& cells) {
  // The first column sets the number of rows, so a longer column after it would be cut to that
  // length.
  const std::size_t rows = cells.empty() ? 0 : cells.front().size();
  std::string csv;
  for (std::size_t row = 0; row < rows; ++row) {
    for (std::size_t col = 0; col < cells.size(); ++col) {
      if (col > 0) csv += ',';
      const auto& column = cells[col];
      // The comma is already written, so a column that is too short leaves an empty field and the
      // later ones stay in place.
      if (row >= column.size()) continue;
      // The markup is removed before quoting, so the quoting test sees the text that is really
      // written. "Depth, ft" is quoted for its comma.
      AppendCsvField(csv, row == 0 ? PlainSymbolMarkup(column[row]) : column[row]);
    }
    csv += "\r\n";
  }
  return csv;
}

}  // namespace seismoterra
