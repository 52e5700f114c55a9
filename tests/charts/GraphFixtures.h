// Projects for the graph tests: the calculated examples, and small profiles whose result rows
// are filled by hand so a test controls exactly what is plotted.
#pragma once

#include <initializer_list>
#include <string>

#include "engine/model/LiqData.h"

namespace seismoterra::testing {

// One layer of a hand-made profile: its bottom depth, flag and the row's plotted quantities.
struct FixtureLayer {
  double Depth;
  TFlags Flag = flNone;
  double Value = 0;       // N60, CRR, CSR, FS, AccLateralDisp and AccSettlement alike
  double Individual = 0;  // LateralDisp and DynSettlement
};

inline void MakeProfile(TLiqData& project, std::initializer_list<FixtureLayer> layers,
                        bool si = false, bool slopingGround = true) {
  project.Reset();
  project.SetUnits(si ? 1 : 0);
  project.SlopingGround = slopingGround;
  project.Layers.Clear();
  int i = 0;
  for (const FixtureLayer& l : layers) {
    TLayer* layer = project.Layers.AppendLayer();
    layer->BottomDepth = l.Depth;
    layer->LayerFlag = l.Flag;
    TLayerResult& row = project.Results[i++];
    row.Depth = l.Depth;
    row.N60 = row.CRR = row.CSR = row.FS = l.Value;
    row.AccLateralDisp = row.AccSettlement = l.Value;
    row.LateralDisp = row.DynSettlement = l.Individual;
  }
}

// An example project of the repository, read and calculated.
inline void LoadCalculatedExample(TLiqData& project, const char* fileName) {
  project.LoadFromFile(std::string(SEISMOTERRA_EXAMPLES) + "/" + fileName);
  project.Calculate();
}

inline constexpr const char* kEnglishExample = "coastal-sand-english.tvx";  // sloping ground
inline constexpr const char* kSIExample = "river-terrace-si.tvx";           // level ground

}  // namespace seismoterra::testing
