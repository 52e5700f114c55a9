// Import of a boring into a new project: CSV/TSV tables, AGS4 files and the JSON document of the
// command line's "show --json". Nothing is taken over unless the whole input was read and the
// profile is sound.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace seismoterra {

class TLiqData;

enum class ImportFormat { Csv, Ags, Json };

struct ImportOptions {
  ImportFormat Format = ImportFormat::Csv;
  std::string Boring;                 // AGS4: the LOCA_ID to import; may be empty with one boring
  std::optional<std::uint8_t> Units;  // overrides what the input says (0 English, 1 SI)
  char LocaleDecimal = '.';           // CSV: accepted beside "."
};

// An input that cannot be imported; the message says where and why.
class EImportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The format a file name's extension suggests: .ags → AGS4, .json → JSON, anything else CSV/TSV.
ImportFormat ImportFormatOfFileName(const std::string& fileName);

// Builds a fresh project from text and hands its inputs to target only when all of it was read;
// target is unchanged on EImportError.
void ImportProject(TLiqData& target, const std::string& text, const ImportOptions& options);

// Reads the file (at most 64 MiB) and imports it; every error message starts with the file name.
void ImportProjectFile(TLiqData& target, const std::string& fileName, const ImportOptions& options);

// The borings (LOCA_ID) an AGS4 text holds, in file order. Raises EImportError for a file that
// breaks the AGS4 rules.
std::vector<std::string> AgsBoringIds(const std::string& text);

}  // namespace seismoterra
