// The project's inputs and its calculated results as JSON documents.
#pragma once

#include <string>
#include <string_view>

#include "JsonWriter.h"

namespace seismoterra {
class TLiqData;
}

namespace seismoterra::cli {

// How a document is framed: indented for one file; on one line, headed by the member
// "File" / "file" naming the project file, when a run covers several.
struct JsonFrame {
  JsonLayout Layout = JsonLayout::Indented;
  std::string_view FileName;  // empty: no file member
};

// Header texts, logo size, site parameters and layers, each field by its name in the model.
void AppendInputsJson(const TLiqData& project, const JsonFrame& frame, std::string& out);
// The unit system, one result row per layer (with its dry settlement details and, where they
// assessed it, each comparison relationship's results under its key) and the totals with the
// severity indices (LPI and LSN, and each comparison's LPI under its key).
void AppendResultsJson(const TLiqData& project, const JsonFrame& frame, std::string& out);

}  // namespace seismoterra::cli
