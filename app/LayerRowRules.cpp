#include "LayerRowRules.h"

#include <cstdlib>
#include <string>

#include "DecimalText.h"
#include "DisplayRules.h"
#include "LayerFlagRule.h"
#include "LiqData.h"

namespace seismoterra {

namespace {

// A field written with a number reads back as the number its text shows.
long double AsShown(const TLiqData& project, InputTag tag, long double value) {
  const std::string text =
      FormatDecimal(ApplyInputLimit(project, tag, value), DecimalsOf(project, tag));
  return std::strtold(text.c_str(), nullptr);
}

}  // namespace

void StoreRow(TLiqData& project, int index, std::vector<RowEntry>& rows, ForcedFlags& forced) {
  TLayerList& layers = project.Layers;
  if (index < 0 || index >= layers.Count() || index >= static_cast<int>(rows.size())) return;
  TLayer* layer = layers.GetLayer(index);
  const RowEntry& row = rows[static_cast<std::size_t>(index)];

  layer->MaterialType = row.Material;
  layer->SoilClass = row.SoilClass;
  layer->Consistency = row.Consistency;

  // The flag is judged on the stored bottom, before the row's bottom is read, and on the new
  // bottom for a flag the window forced itself.
  const long double storedBottom = layer->BottomDepth;
  layer->BottomDepth = ApplyInputLimit(project, InputTag::BottomDepth, row.Bottom);
  const FlagDecision flag = DecideLayerFlag(storedBottom, layer->BottomDepth, project.DesignGWT,
                                            row.ShownFlag, forced.count(layer) > 0);
  layer->LayerFlag = flag.Flag;
  if (flag.Forced) {
    forced.insert(layer);
  } else {
    forced.erase(layer);
  }

  // A new bottom pushes every later layer that would lie above it down to it.
  const int count = std::min(layers.Count(), static_cast<int>(rows.size()));
  for (int j = index + 1; j < count; ++j) {
    TLayer* later = layers.GetLayer(j);
    if (layers.GetLayer(j - 1)->BottomDepth > later->BottomDepth) {
      later->BottomDepth = layer->BottomDepth;
      rows[static_cast<std::size_t>(j)].Bottom =
          AsShown(project, InputTag::BottomDepth, later->BottomDepth);
    }
  }

  layer->NField = ApplyInputLimit(project, InputTag::NField, row.NField);
  layer->FinesContent = ApplyInputLimit(project, InputTag::FinesContent, row.Fines);

  // Energy ratios follow the first layer's: rows holding its old ratio take its new one, and
  // a row left at 0 (or empty) takes the first layer's ratio.
  TLayer* first = layers.GetLayer(0);
  if (index == 0) {
    for (int other = 1; other < count; ++other) {
      RowEntry& entry = rows[static_cast<std::size_t>(other)];
      if (entry.Energy == first->EnergyRatio) entry.Energy = 0;
    }
    layer->EnergyRatio = ApplyInputLimit(project, InputTag::EnergyRatio, row.Energy);
  } else if (row.Energy == 0) {
    layer->EnergyRatio = first->EnergyRatio;
  } else {
    layer->EnergyRatio = ApplyInputLimit(project, InputTag::EnergyRatio, row.Energy);
  }
}

void StoreRows(TLiqData& project, std::vector<RowEntry> rows, ForcedFlags& forced) {
  for (int i = 0; i < project.Layers.Count(); ++i) StoreRow(project, i, rows, forced);
}

}  // namespace seismoterra
