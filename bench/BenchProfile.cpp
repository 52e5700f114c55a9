#include "bench/BenchProfile.h"

#include "engine/support/Errors.h"

namespace seismoterra::bench {

void Fill60LayerProfile(TLiqData& project) {
  project.Reset();
  project.Organization = "Pacific Shoreline Geotechnical, Inc.";
  project.ProjectName = "Benchmark profile";
  project.JobNumber = "BENCH-60";
  project.AnalysisBy = "Seismoterra";
  project.SetUnits(0);
  project.PGA = 0.45L;
  project.Magnitude = 7.2L;
  project.DesignGWT = 6.0L;
  project.SiteGWT = 9.0L;
  project.UnitWeightAbove = 115;
  project.UnitWeightBelow = 122;
  project.BoreholeDiameter = 4;
  project.RodStickUp = 4.9L;
  project.LinerCorrection = true;
  project.SlopingGround = true;
  project.Layers.Clear();
  for (int i = 0; i < kMaxLayers; ++i) {
    TLayer& layer = *project.Layers.AppendLayer();
    layer.BottomDepth = 1.5L * (i + 1);
    layer.EnergyRatio = 70;
    layer.NField = 4 + (i * 41) / (kMaxLayers - 1) + (i % 3);  // 4 .. 47, loose to dense
    if (i % 9 == 5) {
      layer.MaterialType = lpmtCohesiveSoil;
      layer.SoilClass = lpusCL;
      layer.Consistency = lpconStiff;
      layer.FinesContent = 60;
      layer.LayerFlag = flClay;
    } else {
      layer.MaterialType = lpmtGranularSoil;
      const TUSCS classes[] = {lpusSP, lpusSM, lpusSW_SM, lpusSP_SM, lpusSC_SM};
      layer.SoilClass = classes[i % 5];
      layer.Consistency = layer.NField < 10   ? lpconLoose
                          : layer.NField < 30 ? lpconMediumDense
                                              : lpconDense;
      layer.FinesContent = 3 + (i * 7) % 45;
      layer.LayerFlag = i == 31 ? flUnreliable : flNone;
    }
    if (layer.BottomDepth <= project.DesignGWT) layer.LayerFlag = flUnsaturated;
  }
}

void FillVaried60LayerProfile(TLiqData& project, int i) {
  Fill60LayerProfile(project);
  project.PGA = (10 + i % 50) / 100.0L;
  project.Magnitude = (60 + (i / 50) % 20) / 10.0L;
}

bool Calculated60LayerProfile(TLiqData& project, benchmark::State& state) {
  Fill60LayerProfile(project);
  try {
    project.Calculate();
  } catch (const ECalculationError& e) {
    state.SkipWithError(e.what());
    return false;
  }
  return true;
}

}  // namespace seismoterra::bench
