// seismoterra-cli import: the show --json document round-trips to the same file bytes, an edited
// document gives the edited project, and a boring that cannot be imported writes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "CliRunner.h"
#include "LiqData.h"
#include "TestProjects.h"

namespace seismoterra::testing {
namespace {

const std::string kFixtures = SEISMOTERRA_CLI_FIXTURES "/";

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void Write(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

class ImportCommandTest : public ::testing::Test {
 protected:
  TempDir m_dir;
};

TEST_F(ImportCommandTest, ShowJsonImportsToTheSameFileBytes) {
  TLiqData withLogo;
  FillSampleProject(withLogo, true, false);
  withLogo.ProjectDate = 45426.6875;
  withLogo.SetLogo(RgbImage{6, 4, std::vector<std::uint8_t>(6 * 4 * 3, 200)});
  withLogo.Layers[1]->NField = 0.1L;  // not a double: every one of its 64 bits must come back
  TLiqData english;
  FillSampleProject(english, false, true);
  const std::pair<const char*, TLiqData*> projects[] = {
      {"with-logo", &withLogo}, {"english", &english}, {"new", nullptr}};
  for (const auto& [name, project] : projects) {
    SCOPED_TRACE(name);
    const std::string original = m_dir / (std::string(name) + ".tvx");
    if (project)
      project->SaveToFile(original);
    else
      ASSERT_EQ(RunCli({"new", original}).ExitCode, 0);
    const CliResult shown = RunCli({"show", original, "--json"});
    ASSERT_EQ(shown.ExitCode, 0) << shown.Err;
    const std::string json = m_dir / (std::string(name) + ".json");
    Write(json, shown.Out);
    const std::string imported = m_dir / (std::string(name) + "-imported.tvx");
    const CliResult result = RunCli({"import", json, "-o", imported});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(Bytes(imported), Bytes(original));
  }
}

TEST_F(ImportCommandTest, AnEditedDocumentGivesTheEditedProject) {
  TLiqData project;
  FillSampleProject(project, false, true);
  const std::string original = m_dir / "sample.tvx";
  project.SaveToFile(original);
  nlohmann::json json = nlohmann::json::parse(RunCli({"show", original, "--json"}).Out);
  json["PGA"] = 0.45;
  json["Layers"][0]["NField"] = 17;
  // A name alone, without its ordinal, is enough.
  json["Layers"][0].erase("MaterialType");
  json["Layers"][0]["MaterialTypeName"] = "Cohesive Soil";
  json["Layers"][0]["SoilClassName"] = "CL";
  json["Layers"][0]["SoilClass"] = 6;
  json["Layers"][0]["ConsistencyName"] = "Stiff";
  json["Layers"][0]["Consistency"] = 9;
  const std::string edited = m_dir / "edited.json";
  Write(edited, json.dump(2));
  const std::string imported = m_dir / "edited.tvx";
  const CliResult result = RunCli({"import", edited, "-o", imported});
  ASSERT_EQ(result.ExitCode, 0) << result.Err;
  TLiqData check;
  check.LoadFromFile(imported);
  EXPECT_EQ(check.PGA, 0.45L);
  EXPECT_EQ(check.Layers[0]->NField, 17);
  EXPECT_EQ(check.Layers[0]->MaterialType, lpmtCohesiveSoil);
  EXPECT_EQ(check.Layers[0]->SoilClass, lpusCL);
  EXPECT_EQ(check.Layers[0]->Consistency, lpconStiff);
}

TEST_F(ImportCommandTest, ExitCodesMessagesAndNothingWrittenOnFailure) {
  const std::string csv = kFixtures + "harbour-point.csv";
  const std::string ags = kFixtures + "two-borings.ags";
  const std::string broken = kFixtures + "broken-cell.csv";
  const std::string out = m_dir / "out.tvx";
  const std::string notAProject = m_dir / "not-a-project.json";
  Write(notAProject, "{\"Layers\": 3}");
  const struct {
    std::vector<std::string> args;
    int exitCode;
    std::string message;  // on standard error, or on standard output for success
  } cases[] = {
      {{"import", csv, "-o", out}, 0, "out.tvx: 4 layers, SI units"},
      {{"import", csv, "-o", out, "--units", "english"}, 2, "18.5 is outside 80 to 145"},
      {{"import", ags, "-o", out, "--boring", "BH2"}, 0, "2 layers, SI units"},
      {{"import", ags, "-o", out, "--boring", "BH2", "--units", "english"},
       0,
       "2 layers, English units"},
      {{"import", ags, "-o", out}, 2, "two-borings.ags: the file holds 2 borings (BH1, BH2)"},
      {{"import", csv, "-o", out, "--format", "ags"}, 2, "harbour-point.csv: line 1: not an AGS4"},
      {{"import", broken, "-o", out},
       2,
       "broken-cell.csv: line 4, column 2 (NField): \"about ten\" is not a number"},
      {{"import", notAProject, "-o", out}, 2, "not-a-project.json: \"Organization\" is missing"},
      {{"import", m_dir / "missing.csv", "-o", out}, 2, "missing.csv"},
      {{"import", csv}, 1, "--output"},
      {{"import", csv, "-o", out, "--format", "xls"}, 1, "--format"},
      {{"import", csv, "-o", out, "--units", "metric"}, 1, "--units"},
  };
  for (const auto& c : cases) {
    std::string line;
    for (const std::string& a : c.args) line += " " + a;
    SCOPED_TRACE("seismoterra-cli" + line);
    std::filesystem::remove(out);
    const CliResult result = RunCli(c.args);
    EXPECT_EQ(result.ExitCode, c.exitCode) << result.Err;
    const std::string& text = c.exitCode == 0 ? result.Out : result.Err;
    EXPECT_NE(text.find(c.message), std::string::npos) << text;
    EXPECT_EQ(std::filesystem::exists(out), c.exitCode == 0);
  }
}

}  // namespace
}  // namespace seismoterra::testing
