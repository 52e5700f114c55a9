// The property the import fuzz targets check, one format each.
//
// Any input must either be refused with EImportError, leaving the project untouched, or be
// imported completely; an imported project must save to bytes that read back and save again to
// the very same bytes. Anything else (a crash, another exception, a sanitizer report) is a fault.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/io/import/Import.h"
#include "engine/io/tvx/ProjectFile.h"
#include "engine/model/LiqData.h"

inline int FuzzImport(seismoterra::ImportFormat format, const std::uint8_t* data,
                      std::size_t size) {
  using namespace seismoterra;
  TLiqData project;
  project.Reset(45000);
  const std::vector<std::uint8_t> untouched = WriteProjectBytes(project);
  ImportOptions options;
  options.Format = format;
  // The locale's decimal separator varies with the input, as it does between users.
  options.LocaleDecimal = size % 2 == 0 ? '.' : ',';
  try {
    ImportProject(project, std::string(reinterpret_cast<const char*>(data), size), options);
  } catch (const EImportError&) {
    if (WriteProjectBytes(project) != untouched) std::abort();
    return 0;
  }
  const std::vector<std::uint8_t> saved = WriteProjectBytes(project);
  TLiqData reloaded;
  ReadProjectBytes(reloaded, saved.data(), saved.size());
  if (WriteProjectBytes(reloaded) != saved) std::abort();
  return 0;
}
