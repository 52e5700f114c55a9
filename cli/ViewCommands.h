// The subcommand that reuses the program's graph drawing (Qt Charts): the graph pictures.
// It raises the engine's exceptions and EViewCommandError; the batch run reports them per file.
#pragma once

#include <string>

#include "cli/Batch.h"

namespace seismoterra::cli {

// Opens, calculates and writes the graph pictures as PNG files into outDir (created when
// missing); appends the paths written, one a line, to output's text, and the values the
// project's rules changed to its notices. Needs a QApplication.
void RunGraphs(const std::string& fileName, const std::string& outDir, FileOutput& output);

}  // namespace seismoterra::cli
