// The rules that turn what the layer rows hold into the layer list, without widgets: limits,
// the flag a layer keeps, bottoms that push later layers down and energy ratios that follow
// the first layer.
#pragma once

#include <unordered_set>
#include <vector>

#include "LiqTypes.h"

namespace seismoterra {

class TLayer;
class TLiqData;

// What one row's controls hold, as numbers (a field that is empty or no number holds 0).
struct RowEntry {
  TMaterialType Material = lpmtNone;
  TUSCS SoilClass = lpusNone;
  TConsistency Consistency = lpconNone;
  TFlags ShownFlag = flNone;
  long double Bottom = 0;
  long double NField = 0;
  long double Fines = 0;
  long double Energy = 0;
};

// Layers whose "Unsaturated" the window set itself (their rows showed another flag).
using ForcedFlags = std::unordered_set<const TLayer*>;

// Reads row `index` into its layer, as leaving a field does:
// - the flag: "Unsaturated" for a layer whose stored bottom lies at or above the design
//   groundwater depth, otherwise what the row shows (see DecideLayerFlag);
// - the bottom; every later layer that would lie above it is pushed down to it, and its row
//   then holds that bottom as its field shows it;
// - blow count and fines content through their limits;
// - the energy ratio: a first row's change carries over to every row that held the first
//   layer's old ratio (those rows are set to 0), and a row left at 0 takes the first layer's.
// rows holds one entry per layer; the entries of later rows change as their fields would.
void StoreRow(TLiqData& project, int index, std::vector<RowEntry>& rows, ForcedFlags& forced);

// Every row from the first to the last, as the window commits its fields.
void StoreRows(TLiqData& project, std::vector<RowEntry> rows, ForcedFlags& forced);

}  // namespace seismoterra
