// The catalogue of result columns, the results table's column sets built from it, and the rule
// that shows the lateral displacement only on sloping ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/model/LiqData.h"
#include "engine/results/ResultTable.h"
#include "engine/rules/DisplayRules.h"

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

// Every column a set shows has a table heading and, but for the sample number, a result field;
// the sample number and the depth lead every set.
TEST(ResultTable, SetsShowCataloguedColumnsAfterTheFixedOnes) {
  for (int set = 0; set < kTableSetCount; ++set) {
    const std::vector<ResultColumn> columns = ResultTableColumns(set);
    ASSERT_GT(columns.size(), static_cast<std::size_t>(kTableFixedColumns)) << set;
    EXPECT_EQ(columns[0], ResultQuantity::SampleNumber);
    EXPECT_EQ(columns[1], ResultQuantity::Depth);
    std::set<ResultQuantity> distinct;
    for (const ResultColumn column : columns) {
      const int quantity = static_cast<int>(column.Quantity);
      EXPECT_EQ(column.Relationship, nullptr) << quantity;
      distinct.insert(column.Quantity);
      const ResultColumnDef& def = ResultColumnOf(column);
      EXPECT_NE(def.Heading, nullptr) << quantity;
      EXPECT_EQ(def.Field == nullptr, column == ResultQuantity::SampleNumber) << quantity;
    }
    EXPECT_EQ(distinct.size(), columns.size()) << "a column twice in set " << set;
  }
}

// One column a result field: its heading, decimals and flag rule have a single home.
TEST(ResultTable, EachResultFieldHasOneColumn) {
  std::vector<long double TLayerResult::*> fields;
  for (int c = 0; c < kResultQuantityCount; ++c) {
    const ResultColumn column(static_cast<ResultQuantity>(c));
    if (!ResultColumnExists(column)) continue;
    const ResultColumnDef& def = ResultColumnOf(column);
    if (def.Field == nullptr) continue;
    EXPECT_EQ(std::count(fields.begin(), fields.end(), def.Field), 0) << "column " << c;
    fields.push_back(def.Field);
    EXPECT_TRUE(def.Heading != nullptr || def.TextHeading != nullptr) << "column " << c;
  }
}

}  // namespace
}  // namespace seismoterra
