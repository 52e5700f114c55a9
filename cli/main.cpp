// seismoterra-cli: opens, calculates, prints and converts liquefaction projects.
// Exit status: 0 success, 1 wrong usage, 2 a file cannot be opened, read or written,
// 3 the calculation failed, 4 any other failure.
#include <CLI/CLI.hpp>
#include <QApplication>
#include <iostream>
#include <string>

#include "Commands.h"
#include "Errors.h"
#include "Import.h"
#include "ImportCommand.h"
#include "LogoPicture.h"
#include "ReportCommand.h"
#include "ViewCommands.h"

namespace {

constexpr int kExitSuccess = 0;
constexpr int kExitUsage = 1;
constexpr int kExitFile = 2;
constexpr int kExitCalculation = 3;
constexpr int kExitOther = 4;

struct Arguments {
  std::string file;
  std::string output;
  bool json = false;
  bool csv = false;
  int set = 0;
  std::string paper = "A4";
  seismoterra::cli::ImportArguments importArgs;
};

struct Subcommands {
  const CLI::App* calc;
  const CLI::App* show;
  const CLI::App* saveAs;
  const CLI::App* create;
  const CLI::App* table;
  const CLI::App* graphs;
  const CLI::App* report;
  const CLI::App* importBoring;
};

// The graphs and the report draw through Qt (Qt Charts, QPainter), which needs an application
// object; the command line never shows a window, so it draws offscreen unless told otherwise.
template <class Work>
void RunWithQt(int argc, char** argv, Work work) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  work();
}

int Run(CLI::App& app, const Arguments& args, const Subcommands& sub, int argc, char** argv) {
  using namespace seismoterra::cli;
  if (sub.calc->parsed()) {
    RunCalc(args.file, args.json, std::cout);
  } else if (sub.show->parsed()) {
    RunShow(args.file, args.json, std::cout);
  } else if (sub.saveAs->parsed()) {
    RunSaveAs(args.file, args.output);
  } else if (sub.create->parsed()) {
    RunNew(args.output);
  } else if (sub.table->parsed()) {
    RunTable(args.file, args.set, args.csv, std::cout);
  } else if (sub.graphs->parsed()) {
    RunWithQt(argc, argv, [&] { RunGraphs(args.file, args.output, std::cout); });
  } else if (sub.report->parsed()) {
    RunWithQt(argc, argv, [&] { RunReport(args.file, args.output, args.paper); });
  } else if (sub.importBoring->parsed()) {
    RunImport(args.importArgs, std::cout);
  } else {
    std::cerr << app.help();
    return kExitUsage;
  }
  std::cout.flush();
  if (!std::cout) {
    std::cerr << "Cannot write the output\n";
    return kExitFile;
  }
  return kExitSuccess;
}

// Names a first argument that is neither an option nor a subcommand, which CLI11 would only
// call "not expected".
bool RefuseUnknownSubcommand(const CLI::App& app, int argc, char** argv) {
  if (argc < 2 || argv[1][0] == '-') return false;
  const std::string name = argv[1];
  std::string known;
  for (const CLI::App* sub : app.get_subcommands({})) {
    if (sub->get_name() == name) return false;
    known += (known.empty() ? "" : ", ") + sub->get_name();
  }
  std::cerr << "Unknown subcommand \"" << name << "\" (the subcommands are " << known
            << "; see seismoterra-cli --help)\n";
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Seismoterra: liquefaction analysis after Idriss & Boulanger (2008), SPT based",
               "seismoterra-cli"};
  app.require_subcommand(1);
  app.set_version_flag("--version", std::string("seismoterra-cli ") + SEISMOTERRA_VERSION,
                       "Print the program's version and exit");
  Arguments args;

  CLI::App* calc = app.add_subcommand("calc", "Calculate a project and print the results");
  calc->add_option("FILE", args.file, "Project file (.tvx)")->required();
  calc->add_flag("--json", args.json, "Print the results as JSON");

  CLI::App* show = app.add_subcommand("show", "Print the inputs of a project");
  show->add_option("FILE", args.file, "Project file (.tvx)")->required();
  show->add_flag("--json", args.json, "Print the inputs as JSON");

  CLI::App* saveAs =
      app.add_subcommand("save-as", "Open a project and save it in the current file format");
  saveAs->add_option("IN", args.file, "Project file to open")->required();
  saveAs->add_option("OUT", args.output, "Project file to write")->required();

  CLI::App* create = app.add_subcommand("new", "Save a new project with the default inputs");
  create->add_option("OUT", args.output, "Project file to write")->required();

  CLI::App* table = app.add_subcommand(
      "table", "Calculate a project and print one column set of the results table");
  table->add_option("FILE", args.file, "Project file (.tvx)")->required();
  table
      ->add_option("--set", args.set,
                   "Column set: 1 SPT corrections, 2 triggering, 3 dynamic settlement, "
                   "4 lateral displacement")
      ->required()
      ->check(CLI::Range(1, 4));
  table->add_flag("--csv", args.csv, "Print CSV (headings in plain text) instead of a table");

  CLI::App* graphs =
      app.add_subcommand("graphs", "Calculate a project and write its graphs as PNG pictures");
  graphs->add_option("FILE", args.file, "Project file (.tvx)")->required();
  graphs->add_option("--out", args.output, "Folder for the pictures (created when missing)")
      ->required();

  CLI::App* report = app.add_subcommand(
      "report", "Calculate a project and write its printed report as a PDF file");
  report->add_option("FILE", args.file, "Project file (.tvx)")->required();
  report->add_option("-o,--output", args.output, "PDF file to write")->required();
  report->add_option("--paper", args.paper, "Paper size: A4 (default) or Letter")
      ->check(CLI::IsMember({"A4", "Letter"}));

  CLI::App* importBoring = app.add_subcommand(
      "import",
      "Make a project file from a boring in CSV/TSV, AGS4 or JSON (as show --json prints)");
  importBoring->add_option("IN", args.importArgs.Input, "Boring to import")->required();
  importBoring->add_option("-o,--output", args.importArgs.Output, "Project file to write (.tvx)")
      ->required();
  importBoring
      ->add_option("--format", args.importArgs.Format, "Input format (default: by the extension)")
      ->check(CLI::IsMember({"csv", "tsv", "ags", "json"}));
  importBoring->add_option("--boring", args.importArgs.Boring,
                           "AGS4: the LOCA_ID of the boring to import");
  importBoring
      ->add_option("--units", args.importArgs.Units,
                   "Unit system of the project (default: as the input says)")
      ->check(CLI::IsMember({"english", "si"}));

  if (RefuseUnknownSubcommand(app, argc, argv)) return kExitUsage;
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help is a success; every parse error is wrong usage, whatever CLI11's own code.
    return app.exit(e) == 0 ? kExitSuccess : kExitUsage;
  }

  try {
    return Run(app, args, {calc, show, saveAs, create, table, graphs, report, importBoring},
               argc, argv);
  } catch (const seismoterra::ECalculationError& e) {
    // The fixed message, then where the calculation failed.
    std::cerr << seismoterra::kCalculationErrorText << '\n' << e.what() << '\n';
    return kExitCalculation;
  } catch (const seismoterra::EFileFormatError& e) {
    // The reader's message does not say which file it refused.
    std::cerr << args.file << ": " << e.what() << '\n';
    return kExitFile;
  } catch (const seismoterra::EImportError& e) {
    // What cannot be imported, where; nothing has been written.
    std::cerr << e.what() << '\n';
    return kExitFile;
  } catch (const seismoterra::EFileError& e) {
    std::cerr << e.what() << '\n';
    return kExitFile;
  } catch (const seismoterra::EPictureError& e) {
    std::cerr << e.what() << '\n';
    return kExitFile;
  } catch (const seismoterra::cli::EViewCommandError& e) {
    std::cerr << e.what() << '\n';
    return kExitFile;
  } catch (const std::exception& e) {
    std::cerr << "Unexpected error: " << e.what() << '\n';
    return kExitOther;
  }
}
