#include "OutputPaths.h"

#include <filesystem>
#include <map>
#include <system_error>

#include "Errors.h"

namespace seismoterra::cli {

std::vector<std::string> OutputsOfInputs(const std::vector<std::string>& inputs,
                                         const std::string& output,
                                         const std::optional<std::string>& extension) {
  if (inputs.size() == 1) return {output};
  std::vector<std::string> outputs;
  std::map<std::string, std::string> inputOf;
  for (const std::string& input : inputs) {
    std::filesystem::path name = std::filesystem::path(input).filename();
    if (extension) name.replace_extension(*extension);
    const std::string target = (std::filesystem::path(output) / name).string();
    const auto [earlier, isNew] = inputOf.emplace(target, input);
    if (!isNew) {
      throw EUsageError("\"" + earlier->second + "\" and \"" + input + "\" would both write \"" +
                        target + "\"");
    }
    outputs.push_back(target);
  }
  return outputs;
}

void CreateFolder(const std::string& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    throw EFileError("Cannot create the folder \"" + folder + "\". " + error.message());
  }
}

}  // namespace seismoterra::cli
