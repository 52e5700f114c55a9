// show: the inputs of each project as the file holds them, readable or as JSON.
#include <sstream>

#include "cli/Commands.h"
#include "cli/TextReport.h"
#include "engine/io/export/JsonOutput.h"

namespace seismoterra::cli {

void RunShow(const std::string& fileName, bool json, bool ofMany, std::string& out) {
  const api::Project project = api::ReadProject(fileName);
  if (json) {
    AppendInputsJson(*project.Data, FileFrame(ofMany ? fileName : std::string()), out);
  } else {
    std::ostringstream text;
    PrintProjectSection(*project.Data, text);
    out += text.str();
  }
}

}  // namespace seismoterra::cli
