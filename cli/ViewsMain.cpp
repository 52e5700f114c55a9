// seismoterra-cli-views: the graphs and report subcommands of seismoterra-cli, which starts it
// with its own arguments for them. They draw through Qt (Qt Charts, QPainter), which needs an
// application object; the command line never shows a window, so it draws offscreen unless told
// otherwise. Same command line, messages and exit status as seismoterra-cli.
#include <QApplication>
#include <iostream>
#include <string>

#include "Batch.h"
#include "CommandLine.h"
#include "Failures.h"
#include "OutputPaths.h"
#include "ReportCommand.h"
#include "ViewCommands.h"

namespace {

using namespace seismoterra::cli;

int RunCommand(const CommandLine& line) {
  const Arguments& a = line.Args();
  const bool many = a.Files.size() > 1;
  std::size_t next = 0;
  if (line.Chosen() == Command::Graphs) {
    const std::vector<std::string> folders = OutputsOfInputs(a.Files, a.Output, "");
    return ForEachFile(
        a.Files, FileHeadings::None,
        [&](const std::string& file, std::string& out) { RunGraphs(file, folders[next++], out); },
        std::cout, std::cerr);
  }
  const std::vector<std::string> pdfs = OutputsOfInputs(a.Files, a.Output, ".pdf");
  return ForEachFile(
      a.Files, FileHeadings::None,
      [&](const std::string& file, std::string&) {
        const std::string& pdf = pdfs[next++];
        if (many) CreateFolder(a.Output);
        RunReport(file, pdf, a.Paper);
      },
      std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
  CommandLine line;
  if (const int status = line.Parse(argc, argv); status >= 0) return status;
  if (!line.DrawsWithQt()) {
    std::cerr << "This program draws the graphs and reports of seismoterra-cli; run "
                 "seismoterra-cli for the other subcommands\n";
    return kExitUsage;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  int status = kExitSuccess;
  try {
    status = RunCommand(line);
  } catch (...) {
    status = ReportFailure({}, std::cerr);
  }
  return AfterOutput(status, std::cout, std::cerr);
}
