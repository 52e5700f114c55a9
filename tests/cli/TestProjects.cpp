#include "tests/cli/TestProjects.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <stdexcept>

#include "engine/rules/ProjectRules.h"

namespace seismoterra::testing {
namespace {

struct LayerInput {
  TMaterialType material;
  TUSCS soilClass;
  TConsistency consistency;
  long double bottomFt;
  long double n;
  long double fines;
  long double energy;
  TFlags flag;
};

constexpr LayerInput kLayers[] = {
    {lpmtGranularSoil, lpusSP, lpconLoose, 5, 8, 4, 70, flUnsaturated},
    {lpmtGranularSoil, lpusSM, lpconLoose, 10, 6, 18, 70, flNone},
    {lpmtCohesiveSoil, lpusCL, lpconFirm, 15, 7, 75, 70, flClay},
    {lpmtGranularSoil, lpusSP_SM, lpconMediumDense, 22, 14, 9, 70, flNone},
    {lpmtGranularSoil, lpusSM, lpconMediumDense, 28, 18, 30, 70, flUnreliable},
    {lpmtGranularSoil, lpusSW, lpconDense, 35, 32, 5, 70, flNone},
};

constexpr long double kMetresPerFoot = 0.3048L;

}  // namespace

void FillSampleProject(TLiqData& project, bool si, bool slopingGround) {
  project.Reset();
  project.Organization = "Geotechnik Müller GmbH";
  project.ProjectName = "Harbour Quay Extension";
  project.JobNumber = "HQ-2024-017";
  project.AnalysisBy = "A. Okafor";
  project.ProjectDate = 45426;  // 2024-05-14
  project.SetUnits(si ? 1 : 0);
  project.PGA = 0.35L;
  project.Magnitude = 7.1L;
  project.LinerCorrection = true;
  project.SlopingGround = slopingGround;
  if (si) {
    project.DesignGWT = 2.0L;
    project.SiteGWT = 2.5L;
    project.UnitWeightAbove = 18.5L;
    project.UnitWeightBelow = 19.6L;
    project.BoreholeDiameter = 100;
    project.RodStickUp = 1.5L;
  } else {
    project.DesignGWT = 6.5L;
    project.SiteGWT = 8;
    project.UnitWeightAbove = 115;
    project.UnitWeightBelow = 122;
    project.BoreholeDiameter = 4;
    project.RodStickUp = 4.9L;
  }
  project.Layers.Clear();
  for (const LayerInput& input : kLayers) {
    TLayer& layer = *project.Layers.AppendLayer();
    layer.MaterialType = input.material;
    layer.SoilClass = input.soilClass;
    layer.Consistency = input.consistency;
    layer.BottomDepth = si ? input.bottomFt * kMetresPerFoot : input.bottomFt;
    layer.NField = input.n;
    layer.FinesContent = input.fines;
    layer.EnergyRatio = input.energy;
    layer.LayerFlag = input.flag;
  }
  // As the window saves it: every number as its field shows it, so opening it changes nothing.
  ApplyProjectRules(project);
}

void FillVariedProject(TLiqData& project, int variant) {
  const bool si = variant % 2 == 1;
  FillSampleProject(project, si, variant % 3 != 0);
  project.PGA = 0.15L + 0.05L * (variant % 8);
  project.Magnitude = 6.0L + 0.25L * (variant % 7);
  const int layers = std::min(kMaxLayers, project.Layers.Count() + (variant * 7) % 55);
  long double bottomFt = kLayers[std::size(kLayers) - 1].bottomFt;
  for (int k = project.Layers.Count(); k < layers; ++k) {
    TLayer& layer = *project.Layers.AppendLayer();
    bottomFt += 1 + (k + variant) % 4;
    layer.MaterialType = lpmtGranularSoil;
    layer.SoilClass = k % 2 == 0 ? lpusSP : lpusSM;
    layer.Consistency = lpconMediumDense;
    layer.BottomDepth = si ? bottomFt * kMetresPerFoot : bottomFt;
    layer.NField = 4 + (k * (variant + 3)) % 30;
    layer.FinesContent = (k * 3) % 40;
    layer.EnergyRatio = 60;
  }
  ApplyProjectRules(project);
}

TempDir::TempDir() {
  char pattern[] = "/tmp/cli-test-XXXXXX";
  if (mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp failed");
  m_path = pattern;
}

TempDir::~TempDir() {
  std::filesystem::remove_all(m_path);
}

}  // namespace seismoterra::testing
