// The subcommands of seismoterra-cli. Each raises the engine's exceptions; main maps them to
// exit codes.
#pragma once

#include <ostream>
#include <string>

namespace seismoterra::cli {

// Opens, calculates and prints the report or the results as JSON.
void RunCalc(const std::string& fileName, bool json, std::ostream& out);
// Opens and prints the inputs, readable or as JSON.
void RunShow(const std::string& fileName, bool json, std::ostream& out);
// Opens a project and saves it in the current file format.
void RunSaveAs(const std::string& input, const std::string& output);
// Saves the project a fresh start gives.
void RunNew(const std::string& output);

}  // namespace seismoterra::cli
