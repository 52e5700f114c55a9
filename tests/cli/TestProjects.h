// Small realistic projects for the CLI tests, with one layer of every flag.
#pragma once

#include <filesystem>
#include <string>

#include "engine/model/LiqData.h"

namespace seismoterra::testing {

// Six layers: unsaturated sand above the design water table, saturated sands, a clay layer
// and an unreliable layer. English or SI units; sloping ground as asked. Both fillers leave the
// project as the window saves it (its rules applied), so opening the file gives no notices.
void FillSampleProject(TLiqData& project, bool si, bool slopingGround);

// The sample project grown to a number of layers that the variant chooses (up to the 60 a project
// holds), in English or SI units, on sloping or level ground, with its own shaking and blow
// counts: projects of many sizes and results from one number.
void FillVariedProject(TLiqData& project, int variant);

// A temporary folder removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string operator/(const std::string& name) const { return (m_path / name).string(); }

 private:
  std::filesystem::path m_path;
};

}  // namespace seismoterra::testing
