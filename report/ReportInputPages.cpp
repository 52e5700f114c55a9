// Page 1 (header with logo, input parameters, layer table, results summary) and page 2 (the
// subsurface profile) of the report.
#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <vector>

#include "DiagramDraw.h"
#include "DisplayRules.h"
#include "EnumNames.h"
#include "LiqData.h"
#include "NumberText.h"
#include "ReportCanvas.h"
#include "ReportFooter.h"
#include "ReportPages.h"
#include "ReportTexts.h"

namespace seismoterra {

namespace {

const QString kArial = QStringLiteral("Arial");

QString Utf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A heading strip's caption as a report heading: blanks trimmed, "&&" shown as "&".
QString HeadingText(const QString& caption) {
  QString text = caption.trimmed();
  text.replace(QStringLiteral("&&"), QStringLiteral("&"));
  return text;
}

QString YesNo(bool on) {
  return on ? QStringLiteral("Yes") : QStringLiteral("No");
}

QString NumberOfTag(const TLiqData& project, InputTag tag, long double value) {
  return FormatNumber(value, DecimalsOf(project, tag));
}

void PrintParameterPair(ReportCanvas& canvas, const ReportPair& pair) {
  if (!pair.Visible) {
    // Nothing printed; the next pair keeps its own columns.
    canvas.Tab();
    canvas.Tab();
    return;
  }
  canvas.PrintTab(pair.Caption);
  canvas.PrintTab(pair.Value + QLatin1Char(' ') + pair.Unit);
}

void PrintHeader(ReportCanvas& canvas, const TLiqData& project, const ReportTexts& texts) {
  canvas.SetMargins(1, 1, 1, 1);
  canvas.GotoXY(canvas.LeftMargin, canvas.TopMargin);
  canvas.SetFont(kArial, 16);
  canvas.SetBold(true);
  canvas.PrintCenter(QStringLiteral("Seismoterraprofilanalyzer ") + texts.Version,
                     canvas.PageWidth() / 2);
  canvas.NewLine();
  const double y1 = canvas.YPos;
  canvas.NewLine();
  canvas.ClearTabs();

  canvas.SetFont(kArial, 10);
  canvas.SetTab(1.0, PrintJustify::Left, 1.0);
  canvas.SetTab(2.0, PrintJustify::Left, 2.0);
  for (const ReportLine& line : texts.Header) {
    canvas.PrintTab(line.Caption + QStringLiteral(": "));
    canvas.SetBold(true);
    canvas.PrintTab(line.Value);
    canvas.SetBold(false);
    canvas.NewLine();
  }
  const double y2 = canvas.YPos;
  canvas.NewLine();
  canvas.ClearTabs();

  if (project.Logo && texts.LogoControlSize.width() > 0 && texts.LogoControlSize.height() > 0) {
    const std::vector<std::uint8_t>& bytes = project.Logo->Bytes();
    const QByteArray stream(reinterpret_cast<const char*>(bytes.data()),
                            static_cast<qsizetype>(bytes.size()));
    const double x2 = canvas.PageWidth() - canvas.LeftMargin;
    const double x1 =
        x2 - (y2 - y1) * texts.LogoControlSize.width() / texts.LogoControlSize.height();
    canvas.PrintImage(x1, y1, x2, y2, stream, QStringLiteral("JPG"));
  }
}

void PrintInputParameters(ReportCanvas& canvas, const ReportTexts& texts) {
  canvas.SetFont(kArial, 12);
  canvas.SetBold(true);
  canvas.Print(HeadingText(texts.InputHeading));
  canvas.NewLine();
  canvas.NewLine();

  canvas.SetFont(kArial, 10);
  canvas.SetTab(1.0, PrintJustify::Left, 1.5);
  canvas.SetTab(2.5, PrintJustify::Left, 2.0);
  canvas.PrintTab(texts.UnitsCaption + QStringLiteral(": "));
  canvas.SetBold(true);
  canvas.PrintTab(texts.UnitsText);
  canvas.SetBold(false);
  canvas.NewLine();
  canvas.NewLine();
  canvas.ClearTabs();

  canvas.SetTab(1.0, PrintJustify::Left, 2.0);
  canvas.SetTab(3.0, PrintJustify::Right, 1.0);
  canvas.SetTab(4.5, PrintJustify::Left, 2.0);
  canvas.SetTab(6.5, PrintJustify::Right, 1.0);
  canvas.SetFont(kArial, 10);
  canvas.SetBold(true);
  for (const char* heading : {"Variable", "Value", "Variable", "Value"}) {
    canvas.PrintTab(QString::fromLatin1(heading));
  }
  canvas.SetBold(false);
  canvas.NewLine();

  for (size_t line = 0; line < texts.LeftParameters.size(); ++line) {
    PrintParameterPair(canvas, texts.LeftParameters[line]);
    if (line == 2) {
      canvas.PrintTab(texts.UnitWeightCaption);
    } else {
      PrintParameterPair(canvas, texts.RightParameters[line]);
    }
    canvas.NewLine();
  }
  canvas.PrintTab(texts.CorrectionCaption);
  canvas.PrintTab(YesNo(texts.Correction));
  canvas.PrintTab(texts.SlopingCaption);
  canvas.PrintTab(YesNo(texts.Sloping));
  canvas.NewLine();

  canvas.NewLine();
  canvas.ClearTabs();
}

void PrintLayerHeadings(ReportCanvas& canvas, const TLiqData& project, const ReportTexts& texts) {
  const auto& c = texts.LayerCaptions;
  const QString depthUnit =
      project.IsSI() ? QStringLiteral("Depth, m") : QStringLiteral("Depth, ft");
  const QString line1[] = {c[0],
                           c[1],
                           c[2],
                           QStringLiteral("Bottom"),
                           c[3],
                           c[4],
                           c[5],
                           QStringLiteral("Fines"),
                           QStringLiteral("Energy")};
  const QString line2[] = {
      {}, {}, {}, depthUnit, {}, {}, {}, QStringLiteral("Content, %"), QStringLiteral("Ratio, %")};
  canvas.SetBold(true);
  for (const QString& text : line1) canvas.PrintTab(text);
  canvas.NewLine();
  for (const QString& text : line2) canvas.PrintTab(text);
  canvas.NewLine();
  canvas.SetBold(false);
}

void PrintLayerTable(ReportCanvas& canvas, const TLiqData& project, const ReportTexts& texts) {
  canvas.SetFont(kArial, 12);
  canvas.SetBold(true);
  canvas.Print(HeadingText(texts.GeotechnicalHeading));
  canvas.SetFont(kArial, 9);
  canvas.NewLine();

  struct Column {
    double Position, Width;
    PrintJustify Justify;
  };
  constexpr Column kColumns[] = {{1.0, 0.2, PrintJustify::Left},   {1.2, 1.2, PrintJustify::Center},
                                 {2.4, 0.6, PrintJustify::Center}, {3.0, 0.7, PrintJustify::Center},
                                 {3.7, 0.9, PrintJustify::Center}, {4.6, 0.7, PrintJustify::Center},
                                 {5.3, 0.7, PrintJustify::Center}, {6.0, 0.7, PrintJustify::Center},
                                 {6.7, 0.7, PrintJustify::Center}};
  for (const Column& column : kColumns)
    canvas.SetTab(column.Position, column.Justify, column.Width);

  canvas.NewLine();
  PrintLayerHeadings(canvas, project, texts);
  canvas.NewLine();

  for (int i = 0; i < project.Layers.Count(); ++i) {
    // A list longer than the page goes on overleaf under the same two heading lines.
    if (canvas.YPos + canvas.LineHeight() > ContentBottom(canvas)) {
      canvas.NewPage();
      PrintLayerHeadings(canvas, project, texts);
      canvas.NewLine();
    }
    const TLayer& layer = *project.Layers[i];
    canvas.PrintTab(QString::number(i + 1));
    canvas.PrintTab(Utf8(EnumDisplayName(layer.MaterialType)));
    canvas.PrintTab(Utf8(EnumDisplayName(layer.SoilClass)));
    canvas.PrintTab(NumberOfTag(project, InputTag::BottomDepth, layer.BottomDepth));
    canvas.PrintTab(Utf8(EnumDisplayName(layer.Consistency)));
    canvas.PrintTab(Utf8(EnumDisplayName(layer.LayerFlag)));
    canvas.PrintTab(NumberOfTag(project, InputTag::NField, layer.NField));
    canvas.PrintTab(NumberOfTag(project, InputTag::FinesContent, layer.FinesContent));
    canvas.PrintTab(NumberOfTag(project, InputTag::EnergyRatio, layer.EnergyRatio));
    canvas.NewLine();
  }
  canvas.NewLine();
  canvas.ClearTabs();
}

void PrintResultsSummary(ReportCanvas& canvas, const TLiqData& project, const ReportTexts& texts) {
  // The summary stays in one piece: it starts overleaf when it would reach the footer.
  const double height = 12 / 60.0 + 10 / 60.0 * (ShowsLateralResults(project) ? 3 : 2);
  if (canvas.YPos + height > ContentBottom(canvas)) canvas.NewPage();
  canvas.SetFont(kArial, 12);
  canvas.SetBold(true);
  canvas.Print(HeadingText(texts.ResultsHeading));
  canvas.SetFont(kArial, 10);
  canvas.NewLine();
  canvas.SetTab(1.0, PrintJustify::Left, 1.5);
  canvas.SetTab(2.5, PrintJustify::Right, 1.0);
  canvas.SetTab(4.0, PrintJustify::Left, 1.5);
  canvas.SetTab(5.5, PrintJustify::Right, 1.0);
  canvas.NewLine();
  const auto printResult = [&canvas](const ReportPair& pair) {
    canvas.PrintTab(pair.Caption + QLatin1Char(':'));
    canvas.PrintTab(pair.Value + QLatin1Char(' ') + pair.Unit);
    canvas.NewLine();
  };
  printResult(texts.Settlement);
  if (ShowsLateralResults(project)) printResult(texts.Lateral);
  canvas.NewPage();
}

double ScreenPixelsPerInch() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->logicalDotsPerInch() : 96.0;
}

void PrintProfile(ReportCanvas& canvas, const TLiqData& project) {
  const double p = ScreenPixelsPerInch();
  const double pw = canvas.PageWidth();
  const double ph = canvas.PageHeight();
  // Rounded to the nearest whole number, halves to the even neighbour.
  QImage bitmap(static_cast<int>(std::nearbyint((pw + canvas.LeftMargin) * p)),
                static_cast<int>(std::nearbyint((ph + canvas.TopMargin) * p)),
                QImage::Format_RGB32);
  DrawProfile(bitmap, project);
  const double w = bitmap.width();
  const double h = bitmap.height();
  QByteArray stream;
  {
    QBuffer buffer(&stream);
    buffer.open(QIODevice::WriteOnly);
    bitmap.save(&buffer, "BMP");
  }

  double x1 = canvas.LeftMargin;
  double x2 = pw;
  const double y1 = canvas.YPos + 0.2;
  double y2 = y1 + (h / w) * (pw - canvas.LeftMargin);
  if (y2 > ph - canvas.TopMargin - canvas.BottomMargin) {
    y2 = ph - canvas.TopMargin - canvas.BottomMargin;
    x2 = x1 + (w / h) * (y2 - y1);
    const double shift = ((pw - canvas.LeftMargin - canvas.RightMargin) - (x2 - x1)) / 2;
    x1 += shift;
    x2 += shift;
  }
  canvas.PrintImage(x1, y1, x2, y2, stream, QStringLiteral("BMP"));

  canvas.SetFont(kArial, 12);
  canvas.GotoXY(canvas.XPos, y2 + 0.2);
  canvas.SetBold(true);
  canvas.PrintCenter(QStringLiteral("Fig. 1: Subsurface profile"), pw / 2);
  canvas.NewLine();
}

}  // namespace

double ContentBottom(const ReportCanvas& canvas) {
  return std::min(canvas.PageHeight() - canvas.BottomMargin, FooterRuleTop(canvas.PageHeight()));
}

void PrintInputPages(ReportCanvas& canvas, const TLiqData& project, const ReportTexts& texts) {
  PrintHeader(canvas, project, texts);
  PrintInputParameters(canvas, texts);
  PrintLayerTable(canvas, project, texts);
  PrintResultsSummary(canvas, project, texts);
  PrintProfile(canvas, project);
}

void RvSystem1Print(ReportCanvas& canvas, const TLiqData& project, const ReportTexts& texts) {
  PrintInputPages(canvas, project, texts);
  PrintResultPages(canvas, project, texts.WebSite);
}

}  // namespace seismoterra
