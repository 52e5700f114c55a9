// make-examples: writes the sample projects shipped in examples/.
// Every project is checked against the input fields' limits and calculated before it is saved,
// so a sample never shows the user an input the program would refuse or a failing calculation.
//
//   make-examples OUTPUT_FOLDER
#include <chrono>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/model/LiqData.h"

namespace {

using namespace seismoterra;

struct LayerInput {
  long double BottomDepth;
  TMaterialType Material;
  TUSCS SoilClass;
  TConsistency Consistency;
  long double N;
  long double FinesContent;
  long double EnergyRatio;
  TFlags Flag;
};

struct ProjectInput {
  const char* FileName;
  const char* Organization;
  const char* ProjectName;
  const char* JobNumber;
  const char* AnalysisBy;
  std::chrono::year_month_day Date;
  std::uint8_t Units;
  long double PGA, Magnitude, DesignGWT, SiteGWT, UnitWeightAbove, UnitWeightBelow,
      BoreholeDiameter, RodStickUp;
  bool LinerCorrection, SlopingGround, WithLogo;
  std::vector<LayerInput> Layers;
};

double DaysSince1899(std::chrono::year_month_day date) {
  using namespace std::chrono;
  return static_cast<double>((sys_days(date) - sys_days(1899y / December / 30)).count());
}

// A 160 x 64 emblem: a sea-blue wave under a pale sky, with a dark sand band.
RgbImage WaveLogo() {
  RgbImage image{160, 64, {}};
  for (int y = 0; y < image.Height; ++y) {
    for (int x = 0; x < image.Width; ++x) {
      const double wave = 30 + 8 * std::sin(x / 13.0);
      std::uint8_t r = 236, g = 244, b = 250;  // sky
      if (y > 52) {
        r = 194, g = 164, b = 112;  // sand
      } else if (y > wave) {
        const double depth = (y - wave) / 24.0;
        r = static_cast<std::uint8_t>(30 - 20 * depth);
        g = static_cast<std::uint8_t>(110 - 50 * depth);
        b = static_cast<std::uint8_t>(190 - 40 * depth);
      }
      image.Pixels.insert(image.Pixels.end(), {r, g, b});
    }
  }
  return image;
}

void Require(bool condition, const std::string& what) {
  if (!condition) throw std::runtime_error(what);
}

// The limits the input fields enforce, and the layer rules of the layer editor.
void CheckInputs(const TLiqData& p) {
  auto within = [&](int tag, long double value, const char* name) {
    const InputLimit& limit = p.InputLimits[tag - 1];
    Require(value >= limit.Min && value <= limit.Max, std::string(name) + " outside its limits");
  };
  within(1, p.PGA, "PGA");
  within(2, p.Magnitude, "magnitude");
  Require(p.Magnitude >= 4, "magnitude below 4");
  within(3, p.BoreholeDiameter, "borehole diameter");
  within(4, p.RodStickUp, "rod stick-up");
  within(7, p.UnitWeightAbove, "unit weight above");
  Require(p.UnitWeightBelow >= p.UnitWeightAbove + (p.IsSI() ? 1 : 3),
          "unit weight below too close to the one above");
  Require(p.Layers.Count() >= 2 && p.Layers.Count() <= kMaxLayers, "layer count");
  Require(p.DesignGWT <= p.TotalDepth() && p.SiteGWT <= p.TotalDepth(),
          "groundwater below the profile");

  long double top = 0;
  for (int i = 0; i < p.Layers.Count(); ++i) {
    const TLayer& layer = *p.Layers[i];
    const std::string where = "layer " + std::to_string(i + 1) + ": ";
    Require(layer.BottomDepth > top, where + "depths must increase");
    top = layer.BottomDepth;
    within(11, layer.NField, "N");
    within(12, layer.FinesContent, "fines content");
    within(13, layer.EnergyRatio, "energy ratio");
    Require((layer.AllowedUSCS() >> layer.SoilClass) & 1u,
            where + "soil class of another material");
    Require((layer.AllowedConsistency() >> layer.Consistency) & 1u,
            where + "consistency of another material");
    Require(layer.BottomDepth > p.DesignGWT || layer.LayerFlag == flUnsaturated,
            where + "above the design groundwater but not flagged unsaturated");
  }
}

void Build(const ProjectInput& in, TLiqData& p) {
  p.Reset();
  p.Organization = in.Organization;
  p.ProjectName = in.ProjectName;
  p.JobNumber = in.JobNumber;
  p.AnalysisBy = in.AnalysisBy;
  p.ProjectDate = DaysSince1899(in.Date);
  p.SetUnits(in.Units);
  p.PGA = in.PGA;
  p.Magnitude = in.Magnitude;
  p.DesignGWT = in.DesignGWT;
  p.SiteGWT = in.SiteGWT;
  p.UnitWeightAbove = in.UnitWeightAbove;
  p.UnitWeightBelow = in.UnitWeightBelow;
  p.BoreholeDiameter = in.BoreholeDiameter;
  p.RodStickUp = in.RodStickUp;
  p.LinerCorrection = in.LinerCorrection;
  p.SlopingGround = in.SlopingGround;
  if (in.WithLogo) p.SetLogo(WaveLogo());
  p.Layers.Clear();
  for (const LayerInput& l : in.Layers) {
    TLayer& layer = *p.Layers.AppendLayer();  // keeps the default fill of its position
    layer.BottomDepth = l.BottomDepth;
    layer.MaterialType = l.Material;
    layer.SoilClass = l.SoilClass;
    layer.Consistency = l.Consistency;
    layer.NField = l.N;
    layer.FinesContent = l.FinesContent;
    layer.EnergyRatio = l.EnergyRatio;
    layer.LayerFlag = l.Flag;
  }
}

constexpr TMaterialType G = lpmtGranularSoil;
constexpr TMaterialType C = lpmtCohesiveSoil;

std::vector<ProjectInput> Examples() {
  using namespace std::chrono;
  return {
      // A waterfront site on hydraulic fill and beach sands, sloping towards the harbour.
      {"coastal-sand-english.tvx",
       "Pacific Shoreline Geotechnical, Inc.",
       "Harbor Point Pier 7 Terminal Expansion",
       "PSG-24-0317",
       "M. Castellanos, PE",
       2024y / March / 18,
       0,
       0.42L,
       7.0L,
       8.0L,
       11.5L,
       115,
       122,
       4,
       4.9L,
       true,
       true,
       true,
       {
           {4.0L, G, lpusSM, lpconMediumDense, 12, 22, 72, flUnsaturated},
           {8.0L, G, lpusSP, lpconLoose, 7, 4, 72, flUnsaturated},
           {12.5L, G, lpusSP, lpconVeryLoose, 4, 3, 72, flNone},
           {17.0L, G, lpusSM, lpconLoose, 8, 16, 72, flNone},
           {21.0L, C, lpusML, lpconSoft, 6, 58, 72, flNone},
           {25.0L, C, lpusCL, lpconFirm, 9, 60, 72, flClay},
           {30.0L, G, lpusSW_SM, lpconMediumDense, 16, 8, 72, flNone},
           {35.0L, G, lpusSM, lpconMediumDense, 19, 28, 72, flUnreliable},
           {41.0L, G, lpusSP_SM, lpconMediumDense, 24, 7, 72, flNone},
           {47.0L, G, lpusSW, lpconDense, 33, 4, 72, flNone},
           {53.0L, G, lpusSC_SM, lpconDense, 38, 18, 72, flNone},
           {60.0L, G, lpusGW_GP, lpconVeryDense, 45, 3, 72, flNone},
       }},
      // Alluvial sands and silts of a low river terrace, level ground, safety hammer.
      {"river-terrace-si.tvx",
       "Ingenieurbüro Lindqvist & Partner",
       "Aue Riverside Housing, Block C",
       "IBL-2023-118",
       "K. Brandt",
       2023y / November / 6,
       1,
       0.30L,
       6.6L,
       2.5L,
       3.2L,
       18.5L,
       19.6L,
       100,
       1.5L,
       false,
       false,
       false,
       {
           {0.8L, C, lpusCL_ML, lpconStiff, 9, 55, 60, flUnsaturated},
           {1.6L, G, lpusSM, lpconLoose, 6, 25, 60, flUnsaturated},
           {2.5L, G, lpusSP, lpconLoose, 7, 5, 60, flUnsaturated},
           {3.4L, G, lpusSP, lpconVeryLoose, 4, 4, 60, flNone},
           {4.5L, G, lpusSP_SM, lpconLoose, 8, 9, 60, flNone},
           {5.6L, G, lpusSM, lpconMediumDense, 11, 20, 60, flNone},
           {6.5L, C, lpusML, lpconSoft, 4, 57, 60, flNone},
           {7.4L, C, lpusCL, lpconFirm, 7, 60, 60, flClay},
           {8.8L, G, lpusSW_SM, lpconMediumDense, 15, 8, 60, flNone},
           {10.2L, G, lpusSP, lpconMediumDense, 18, 5, 60, flNone},
           {11.8L, G, lpusSM, lpconMediumDense, 21, 30, 60, flUnreliable},
           {13.5L, G, lpusGW_GP, lpconDense, 34, 3, 60, flNone},
           {15.5L, G, lpusSW, lpconDense, 36, 6, 60, flNone},
           {17.8L, G, lpusSC, lpconDense, 40, 24, 60, flNone},
           {20.0L, G, lpusGW_GC, lpconVeryDense, 45, 12, 60, flNone},
       }},
      // A short boring for a water tank pad on levee-side sands.
      {"tank-pad-english.tvx",
       "Delta Basin Engineers",
       "Walnut Grove Water Tank Pad",
       "DBE-1709",
       "S. Nakamura",
       2025y / January / 22,
       0,
       0.25L,
       6.5L,
       5.0L,
       6.0L,
       112,
       120,
       6,
       3.0L,
       true,
       false,
       false,
       {
           {5.0L, G, lpusSC, lpconMediumDense, 10, 35, 80, flUnsaturated},
           {11.0L, G, lpusSP_SM, lpconLoose, 6, 10, 80, flNone},
           {18.0L, C, lpusCH, lpconStiff, 14, 60, 80, flClay},
           {26.0L, G, lpusSP, lpconMediumDense, 17, 4, 80, flNone},
           {35.0L, G, lpusSW_SC, lpconDense, 31, 12, 80, flNone},
       }},
  };
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make-examples OUTPUT_FOLDER\n";
    return 1;
  }
  const std::filesystem::path folder = argv[1];
  try {
    for (const ProjectInput& example : Examples()) {
      TLiqData project;
      Build(example, project);
      CheckInputs(project);
      project.Calculate();
      const std::string path = (folder / example.FileName).string();
      project.SaveToFile(path);
      std::cout << path << ": " << project.Layers.Count() << " layers, dynamic settlement "
                << static_cast<double>(project.TotalDynSettlement)
                << (project.IsSI() ? " mm" : " in") << '\n';
    }
  } catch (const std::exception& e) {
    std::cerr << "make-examples: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
