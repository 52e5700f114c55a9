#include "ViewCommands.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include "GraphFiles.h"
#include "LiqData.h"
#include "SymbolText.h"
#include "TableCells.h"
#include "TextTable.h"

namespace seismoterra::cli {
namespace {

TLiqData& OpenAndCalculate(TLiqData& project, const std::string& fileName) {
  project.LoadFromFile(fileName);
  project.Calculate();
  return project;
}

void PrintText(const CellTextColumns& cells, std::ostream& out) {
  TextTable table;
  for (const auto& column : cells) table.AddColumn(PlainSymbolText(column.at(0)).toStdString());
  const std::size_t rows = cells.empty() ? 0 : cells.front().size();
  for (std::size_t row = 1; row < rows; ++row) {
    std::vector<std::string> line;
    for (const auto& column : cells) line.push_back(column.at(row).toStdString());
    table.AddRow(std::move(line));
  }
  table.Print(out);
}

}  // namespace

void RunTable(const std::string& fileName, int set, bool csv, std::ostream& out) {
  if (set < 1 || set > kTableSetCount) {
    throw EViewCommandError("The column set must be 1 to " + std::to_string(kTableSetCount));
  }
  // The command line writes numbers with a point, whatever the user's language: its tables
  // and CSV are read by scripts.
  QLocale::setDefault(QLocale::c());
  TLiqData project;
  OpenAndCalculate(project, fileName);
  if (csv) {
    out << TableCsv(project, set - 1).toStdString();
  } else {
    out << TableSetTitle(set - 1).toStdString() << "\n\n";
    PrintText(TableCellTexts(project, set - 1), out);
  }
}

void RunGraphs(const std::string& fileName, const std::string& outDir, std::ostream& out) {
  TLiqData project;
  OpenAndCalculate(project, fileName);
  QStringList written;
  QString error;
  if (!SaveAllGraphs(project, QString::fromStdString(outDir), QStringLiteral("png"), &written,
                     &error)) {
    throw EViewCommandError(error.toStdString());
  }
  for (const QString& path : written) out << path.toStdString() << '\n';
}

}  // namespace seismoterra::cli
