#include "WindowReportTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <algorithm>
#include <cmath>

#include "DateText.h"
#include "DisplayRules.h"
#include "Globals.h"
#include "LiqData.h"
#include "LiqMain.h"
#include "MainCaptions.h"
#include "Settings.h"

namespace seismoterra {

namespace {

QString Utf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

ReportPair PairOf(const QLabel* caption, const QLineEdit* field, const QLabel* unit,
                  const QWidget* window) {
  return {caption->text(), field->text(), unit != nullptr ? unit->text() : QString(),
          field->isVisibleTo(window)};
}

// Fills the program's own part: version and web site.
void FillProgram(ReportTexts& texts) {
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

ReportTexts ReportTextsOfWindow(const TfrmLiqMain& w) {
  ReportTexts texts;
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

ReportTexts ReportTextsOfProject(const TLiqData& p) {
  ReportTexts texts;
  FillProgram(texts);
  texts.Header = {{{QLatin1String(caption::Organization), Utf8(p.Organization)},
                   {QLatin1String(caption::ProjectName), Utf8(p.ProjectName)},
                   {QLatin1String(caption::JobNumber), Utf8(p.JobNumber)},
                   {QLatin1String(caption::AnalysisBy), Utf8(p.AnalysisBy)},
                   {QLatin1String(caption::Date), ReportDateText(DateFromDays(p.ProjectDate))}}};
  texts.LogoControlSize =
      p.Logo ? LogoControlSize(p.Logo->Width(), p.Logo->Height()) : LogoControlSize(0, 0);

  const bool si = p.IsSI();
  const UnitWords& words = UnitWordsOf(si);
  const QString length = QLatin1String(words.Length);
  const QString small = QLatin1String(words.Diameter);
  const QString weight = QLatin1String(words.UnitWeight);
  const auto pair = [&p](const char* caption, InputTag tag, long double value,
                         const QString& unit) {
    return ReportPair{QString::fromLatin1(caption), EditValueText(p, static_cast<int>(tag), value),
                      unit, true};
  };

  texts.InputHeading = QLatin1String(caption::InputHeading);
  texts.UnitsCaption = QLatin1String(caption::Units);
  texts.UnitsText = QLatin1String(si ? caption::UnitsSI : caption::UnitsEnglish);
  texts.LeftParameters = {
      {pair(caption::PGA, InputTag::PGA, p.PGA, QLatin1String(caption::AccelerationUnit)),
       pair(caption::Magnitude, InputTag::Magnitude, p.Magnitude,
            QLatin1String(caption::MagnitudeUnit)),
       pair(caption::TotalDepth, InputTag::TotalDepth, p.TotalDepth(), length),
       pair(caption::BoreholeDiameter, InputTag::BoreholeDiameter, p.BoreholeDiameter, small),
       pair(caption::RodStickUp, InputTag::RodStickUp, p.RodStickUp, length)}};
  texts.RightParameters = {
      {pair(caption::DesignGWT, InputTag::DesignGWT, p.DesignGWT, length),
       pair(caption::SiteGWT, InputTag::SiteGWT, p.SiteGWT, length),
       {},
       pair(caption::UnitWeightAbove, InputTag::UnitWeightAbove, p.UnitWeightAbove, weight),
       pair(caption::UnitWeightBelow, InputTag::UnitWeightBelow, p.UnitWeightBelow, weight)}};
  texts.UnitWeightCaption = QLatin1String(caption::UnitWeight);
  texts.CorrectionCaption = QLatin1String(caption::LinerCorrection);
  texts.Correction = p.LinerCorrection;
  texts.SlopingCaption = QLatin1String(caption::SlopingGround);
  texts.Sloping = p.SlopingGround;

  texts.GeotechnicalHeading = QLatin1String(caption::GeotechnicalHeading);
  texts.LayerCaptions = {QLatin1String(caption::RowNumber), QLatin1String(caption::MaterialType),
                         QLatin1String(caption::SoilClass), QLatin1String(caption::Consistency),
                         QLatin1String(caption::Flags),     QLatin1String(caption::BlowCount)};

  texts.ResultsHeading = QLatin1String(caption::ResultsHeading);
  texts.Settlement = pair(caption::Settlement, InputTag::Settlement, p.TotalDynSettlement, small);
  texts.Lateral =
      pair(caption::LateralDisplacement, InputTag::LateralDisplacement, p.TotalLateralDisp, length);
  texts.Lateral.Visible = ShowsLateralResults(p);
  return texts;
}

}  // namespace seismoterra
