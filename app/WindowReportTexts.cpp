#include "WindowReportTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <algorithm>
#include <cmath>

#include "Globals.h"
#include "LiqData.h"
#include "LiqMain.h"
#include "Settings.h"

namespace seismoterra {

namespace {

QString Utf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QDate DateOfDays(double days) {
  return QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(days)));
}

TReportPair PairOf(const QLabel* caption, const QLineEdit* field, const QLabel* unit,
                   const QWidget* window) {
  return {caption->text(), field->text(), unit != nullptr ? unit->text() : QString(),
          field->isVisibleTo(window)};
}

// Fills the program's own part: version and web site.
void FillProgram(TReportTexts& texts) {
  texts.Version = GetAppVersion();
  texts.WebSite = MakerWebSiteHost();
}

}  // namespace

QString ReportDateText(const QDate& date) {
  return QLocale().toString(date, QLocale::ShortFormat);
}

QSize LogoControlSize(int pictureWidth, int pictureHeight) {
  if (pictureWidth <= 0 || pictureHeight <= 0) return {0, kLogoHeight};
  const int width = static_cast<int>(
      std::nearbyint(static_cast<double>(pictureWidth) * kLogoHeight / pictureHeight));
  return {std::min(width, kLogoMaxWidth), kLogoHeight};
}

TReportTexts ReportTextsOfWindow(const TfrmLiqMain& w) {
  TReportTexts texts;
  FillProgram(texts);
  texts.Header = {{{w.Label21->text(), w.Edit10->text()},
                   {w.Label61->text(), w.Edit31->text()},
                   {w.Label19->text(), w.Edit9->text()},
                   {w.Label22->text(), w.Edit11->text()},
                   {w.Label20->text(), ReportDateText(w.DateTimePicker1->date())}}};
  texts.LogoControlSize = w.Logo->size();

  texts.InputHeading = w.Label1->text();
  texts.UnitsCaption = w.Label2->text();
  texts.UnitsText = w.ComboBox1->currentText();
  texts.LeftParameters = {
      {PairOf(w.Label9, w.edPeak, w.Label16, &w), PairOf(w.Label32, w.edEarthquake, w.Label36, &w),
       PairOf(w.Label13, w.edMaxDepth, w.Label18, &w), PairOf(w.Label6, w.edBoreHole, w.Label3, &w),
       PairOf(w.Label8, w.edRod, w.Label7, &w)}};
  texts.RightParameters = {{PairOf(w.Label4, w.edDesign, w.Label5, &w),
                            PairOf(w.Label10, w.edSiteGWT, w.Label11, &w),
                            {},
                            PairOf(w.Label14, w.edAvgWAbove, w.Label15, &w),
                            PairOf(w.Label17, w.edAvgWBelow, w.Label25, &w)}};
  texts.UnitWeightCaption = w.Label12->text();
  texts.CorrectionCaption = w.chkCorrection->text();
  texts.Correction = w.chkCorrection->isChecked();
  texts.SlopingCaption = w.chkSloping->text();
  texts.Sloping = w.chkSloping->isChecked();

  texts.GeotechnicalHeading = w.Label24->text();
  texts.LayerCaptions = {w.Label28->text(), w.Label29->text(), w.Label30->text(),
                         w.Label33->text(), w.Label35->text(), w.Label57->text()};

  texts.ResultsHeading = w.Label23->text();
  texts.Settlement = PairOf(w.Label37, w.Edit2, w.Label38, &w);
  texts.Lateral = PairOf(w.Label39, w.Edit25, w.Label41, &w);
  return texts;
}

TReportTexts ReportTextsOfProject(const TLiqData& p) {
  TReportTexts texts;
  FillProgram(texts);
  texts.Header = {{{QStringLiteral("Organization"), Utf8(p.Organization)},
                   {QStringLiteral("Project Name"), Utf8(p.ProjectName)},
                   {QStringLiteral("Job #"), Utf8(p.JobNumber)},
                   {QStringLiteral("Analysis by"), Utf8(p.AnalysisBy)},
                   {QStringLiteral("Date"), ReportDateText(DateOfDays(p.ProjectDate))}}};
  texts.LogoControlSize =
      p.Logo ? LogoControlSize(p.Logo->Width(), p.Logo->Height()) : LogoControlSize(0, 0);

  const bool si = p.IsSI();
  const QString length = si ? QStringLiteral("m") : QStringLiteral("ft");
  const QString small = si ? QStringLiteral("mm") : QStringLiteral("in");
  const QString weight = si ? QStringLiteral("kN/m^3") : QStringLiteral("pcf");
  const auto pair = [&p](const char* caption, int tag, long double value, const QString& unit) {
    return TReportPair{QString::fromLatin1(caption), EditValueText(p, tag, value), unit, true};
  };

  texts.InputHeading = QStringLiteral("  Input Parameters");
  texts.UnitsCaption = QStringLiteral("Units");
  texts.UnitsText = si ? QStringLiteral("SI") : QStringLiteral("English");
  texts.LeftParameters = {{pair("Peak Ground Acceleration", 1, p.PGA, QStringLiteral("g")),
                           pair("Earthquake Magnitude", 2, p.Magnitude, QStringLiteral("MW")),
                           pair("Bottom Depth", 9, p.TotalDepth(), length),
                           pair("Bore Hole Diameter ", 3, p.BoreholeDiameter, small),
                           pair("Rod Length Height Stick up", 4, p.RodStickUp, length)}};
  texts.RightParameters = {{pair("Design GWT (Historical)", 5, p.DesignGWT, length),
                            pair("Site GWT", 6, p.SiteGWT, length),
                            {},
                            pair("         above GWT", 7, p.UnitWeightAbove, weight),
                            pair("         below GWT", 8, p.UnitWeightBelow, weight)}};
  texts.UnitWeightCaption = QStringLiteral("Average Soil Unit Weight");
  texts.CorrectionCaption = QStringLiteral("Correction for Sample Liners");
  texts.Correction = p.LinerCorrection;
  texts.SlopingCaption = QStringLiteral("Sloping Ground");
  texts.Sloping = p.SlopingGround;

  texts.GeotechnicalHeading = QStringLiteral("  Geotechnical Properties");
  texts.LayerCaptions = {QStringLiteral("#"),     QStringLiteral("Material Type"),
                         QStringLiteral("USCS"),  QStringLiteral("Consistency"),
                         QStringLiteral("Flags"), QStringLiteral("SPT field")};

  texts.ResultsHeading = QStringLiteral("  Results");
  texts.Settlement = pair("Settlement", 14, p.TotalDynSettlement, small);
  texts.Lateral = pair("Lateral Displacement", 15, p.TotalLateralDisp, length);
  texts.Lateral.Visible = p.SlopingGround;
  return texts;
}

}  // namespace seismoterra
