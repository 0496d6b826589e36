#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mainwindow/CommandLine.h"

namespace velmora {
namespace {

struct ParseCase {
  std::vector<std::string> Args;
  std::string Matrix, Recording, Screenshot;
  bool Help;
  std::string Error;  // a part of the message; empty: valid
  std::string ExportPng = "", ExportSvg = "";
};

TEST(CommandLine, ParsesTheOptionsAndRejectsEverythingElse) {
  const ParseCase cases[] = {
      {{}, "", "", "", false, ""},
      {{"a.E00"}, "", "a.E00", "", false, ""},
      {{"--matrix", "m.txt", "a.E00"}, "m.txt", "a.E00", "", false, ""},
      {{"a.E00", "--matrix", "m.txt", "--screenshot", "s.png"}, "m.txt", "a.E00", "s.png", false, ""},
      {{"--help"}, "", "", "", true, ""},
      {{"a.E00", "--export-png", "a.png", "--export-svg", "a.svg"},
       "",
       "a.E00",
       "",
       false,
       "",
       "a.png",
       "a.svg"},
      {{"a.E00", "--export-png"}, "", "", "", false, "--export-png needs a file name"},
      {{"--export-svg", ""}, "", "", "", false, "--export-svg needs a file name"},
      {{"--matrix"}, "", "", "", false, "--matrix needs a file name"},
      {{"--screenshot", ""}, "", "", "", false, "--screenshot needs a file name"},
      {{"--verbose"}, "", "", "", false, "unknown option --verbose"},
      {{"-x", "a.E00"}, "", "", "", false, "unknown option -x"},
      {{"a.E00", "b.E00"}, "", "", "", false, "only one recording can be opened, got a.E00 and b.E00"},
      {{"--import", "ni", "a.txt", "b.E00"},
       "",
       "",
       "",
       false,
       "only one recording can be opened, got a.txt and b.E00"},
  };
  for (const ParseCase& c : cases) {
    const ParsedCommandLine parsed = ParseCommandLine(c.Args);
    const std::string trace =
        c.Args.empty() ? "(none)" : c.Args.front() + " ... (" + std::to_string(c.Args.size()) + ")";
    SCOPED_TRACE(trace);
    if (!c.Error.empty()) {
      EXPECT_NE(parsed.Error.find(c.Error), std::string::npos) << parsed.Error;
      continue;
    }
    EXPECT_EQ(parsed.Error, "");
    EXPECT_EQ(parsed.Args.Matrix, c.Matrix);
    EXPECT_EQ(parsed.Args.Recording, c.Recording);
    EXPECT_EQ(parsed.Args.Screenshot, c.Screenshot);
    EXPECT_EQ(parsed.Args.Help, c.Help);
    EXPECT_EQ(parsed.Args.ExportPng, c.ExportPng);
    EXPECT_EQ(parsed.Args.ExportSvg, c.ExportSvg);
  }
}

TEST(CommandLine, RecognisesE00RecordingsByTheirExtension) {
  const std::pair<std::string, bool> cases[] = {
      {"a.E00", true},        {"/x/y/a.E01", true}, {"a.e00", true},  {"a.E", true},
      {"a.txt", false},       {"a.M00", false},     {"E00", false},   {"dir.E00/a", false},
      {"/x.E00/b.e17", true}, {"a.edf", false},     {"a.EDF", false}, {"a.bdf", false},
  };
  for (const auto& [path, e00] : cases)
    EXPECT_EQ(IsE00Recording(path), e00) << path;
}

}  // namespace
}  // namespace velmora
