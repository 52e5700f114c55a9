#include "Import.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Errors.h"
#include "ImportParts.h"
#include "LiqData.h"
#include "ProjectFile.h"

namespace seismoterra {

TImportFormat ImportFormatOfFileName(const std::string& fileName) {
  const std::string extension = NameKey(std::filesystem::path(fileName).extension().string());
  if (extension == "ags") return TImportFormat::Ags;
  if (extension == "json") return TImportFormat::Json;
  return TImportFormat::Csv;
}

void ImportProject(TLiqData& target, const std::string& text, const TImportOptions& options) {
  TLiqData project;
  switch (options.Format) {
    case TImportFormat::Csv:
      ReadCsvProject(project, text, options);
      break;
    case TImportFormat::Ags:
      ReadAgsProject(project, text, options);
      break;
    case TImportFormat::Json:
      ReadJsonProject(project, text);
      if (options.Units) project.SetUnits(*options.Units);
      break;
  }
  target.TakeInputsFrom(project);
}

void ImportProjectFile(TLiqData& target, const std::string& fileName,
                       const TImportOptions& options) {
  std::error_code error;
  const auto status = std::filesystem::status(fileName, error);
  if (error) throw EFileError("Cannot open \"" + fileName + "\": " + error.message());
  if (!std::filesystem::is_regular_file(status))
    throw EFileError("Cannot open \"" + fileName + "\": not a regular file");
  if (std::filesystem::file_size(fileName, error) > kMaxProjectFileSize)
    throw EFileError("Cannot open \"" + fileName + "\": larger than 64 MiB");
  std::ifstream in(fileName, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in && !in.eof())
    throw EFileError("Cannot read \"" + fileName + "\": " + std::strerror(errno));
  try {
    ImportProject(target, text.str(), options);
  } catch (const EImportError& e) {
    throw EImportError(std::filesystem::path(fileName).filename().string() + ": " + e.what());
  }
}

}  // namespace seismoterra
