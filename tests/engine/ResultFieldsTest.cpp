// The list of result fields that the JSON output and the calculation's finite-value check walk:
// it must name every member of a layer's result row, so that a member added to TLayerResult or
// TDryResult and forgotten in the list fails here instead of going unwritten and unchecked.
#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/model/LiqTypes.h"
#include "engine/results/ResultFields.h"

namespace seismoterra {
namespace {

std::ptrdiff_t OffsetIn(const void* object, const void* member) {
  return static_cast<const std::byte*>(member) - static_cast<const std::byte*>(object);
}

// How often each byte of a result row is covered by a listed member (its whole storage, padding
// of the 80-bit value included), the Dry group's members at the group's place in the row.
// Members whose offsets do not rise in the order of the list are named in outOfOrder.
std::vector<int> ByteCoverage(std::vector<std::string>& outOfOrder) {
  const TLayerResult row;
  std::vector<int> covered(sizeof(TLayerResult), 0);
  std::ptrdiff_t previous = -1;
  const auto cover = [&](std::string_view name, std::ptrdiff_t at, std::size_t size) {
    if (at <= previous) outOfOrder.emplace_back(name);
    previous = at;
    for (std::size_t i = 0; i < size; ++i) ++covered[static_cast<std::size_t>(at) + i];
  };
  for (const LayerResultField& field : kLayerResultFields)
    cover(field.Name, OffsetIn(&row, &(row.*field.Member)), sizeof(row.*field.Member));
  for (const DryResultField& field : kDryResultFields)
    cover(field.Name, OffsetIn(&row, &(row.Dry.*field.Member)), sizeof(row.Dry.*field.Member));
  return covered;
}

TEST(ResultFields, ListEveryMemberOfTheResultRowOnceInDeclarationOrder) {
  std::vector<std::string> outOfOrder;
  const std::vector<int> covered = ByteCoverage(outOfOrder);
  std::vector<std::size_t> missed;
  std::vector<std::size_t> twice;
  for (std::size_t at = 0; at < covered.size(); ++at) {
    if (covered[at] == 0) missed.push_back(at);
    if (covered[at] > 1) twice.push_back(at);
  }
  EXPECT_TRUE(missed.empty()) << "bytes of TLayerResult that no listed member holds, from offset "
                              << missed.front() << " (" << missed.size() << " bytes)";
  EXPECT_TRUE(twice.empty()) << "a member is listed twice, at offset " << twice.front();
  EXPECT_TRUE(outOfOrder.empty()) << "out of declaration order: " << outOfOrder.front();
  // The Dry group is the last member of the row, so its list reaches the row's end.
  const TLayerResult row;
  EXPECT_EQ(OffsetIn(&row, &row.Dry) + sizeof(TDryResult), sizeof(TLayerResult));
}

TEST(ResultFields, NamesAreDistinctWithinEachList) {
  std::set<std::string_view> layer;
  for (const LayerResultField& field : kLayerResultFields) {
    EXPECT_TRUE(layer.insert(field.Name).second) << field.Name;
  }
  std::set<std::string_view> dry;
  for (const DryResultField& field : kDryResultFields) {
    EXPECT_TRUE(dry.insert(field.Name).second) << field.Name;
  }
}

}  // namespace
}  // namespace seismoterra
