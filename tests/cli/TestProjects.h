// Small realistic projects for the CLI tests, with one layer of every flag.
#pragma once

#include <filesystem>
#include <string>

#include "LiqData.h"

namespace seismoterra::testing {

// Six layers: unsaturated sand above the design water table, saturated sands, a clay layer
// and an unreliable layer. English or SI units; sloping ground as asked.
void FillSampleProject(TLiqData& project, bool si, bool slopingGround);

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
