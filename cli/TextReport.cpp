#include "TextReport.h"

#include <algorithm>
#include <string>
#include <vector>

#include "DecimalText.h"
#include "DisplayRules.h"
#include "EnumNames.h"
#include "LiqData.h"
#include "NumberFormat.h"
#include "TerminalText.h"
#include "TextTable.h"

namespace seismoterra::cli {
namespace {

void PrintTitle(std::ostream& out, const std::string& title, char rule) {
  out << title << '\n' << std::string(DisplayWidth(title), rule) << '\n';
}

void PrintLabelled(std::ostream& out, const std::string& label, const std::string& value) {
  constexpr std::size_t kLabelWidth = 28;
  const std::string padded = label + ":";
  out << padded;
  if (!value.empty())
    out << std::string(kLabelWidth - std::min(kLabelWidth - 1, padded.size()), ' ') << value;
  out << '\n';
}

std::string WithUnit(long double value, int decimals, const char* unit) {
  return FormatDecimal(value, decimals) + " " + unit;
}

std::string YesNo(bool value) {
  return value ? "yes" : "no";
}

void PrintHeader(const TLiqData& project, std::ostream& out) {
  PrintTitle(out, "Liquefaction analysis (Idriss & Boulanger 2008, SPT)", '=');
  // The texts come from the file as they are; none of their bytes may steer the terminal.
  PrintLabelled(out, "Organization", TerminalSafeText(project.Organization));
  PrintLabelled(out, "Project", TerminalSafeText(project.ProjectName));
  PrintLabelled(out, "Job #", TerminalSafeText(project.JobNumber));
  PrintLabelled(out, "Analysis by", TerminalSafeText(project.AnalysisBy));
  PrintLabelled(out, "Date", FormatDate(project.ProjectDate));
}

void PrintInputs(const TLiqData& project, std::ostream& out) {
  const UnitWords& u = UnitWordsOf(project.IsSI());
  auto decimals = [&](InputTag tag) { return DecimalsOf(project, tag); };
  PrintTitle(out, "Input parameters", '-');
  PrintLabelled(out, "Unit system", project.IsSI() ? "SI" : "English");
  PrintLabelled(out, "Peak ground acceleration",
                WithUnit(project.PGA, decimals(InputTag::PGA), "g"));
  PrintLabelled(out, "Earthquake magnitude",
                WithUnit(project.Magnitude, decimals(InputTag::Magnitude), "Mw"));
  PrintLabelled(out, "Design groundwater depth",
                WithUnit(project.DesignGWT, decimals(InputTag::DesignGWT), u.Length));
  PrintLabelled(out, "Site groundwater depth",
                WithUnit(project.SiteGWT, decimals(InputTag::SiteGWT), u.Length));
  PrintLabelled(
      out, "Unit weight above GWT",
      WithUnit(project.UnitWeightAbove, decimals(InputTag::UnitWeightAbove), u.UnitWeight));
  PrintLabelled(
      out, "Unit weight below GWT",
      WithUnit(project.UnitWeightBelow, decimals(InputTag::UnitWeightBelow), u.UnitWeight));
  PrintLabelled(
      out, "Borehole diameter",
      WithUnit(project.BoreholeDiameter, decimals(InputTag::BoreholeDiameter), u.Diameter));
  PrintLabelled(out, "Rod stick-up",
                WithUnit(project.RodStickUp, decimals(InputTag::RodStickUp), u.Length));
  PrintLabelled(out, "Liner correction", YesNo(project.LinerCorrection));
  PrintLabelled(out, "Sloping ground", YesNo(project.SlopingGround));
}

void PrintLayers(const TLiqData& project, std::ostream& out) {
  const UnitWords& u = UnitWordsOf(project.IsSI());
  using Align = TextTable::Align;
  TextTable table;
  table.AddColumn("#");
  table.AddColumn(std::string("Bottom\ndepth (") + u.Length + ")");
  table.AddColumn("Material type", Align::Left);
  table.AddColumn("USCS", Align::Left);
  table.AddColumn("Consistency", Align::Left);
  table.AddColumn("Flag", Align::Left);
  table.AddColumn("N");
  table.AddColumn("FC %");
  table.AddColumn("ER %");
  for (int i = 0; i < project.Layers.Count(); ++i) {
    const TLayer& layer = *project.Layers[i];
    table.AddRow({std::to_string(i + 1),
                  FormatDecimal(layer.BottomDepth, DecimalsOf(project, InputTag::BottomDepth)),
                  EnumDisplayName(layer.MaterialType), EnumDisplayName(layer.SoilClass),
                  EnumDisplayName(layer.Consistency), EnumDisplayName(layer.LayerFlag),
                  FormatDecimal(layer.NField, DecimalsOf(project, InputTag::NField)),
                  FormatDecimal(layer.FinesContent, DecimalsOf(project, InputTag::FinesContent)),
                  FormatDecimal(layer.EnergyRatio, DecimalsOf(project, InputTag::EnergyRatio))});
  }
  PrintTitle(out, "Soil layers", '-');
  table.Print(out);
}

struct ResultColumn {
  std::string Heading;
  long double TLayerResult::*Member;
  int Decimals;
  FlagRule Rule = FlagRule::Always;
};

std::string CellText(const TLayerResult& row, const TLayer& layer, const ResultColumn& column) {
  if (const char* marker = FlaggedCellText(column.Rule, layer.LayerFlag)) return marker;
  return FormatDecimal(row.*column.Member, column.Decimals);
}

void PrintResultTable(const TLiqData& project, const std::string& title,
                      const std::vector<ResultColumn>& columns, std::ostream& out) {
  TextTable table;
  for (const ResultColumn& column : columns) table.AddColumn(column.Heading);
  const int rows = std::min(project.Layers.Count(), kResultRows);
  for (int i = 0; i < rows; ++i) {
    std::vector<std::string> cells;
    for (const ResultColumn& column : columns)
      cells.push_back(CellText(project.Results[i], *project.Layers[i], column));
    table.AddRow(std::move(cells));
  }
  out << '\n';
  PrintTitle(out, title, '-');
  table.Print(out);
}

std::string InUnit(const char* name, const char* unit) {
  return std::string(name) + "\n(" + unit + ")";
}

}  // namespace

void PrintProjectSection(const TLiqData& project, std::ostream& out) {
  PrintHeader(project, out);
  out << '\n';
  PrintInputs(project, out);
  out << '\n';
  PrintLayers(project, out);
}

void PrintResultsSection(const TLiqData& project, std::ostream& out) {
  using R = TLayerResult;
  const UnitWords& u = UnitWordsOf(project.IsSI());
  const int settlement = DecimalsOf(project, InputTag::Settlement);
  const int lateral = DecimalsOf(project, InputTag::LateralDisplacement);
  const ResultColumn depth{InUnit("Depth", u.Length), &R::Depth, 2};

  PrintResultTable(project, "SPT corrections",
                   {depth,
                    {"CE", &R::CE, 3},
                    {"CB", &R::CB, 3},
                    {"CR", &R::CR, 3},
                    {"CS", &R::CS, 3},
                    {"N60", &R::N60, 2},
                    {"CN", &R::CN, 3},
                    {"(N1)60", &R::N1_60, 2, FlagRule::NotClay},
                    {"ΔN\nfines", &R::DeltaNFines, 2, FlagRule::NotClay},
                    {"(N1)60cs", &R::N1_60cs, 2, FlagRule::NotClay}},
                   out);
  PrintResultTable(project, "Liquefaction triggering",
                   {depth,
                    {InUnit("σv", u.Stress), &R::SigmaV, 1},
                    {InUnit("σ'v", u.Stress), &R::SigmaVEff, 1},
                    {"rd", &R::Rd, 4},
                    {"CSR", &R::CSR, 4},
                    {"MSF", &R::MSF, 4},
                    {"Kσ", &R::KSigma, 4},
                    {"CRR7.5", &R::CRR75, 4, FlagRule::NotClay},
                    {"CRR", &R::CRR, 4, FlagRule::SaturatedSand},
                    {"FS", &R::FS, 3, FlagRule::SaturatedSand}},
                   out);
  PrintResultTable(project, "Dynamic settlement",
                   {depth,
                    {"γlim", &R::GammaLim, 4},
                    {"Fα", &R::FAlpha, 4},
                    {"γmax", &R::GammaMax, 4},
                    {"εv", &R::EpsV, 4},
                    {InUnit("Thickness", u.Length), &R::Thickness, 2},
                    {InUnit("Wet settl.", u.Settlement), &R::WetSettlement, settlement},
                    {InUnit("Dry settl.", u.Settlement), &R::DrySettlement, settlement},
                    {InUnit("Dyn. settl.", u.Settlement), &R::DynSettlement, settlement},
                    {InUnit("Acc. settl.", u.Settlement), &R::AccSettlement, settlement}},
                   out);
  if (ShowsLateralResults(project)) {
    PrintResultTable(project, "Lateral displacement",
                     {depth,
                      {"γmax", &R::GammaMax, 4},
                      {InUnit("Thickness", u.Length), &R::Thickness, 2},
                      {InUnit("Lateral disp.", u.Length), &R::LateralDisp, lateral},
                      {InUnit("Acc. lateral disp.", u.Length), &R::AccLateralDisp, lateral}},
                     out);
  }

  out << '\n';
  PrintTitle(out, "Totals", '-');
  PrintLabelled(out, "Wet settlement",
                WithUnit(project.TotalWetSettlement, settlement, u.Settlement));
  PrintLabelled(out, "Dry settlement",
                WithUnit(project.TotalDrySettlement, settlement, u.Settlement));
  PrintLabelled(out, "Dynamic settlement",
                WithUnit(project.TotalDynSettlement, settlement, u.Settlement));
  if (ShowsLateralResults(project))
    PrintLabelled(out, "Lateral displacement",
                  WithUnit(project.TotalLateralDisp, lateral, u.Length));
}

}  // namespace seismoterra::cli
