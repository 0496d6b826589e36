#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "MarkingRecording.h"
#include "ProgramRun.h"
#include "electrograms/AdaptivePass.h"
#include "electrograms/AutoMarkSW.h"
#include "electrograms/MarkFile.h"
#include "mainwindow/Defaults.h"
#include "mainwindow/Workspace.h"
#include "recording/E00Reader.h"
#include "recording/Files.h"
#include "support/E00Fixture.h"

namespace velmora {
namespace {

using testing::RunProgram;
using testing::TempDir;

using MarkList =
    std::vector<std::tuple<int32_t, int32_t, int16_t, int16_t>>;  // electrode, time, type, attribute

MarkList MarksOf(const MarkTable& marks) {
  MarkList list;
  for (int k = 1; k <= marks.NrMarks; ++k)
    list.emplace_back(marks[k].EleNr, marks[k].Time, marks[k].Type, marks[k].Attribute);
  return list;
}

// A 4 x 4 grid with a slow wave every 8 s for 24 s, two of its electrodes dead, beside its matrix.
struct Written {
  tools::MarkingRecording Made;
  std::string Recording;
  std::string Matrix;
};

Written WriteRecording(const TempDir& dir) {
  tools::MarkingConditions c;
  c.Cols = 4;
  c.Rows = 4;
  c.LengthS = 24;
  c.CycleS = 8;
  c.SnrDb = 20;
  c.DeadShare = 0.125;
  Written w{tools::MakeMarkingRecording(c), dir.File("gut.E00"), dir.File("grid.txt")};
  tools::WriteE00(w.Recording, w.Made.Recording);
  std::ofstream(w.Matrix, std::ios::binary) << w.Made.MatrixText;
  return w;
}

// What "Automatic SW marking" gives in the program's own core on the recording loaded as an open
// loads it, with the start-up settings and the whole recording shown.
MarkList ExpectedMarks(const Written& w, DetectorMethod method) {
  auto ws = std::make_unique<Workspace>();
  SetDefaults(*ws);
  const std::vector<uint8_t> bytes = ReadWholeFile(w.Recording);
  ReadHeader(bytes, "gut.E00", ws->Store);
  ReadDataBlockFromElectrogramFile(bytes, "gut.E00", ws->Store);
  struct : Progress {
    void Begin(const std::string&, int) override {}
    void Step(const std::string&) override {}
  } quiet;
  LoadAllElectrograms(ws->Store, quiet);
  auto marks = std::make_unique<MarkTable>();
  if (method == DetectorMethod::Adaptive)
    AutoMarkAllSWAdaptive(*marks, {ws->Store, ws->Detector.Adaptive, MarkType::SlowWave}, {});
  else
    AutoMarkAllSW(*marks, {ws->Store, 0, ws->Store.SigLength, MarkType::SlowWave}, {});
  return MarksOf(*marks);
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

// The program opens the recording, marks it with the detector named and saves the mark file
// without a window; the file holds what the core's pass gives, and with the adaptive detector every
// slow wave of the live electrodes near its time and nothing on the dead ones.
TEST(MarkCommandLine, SavesTheMarksOfTheDetectorNamed) {
  for (const auto& [name, method] :
       {std::pair{"specified", DetectorMethod::Specified}, std::pair{"adaptive", DetectorMethod::Adaptive}}) {
    SCOPED_TRACE(name);
    const TempDir dir;
    const Written w = WriteRecording(dir);
    const Outcome run = RunIn(dir, {"--matrix", w.Matrix, w.Recording, "--auto-mark", name, "--save-marks"});
    ASSERT_EQ(run.Status, 0) << run.Errors;

    MarkFileState state;
    auto saved = std::make_unique<MarkTable>();
    ReadMarkFile(state, *saved, dir.File("gut.M00"));
    const MarkList marks = MarksOf(*saved);
    EXPECT_EQ(marks, ExpectedMarks(w, method));
    if (method != DetectorMethod::Adaptive) continue;
    ASSERT_FALSE(w.Made.DeadElectrodes.empty());
    for (const auto& [e, time, type, attribute] : marks) {
      EXPECT_EQ(std::count(w.Made.DeadElectrodes.begin(), w.Made.DeadElectrodes.end(), e), 0) << e;
      EXPECT_EQ(type, 1);
      EXPECT_EQ(attribute, 2);
    }
    for (const tools::TrueActivation& a : w.Made.Activations) {
      // The load's mean of the 20 samples after each one shows the wave 9.5 ms early.
      const double shown = a.TimeMs - 9.5;
      const bool near = std::any_of(marks.begin(), marks.end(), [&](const auto& m) {
        return std::get<0>(m) == a.Electrode && std::abs(std::get<1>(m) - shown) <= 20;
      });
      EXPECT_TRUE(near) << a.Electrode << " at " << a.TimeMs;
    }
    EXPECT_EQ(marks.size(), w.Made.Activations.size());
  }
}

// A recording that does not open ends the run with a message and status 1, and writes nothing.
TEST(MarkCommandLine, ARecordingThatDoesNotOpenSavesNothing) {
  const TempDir dir;
  const Outcome run = RunIn(dir, {dir.File("missing.E00"), "--auto-mark", "adaptive", "--save-marks"});
  EXPECT_EQ(run.Status, 1);
  EXPECT_NE(run.Errors.find("no mark file was written"), std::string::npos) << run.Errors;
  EXPECT_FALSE(std::filesystem::exists(dir.File("missing.M00")));
}

}  // namespace
}  // namespace velmora
