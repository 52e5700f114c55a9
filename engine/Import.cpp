#include "Import.h"

#include <filesystem>
#include <string>
#include <vector>

#include "Errors.h"
#include "FileBytes.h"
#include "ImportParts.h"
#include "LiqData.h"
#include "ProjectFile.h"

namespace seismoterra {

ImportFormat ImportFormatOfFileName(const std::string& fileName) {
  const std::string extension = NameKey(std::filesystem::path(fileName).extension().string());
  if (extension == "ags") return ImportFormat::Ags;
  if (extension == "json") return ImportFormat::Json;
  return ImportFormat::Csv;
}

void ImportProject(TLiqData& target, const std::string& text, const ImportOptions& options) {
  TLiqData project;
  switch (options.Format) {
    case ImportFormat::Csv:
      ReadCsvProject(project, text, options);
      break;
    case ImportFormat::Ags:
      ReadAgsProject(project, text, options);
      break;
    case ImportFormat::Json:
      ReadJsonProject(project, text);
      if (options.Units) project.SetUnits(*options.Units);
      break;
  }
  target.TakeInputsFrom(project);
}

void ImportProjectFile(TLiqData& target, const std::string& fileName,
                       const ImportOptions& options) {
  const std::vector<std::uint8_t> bytes =
      ReadRegularFile(fileName, kMaxProjectFileSize, "Not a boring file");
  try {
    ImportProject(target, std::string(bytes.begin(), bytes.end()), options);
  } catch (const EImportError& e) {
    throw EImportError(std::filesystem::path(fileName).filename().string() + ": " + e.what());
  }
}

}  // namespace seismoterra
