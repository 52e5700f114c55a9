// seismoterra-cli over several files in one run: every file's output in order, each failing
// file named on standard error while the others go on, and the highest exit status.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/model/LiqData.h"
#include "engine/support/Errors.h"
#include "tests/cli/CliRunner.h"
#include "tests/cli/TestProjects.h"

namespace seismoterra::testing {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class BatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TLiqData project;
    FillSampleProject(project, false, true);
    project.SaveToFile(m_english);
    FillSampleProject(project, true, false);
    project.SaveToFile(m_si);
    TLiqData().SaveToFile(m_defaults);  // the calculation fails on it
    std::ofstream(m_broken, std::ios::binary) << "These are not the project's bytes.\n";
  }

  TempDir m_dir;
  const std::string m_english = m_dir / "english.tvx";
  const std::string m_si = m_dir / "si.tvx";
  const std::string m_defaults = m_dir / "defaults.tvx";
  const std::string m_broken = m_dir / "broken.tvx";
  const std::string m_missing = m_dir / "missing.tvx";
};

TEST_F(BatchTest, FailingFilesAreNamedAndTheOthersGoOnWithTheWorstExitStatus) {
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::vector<std::string> stderrHas;
    std::size_t outputs;  // JSON lines or "==> FILE <==" headings on standard output
  };
  const std::string wrongFormat = m_broken + ": " + kWrongFileFormatText;
  const std::string calcFailed = m_defaults + ": " + kCalculationErrorText;
  const Case cases[] = {
      {{"calc", m_english, m_si, "--json"}, 0, {}, 2},
      {{"calc", m_english, m_broken, m_si, "--json"}, 2, {wrongFormat}, 2},
      {{"calc", m_broken, m_defaults, m_english, "--json"}, 3, {wrongFormat, calcFailed}, 1},
      {{"calc", m_defaults, m_missing, m_english, "--json"}, 3, {calcFailed, "missing.tvx"}, 1},
      {{"calc", m_english, m_broken, m_si}, 2, {wrongFormat}, 2},
      {{"show", m_english, m_broken, m_si, "--json"}, 2, {wrongFormat}, 2},
      {{"show", m_broken, m_english}, 2, {wrongFormat}, 1},
      {{"table", m_english, m_defaults, m_si, "--set", "1"}, 3, {calcFailed}, 2},
      {{"table", m_english, m_broken, "--set", "3", "--csv"}, 2, {wrongFormat}, 1},
      {{"calc", m_broken, m_missing}, 2, {wrongFormat, "missing.tvx"}, 0},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& a : c.args) line += " " + a;
    SCOPED_TRACE("seismoterra-cli" + line);
    const CliResult result = RunCli(c.args);
    EXPECT_EQ(result.ExitCode, c.exitCode) << result.Err;
    for (const std::string& text : c.stderrHas)
      EXPECT_NE(result.Err.find(text), std::string::npos) << result.Err;
    const bool json = c.args.back() == "--json";
    std::size_t outputs = 0;
    for (const std::string& out : Lines(result.Out)) {
      if (json) {
        // One whole JSON object a line, naming its file, never one of the failing ones.
        const nlohmann::json object = nlohmann::json::parse(out);
        const std::string file = object.at(c.args[0] == "calc" ? "file" : "File");
        EXPECT_TRUE(file == m_english || file == m_si) << file;
        ++outputs;
      } else if (out.rfind("==> ", 0) == 0) {
        EXPECT_TRUE(out == "==> " + m_english + " <==" || out == "==> " + m_si + " <==") << out;
        ++outputs;
      }
    }
    EXPECT_EQ(outputs, c.outputs) << result.Out;
  }
}

// With several files, calc --json writes JSON Lines in the order of the arguments; each line
// holds what calc --json prints for that file alone, headed by the file's name.
TEST_F(BatchTest, JsonLinesHoldWhatEachFileAloneGives) {
  for (const std::string command : {"calc", "show"}) {
    SCOPED_TRACE(command);
    const CliResult batch = RunCli({command, m_si, m_english, "--json"});
    ASSERT_EQ(batch.ExitCode, 0) << batch.Err;
    const std::vector<std::string> lines = Lines(batch.Out);
    ASSERT_EQ(lines.size(), 2u);
    const std::string files[] = {m_si, m_english};
    for (std::size_t i = 0; i < 2; ++i) {
      const CliResult alone = RunCli({command, files[i], "--json"});
      ASSERT_EQ(alone.ExitCode, 0) << alone.Err;
      EXPECT_GT(Lines(alone.Out).size(), 1u);  // one file alone: indented as ever
      nlohmann::json line = nlohmann::json::parse(lines[i]);
      const std::string key = command == "calc" ? "file" : "File";
      EXPECT_EQ(lines[i].rfind("{\"" + key + "\":", 0), 0u) << "the file's name comes first";
      EXPECT_EQ(line.at(key), files[i]);
      line.erase(key);
      EXPECT_EQ(line, nlohmann::json::parse(alone.Out));
    }
  }
}

// Outputs that one OUT argument names for several projects go into that folder, one entry per
// project; two projects that would write the same entry are wrong usage, and nothing is done.
TEST_F(BatchTest, SeveralProjectsWriteIntoTheOutputFolder) {
  namespace fs = std::filesystem;
  const std::string copies = m_dir / "copies";
  CliResult result = RunCli({"save-as", m_english, m_broken, m_si, copies});
  EXPECT_EQ(result.ExitCode, 2);
  EXPECT_NE(result.Err.find(m_broken + ": " + kWrongFileFormatText), std::string::npos);
  EXPECT_TRUE(fs::exists(copies + "/english.tvx"));
  EXPECT_TRUE(fs::exists(copies + "/si.tvx"));
  EXPECT_FALSE(fs::exists(copies + "/broken.tvx"));
  EXPECT_EQ(RunCli({"show", copies + "/si.tvx", "--json"}).Out,
            RunCli({"show", m_si, "--json"}).Out);

  const std::string reports = m_dir / "reports";
  result = RunCli({"report", m_english, m_defaults, m_si, "-o", reports});
  EXPECT_EQ(result.ExitCode, 3) << result.Err;
  EXPECT_NE(result.Err.find(m_defaults + ": " + kCalculationErrorText), std::string::npos);
  EXPECT_GT(fs::file_size(reports + "/english.pdf"), 0u);
  EXPECT_GT(fs::file_size(reports + "/si.pdf"), 0u);
  EXPECT_FALSE(fs::exists(reports + "/defaults.pdf"));

  const std::string pictures = m_dir / "pictures";
  result = RunCli({"graphs", m_english, m_si, "--out", pictures});
  EXPECT_EQ(result.ExitCode, 0) << result.Err;
  EXPECT_TRUE(fs::exists(pictures + "/english/1-N60.png"));
  EXPECT_TRUE(fs::exists(pictures + "/si/6-FactorOfSafety.png"));

  fs::create_directory(m_dir / "other");
  const std::string twin = m_dir / "other/english.tvx";
  fs::copy_file(m_english, twin);
  result = RunCli({"save-as", m_english, twin, m_dir / "twins"});
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_NE(result.Err.find("would both write"), std::string::npos) << result.Err;
  EXPECT_FALSE(fs::exists(m_dir / "twins"));

  result = RunCli({"new", m_dir / "a.tvx", m_dir / "no-such-folder/b.tvx", m_dir / "c.tvx"});
  EXPECT_EQ(result.ExitCode, 2);
  EXPECT_TRUE(fs::exists(m_dir / "a.tvx"));
  EXPECT_TRUE(fs::exists(m_dir / "c.tvx"));
}

}  // namespace
}  // namespace seismoterra::testing
