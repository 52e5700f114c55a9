// The sample projects in examples/ open and calculate, and keep the layer editor's rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "tests/cli/CliRunner.h"

namespace seismoterra::testing {
namespace {

TEST(Examples, OpenAndCalculate) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(SEISMOTERRA_EXAMPLES)) {
    if (entry.path().extension() != ".tvx") continue;
    ++count;
    const std::string path = entry.path().string();
    SCOPED_TRACE(path);

    const CliResult calc = RunCli({"calc", path, "--json"});
    EXPECT_EQ(calc.ExitCode, 0) << calc.Err;

    const CliResult show = RunCli({"show", path, "--json"});
    ASSERT_EQ(show.ExitCode, 0) << show.Err;
    const nlohmann::json inputs = nlohmann::json::parse(show.Out);
    const auto& layers = inputs.at("Layers");
    EXPECT_GE(layers.size(), 2u);
    EXPECT_LE(layers.size(), 60u);
    const double designGwt = inputs.at("DesignGWT");
    double top = 0;
    for (const auto& layer : layers) {
      const double bottom = layer.at("BottomDepth");
      EXPECT_GT(bottom, top);
      top = bottom;
      if (bottom <= designGwt) {
        EXPECT_EQ(layer.at("LayerFlag"), 1) << "unsaturated at " << bottom;
      }
    }
    EXPECT_NE(inputs.at("Organization"), "");
  }
  EXPECT_GE(count, 2);
}

}  // namespace
}  // namespace seismoterra::testing
