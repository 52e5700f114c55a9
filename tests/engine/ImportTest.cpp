// Import of borings: CSV/TSV tables with either decimal separator, AGS4 files with several
// borings, and the refusals that leave the project as it was.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "AgsFile.h"
#include "Import.h"
#include "ImportParts.h"
#include "LiqData.h"

namespace seismoterra {
namespace {

const std::string kData = SEISMOTERRA_TEST_DATA "/import/";

std::string ReadText(const std::string& name) {
  std::ifstream in(kData + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct ExpectedLayer {
  TMaterialType Type;
  TUSCS Class;
  TConsistency Consistency;
  long double Bottom, N, Fines, Energy;
  TFlags Flag;
};

void ExpectLayers(const TLiqData& project, const std::vector<ExpectedLayer>& expected) {
  ASSERT_EQ(project.Layers.Count(), static_cast<int>(expected.size()));
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("layer " + std::to_string(i + 1));
    const TLayer& layer = *project.Layers[static_cast<int>(i)];
    const ExpectedLayer& e = expected[i];
    EXPECT_EQ(layer.MaterialType, e.Type);
    EXPECT_EQ(layer.SoilClass, e.Class);
    EXPECT_EQ(layer.Consistency, e.Consistency);
    EXPECT_EQ(layer.BottomDepth, e.Bottom);
    EXPECT_EQ(layer.NField, e.N);
    EXPECT_EQ(layer.FinesContent, e.Fines);
    EXPECT_EQ(layer.EnergyRatio, e.Energy);
    EXPECT_EQ(layer.LayerFlag, e.Flag);
  }
}

// The same boring as a comma-separated file with ".", a semicolon-separated one with the
// locale's ",", and a tab-separated one with the main window's captions as headings.
TEST(ImportCsvTest, TheHarbourBoringInEveryTableForm) {
  const struct {
    const char* file;
    char localeDecimal;
  } cases[] = {{"harbour-point.csv", '.'},
               {"harbour-point.csv", ','},
               {"harbour-comma.csv", ','},
               {"harbour.tsv", '.'}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " with locale decimal " + c.localeDecimal);
    TLiqData project;
    ImportOptions options;
    options.LocaleDecimal = c.localeDecimal;
    ImportProject(project, ReadText(c.file), options);
    EXPECT_EQ(project.Units, 1);
    EXPECT_EQ(project.InputLimits[2].Min, 76);  // the SI limits apply
    EXPECT_EQ(project.PGA, 0.35L);
    EXPECT_EQ(project.Magnitude, 7.5L);
    EXPECT_EQ(project.DesignGWT, 1.2L);
    EXPECT_EQ(project.UnitWeightAbove, 18.5L);
    ExpectLayers(project,
                 {{lpmtStructuralFill, lpus95Perc, lpconCompetent, 1, 4, 12, 60, flUnsaturated},
                  {lpmtGranularSoil, lpusSW_SM, lpconLoose, 3.5L, 9, 8.5L, 60, flNone},
                  {lpmtCohesiveSoil, lpusCL, lpconStiff, 6, 14, 35.5L, 60, flClay},
                  {lpmtGranularSoil, lpusSP, lpconMediumDense, 8.25L, 22, 5, 72, flUnreliable}});
  }
  TLiqData project;
  ImportProject(project, ReadText("harbour-point.csv"), {});
  EXPECT_EQ(project.Organization, "Coastal Geotechnics, Ltd.");
  EXPECT_EQ(project.ProjectName, "Harbour Road");
}

TEST(ImportCsvTest, LayersAboveTheDesignWaterTableAreUnsaturated) {
  TLiqData project;
  ImportProject(project, "DesignGWT,6\nBottomDepth,NField,LayerFlag\n3,5,Clay\n6,8,\n9,12,Clay\n",
                {});
  EXPECT_EQ(project.Layers[0]->LayerFlag, flUnsaturated);
  EXPECT_EQ(project.Layers[1]->LayerFlag, flUnsaturated);
  EXPECT_EQ(project.Layers[2]->LayerFlag, flClay);
}

TEST(ImportCsvTest, UnitsOptionOverridesTheFile) {
  TLiqData project;
  ImportOptions options;
  options.Units = 0;
  // 18.5 pcf lies outside the English limits of the unit weight above the water table.
  EXPECT_THROW(ImportProject(project, ReadText("harbour-point.csv"), options), EImportError);
  const std::string english = "BottomDepth,NField\n5,10\n12,20\n";
  options.Units = 1;
  ImportProject(project, english, options);
  EXPECT_EQ(project.Units, 1);
  ImportProject(project, english, {});
  EXPECT_EQ(project.Units, 0);
}

// Every refusal names where it is, and the project stays as it was.
TEST(ImportCsvTest, RefusalsNameLineAndColumnAndChangeNothing) {
  std::string sixtyOne = "BottomDepth,NField\n";
  for (int i = 1; i <= 61; ++i) sixtyOne += std::to_string(i) + ",10\n";
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {ReadText("broken-cell.csv"), "line 4, column 2 (NField): \"about ten\" is not a number"},
      {"BottomDepth,NField,MaterialType\n2,5,Sandy Soil\n",
       "line 2, column 3 (MaterialType): unknown name \"Sandy Soil\" (one of Granular Soil, "},
      {"BottomDepth,NField,USCS\n2,5,XX\n", "line 2, column 3 (USCS): unknown name \"XX\""},
      {"BottomDepth,NField\n4,5\n2,8\n",
       "layer 2: the bottom depth 2 lies above the bottom of "
       "the layer before it (4)"},
      {sixtyOne, "line 62: more than 60 layers"},
      {"BottomDepth,NField\n2,80\n", "line 2, column 2 (NField): 80 is outside 1 to 50"},
      {"BottomDepth,NField\n2,\n", "line 2, column 2 (NField): the cell is empty"},
      {"BottomDepth,NField\n2,5,7\n", "line 2, column 3: more cells than the header row names"},
      {"Depth,Fines\n2,5\n", "line 1: the header row has no SPT N column"},
      {"PGA,0.3\nColour,red\nBottomDepth,NField\n2,5\n",
       "line 2, column 1: unknown site parameter \"Colour\""},
      {"PGA,3\nBottomDepth,NField\n2,5\n", "line 1, column 2 (PGA): 3 is outside 0.01 to 1.5"},
      {"Units,metric\nBottomDepth,NField\n2,5\n", "\"metric\" is neither English nor SI"},
      {"PGA,0.3\n", "no header row naming the columns"},
      {"BottomDepth,NField\n", "the boring has no layers"},
      {"BottomDepth,NField,MaterialType,USCS\n2,5,Cohesive Soil,SW\n",
       "layer 1: the soil class SW does not go with the material type \"Cohesive Soil\""},
      {"BottomDepth,NField,MaterialType\n\"2,5,Granular Soil\n", "line 2: unbalanced quotes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 60));
    TLiqData project;
    project.Organization = "kept";
    const int layers = project.Layers.Count();
    try {
      ImportProject(project, c.text, {});
      ADD_FAILURE() << "imported";
    } catch (const EImportError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    EXPECT_EQ(project.Organization, "kept");
    EXPECT_EQ(project.Layers.Count(), layers);
  }
}

TEST(ImportCsvTest, EnumerationNamesInEveryAcceptedForm) {
  const struct {
    EnumType type;
    const char* text;
    int ordinal;
  } cases[] = {
      {EnumType::MaterialType, "Lime Stone Bedrock", lpmtLimeStoneBedrock},
      {EnumType::MaterialType, "limestonebedrock", lpmtLimeStoneBedrock},
      {EnumType::MaterialType, "LPMTPEAT", lpmtPeat},
      {EnumType::USCS, "CL-ML", lpusCL_ML},
      {EnumType::USCS, "lpusCL_ML", lpusCL_ML},
      {EnumType::USCS, "cl_ml", lpusCL_ML},
      {EnumType::USCS, "100%", lpus100Perc},
      {EnumType::USCS, "lpus90Perc", lpus90Perc},
      {EnumType::Consistency, "very soft", lpconVerySoft},
      {EnumType::Flags, "", flNone},
      {EnumType::Flags, "None", flNone},
      {EnumType::Flags, "flUnreliable", flUnreliable},
  };
  for (const auto& c : cases) {
    const auto ordinal = ParseEnumName(c.type, c.text);
    ASSERT_TRUE(ordinal.has_value()) << c.text;
    EXPECT_EQ(*ordinal, c.ordinal) << c.text;
  }
  EXPECT_FALSE(ParseEnumName(EnumType::USCS, "SW-XX").has_value());
  EXPECT_FALSE(ParseEnumName(EnumType::Flags, "Dry").has_value());
}

// Two borings; BH1 chosen: its layers in depth order, blow counts, energy ratios and fines
// averaged per layer, material types from the descriptions, single choices filled in.
TEST(ImportAgsTest, OneOfTwoBorings) {
  const std::string text = ReadText("two-borings.ags");
  EXPECT_EQ(AgsBoringIds(text), (std::vector<std::string>{"BH1", "BH2"}));

  TLiqData project;
  ImportOptions options;
  options.Format = ImportFormat::Ags;
  options.Boring = "BH1";
  ImportProject(project, text, options);
  EXPECT_EQ(project.Units, 1);  // metres
  // The design groundwater depth of a new project, 5.91, makes the two top layers unsaturated.
  ExpectLayers(project,
               {{lpmtStructuralFill, lpusNone, lpconCompetent, 1.5L, 0, 0, 0, flUnsaturated},
                // N (8 + 11) / 2 = 9.5 and fines (12 + 18) / 2 = 15, rounded as the fields do
                {lpmtGranularSoil, lpusNone, lpconNone, 4, 10, 15, 60, flUnsaturated},
                {lpmtCohesiveSoil, lpusNone, lpconNone, 7.5L, 14, 85, 70, flNone},
                // 63 blows: the field's limit of 50
                {lpmtSandstoneBedrock, lpusBedrock1, lpconDense, 9, 50, 0, 60, flNone}});

  options.Boring = "BH2";
  options.Units = 0;
  ImportProject(project, text, options);
  EXPECT_EQ(project.Units, 0);
  ExpectLayers(project, {{lpmtGranularSoil, lpusNone, lpconNone, 3, 22, 7, 55, flUnsaturated},
                         {lpmtPeat, lpusPt, lpconVerySoft, 6, 0, 0, 0, flNone}});
}

TEST(ImportAgsTest, MaterialTypesFromDescriptions) {
  const std::pair<const char*, TMaterialType> cases[] = {
      {"Firm brown sandy CLAY with some gravel", lpmtCohesiveSoil},
      {"Loose grey clayey SAND", lpmtGranularSoil},
      {"Soft grey clayey silt with sand", lpmtCohesiveSoil},
      {"Dense sandy gravel", lpmtGranularSoil},
      {"Weak thinly bedded LIMESTONE", lpmtLimeStoneBedrock},
      {"Grey mudstone, highly weathered", lpmtClaystoneBedrock},
      {"Siltstone", lpmtSiltstoneBedrock},
      {"Reworked FILL of crushed concrete", lpmtStructuralFill},
      {"Black amorphous PEAT", lpmtPeat},
      {"Topsoil", lpmtNone},
  };
  for (const auto& [description, type] : cases)
    EXPECT_EQ(MaterialTypeOfDescription(description), type) << description;
}

TEST(ImportAgsTest, RefusesFilesThatBreakTheRulesOrTheChoice) {
  const std::string good = ReadText("two-borings.ags");
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  const struct {
    std::string text;
    std::string boring;
    std::string message;
  } cases[] = {
      {good, "", "the file holds 2 borings (BH1, BH2); name the one to import"},
      {good, "BH9", "no boring \"BH9\" in the file (it holds BH1, BH2)"},
      {replaced("\"GROUP\",\"LOCA\"", "GROUP,LOCA"), "BH1", "line 7: not an AGS4 line"},
      {replaced("\"DATA\",\"BH1\",\"CP\"", "\"DATA\",\"BH1\""), "BH1",
       "line 11: the DATA line has 1 fields, the HEADING line 2"},
      {replaced("\"UNIT\",\"\",\"\"\n\"TYPE\",\"ID\",\"PA\"\n", ""), "BH1",
       "line 9: a DATA line before the group's HEADING, UNIT and TYPE lines"},
      {replaced("\"DATA\",\"BH2\",\"CP\"", "\"NOTE\",\"BH2\",\"CP\""), "BH1",
       "line 12: unknown line descriptor \"NOTE\""},
      {replaced("\"7.50\",\"9.00\"", "\"7.50\",\"deep\""), "BH1",
       "GEOL_BASE: \"deep\" is not a number"},
      {replaced("\"4.00\",\"7.50\"", "\"3.00\",\"7.50\""), "BH1",
       "the layer overlaps the one above it"},
      {replaced("\"GROUP\",\"GEOL\"", "\"GROUP\",\"GEOX\""), "BH1", "the file has no GEOL group"},
      {"\"DATA\",\"BH1\"\n", "BH1", "line 1: a DATA line before the first GROUP line"},
      {"", "", "no GROUP line"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    TLiqData project;
    const long double depth = project.TotalDepth();
    ImportOptions options;
    options.Format = ImportFormat::Ags;
    options.Boring = c.boring;
    try {
      ImportProject(project, c.text, options);
      ADD_FAILURE() << "imported";
    } catch (const EImportError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    EXPECT_EQ(project.Layers.Count(), 2);
    EXPECT_EQ(project.TotalDepth(), depth);
  }
}

TEST(ImportFileTest, FormatByExtensionAndErrorsNamingTheFile) {
  EXPECT_EQ(ImportFormatOfFileName("site/BH1.AGS"), ImportFormat::Ags);
  EXPECT_EQ(ImportFormatOfFileName("boring.json"), ImportFormat::Json);
  EXPECT_EQ(ImportFormatOfFileName("boring.tsv"), ImportFormat::Csv);
  TLiqData project;
  try {
    ImportProjectFile(project, kData + "broken-cell.csv", {});
    ADD_FAILURE() << "imported";
  } catch (const EImportError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("broken-cell.csv: line 4, column 2", 0), 0u) << e.what();
  }
  EXPECT_THROW(ImportProjectFile(project, kData + "missing.csv", {}), std::runtime_error);
}

}  // namespace
}  // namespace seismoterra
