#include "charts/ProfileLayout.h"

#include <algorithm>

#include "engine/model/EnumNames.h"
#include "engine/model/LiqData.h"
#include "engine/rules/DisplayRules.h"

namespace seismoterra {

std::optional<std::vector<ProfileBand>> BandsToScale(const std::vector<double>& bottoms) {
  if (bottoms.empty() || !(bottoms.back() > 0)) return std::nullopt;
  std::vector<ProfileBand> bands;
  bands.reserve(bottoms.size());
  double top = 0;
  for (const double bottom : bottoms) {
    // A bottom above the one before (which the layer rows never keep) draws no band.
    bands.push_back({top, std::max(bottom - top, 0.0)});
    top = std::max(top, bottom);
  }
  return bands;
}

std::optional<double> DepthOnBands(const std::vector<double>& bottoms,
                                   const std::vector<ProfileBand>& bands, double depth) {
  const size_t count = std::min(bottoms.size(), bands.size());
  double top = 0;
  for (size_t k = 0; k < count; ++k) {
    const double bottom = bottoms[k];
    if (depth >= top && depth <= bottom) {
      const double share = bottom > top ? (depth - top) / (bottom - top) : 0.0;
      return bands[k].Top + share * bands[k].Height;
    }
    top = std::max(top, bottom);
  }
  return std::nullopt;
}

std::string WaterTableLabel(const TLiqData& project) {
  return "GWT " + FieldText(project, InputTag::DesignGWT, project.DesignGWT) + " " +
         UnitWordsOf(project.IsSI()).Length;
}

bool NeedsLegend(const std::vector<int>& bandPixels, const std::vector<bool>& hasTexts,
                 int textUnit) {
  const size_t count = std::min(bandPixels.size(), hasTexts.size());
  for (size_t k = 0; k < count; ++k) {
    if (hasTexts[k] && !BandHoldsTexts(bandPixels[k], textUnit)) return true;
  }
  return false;
}

std::string LayerName(int k) {
  return "L" + std::to_string(k + 1);
}

std::string LayerNames(const std::vector<int>& positions) {
  std::string names;
  size_t i = 0;
  while (i < positions.size()) {
    size_t last = i;
    while (last + 1 < positions.size() && positions[last + 1] == positions[last] + 1) ++last;
    if (!names.empty()) names += ", ";
    if (last - i >= 2) {
      names += LayerName(positions[i]) + "\u2013" + LayerName(positions[last]);
    } else {
      for (size_t j = i; j <= last; ++j) names += (j > i ? ", " : "") + LayerName(positions[j]);
    }
    i = last + 1;
  }
  return names;
}

std::string BandTexts::OneLine() const {
  if (Material.empty()) return Classification;
  if (Classification.empty()) return Material;
  return Material + ", " + Classification;
}

BandTexts BandTextsOf(const TLayer& layer) {
  BandTexts texts;
  texts.Material = EnumDisplayName(layer.MaterialType);
  texts.Classification = EnumDisplayName(layer.SoilClass);
  if (!texts.Classification.empty() && layer.Consistency != lpconNone) {
    texts.Classification += ", ";
  }
  texts.Classification += EnumDisplayName(layer.Consistency);
  return texts;
}

std::string LegendEntry::Text() const {
  const std::string texts = Look.Texts.OneLine();
  return texts.empty() ? LayerNames(Positions) : LayerNames(Positions) + ": " + texts;
}

std::vector<LegendEntry> LegendEntries(const std::vector<LegendLook>& looks) {
  std::vector<LegendEntry> entries;
  for (int k = 0; k < static_cast<int>(looks.size()); ++k) {
    const auto same = std::find_if(entries.begin(), entries.end(),
                                   [&](const LegendEntry& e) { return e.Look == looks[k]; });
    if (same != entries.end()) {
      same->Positions.push_back(k);
    } else {
      entries.push_back({looks[k], {k}});
    }
  }
  return entries;
}

int LegendRowPitch(int textUnit) {
  return textUnit + std::max(2, textUnit / 5);
}

int LegendEntryWidth(int textUnit, int textWidth) {
  return 2 * textUnit + textUnit / 2 + textWidth + textUnit;
}

LegendGrid PlanLegend(int entryCount, int textUnit, int width, int maxHeight,
                      const std::function<int(int)>& widestTextAt) {
  const int smallest = std::min(textUnit, std::max(8, textUnit / 2));
  LegendGrid grid;
  for (int unit = textUnit; unit >= smallest; --unit) {
    grid.TextUnit = unit;
    grid.ColumnWidth = LegendEntryWidth(unit, widestTextAt(unit));
    grid.Columns = std::clamp(width / std::max(grid.ColumnWidth, 1), 1, std::max(entryCount, 1));
    grid.Rows = (entryCount + grid.Columns - 1) / grid.Columns;
    grid.RowPitch = LegendRowPitch(unit);
    grid.Height = grid.Rows * grid.RowPitch;
    if (grid.Height <= maxHeight) break;
  }
  return grid;
}

}  // namespace seismoterra
