// The project model: defaults, layer fills, units and limits, classification sets and bands.
#include <gtest/gtest.h>

#include <bitset>

#include "engine/model/EnumNames.h"
#include "engine/model/LiqData.h"

namespace seismoterra {
namespace {

double FixedToday() {
  return 46371.75;
}  // 15 December 2026, 18:00

TEST(Project, DefaultsOfANewProject) {
  TLiqData p;
  p.Reset(FixedToday());
  EXPECT_EQ(p.ProjectDate, 46371.0);  // time of day cut off
  EXPECT_EQ(p.Units, 0);
  EXPECT_EQ(p.PGA, 0.99L);
  EXPECT_EQ(p.Magnitude, 6.9L);
  EXPECT_EQ(p.DesignGWT, 5.91L);
  EXPECT_EQ(p.SiteGWT, 16.4L);
  EXPECT_EQ(p.UnitWeightAbove, 121);
  EXPECT_EQ(p.UnitWeightBelow, 127.3L);
  EXPECT_EQ(p.BoreholeDiameter, 4);
  EXPECT_EQ(p.RodStickUp, 4.9L);
  EXPECT_EQ(p.ReservedValue, 10);
  EXPECT_TRUE(p.LinerCorrection);
  EXPECT_TRUE(p.SlopingGround);
  EXPECT_FALSE(p.Logo.has_value());
  ASSERT_EQ(p.Layers.Count(), 2);
  for (int i = 0; i < 2; ++i) {
    const TLayer* l = p.Layers[i];
    EXPECT_EQ(l->BottomDepth, 0);
    EXPECT_EQ(l->NField, 0);
    EXPECT_EQ(l->FinesContent, 0);
    EXPECT_EQ(l->EnergyRatio, 0);
    EXPECT_EQ(l->LayerFlag, flNone);
    EXPECT_EQ(l->FillStyle, bsClear);
    EXPECT_EQ(l->OwnerList, &p.Layers);
    EXPECT_EQ(l->Project, &p);
  }
  EXPECT_EQ(p.Layers[0]->FillColor, 0xFFFFFFu);
  EXPECT_EQ(p.Layers[1]->FillColor, 0xC0C0C0u);
  EXPECT_EQ(p.TotalDynSettlement, 0);
  EXPECT_EQ(p.Results[60].Depth, 0);
}

TEST(Project, AppendedLayersCycleColoursAndHatches) {
  TLiqData p;
  p.Layers.Clear();
  const TColor colours[] = {0xFFFFFF, 0xC0C0C0, 0x53537C};
  const TBrushStyle styles[] = {bsClear,    bsFDiagonal,  bsBDiagonal, bsDiagCross,
                                bsVertical, bsHorizontal, bsClear};
  for (int n = 1; n <= 19; ++n) {
    const TLayer* l = p.Layers.AppendLayer();
    EXPECT_EQ(l->FillColor, colours[(n - 1) % 3]) << n;
    EXPECT_EQ(l->FillStyle, styles[(n - 1) / 3]) << n;
  }
}

TEST(Project, TotalDepthIsTheLastBottom) {
  TLiqData p;
  p.Layers.Clear();
  EXPECT_EQ(p.TotalDepth(), 0);
  p.Layers.AppendLayer()->BottomDepth = 35;
  p.Layers.AppendLayer()->BottomDepth = 20;
  EXPECT_EQ(p.TotalDepth(), 20);
}

TEST(Project, UnitsSelectTheLimitTable) {
  TLiqData p;
  p.SetUnits(1);
  EXPECT_EQ(p.InputLimits[2].Min, 76);
  EXPECT_EQ(p.InputLimits[2].Max, 460);
  EXPECT_EQ(p.InputLimits[2].Decimals, 1);
  EXPECT_EQ(p.InputLimits[3].Max, 1.83L);
  EXPECT_EQ(p.InputLimits[6].Min, 12.8L);
  p.SetUnits(0);
  EXPECT_EQ(p.InputLimits[2].Min, 3);
  EXPECT_EQ(p.InputLimits[2].Max, 18);
  p.SetUnits(7);  // any non-zero value is SI
  EXPECT_EQ(p.InputLimits[2].Min, 76);
  EXPECT_TRUE(p.IsSI());
  p.BoreholeDiameter = 100;
  p.Reset();
  EXPECT_EQ(p.Units, 0);
  EXPECT_EQ(p.InputLimits[2].Max, 18);
  EXPECT_EQ(p.BoreholeDiameter, 4);
}

TEST(Project, LimitTables) {
  struct Case {
    int tag;
    long double min, max;
    int decimals;
  };
  const Case english[] = {{1, 0.01L, 1.5L, 3}, {2, 0.1L, 12, 1}, {3, 3, 18, 1},   {4, 0, 6, 1},
                          {5, 0, 0, 2},        {6, 0, 0, 1},     {7, 80, 145, 1}, {8, 0, 0, 1},
                          {9, 0, 0, 2},        {10, 0, 0, 2},    {11, 1, 50, 0},  {12, 0, 100, 0},
                          {13, 50, 90, 0},     {14, 0, 0, 2},    {15, 0, 0, 2}};
  for (const Case& c : english) {
    const InputLimit& l = EnglishInputLimits[c.tag - 1];
    EXPECT_EQ(l.Min, c.min) << c.tag;
    EXPECT_EQ(l.Max, c.max) << c.tag;
    EXPECT_EQ(l.Decimals, c.decimals) << c.tag;
  }
  EXPECT_EQ(SIInputLimits[6].Max, 22.4L);
}

TEST(LayerList, IndexErrorsAndEditing) {
  TLiqData p;
  EXPECT_THROW(p.Layers.GetLayer(2), std::out_of_range);
  EXPECT_THROW(p.Layers.GetLayer(-1), std::out_of_range);
  TLayer* first = p.Layers[0];
  TLayer* second = p.Layers[1];
  p.Layers.Move(0, 1);
  EXPECT_EQ(p.Layers[0], second);
  EXPECT_EQ(p.Layers.IndexOf(first), 1);
  p.Layers.Delete(0);
  EXPECT_EQ(p.Layers.Count(), 1);
  EXPECT_EQ(p.Layers.IndexOf(second), -1);
}

TEST(Classification, AllowedSetsPerMaterialType) {
  struct Case {
    TMaterialType type;
    std::vector<int> uscs;
    std::vector<int> consistency;
  };
  const Case cases[] = {
      {lpmtNone, {lpusNone}, {lpconNone}},
      {lpmtGranularSoil,
       {lpusNone, lpusSW, lpusSP, lpusSC, lpusSM, lpusGW_GP, lpusGW_GC, lpusGC_GM, lpusSW_SM,
        lpusSW_SC, lpusSP_SM, lpusSP_SC, lpusSC_SM},
       {lpconNone, lpconVeryLoose, lpconLoose, lpconMediumDense, lpconDense, lpconVeryDense}},
      {lpmtCohesiveSoil,
       {lpusNone, lpusML, lpusCL, lpusCH, lpusMH, lpusCL_ML},
       {lpconNone, lpconVerySoft, lpconSoft, lpconFirm, lpconStiff, lpconVeryStiff, lpconHard,
        lpconVeryHard}},
      {lpmtSandstoneBedrock, {lpusNone, lpusBedrock1}, {lpconNone, lpconDense}},
      {lpmtSiltstoneBedrock, {lpusNone, lpusBedrock2}, {lpconNone, lpconDense}},
      {lpmtSoftRockBedrock, {lpusNone, lpusBedrock3}, {lpconNone, lpconDense}},
      {lpmtHardRockBedrock, {lpusNone, lpusBedrock4}, {lpconNone, lpconDense}},
      {lpmtLimeStoneBedrock, {lpusNone, lpusBedrock5}, {lpconNone, lpconDense}},
      {lpmtClaystoneBedrock, {lpusNone}, {lpconNone}},
      {lpmtStructuralFill,
       {lpusNone, lpus100Perc, lpus95Perc, lpus90Perc},
       {lpconNone, lpconCompetent}},
      {lpmtPeat, {lpusNone, lpusPt}, {lpconNone, lpconVerySoft}},
      {lpmtUserDefined, {lpusNone}, {lpconNone}},
  };
  TLiqData p;
  TLayer* layer = p.Layers[0];
  layer->SoilClass = lpusCL;
  layer->LayerFlag = flClay;
  for (const Case& c : cases) {
    layer->MaterialType = c.type;
    std::uint32_t uscs = 0;
    for (int m : c.uscs) uscs |= 1u << m;
    std::uint32_t consistency = 0;
    for (int m : c.consistency) consistency |= 1u << m;
    EXPECT_EQ(layer->AllowedUSCS(), uscs) << int(c.type);
    EXPECT_EQ(layer->AllowedConsistency(), consistency) << int(c.type);
  }
  EXPECT_EQ(layer->SoilClass, lpusCL);  // the sets never change the stored class
}

TEST(Classification, ProfileBands) {
  TLiqData p;
  p.Layers.AppendLayer();
  p.Layers[2]->BottomDepth = 20;
  const long double tops[] = {0, 22, 44};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(p.Layers[i]->DiagramTop(), tops[i]);
    EXPECT_EQ(p.Layers[i]->DiagramBottom(), tops[i] + 22);
    EXPECT_EQ(p.Layers[i]->DiagramHeight(), 22);
    EXPECT_EQ(p.Layers[i]->DiagramMiddle(), tops[i] + 11);
  }
  // Halves go to the even neighbour: 5.5 -> 6, 16.5 -> 16.
  p.Layers[2]->BottomDepth = 5;
  EXPECT_EQ(p.Layers[0]->DiagramHeight(), 6);
  p.Layers[2]->BottomDepth = 15;
  EXPECT_EQ(p.Layers[0]->DiagramHeight(), 16);
  TLiqData single;
  single.Layers.Delete(1);
  EXPECT_EQ(single.Layers[0]->DiagramHeight(), 0);
}

TEST(DisplayNames, FromDeclaredNames) {
  EXPECT_EQ(EnumDisplayName(lpmtNone), "");
  EXPECT_EQ(EnumDisplayName(lpusNone), "");
  EXPECT_EQ(EnumDisplayName(flNone), "");
  EXPECT_EQ(EnumDisplayName(lpmtGranularSoil), "Granular Soil");
  EXPECT_EQ(EnumDisplayName(lpmtLimeStoneBedrock), "Lime Stone Bedrock");
  EXPECT_EQ(EnumDisplayName(lpusBedrock3), "Bedrock3");
  EXPECT_EQ(EnumDisplayName(lpus95Perc), "95%");
  EXPECT_EQ(EnumDisplayName(lpus100Perc), "100%");
  EXPECT_EQ(EnumDisplayName(lpusCL_ML), "CL-ML");
  EXPECT_EQ(EnumDisplayName(lpusGW_GP), "GW-GP");
  EXPECT_EQ(EnumDisplayName(lpconMediumDense), "Medium Dense");
  EXPECT_EQ(EnumDisplayName(flUnreliable), "Unreliable");
  EXPECT_EQ(EnumDisplayName(EnumType::USCS, 99), "");
}

}  // namespace
}  // namespace seismoterra
