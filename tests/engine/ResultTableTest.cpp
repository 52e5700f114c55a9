// The results table's column sets and the rule that shows the lateral displacement only on
// sloping ground.
#include <gtest/gtest.h>

#include "DisplayRules.h"
#include "LiqData.h"
#include "ResultTable.h"

namespace seismoterra {
namespace {

TEST(ResultTable, LateralDisplacementSetOnlyWhereTheLateralResultsShow) {
  for (const bool sloping : {false, true}) {
    TLiqData project;
    project.SlopingGround = sloping;
    EXPECT_EQ(ShowsLateralResults(project), sloping);
    for (int set = 0; set < kTableSetCount; ++set) {
      const bool lateral =
          std::string(ResultTableTitle(set)) == "Lateral Displacement Calculations";
      EXPECT_EQ(set == kLateralTableSet, lateral) << set;
      EXPECT_EQ(ResultTableSetShown(project, set), !lateral || sloping)
          << "set " << set << (sloping ? ", sloping" : ", level");
    }
  }
}

}  // namespace
}  // namespace seismoterra
