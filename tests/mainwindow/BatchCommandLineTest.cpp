#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mainwindow/BatchCommandLine.h"

namespace velmora {
namespace {

TEST(BatchCommandLine, TakesTheStepsAndTheirSettings) {
  const ParsedBatchCommandLine parsed = ParseBatchCommandLine({"--out",
                                                               "res",
                                                               "--matrix",
                                                               "m.txt",
                                                               "a.E00",
                                                               "--auto-mark",
                                                               "sw",
                                                               "--waves",
                                                               "--wave-difference",
                                                               "40",
                                                               "--velocities",
                                                               "adaptive",
                                                               "--statistics",
                                                               "--export",
                                                               "Marks to .txt",
                                                               "--export",
                                                               "Marks to Animation",
                                                               "b.edf",
                                                               "--rate",
                                                               "250",
                                                               "--channels",
                                                               "1-4",
                                                               "--skip-done",
                                                               "--jobs",
                                                               "3"},
                                                              8);
  ASSERT_EQ(parsed.Error, "");
  const BatchOptions& o = parsed.Options;
  EXPECT_EQ(o.Recordings, (std::vector<std::string>{"a.E00", "b.edf"}));
  EXPECT_EQ(o.Out, "res");
  EXPECT_EQ(o.Matrix, "m.txt");
  EXPECT_EQ(o.AutoMark, "sw");
  EXPECT_TRUE(o.Waves);
  EXPECT_EQ(o.WaveDifference, 40);
  EXPECT_EQ(o.Velocities, "adaptive");
  EXPECT_TRUE(o.Statistics);
  EXPECT_FALSE(o.Maps);
  EXPECT_EQ(o.Exports, (std::vector<std::string>{"Marks to .txt", "Marks to Animation"}));
  const std::vector<std::pair<EdfField, std::string>> edf = {{EdfField::TargetRate, "250"},
                                                             {EdfField::Channels, "1-4"}};
  EXPECT_EQ(o.EdfFields, edf);
  EXPECT_TRUE(o.SkipDone);
  EXPECT_EQ(o.Jobs, 3);
  EXPECT_EQ(ParseBatchCommandLine({"--out", "r", "a.E00"}, 6).Options.Jobs, 6);
}

// The panel's fields go to the panel of the kind named, in the order typed.
TEST(BatchCommandLine, TextImportFieldsFollowTheKind) {
  const auto nashville = ParseBatchCommandLine(
      {"--out", "r", "--import", "nashville", "--sampling-rate", "500", "--nr-channels", "32", "x.txt"}, 1);
  ASSERT_EQ(nashville.Error, "");
  EXPECT_EQ(nashville.Options.TextKind, InputKind::Nashville);
  const std::vector<std::pair<ImportField, std::string>> nash = {{ImportField::NashSamplingRate, "500"},
                                                                 {ImportField::NashNrChannels, "32"}};
  EXPECT_EQ(nashville.Options.ImportFields, nash);
  const auto manchester =
      ParseBatchCommandLine({"--out", "r", "--import", "manchester", "--nr-samples", "900", "y.txt"}, 1);
  const std::vector<std::pair<ImportField, std::string>> man = {{ImportField::NrSamples, "900"}};
  EXPECT_EQ(manchester.Options.ImportFields, man);
}

TEST(BatchCommandLine, RefusesWhatCannotRun) {
  const std::pair<std::vector<std::string>, std::string> refused[] = {
      {{"a.E00"}, "--out OUT is needed"},
      {{"--out", "r"}, "no recording named"},
      {{"--out", "r", "a.E00", "--velocities", "fast"}, "--velocities: unknown method fast"},
      {{"--out", "r", "a.E00", "--auto-mark", "guess"}, "--auto-mark: unknown method guess"},
      {{"--out", "r", "a.E00", "--export", "Marks to .doc"}, "no text export is named \"Marks to .doc\""},
      {{"--out", "r", "a.E00", "--jobs", "0"}, "--jobs must be 1 or more"},
      {{"--out", "r", "a.E00", "--jobs", "many"}, "--jobs"},
      {{"--out", "r", "a.E00", "--import", "oslo"}, "--import: unknown kind oslo"},
      {{"--out", "r", "a.E00", "--colour"}, "--colour"},
      {{"--summarise", "r", "a.E00"}, "--summarise takes a folder and no recordings"},
      {{"--out"}, "--out"},
  };
  for (const auto& [args, error] : refused) {
    const std::string found = ParseBatchCommandLine(args, 4).Error;
    EXPECT_NE(found.find(error), std::string::npos) << args.back() << ": " << found;
  }
  EXPECT_EQ(ParseBatchCommandLine({"--summarise", "r"}, 4).Error, "");
  EXPECT_EQ(ParseBatchCommandLine({"--write-settings", "s.toml"}, 4).Error, "");
  EXPECT_TRUE(ParseBatchCommandLine({"--help"}, 4).Options.Help);
}

}  // namespace
}  // namespace velmora
