#include "tests/report/support/ReportFixtures.h"

#include <QTemporaryDir>

#include "report/ProjectReportTexts.h"
#include "report/ReportRun.h"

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

ReportTexts TextsFor(const TLiqData& project) {
  return ReportTextsOfProject(project, QString::fromLatin1(kTestVersion),
                              QString::fromLatin1(kTestWebSite));
}

QString WriteTestReport(const QTemporaryDir& dir, const QString& name, const TLiqData& project,
                        const ReportTexts& texts, QPageSize::PageSizeId paper) {
  const QString path = dir.filePath(name);
  WriteReportPdf(path, project, texts, QPageSize(paper));
  return path;
}

}  // namespace seismoterra::testing
