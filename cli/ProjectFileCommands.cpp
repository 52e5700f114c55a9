// save-as and new: project files written without a calculation.
#include "cli/Commands.h"

namespace seismoterra::cli {

void RunSaveAs(const std::string& input, const std::string& output) {
  api::SaveProject(api::ReadProject(input), output);
}

void RunNew(const std::string& output, bool si) {
  api::SaveProject(api::NewProject(si), output);
}

}  // namespace seismoterra::cli
