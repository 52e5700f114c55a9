// The report subcommand: the printed report of a project written as a PDF file.
#pragma once

#include <string>

namespace seismoterra::cli {

// Opens and calculates the project and writes its report to outFile on "A4" or "Letter" paper,
// with the subsurface profile to depth scale when asked.
// Raises the engine's exceptions, and EViewCommandError when the PDF cannot be written. Needs a
// QApplication (the graphs are drawn with Qt Charts).
void RunReport(const std::string& fileName, const std::string& outFile, const std::string& paper,
               bool profileToScale = false);

}  // namespace seismoterra::cli
