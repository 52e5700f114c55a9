#include "cli/Commands.h"

#include <sstream>

#include "cli/Failures.h"
#include "cli/JsonOutput.h"
#include "cli/TextReport.h"
#include "cli/TextTable.h"
#include "engine/model/LiqData.h"
#include "engine/results/ResultTable.h"
#include "engine/rules/DisplayRules.h"
#include "engine/rules/ProjectRules.h"
#include "engine/text/SymbolMarkup.h"
#include "engine/text/TerminalText.h"

namespace seismoterra::cli {
namespace {

JsonFrame FrameOf(const std::string& fileName) {
  if (fileName.empty()) return {};
  return {JsonLayout::OneLine, fileName};
}

void PrintText(const TextColumns& cells, std::ostream& out) {
  TextTable table;
  for (const auto& column : cells) table.AddColumn(PlainSymbolMarkup(column.at(0)));
  const std::size_t rows = cells.empty() ? 0 : cells.front().size();
  for (std::size_t row = 1; row < rows; ++row) {
    std::vector<std::string> line;
    for (const auto& column : cells) line.push_back(column.at(row));
    table.AddRow(std::move(line));
  }
  table.Print(out);
}

}  // namespace

void OpenForResults(TLiqData& project, const std::string& fileName, std::string& notices) {
  project.LoadFromFile(fileName);
  RuleNotices changed;
  ApplyProjectRules(project, &changed);
  notices += NoticeLines(fileName, changed);
}

std::string NoticeLines(const std::string& fileName, const RuleNotices& notices) {
  std::string lines;
  for (const RuleNotice& notice : notices)
    lines +=
        TerminalSafeText(fileName) + ": notice: " + TerminalSafeText(NoticeText(notice)) + '\n';
  return lines;
}

void CalculateProject(TLiqData& project, CalcOutput output, const std::string& fileName,
                      std::string& out, RuleNotices* notices) {
  // The inputs printed are those the results come from.
  ApplyProjectRules(project, notices);
  project.Calculate();
  switch (output) {
    case CalcOutput::Json:
      AppendResultsJson(project, FrameOf(fileName), out);
      return;
    case CalcOutput::Summary:
      AppendSummaryJson(project, fileName, out);
      return;
    case CalcOutput::Report:
      break;
  }
  std::ostringstream text;
  PrintProjectSection(project, text);
  PrintResultsSection(project, text);
  out += text.str();
}

void RunCalc(const std::string& fileName, CalcOutput output, bool ofMany, FileOutput& result) {
  TLiqData project;
  project.LoadFromFile(fileName);
  const bool named = ofMany || output == CalcOutput::Summary;
  RuleNotices notices;
  try {
    CalculateProject(project, output, named ? fileName : std::string(), result.Out, &notices);
  } catch (...) {
    // A calculation that fails still says what the rules changed before it.
    result.Notices += NoticeLines(fileName, notices);
    throw;
  }
  result.Notices += NoticeLines(fileName, notices);
}

void RunShow(const std::string& fileName, bool json, bool ofMany, std::string& out) {
  TLiqData project;
  project.LoadFromFile(fileName);
  if (json) {
    AppendInputsJson(project, FrameOf(ofMany ? fileName : std::string()), out);
  } else {
    std::ostringstream text;
    PrintProjectSection(project, text);
    out += text.str();
  }
}

void RunTable(const std::string& fileName, int set, bool csv, FileOutput& output) {
  if (set < 1 || set > ResultTableSetCount()) {
    throw EViewCommandError("The column set must be 1 to " + std::to_string(ResultTableSetCount()));
  }
  TLiqData project;
  OpenForResults(project, fileName, output.Notices);
  // The window offers no lateral displacement table on level ground, nor does the report print
  // one; the command line says so instead of printing numbers that mean nothing there.
  if (!ResultTableSetShown(project, set - 1)) {
    throw EViewCommandError(LateralViewRefusalText(LateralView::Table));
  }
  project.Calculate();
  std::string& out = output.Out;
  // The command line writes numbers with a point, whatever the user's language: its tables
  // and CSV are read by scripts.
  const TextColumns cells = ResultTableTexts(project, set - 1);
  if (csv) {
    out += TextColumnsCsv(cells);
  } else {
    std::ostringstream text;
    text << ResultTableTitle(set - 1) << "\n\n";
    PrintText(cells, text);
    out += text.str();
  }
}

void RunSaveAs(const std::string& input, const std::string& output) {
  TLiqData project;
  project.LoadFromFile(input);
  project.SaveToFile(output);
}

void RunNew(const std::string& output, bool si) {
  TLiqData project;
  if (si) project.SetSIDefaults();
  project.SaveToFile(output);
}

}  // namespace seismoterra::cli
