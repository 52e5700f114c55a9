// The worked example layer: 10 ft, N 12, fines 5 %, energy ratio 75 % in a new English project.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/model/LiqData.h"

namespace seismoterra {
namespace {

// Rounds to the digits the worked example prints and compares.
void ExpectPrinted(long double value, double printed, int decimals) {
  const long double scale = std::pow(10.0L, decimals);
  EXPECT_EQ(std::nearbyint(value * scale), std::nearbyint(printed * scale))
      << "value " << static_cast<double>(value) << " printed " << printed;
}

class WorkedExample : public ::testing::Test {
 protected:
  void SetUp() override {
    project.Layers.Clear();
    TLayer* layer = project.Layers.AppendLayer();
    layer->BottomDepth = 10;
    layer->NField = 12;
    layer->FinesContent = 5;
    layer->EnergyRatio = 75;
    layer->LayerFlag = flNone;
    project.Calculate();
  }
  TLiqData project;
  const TLayerResult& r = project.Results[0];
};

TEST_F(WorkedExample, SptCorrectionsAndStresses) {
  EXPECT_EQ(r.Depth, 10);
  EXPECT_EQ(r.CE, 1.25L);
  EXPECT_EQ(r.CB, 1.0L);
  EXPECT_EQ(r.CR, 0.85L);
  ExpectPrinted(r.SigmaV, 1235.767, 3);
  ExpectPrinted(r.SigmaVEff, 980.551, 3);
  ExpectPrinted(r.CS, 1.2150, 4);
  ExpectPrinted(r.N60, 15.491, 3);
  ExpectPrinted(r.CN, 1.3878, 4);
  ExpectPrinted(r.N1_60, 21.498, 3);
  ExpectPrinted(r.DeltaNFines, 0.0019, 4);
  ExpectPrinted(r.N1_60cs, 21.500, 3);
}

TEST_F(WorkedExample, Triggering) {
  ExpectPrinted(r.Rd, 0.9722, 4);
  ExpectPrinted(r.CSR, 0.7884, 4);
  ExpectPrinted(r.MSF, 1.1714, 4);
  EXPECT_EQ(r.KSigma, 1.1L);  // about 1.108 before the cap
  ExpectPrinted(r.CRR75, 0.2256, 4);
  ExpectPrinted(r.CRR, 0.2907, 4);
  ExpectPrinted(r.FS, 0.3688, 4);
}

TEST_F(WorkedExample, WetSettlementAndLateralDisplacement) {
  ExpectPrinted(r.GammaLim, 0.13416, 5);
  ExpectPrinted(r.FAlpha, 0.43640, 5);
  EXPECT_EQ(r.GammaMax, r.GammaLim);  // F_alpha > FS
  ExpectPrinted(r.EpsV, 0.021683, 6);
  EXPECT_EQ(r.Thickness, 10);
  ExpectPrinted(r.WetSettlement, 2.6019, 4);
  ExpectPrinted(r.LateralDisp, 1.3416, 4);
  EXPECT_EQ(r.AccLateralDisp, r.LateralDisp);
  EXPECT_EQ(project.TotalLateralDisp, r.LateralDisp);
}

TEST_F(WorkedExample, DrySettlement) {
  const TDryResult& d = r.Dry;
  EXPECT_EQ(d.Top, 0);
  EXPECT_EQ(d.Bottom, 10);
  EXPECT_EQ(d.RefPressure, 2.0L);
  EXPECT_EQ(d.UnitWeight, 121.0L / 1000);
  ExpectPrinted(d.Rd, 0.990099, 6);
  ExpectPrinted(d.SigmaBottom, 1.21, 2);
  ExpectPrinted(d.SigmaMid, 0.605, 3);
  ExpectPrinted(d.TauAv, 0.770926, 6);
  ExpectPrinted(d.Gmax, 1367.858, 3);
  ExpectPrinted(d.CoefA, 0.171069, 6);
  ExpectPrinted(d.CoefB, 5708.33, 2);
  ExpectPrinted(d.StrainRatio, 0.000564, 6);
  ExpectPrinted(d.Gamma, 0.002618, 6);
  ExpectPrinted(d.Eps15, 0.002401, 6);
  ExpectPrinted(d.Nc, 10.0787, 4);
  ExpectPrinted(d.EpsNc, 0.002008, 6);
  ExpectPrinted(d.Settlement, 0.4818, 4);
  EXPECT_EQ(r.DrySettlement, d.Settlement);
  ExpectPrinted(r.DynSettlement, 3.0837, 4);
  EXPECT_EQ(r.AccSettlement, r.DynSettlement);
  EXPECT_EQ(project.TotalDynSettlement, r.DynSettlement);
  EXPECT_EQ(project.TotalWetSettlement, r.WetSettlement);
  EXPECT_EQ(project.TotalDrySettlement, r.DrySettlement);
}

}  // namespace
}  // namespace seismoterra
