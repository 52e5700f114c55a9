#include "ReportFixtures.h"

#include <QTemporaryDir>

#include "NumberText.h"
#include "ReportRun.h"

namespace seismoterra::testing {

void MakeCalculatedProfile(TLiqData& project, int layers, bool si, bool slopingGround) {
  project.Reset();
  project.SetUnits(si ? 1 : 0);
  project.Organization = "Report Test Engineering";
  project.ProjectName = "Harbour quay";
  project.JobNumber = "RT-1";
  project.AnalysisBy = "A. Tester";
  project.ProjectDate = 46000;
  project.PGA = 0.35L;
  project.Magnitude = 7.0L;
  project.DesignGWT = si ? 1.5L : 5.0L;
  project.SiteGWT = si ? 2.0L : 6.5L;
  project.UnitWeightAbove = si ? 18.5L : 118;
  project.UnitWeightBelow = si ? 19.5L : 124;
  project.BoreholeDiameter = si ? 100 : 4;
  project.RodStickUp = si ? 1.0L : 3.0L;
  project.SlopingGround = slopingGround;
  project.Layers.Clear();
  const long double step = si ? 0.5L : 1.5L;
  for (int i = 0; i < layers; ++i) {
    TLayer& layer = *project.Layers.AppendLayer();
    layer.BottomDepth = step * (i + 1);
    layer.NField = 5 + (i * 7) % 30;
    layer.EnergyRatio = 60;
    if (i % 7 == 6) {
      layer.MaterialType = lpmtCohesiveSoil;
      layer.SoilClass = lpusCL;
      layer.Consistency = lpconStiff;
      layer.FinesContent = 70;
      layer.LayerFlag = flClay;
    } else {
      layer.MaterialType = lpmtGranularSoil;
      layer.SoilClass = lpusSP;
      layer.Consistency = lpconMediumDense;
      layer.FinesContent = 5 + i % 20;
    }
  }
  project.Calculate();
}

TReportTexts TextsFor(const TLiqData& p) {
  const bool si = p.IsSI();
  const QString length = si ? QStringLiteral("m") : QStringLiteral("ft");
  const QString small = si ? QStringLiteral("mm") : QStringLiteral("in");
  const QString weight = si ? QStringLiteral("kN/m^3") : QStringLiteral("pcf");
  const auto pair = [](const char* caption, long double value, int decimals, const QString& unit) {
    return TReportPair{QString::fromLatin1(caption), FormatNumber(value, decimals), unit, true};
  };
  TReportTexts t;
  t.Version = QStringLiteral("3.3.3");
  t.WebSite = QString::fromLatin1(kTestWebSite);
  t.Header = {{{QStringLiteral("Organization"), QString::fromStdString(p.Organization)},
               {QStringLiteral("Project Name"), QString::fromStdString(p.ProjectName)},
               {QStringLiteral("Job #"), QString::fromStdString(p.JobNumber)},
               {QStringLiteral("Analysis by"), QString::fromStdString(p.AnalysisBy)},
               {QStringLiteral("Date"), QStringLiteral("12/9/25")}}};
  t.InputHeading = QStringLiteral("  Input Parameters");
  t.UnitsCaption = QStringLiteral("Units");
  t.UnitsText = si ? QStringLiteral("SI") : QStringLiteral("English");
  t.LeftParameters = {{pair("Peak Ground Acceleration", p.PGA, 3, QStringLiteral("g")),
                       pair("Earthquake Magnitude", p.Magnitude, 1, QStringLiteral("MW")),
                       pair("Bottom Depth", p.TotalDepth(), 2, length),
                       pair("Bore Hole Diameter ", p.BoreholeDiameter, 1, small),
                       pair("Rod Length Height Stick up", p.RodStickUp, 1, length)}};
  t.RightParameters = {{pair("Design GWT (Historical)", p.DesignGWT, 2, length),
                        pair("Site GWT", p.SiteGWT, 1, length),
                        {},
                        pair("         above GWT", p.UnitWeightAbove, 1, weight),
                        pair("         below GWT", p.UnitWeightBelow, 1, weight)}};
  t.UnitWeightCaption = QStringLiteral("Average Soil Unit Weight");
  t.CorrectionCaption = QStringLiteral("Correction for Sample Liners");
  t.Correction = p.LinerCorrection;
  t.SlopingCaption = QStringLiteral("Sloping Ground");
  t.Sloping = p.SlopingGround;
  t.GeotechnicalHeading = QStringLiteral("  Geotechnical Properties");
  t.LayerCaptions = {QStringLiteral("#"),     QStringLiteral("Material Type"),
                     QStringLiteral("USCS"),  QStringLiteral("Consistency"),
                     QStringLiteral("Flags"), QStringLiteral("SPT field")};
  t.ResultsHeading = QStringLiteral("  Results");
  t.Settlement = pair("Settlement", p.TotalDynSettlement, 2, small);
  t.Lateral = pair("Lateral Displacement", p.TotalLateralDisp, 2, length);
  return t;
}

QString WriteTestReport(const QTemporaryDir& dir, const QString& name, const TLiqData& project,
                        const TReportTexts& texts, QPageSize::PageSizeId paper) {
  const QString path = dir.filePath(name);
  WriteReportPdf(path, project, texts, QPageSize(paper));
  return path;
}

}  // namespace seismoterra::testing
