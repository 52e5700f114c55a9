// seismoterra-cli's options for large runs: several jobs giving the bytes of one, the file list
// read from a file or standard input, the one-line summary per project, and whole lines when
// several processes share one output file (xargs -P).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/model/LiqData.h"
#include "engine/support/Errors.h"
#include "tests/cli/CliRunner.h"
#include "tests/cli/TestProjects.h"

namespace seismoterra::testing {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class BatchOptionsTest : public ::testing::Test {
 protected:
  std::string SaveVariant(int variant) {
    TLiqData project;
    FillVariedProject(project, variant);
    const std::string path = m_dir / ("variant-" + std::to_string(variant) + ".tvx");
    project.SaveToFile(path);
    return path;
  }

  std::vector<std::string> Examples() const {
    std::vector<std::string> paths;
    for (const auto& entry : fs::directory_iterator(SEISMOTERRA_EXAMPLES))
      if (entry.path().extension() == ".tvx") paths.push_back(entry.path().string());
    std::sort(paths.begin(), paths.end());
    return paths;
  }

  // A few dozen projects of every size (6 to 60 layers, both unit systems, sloping and level
  // ground) with the examples, a file of the wrong format, one whose calculation fails and one
  // that is missing among them.
  std::vector<std::string> VariedFiles() {
    std::vector<std::string> files;
    for (int variant = 0; variant < 30; ++variant) {
      files.push_back(SaveVariant(variant));
      if (variant == 4) {
        files.push_back(m_dir / "broken.tvx");
        std::ofstream(files.back(), std::ios::binary) << "These are not the project's bytes.\n";
      }
      if (variant == 11) {
        files.push_back(m_dir / "defaults.tvx");
        TLiqData().SaveToFile(files.back());  // the calculation fails on it
      }
      if (variant == 20) files.push_back(m_dir / "missing.tvx");
    }
    for (const std::string& example : Examples()) files.push_back(example);
    return files;
  }

  TempDir m_dir;
};

// Several jobs give the same bytes on both outputs and the same exit status as one, in the order
// of the files, whatever their sizes and failures.
TEST_F(BatchOptionsTest, SeveralJobsGiveTheBytesOfOne) {
  const std::vector<std::string> files = VariedFiles();
  const std::vector<std::vector<std::string>> commands = {
      {"calc"},
      {"calc", "--json"},
      {"calc", "--summary"},
      {"show"},
      {"show", "--json"},
      {"table", "--set", "2"},
      {"table", "--set", "4", "--csv"},  // the level projects are refused
  };
  for (const std::vector<std::string>& command : commands) {
    std::string name;
    for (const std::string& word : command) name += " " + word;
    SCOPED_TRACE(name);
    std::vector<std::string> args = command;
    args.insert(args.end(), files.begin(), files.end());
    const CliResult one = RunCli(args);
    EXPECT_GE(one.ExitCode, 2);
    EXPECT_NE(one.Err.find("broken.tvx: " + std::string(kWrongFileFormatText)), std::string::npos)
        << one.Err;
    EXPECT_NE(one.Err.find("missing.tvx"), std::string::npos) << one.Err;
    EXPECT_GT(one.Out.size(), 10000u);
    for (const std::string jobs : {"3", "8"}) {
      SCOPED_TRACE("--jobs " + jobs);
      std::vector<std::string> parallel = args;
      parallel.insert(parallel.end(), {"--jobs", jobs});
      const CliResult several = RunCli(parallel);
      EXPECT_EQ(several.ExitCode, one.ExitCode);
      EXPECT_TRUE(several.Out == one.Out) << "standard output differs";
      EXPECT_EQ(several.Err, one.Err);
    }
  }
}

// The list holds one path a line; it adds to the FILE arguments, after them, from a file or from
// standard input, also for the drawing subcommands, which read it in their own program.
TEST_F(BatchOptionsTest, FilesFromAListOrStandardInput) {
  std::vector<std::string> files;
  for (int variant = 0; variant < 5; ++variant) files.push_back(SaveVariant(variant));
  const CliResult expected =
      RunCli({"calc", "--json", files[0], files[1], files[2], files[3], files[4]});
  ASSERT_EQ(expected.ExitCode, 0) << expected.Err;
  ASSERT_EQ(Lines(expected.Out).size(), 5u);

  // Empty lines are skipped; the last line needs no line break.
  std::string list =
      files[0] + "\n\n" + files[1] + "\n" + files[2] + "\n" + files[3] + "\n" + files[4];
  CliResult result = RunCliWithInput({"calc", "--json", "--files-from", "-"}, list);
  EXPECT_EQ(result.ExitCode, 0) << result.Err;
  EXPECT_EQ(result.Out, expected.Out);

  const std::string listFile = m_dir / "list.txt";
  std::ofstream(listFile) << files[2] << "\n" << files[3] << "\n" << files[4] << "\n";
  result = RunCli({"calc", files[0], "--json", "--files-from", listFile, files[1]});
  EXPECT_EQ(result.ExitCode, 0) << result.Err;
  EXPECT_EQ(result.Out, expected.Out);

  // A path is taken as written, blanks and all: such a file is not there.
  result = RunCliWithInput({"show", "--files-from", "-"}, " " + files[0] + "\n" + files[1] + "\n");
  EXPECT_EQ(result.ExitCode, 2);
  EXPECT_NE(result.Err.find("Cannot open file \" " + files[0] + "\""), std::string::npos)
      << result.Err;
  EXPECT_EQ(Lines(result.Out).front(), "==> " + files[1] + " <==");

  // An empty list is nothing to do.
  result = RunCliWithInput({"calc", "--files-from", "-"}, "\n");
  EXPECT_EQ(result.ExitCode, 0) << result.Err;
  EXPECT_EQ(result.Out, "");

  // The graphs are drawn by the program beside the tool, which reads standard input itself.
  const std::string pictures = m_dir / "pictures";
  result = RunCliWithInput({"graphs", "--files-from", "-", "--out", pictures},
                           files[0] + "\n" + files[1] + "\n");
  EXPECT_EQ(result.ExitCode, 0) << result.Err;
  EXPECT_TRUE(fs::exists(pictures + "/variant-0/1-N60.png"));
  EXPECT_TRUE(fs::exists(pictures + "/variant-1/1-N60.png"));
}

// One line per project, also for one file: its name, the totals of calc --json and the lowest
// factor of safety of the assessed layers with its depth and layer.
TEST_F(BatchOptionsTest, SummaryIsOneLinePerProject) {
  std::vector<std::string> files = Examples();
  for (const int variant : {0, 1, 5, 13}) files.push_back(SaveVariant(variant));
  // No layer assessed: all above the design water table or clay.
  TLiqData dry;
  FillSampleProject(dry, false, false);
  dry.DesignGWT = 200;
  files.push_back(m_dir / "dry.tvx");
  dry.SaveToFile(files.back());
  // Dense layers only, all at the cap of the factor of safety: the first counts.
  TLiqData twins;
  FillSampleProject(twins, false, false);
  for (int i = 0; i < twins.Layers.Count(); ++i) {
    twins.Layers[i]->LayerFlag = flNone;
    twins.Layers[i]->MaterialType = lpmtGranularSoil;
    twins.Layers[i]->NField = 60;
  }
  twins.DesignGWT = 0;
  files.push_back(m_dir / "twins.tvx");
  twins.SaveToFile(files.back());

  const std::string broken = m_dir / "broken.tvx";
  std::ofstream(broken, std::ios::binary) << "These are not the project's bytes.\n";
  std::vector<std::string> args = {"calc", "--summary"};
  args.insert(args.end(), files.begin(), files.end());
  args.insert(args.begin() + 3, broken);
  const CliResult summary = RunCli(args);
  EXPECT_EQ(summary.ExitCode, 2);
  // Beside the broken file's failure, only the notices of what the rules changed in the two
  // projects made here (a water table below the profile, blow counts above the field's maximum).
  EXPECT_EQ(summary.Err.rfind(broken + ": " + kWrongFileFormatText + "\n", 0), 0u) << summary.Err;
  for (const std::string& line : Lines(summary.Err.substr(summary.Err.find('\n') + 1))) {
    const bool ofDry = line.rfind(files[files.size() - 2] + ": notice: ", 0) == 0;
    const bool ofTwins = line.rfind(files.back() + ": notice: ", 0) == 0;
    EXPECT_TRUE(ofDry || ofTwins) << line;
  }
  const std::vector<std::string> lines = Lines(summary.Out);
  ASSERT_EQ(lines.size(), files.size());

  int withMinimum = 0;
  for (std::size_t f = 0; f < files.size(); ++f) {
    SCOPED_TRACE(files[f]);
    EXPECT_EQ(lines[f].rfind("{\"file\":", 0), 0u);
    const nlohmann::json line = nlohmann::json::parse(lines[f]);
    const CliResult full = RunCli({"calc", files[f], "--json"});
    ASSERT_EQ(full.ExitCode, 0) << full.Err;
    const nlohmann::json results = nlohmann::json::parse(full.Out);
    EXPECT_EQ(line.at("file"), files[f]);
    EXPECT_EQ(line.at("units"), results.at("units"));
    EXPECT_EQ(line.at("totals"), results.at("totals"));

    // The lowest factor of safety among the layers that calc --json marks as assessed.
    const nlohmann::json* lowest = nullptr;
    int lowestLayer = 0;
    int layer = 0;
    for (const nlohmann::json& row : results.at("layers")) {
      ++layer;
      if (!row.at("Assessed").get<bool>()) continue;
      if (lowest == nullptr || row.at("FS").get<double>() < lowest->at("FS").get<double>()) {
        lowest = &row;
        lowestLayer = layer;
      }
    }
    if (lowest == nullptr) {
      EXPECT_FALSE(line.contains("minFS")) << lines[f];
      EXPECT_EQ(line.size(), 3u);
      continue;
    }
    ++withMinimum;
    EXPECT_EQ(line.size(), 4u);
    const nlohmann::json& minimum = line.at("minFS");
    EXPECT_EQ(minimum.at("FS"), lowest->at("FS"));
    EXPECT_EQ(minimum.at("Depth"), lowest->at("Depth"));
    EXPECT_EQ(minimum.at("Layer"), lowestLayer);
    if (files[f].ends_with("twins.tvx")) {
      EXPECT_EQ(minimum.at("Layer"), 1) << lines[f];
    }
  }
  EXPECT_EQ(withMinimum, static_cast<int>(files.size()) - 1);

  // One file alone gives its line as well.
  const CliResult alone = RunCli({"calc", files[0], "--summary"});
  EXPECT_EQ(alone.ExitCode, 0) << alone.Err;
  EXPECT_EQ(alone.Out, lines[0] + "\n");
}

// Three processes writing into one regular file, as xargs -P 3 runs them: every line whole, each
// project once.
TEST_F(BatchOptionsTest, XargsWithThreeProcessesGivesWholeLines) {
  constexpr int kFiles = 3000;
  std::vector<std::string> sources = Examples();
  // Large projects too: a 60-layer project's line is about 100 kB, many times any buffer.
  for (const int variant : {3, 7, 39, 47}) sources.push_back(SaveVariant(variant));
  const fs::path folder = m_dir / "borings";
  fs::create_directory(folder);
  std::vector<std::string> files;
  std::string list;
  for (int i = 0; i < kFiles; ++i) {
    const std::string path = (folder / ("site-" + std::to_string(i) + ".tvx")).string();
    fs::copy_file(sources[static_cast<std::size_t>(i) % sources.size()], path);
    files.push_back(path);
    list += path + '\n';
  }
  const std::string listFile = m_dir / "list.txt";
  std::ofstream(listFile) << list;
  const std::string output = m_dir / "results.jsonl";
  const CliResult run =
      RunProgram("/bin/sh", {"-c", "xargs -P 3 -n 40 -a \"$1\" \"$2\" calc --json > \"$3\"", "sh",
                             listFile, SEISMOTERRA_CLI, output});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Err, "");

  std::ifstream in(output, std::ios::binary);
  std::multiset<std::string> named;
  std::size_t lines = 0;
  std::size_t largest = 0;
  for (std::string line; std::getline(in, line);) {
    ++lines;
    largest = std::max(largest, line.size());
    nlohmann::json object;
    ASSERT_NO_THROW(object = nlohmann::json::parse(line)) << "line " << lines << " is cut";
    named.insert(object.at("file").get<std::string>());
  }
  EXPECT_EQ(lines, static_cast<std::size_t>(kFiles));
  EXPECT_GT(largest, 65536u);
  for (const std::string& file : files) EXPECT_EQ(named.count(file), 1u) << file;
}

}  // namespace
}  // namespace seismoterra::testing
