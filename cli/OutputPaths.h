// Where each project of a run writes when one OUT argument serves them all.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Failures.h"

namespace seismoterra::cli {

// With one input, output itself. With several, output is a folder and each input writes to the
// entry named after the input's file name: kept whole when extension is empty (std::nullopt),
// otherwise with its extension replaced ("" drops it: a sub-folder). Raises EUsageError when two
// inputs would write to the same entry.
std::vector<std::string> OutputsOfInputs(const std::vector<std::string>& inputs,
                                         const std::string& output,
                                         const std::optional<std::string>& extension);

// Creates the folder and its parents when missing; raises EFileError when it cannot.
void CreateFolder(const std::string& folder);

}  // namespace seismoterra::cli
