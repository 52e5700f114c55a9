/*
 * Turns the text of a boring file into project inputs. A table ties each format to its names,
 * extensions and reader, and is used both to choose a format and to run it. The text is decoded to
 * UTF-8, read into a temporary project, given the optional groundwater depth, and only then handed
 * to the target. The file variant adds the reading of bytes and puts the file name before import
 * errors.
 */
#include "Import.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "DisplayRules.h"
#include "Errors.h"
#include "FileBytes.h"
#include "ImportParts.h"
#include "LiqData.h"
#include "ProjectFile.h"
#include "TextEncoding.h"

namespace seismoterra {
namespace {

// A JSON document states its unit system with its numbers; the option only relabels them.
void ReadJson(TLiqData& project, const std::string& text, const ImportOptions& options,
              ImportReport&) {
  ReadJsonProject(project, text);
  // This must follow the reading, so that the option wins over the units the document set.
  if (options.Units) project.SetUnits(*options.Units);
}

// Csv has two rows with the same reader. A search by format stops at the first one, "csv".
const std::array<ImportFormatInfo, 4>& FormatTable() {
  static const std::array<ImportFormatInfo, 4> kFormats = {{
      {ImportFormat::Csv, "csv", "CSV", {"csv", "txt"}, ReadCsvProject},
      {ImportFormat::Csv, "tsv", "TSV", {"tsv"}, ReadCsvProject},
      {ImportFormat::Ags, "ags", "AGS4", {"ags"}, ReadAgsProject},
      {ImportFormat::Json, "json", "JSON", {"json"}, ReadJson},
  }};
  return kFormats;
}

const ImportFormatInfo& InfoOf(ImportFormat format) {
  const auto& table = FormatTable();
  // The result is dereferenced without a check, so a new ImportFormat value needs a row in the
  // table.
  return *std::find_if(table.begin(), table.end(),
                       [&](const ImportFormatInfo& info) { return info.Format == format; });
}

}  // namespace

std::span<const ImportFormatInfo> ImportFormats() {
  return FormatTable();
}

std::optional<ImportFormat> ImportFormatNamed(const std::string& name) {
  for (const ImportFormatInfo& info : FormatTable())
    if (name == info.Name) return info.Format;
  return std::nullopt;
}

ImportFormat ImportFormatOfFileName(const std::string& fileName) {
  const std::string extension = NameKey(std::filesystem::path(fileName).extension().string());
  for (const ImportFormatInfo& info : FormatTable())
    for (const char* known : info.Extensions)
      if (extension == known) return info.Format;
  return ImportFormat::Csv;
}

ImportReport ImportProject(TLiqData& target, const std::string& text,
                           const ImportOptions& options) {
  // A reader may throw halfway through. The target is not touched before TakeInputsFrom, so a
  // failed import leaves it as it was.
  TLiqData project;
  ImportReport report;
  // Files come in the encodings spreadsheets save; the readers take UTF-8.
  const DecodedText decoded = DecodeText(text);
  InfoOf(options.Format).Read(project, decoded.Utf8, options, report);
  if (!decoded.Encoding.empty())
    report.Warnings.insert(report.Warnings.begin(),
                           "read as " + decoded.Encoding + " (the file is not UTF-8)");
  // Comes after the reader so that the option replaces a depth from the text, and is checked
  // before it is stored.
  if (options.DesignGWT) {
    const std::string problem =
        LimitProblem(project, static_cast<int>(InputTag::DesignGWT), *options.DesignGWT);
    if (!problem.empty()) throw EImportError("the design groundwater depth " + problem);
    project.DesignGWT = *options.DesignGWT;
  }
  target.TakeInputsFrom(project);
  return report;
}

ImportReport ImportProjectFile(TLiqData& target, const std::string& fileName,
                               const ImportOptions& options) {
  // Stands outside the try block, so errors raised while reading the file pass on without the
  // prefix added below.
  const std::vector<std::uint8_t> bytes =
      ReadRegularFile(fileName, kMaxProjectFileSize, "Not a boring file");
  try {
    return ImportProject(target, std::string(bytes.begin(), bytes.end()), options);
  } catch (const EImportError& e) {
    throw EImportError(std::filesystem::path(fileName).filename().string() + ": " + e.what());
  }
}

}  // namespace seismoterra
