#include "JsonOutput.h"

#include <algorithm>

#include "JsonWriter.h"
#include "LiqData.h"
#include "ResultFields.h"

namespace seismoterra::cli {
namespace {

struct RealInput {
  const char* Name;
  long double TLiqData::*Member;
};

constexpr RealInput kRealInputs[] = {
    {"PGA", &TLiqData::PGA},
    {"Magnitude", &TLiqData::Magnitude},
    {"DesignGWT", &TLiqData::DesignGWT},
    {"SiteGWT", &TLiqData::SiteGWT},
    {"UnitWeightAbove", &TLiqData::UnitWeightAbove},
    {"UnitWeightBelow", &TLiqData::UnitWeightBelow},
    {"BoreholeDiameter", &TLiqData::BoreholeDiameter},
    {"RodStickUp", &TLiqData::RodStickUp},
    {"ReservedValue", &TLiqData::ReservedValue},
};

void WriteLayer(JsonWriter& json, const TLayer& layer) {
  json.BeginObject();
  json.Member("MaterialType", static_cast<int>(layer.MaterialType));
  json.Member("SoilClass", static_cast<int>(layer.SoilClass));
  json.Member("Consistency", static_cast<int>(layer.Consistency));
  json.Member("BottomDepth", layer.BottomDepth);
  json.Member("NField", layer.NField);
  json.Member("FinesContent", layer.FinesContent);
  json.Member("EnergyRatio", layer.EnergyRatio);
  json.Member("LayerFlag", static_cast<int>(layer.LayerFlag));
  json.Member("FillColor", static_cast<long long>(layer.FillColor));
  json.Member("FillStyle", static_cast<int>(layer.FillStyle));
  json.EndObject();
}

void WriteResultRow(JsonWriter& json, const TLayerResult& row) {
  json.BeginObject();
  for (const TLayerResultField& field : kLayerResultFields)
    json.Member(field.Name, row.*field.Member);
  json.Key("Dry");
  json.BeginObject();
  for (const TDryResultField& field : kDryResultFields)
    json.Member(field.Name, row.Dry.*field.Member);
  json.EndObject();
  json.EndObject();
}

}  // namespace

void WriteInputsJson(const TLiqData& project, std::ostream& out) {
  JsonWriter json(out);
  json.BeginObject();
  json.Member("Organization", project.Organization);
  json.Member("ProjectName", project.ProjectName);
  json.Member("JobNumber", project.JobNumber);
  json.Member("AnalysisBy", project.AnalysisBy);
  json.Member("ProjectDate", project.ProjectDate);
  json.Member("Logo", static_cast<long long>(project.Logo ? project.Logo->Bytes().size() : 0));
  json.Member("Units", static_cast<int>(project.Units));
  for (const RealInput& input : kRealInputs) json.Member(input.Name, project.*input.Member);
  json.Member("LinerCorrection", project.LinerCorrection);
  json.Member("SlopingGround", project.SlopingGround);
  json.Key("Layers");
  json.BeginArray();
  for (int i = 0; i < project.Layers.Count(); ++i) WriteLayer(json, *project.Layers[i]);
  json.EndArray();
  json.EndObject();
}

void WriteResultsJson(const TLiqData& project, std::ostream& out) {
  JsonWriter json(out);
  json.BeginObject();
  json.Member("units", static_cast<int>(project.Units));
  json.Key("layers");
  json.BeginArray();
  const int rows = std::min(project.Layers.Count(), kResultRows);
  for (int i = 0; i < rows; ++i) WriteResultRow(json, project.Results[i]);
  json.EndArray();
  json.Key("totals");
  json.BeginObject();
  json.Member("TotalLateralDisp", project.TotalLateralDisp);
  json.Member("TotalWetSettlement", project.TotalWetSettlement);
  json.Member("TotalDrySettlement", project.TotalDrySettlement);
  json.Member("TotalDynSettlement", project.TotalDynSettlement);
  json.EndObject();
  json.EndObject();
}

}  // namespace seismoterra::cli
