/*
 * Turns a project's layer results into table text and writes it as CSV. Constant tables describe
 * the four column sets, and TableCellTexts walks the chosen one to fill a grid of strings, stored
 * column by column with the headings in row 0. The CSV path takes that grid through CellTextsCsv,
 * which strips the heading markup and quotes fields, and on to an atomic file write. Nothing is
 * kept between calls.
 */
#include "TableCells.h"

#include <QSaveFile>
#include <QStringList>
#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "DisplayRules.h"
#include "LiqData.h"
#include "NumberText.h"
#include "SymbolText.h"

namespace seismoterra {

namespace {

struct ColumnDef {
  const char* Heading;  // symbol markup, English unit words
  // A pointer to member, so that one loop can read a different result field for each column.
  long double TLayerResult::*Field;
  int Decimals;
  // Decides from the layer's flag whether a marker text replaces the number; columns that name no
  // rule get Always.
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
  const ColumnDef* Columns;  // after the two fixed columns
  int Count;
  int DefaultColWidth;  // 0: the window's own
};

// N is deduced from the array, so a column added to a table is counted without a second edit.
template <std::size_t N>
constexpr ColumnSetDef MakeSet(const char* title, const ColumnDef (&columns)[N], int width) {
  return {title, columns, static_cast<int>(N), width};
}

constexpr ColumnSetDef kColumnSets[kTableSetCount] = {
    MakeSet("Liquefaction Analysis Set 1", kSptColumns, 0),
    MakeSet("Liquefaction Analysis Set 2", kTriggeringColumns, 0),
    MakeSet("Dynamic Settlement Calculation", kSettlementColumns, 120),
    MakeSet("Lateral Displacement Calculations", kLateralColumns, 140),
};

// The unit words of an SI project's headings, replaced in this order: the settlement headings
// first, as their "in" stands for millimetres like every other ", in".
constexpr std::pair<const char*, const char*> kSIUnitWords[] = {
    {"Dyn. Sett, in", "Dyn. Sett, mm"},
    {"Accum. Sett, in", "Accum. Sett, mm"},
    {", ft", ", m"},
    {", psf", ", kPa"},
    {", in", ", mm"},
};

const ColumnSetDef& ColumnSet(int set) {
  // Checked before indexing, so a bad set number raises an exception instead of reading past the
  // array.
  if (set < 0 || set >= kTableSetCount) {
    throw std::out_of_range("table column set " + std::to_string(set) + " is not 0 to 3");
  }
  return kColumnSets[set];
}

QString CellText(const ColumnDef& column, const TLayerResult& result, TFlags flag) {
  // A null marker means that the rule lets the number through.
  if (const char* marker = FlaggedCellText(column.Rule, flag)) return QLatin1String(marker);
  return FormatNumber(result.*column.Field, column.Decimals);
}

QString CsvField(QString text) {
  static const QString kSpecial = QStringLiteral(",\"\r\n");
  // Only fields with a comma, quote or line break are quoted: "Depth, ft" is wrapped, "CSR" stays
  // bare. With a decimal comma, the numbers are wrapped too.
  if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return kSpecial.contains(c); })) {
    return text;
  }
  // Inner quotes are doubled before the outer ones go on; the other order would double the outer
  // pair as well.
  text.replace(QLatin1String("\""), QLatin1String("\"\""));
  return QLatin1Char('"') + text + QLatin1Char('"');
}

bool WriteUtf8Atomically(const QString& text, const QString& fileName, QString* error) {
  QSaveFile file(fileName);
  const QByteArray bytes = text.toUtf8();
  // A short or failed write leaves written false, so commit is not reached and the old file
  // survives.
  const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
  if (written && file.commit()) return true;
  if (error != nullptr) *error = file.errorString();
  return false;  // an uncommitted QSaveFile leaves the target untouched
}

}  // namespace

QString TableSetTitle(int set) {
  return QString::fromLatin1(ColumnSet(set).Title);
}
int TableSetColumnWidth(int set) {
  return ColumnSet(set).DefaultColWidth;
}

CellTextColumns TableCellTexts(const TLiqData& project, int set) {
  const ColumnSetDef& columns = ColumnSet(set);
  // Layers beyond kResultRows get no row, which also bounds the index into Results below.
  const int layers = std::min(project.Layers.Count(), kResultRows);
  // One extra row for the headings; a project without layers still yields a heading row.
  const std::size_t rows = static_cast<std::size_t>(layers) + 1;

  CellTextColumns cells(static_cast<std::size_t>(kTableFixedCols + columns.Count),
                        std::vector<QString>(rows));
  cells[0][0] = QStringLiteral("Sample #");
  cells[1][0] = QStringLiteral("Depth, ft");
  for (int c = 0; c < columns.Count; ++c) {
    cells[static_cast<std::size_t>(kTableFixedCols + c)][0] =
        QString::fromLatin1(columns.Columns[c].Heading);
  }
  for (int i = 0; i < layers; ++i) {
    const std::size_t row = static_cast<std::size_t>(i) + 1;
    const TLayerResult& result = project.Results[static_cast<std::size_t>(i)];
    const TFlags flag = project.Layers[i]->LayerFlag;
    // The layer's position in the list, not any stored number.
    cells[0][row] = QString::number(i + 1);
    cells[1][row] = FormatNumber(result.Depth, 2);
    for (int c = 0; c < columns.Count; ++c) {
      cells[static_cast<std::size_t>(kTableFixedCols + c)][row] =
          CellText(columns.Columns[c], result, flag);
    }
  }

  // Only the headings change with the unit system; the numbers are shown as stored.
  if (project.IsSI()) {
    // Runs after all headings are in place, so the fixed "Depth, ft" becomes "Depth, m" along with
    // the set's own. A heading without a listed unit word, such as "CSR", is left alone.
    for (auto& column : cells) {
      for (const auto& [english, si] : kSIUnitWords) {
        column[0].replace(QLatin1String(english), QLatin1String(si), Qt::CaseSensitive);
      }
    }
  }
  return cells;
}

QString CellTextsCsv(const CellTextColumns& cells) {
  // The first column sets the row count; a shorter column is padded with empty fields, so every
  // line has the same number of fields.
  const std::size_t rows = cells.empty() ? 0 : cells.front().size();
  QString csv;
  for (std::size_t row = 0; row < rows; ++row) {
    QStringList fields;
    for (const auto& column : cells) {
      const QString text = row < column.size() ? column[row] : QString();
      // Only row 0 holds symbol markup: "(N_1_)_60" is written as "(N1)60". The other rows go out
      // unchanged.
      fields << CsvField(row == 0 ? PlainSymbolText(text) : text);
    }
    // Every record ends with CR LF, the last one included.
    csv += fields.join(QLatin1Char(',')) + QLatin1String("\r\n");
  }
  return csv;
}

QString TableCsv(const TLiqData& project, int set) {
  return CellTextsCsv(TableCellTexts(project, set));
}

bool WriteCellTextsCsv(const CellTextColumns& cells, const QString& fileName, QString* error) {
  return WriteUtf8Atomically(CellTextsCsv(cells), fileName, error);
}

bool SaveTableCsv(const TLiqData& project, int set, const QString& fileName, QString* error) {
  // Reported through error here, because ColumnSet would throw for the same number.
  if (set < 0 || set >= kTableSetCount) {
    if (error != nullptr) *error = QStringLiteral("There is no table set %1.").arg(set);
    return false;
  }
  return WriteUtf8Atomically(TableCsv(project, set), fileName, error);
}

}  // namespace seismoterra
