// The project's inputs and its calculated results as JSON documents.
#pragma once

#include <ostream>

namespace seismoterra {
class TLiqData;
}

namespace seismoterra::cli {

// Header texts, logo size, site parameters and layers, each field by its name in the model.
void WriteInputsJson(const TLiqData& project, std::ostream& out);
// The unit system, one result row per layer (with its dry settlement details) and the totals.
void WriteResultsJson(const TLiqData& project, std::ostream& out);

}  // namespace seismoterra::cli
