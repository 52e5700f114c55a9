// seismoterra-cli: opens, calculates, prints and converts liquefaction projects, many files in
// one process. It loads no Qt library: the graphs and the report, which draw through Qt, are
// handed with the same arguments to the program beside it (seismoterra-cli-views).
// Exit status: 0 success, 1 wrong usage, 2 a file cannot be opened, read or written,
// 3 the calculation failed, 4 any other failure; over several files the highest of them.
#include <iostream>
#include <string>

#include "Batch.h"
#include "CommandLine.h"
#include "Commands.h"
#include "Failures.h"
#include "ImportCommand.h"
#include "OutputPaths.h"
#include "ViewsProgram.h"

namespace {

using namespace seismoterra::cli;

int RunCommand(const CommandLine& line, char** argv) {
  const Arguments& a = line.Args();
  const bool many = a.Files.size() > 1;
  switch (line.Chosen()) {
    case Command::Calc:
      return ForEachFile(
          a.Files, a.Json ? FileHeadings::None : FileHeadings::WhenMany,
          [&](const std::string& file, FileOutput& out) { RunCalc(file, a.Json, many, out); },
          std::cout, std::cerr);
    case Command::Show:
      return ForEachFile(
          a.Files, a.Json ? FileHeadings::None : FileHeadings::WhenMany,
          [&](const std::string& file, FileOutput& out) { RunShow(file, a.Json, many, out.Out); },
          std::cout, std::cerr);
    case Command::Table:
      return ForEachFile(
          a.Files, FileHeadings::WhenMany,
          [&](const std::string& file, FileOutput& out) { RunTable(file, a.Set, a.Csv, out); },
          std::cout, std::cerr);
    case Command::SaveAs: {
      const std::vector<std::string> outputs = OutputsOfInputs(a.Files, a.Output, std::nullopt);
      std::size_t next = 0;
      return ForEachFile(
          a.Files, FileHeadings::None,
          [&](const std::string& file, FileOutput&) {
            const std::string& output = outputs[next++];
            if (many) CreateFolder(a.Output);
            RunSaveAs(file, output);
          },
          std::cout, std::cerr);
    }
    case Command::New:
      return ForEachFile(
          a.Files, FileHeadings::None,
          [&](const std::string& file, FileOutput&) { RunNew(file, a.Units == "si"); }, std::cout,
          std::cerr);
    case Command::Import:
      RefuseOutputAmongInputs({a.Import.Input}, a.Import.Output);
      RunImport(a.Import, std::cout, std::cerr);
      return kExitSuccess;
    case Command::Graphs:
    case Command::Report:
      return StartViewsProgram(argv);
  }
  return kExitOther;
}

}  // namespace

int main(int argc, char** argv) {
  CommandLine line;
  if (const int status = line.Parse(argc, argv); status >= 0) return status;
  int status = kExitSuccess;
  try {
    status = RunCommand(line, argv);
  } catch (...) {
    status = ReportFailure({}, std::cerr);
  }
  return AfterOutput(status, std::cout, std::cerr);
}
