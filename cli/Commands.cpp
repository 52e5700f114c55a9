#include "Commands.h"

#include "JsonOutput.h"
#include "LiqData.h"
#include "TextReport.h"

namespace seismoterra::cli {

void RunCalc(const std::string& fileName, bool json, std::ostream& out) {
  TLiqData project;
  project.LoadFromFile(fileName);
  project.Calculate();
  if (json) {
    WriteResultsJson(project, out);
  } else {
    PrintProjectSection(project, out);
    PrintResultsSection(project, out);
  }
}

void RunShow(const std::string& fileName, bool json, std::ostream& out) {
  TLiqData project;
  project.LoadFromFile(fileName);
  if (json)
    WriteInputsJson(project, out);
  else
    PrintProjectSection(project, out);
}

void RunSaveAs(const std::string& input, const std::string& output) {
  TLiqData project;
  project.LoadFromFile(input);
  project.SaveToFile(output);
}

void RunNew(const std::string& output) {
  TLiqData().SaveToFile(output);
}

}  // namespace seismoterra::cli
