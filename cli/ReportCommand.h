// The report subcommand: the printed report of a project written as a PDF file.
#pragma once

#include <string>

namespace seismoterra::cli {

// Opens and calculates the project and writes its report to outFile on "A4" or "Letter" paper,
// with the subsurface profile to depth scale when asked. The values the project's rules changed
// are appended to notices, one line each.
// Raises the engine's exceptions, and EViewCommandError when the PDF cannot be written. Needs a
// QApplication (the graphs are drawn with Qt Charts).
void RunReport(const std::string& fileName, const std::string& outFile, const std::string& paper,
               std::string& notices, bool profileToScale = false);

}  // namespace seismoterra::cli
