// The import subcommand: a boring from CSV/TSV, AGS4 or JSON into a new project file.
#pragma once

#include <ostream>
#include <string>

namespace seismoterra::cli {

struct ImportArguments {
  std::string Input;
  std::string Output;
  std::string Format;  // "csv", "tsv", "ags", "json" or empty: by the input's extension
  std::string Boring;  // AGS4 LOCA_ID
  std::string Units;   // "english", "si" or empty: as the input says
};

// Imports the input and saves it as the output; nothing is written when the import fails
// (EImportError, EFileError). Prints one line naming what was written.
void RunImport(const ImportArguments& args, std::ostream& out);

}  // namespace seismoterra::cli
