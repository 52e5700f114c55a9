// seismoterra-cli: opens, calculates, prints and converts liquefaction projects.
// Exit status: 0 success, 1 wrong usage, 2 a file cannot be opened, read or written,
// 3 the calculation failed, 4 any other failure.
#include <CLI/CLI.hpp>
#include <iostream>
#include <string>

#include "Commands.h"
#include "Errors.h"
#include "LogoPicture.h"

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
};

int Run(CLI::App& app, const Arguments& args, const CLI::App* calc, const CLI::App* show,
        const CLI::App* saveAs, const CLI::App* create) {
  using namespace seismoterra::cli;
  if (calc->parsed()) {
    RunCalc(args.file, args.json, std::cout);
  } else if (show->parsed()) {
    RunShow(args.file, args.json, std::cout);
  } else if (saveAs->parsed()) {
    RunSaveAs(args.file, args.output);
  } else if (create->parsed()) {
    RunNew(args.output);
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

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Seismoterra: liquefaction analysis after Idriss & Boulanger (2008), SPT based",
               "seismoterra-cli"};
  app.require_subcommand(1);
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

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help is a success; every parse error is wrong usage, whatever CLI11's own code.
    return app.exit(e) == 0 ? kExitSuccess : kExitUsage;
  }

  try {
    return Run(app, args, calc, show, saveAs, create);
  } catch (const seismoterra::ECalculationError&) {
    std::cerr << seismoterra::kCalculationErrorText << '\n';
    return kExitCalculation;
  } catch (const seismoterra::EFileFormatError& e) {
    std::cerr << e.what() << '\n';
    return kExitFile;
  } catch (const seismoterra::EFileError& e) {
    std::cerr << e.what() << '\n';
    return kExitFile;
  } catch (const seismoterra::EPictureError& e) {
    std::cerr << e.what() << '\n';
    return kExitFile;
  } catch (const std::exception& e) {
    std::cerr << "Unexpected error: " << e.what() << '\n';
    return kExitOther;
  }
}
