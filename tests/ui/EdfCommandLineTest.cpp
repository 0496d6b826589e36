#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <QColor>
#include <QImage>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "EdfWriter.h"
#include "ProgramRun.h"
#include "recording/Files.h"
#include "support/E00Fixture.h"

namespace velmora {
namespace {

using ::testing::HasSubstr;
using testing::RunProgram;
using testing::TempDir;

// Four 1000 Hz channels of 3 s, each a 2 Hz sine of 1 mV.
std::string WriteEdf(const TempDir& dir) {
  tools::EdfFileContent content;
  content.Seconds = 3;
  for (int k = 1; k <= 4; ++k)
    content.Signals.push_back({.Label = "E" + std::to_string(k), .Value = [k](int64_t n) {
                                 return 1000 * std::sin(2 * M_PI * 2 * static_cast<double>(n) / 1000 + k);
                               }});
  const std::string path = dir.File("gut.edf");
  tools::WriteEdfFile(path, content);
  return path;
}

struct Outcome {
  int Status = -1;
  std::string Errors;
};

Outcome RunIn(const TempDir& dir, const std::vector<std::string>& arguments) {
  Outcome r;
  const int status = RunProgram(arguments, RLIM_INFINITY, dir.Path(), dir.File("stderr.txt"));
  r.Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  const std::vector<uint8_t> errors = ReadWholeFile(dir.File("stderr.txt"));
  r.Errors.assign(errors.begin(), errors.end());
  return r;
}

// The traces a screenshot shows: the dark lines one column of display A crosses (the grid and the
// electrode numbers are green, the background white).
int TracesIn(const QImage& shot) {
  constexpr int Column = 333;
  int traces = 0;
  bool inTrace = false;
  for (int y = 60; y < shot.height() - 80; ++y) {
    const QColor c = shot.pixelColor(Column, y);
    const bool dark = c.red() < 100 && c.green() < 100 && c.blue() < 100;
    if (dark && !inTrace) ++traces;
    inTrace = dark;
  }
  return traces;
}

// Nobody answers the import panel of an unattended run: it is taken with the defaults, or with the
// fields the options give, and the recording is drawn.
TEST(EdfCommandLine, AScreenshotOfAnEdfRecordingShowsItsTraces) {
  const TempDir dir;
  const std::string edf = WriteEdf(dir);
  const std::string shot = dir.File("shot.png");
  for (const auto& [options, traces] :
       {std::pair{std::vector<std::string>{}, 4},
        std::pair{
            std::vector<std::string>{"--channels", "2-3", "--from", "500", "--to", "2500", "--rate", "250"},
            2}}) {
    std::vector<std::string> arguments = {edf, "--screenshot", shot};
    arguments.insert(arguments.end(), options.begin(), options.end());
    const Outcome run = RunIn(dir, arguments);
    ASSERT_EQ(run.Status, 0) << run.Errors;
    EXPECT_EQ(TracesIn(QImage(QString::fromStdString(shot), "PNG")), traces) << run.Errors;
    std::filesystem::remove(shot);
  }
  // The picture of display A alone, in the same way.
  const std::string figure = dir.File("figure.png");
  const Outcome run = RunIn(dir, {edf, "--channels", "1-3", "--export-png", figure});
  ASSERT_EQ(run.Status, 0) << run.Errors;
  EXPECT_EQ(TracesIn(QImage(QString::fromStdString(figure), "PNG")), 3) << run.Errors;
  // Looking at a recording leaves no mark file beside it.
  EXPECT_FALSE(FileExists(dir.File("gut.Mxt")));
}

// A choice the panel refuses, or a recording that does not open, ends the run with a message and
// no picture.
TEST(EdfCommandLine, ABadOptionEndsTheRunWithAMessage) {
  const TempDir dir;
  const std::string edf = WriteEdf(dir);
  const std::string shot = dir.File("shot.png");
  // A header cut off in its fixed part.
  const std::string broken = dir.File("broken.edf");
  const std::vector<uint8_t> whole = ReadWholeFile(edf);
  WriteFileAtomic(broken, std::vector<uint8_t>(whole.begin(), whole.begin() + 200));
  struct Case {
    std::vector<std::string> Arguments;
    int Status;
    std::string Message;
  };
  for (const Case& c : {
           Case{{edf, "--channels", "9", "--screenshot", shot}, 1, "not a channel of the file"},
           Case{{edf, "--rate", "fast", "--export-png", shot}, 1, "Target rate (Hz): "},
           Case{{edf, "--to", "4000", "--screenshot", shot}, 1, "within 0 .. 3000 ms"},
           Case{{dir.File("missing.edf"), "--screenshot", shot}, 1, "missing.edf"},
           Case{{broken, "--export-png", shot}, 1, "broken.edf: the header is cut short"},
           Case{{edf, "--screenshot", shot, "--rate"}, 2, "--rate needs a value"},
           Case{{dir.File("gut12.E00"), "--channels", "1"}, 2, "for an EDF or BDF recording"},
       }) {
    SCOPED_TRACE(c.Arguments[1]);
    const Outcome run = RunIn(dir, c.Arguments);
    EXPECT_EQ(run.Status, c.Status) << run.Errors;
    EXPECT_THAT(run.Errors, HasSubstr(c.Message));
    EXPECT_FALSE(FileExists(shot));
  }
}

}  // namespace
}  // namespace velmora
