// Fuzz entry point for the AGS4 import reader (the property: ImportFuzzProperty.h).
#include "fuzz/ImportFuzzProperty.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return FuzzImport(seismoterra::ImportFormat::Ags, data, size);
}
