/*
 * Runs the batch command as a child process and judges it by its exit status, its stderr text and
 * the files in its output folder. BatchFolder writes the input recordings anew for each of its
 * tests, RunBatch turns a run into an Outcome, and Table and Text read the written files back.
 * BatchAgreement also takes one recording through the window's commands inside the test process
 * and compares that state with the batch's tables. The tests expect status 0 for a clean run, 1
 * when a recording failed and 2 when the arguments or settings are refused. Files are read only
 * after the run that writes them has ended.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "DemoRecording.h"
#include "EdfWriter.h"
#include "ProgramRun.h"
#include "TextRecordingWriter.h"
#include "electrograms/ElgStatistics.h"
#include "electrograms/MarkTable.h"
#include "output/CsvRows.h"
#include "recording/Files.h"
#include "support/MainFixture.h"

namespace velmora {
namespace {

using ::testing::HasSubstr;
using testing::RunProgram;
using testing::TempDir;

// Status is the exit code, or 128 plus the signal number when the program was killed; -1 stands
// until a run has ended. Errors is the complete stderr text.
struct Outcome {
  int Status = -1;
  std::string Errors;
};

// Waits for the program to end, then reads its stderr back from the file `errors` in `dir`. Runs
// that overlap in one folder must pass different file names, or they would write over each other's
// text. `variables` holds NAME=value entries for the child's environment.
Outcome RunBatch(const TempDir& dir, const std::vector<std::string>& arguments,
                 const std::string& errors = "stderr.txt", const std::vector<std::string>& variables = {}) {
  Outcome r;
  const int status = RunProgram(arguments, RLIM_INFINITY, dir.Path(), dir.File(errors), variables);
  // A crash must not look like one of the batch's own statuses 0, 1 and 2: an abort, signal 6,
  // becomes 134.
  r.Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  const std::vector<uint8_t> text = ReadWholeFile(dir.File(errors));
  r.Errors.assign(text.begin(), text.end());
  return r;
}

// Keeps the bytes as they are, so comparing two results compares the files byte for byte.
std::string Text(const std::string& path) {
  const std::vector<uint8_t> bytes = ReadWholeFile(path);
  return {bytes.begin(), bytes.end()};
}

// The rows of a table the batch wrote, header first.
std::vector<CsvRow> Table(const std::string& path) {
  return ParseCsv(Text(path), path);
}

// A slow wave every 4 s reaching channel k k * 40 ms after channel 1, `depth` deep.
tools::SampleValue SlowWaves(double depth) {
  // 40000 is ten whole periods: it leaves the phase alone but keeps the dividend positive, because
  // fmod keeps the sign and early samples of later channels would give a negative phase. The
  // trough lies at phase 0.5: channel 1 reaches it at n = 2040, since 2040 - 40 + 40000 = 42000
  // leaves 2000 of 4000, and channel 2 at n = 2080. The sine adds a ripple of 7 % of the depth,
  // shifted from channel to channel.
  return [depth](int n, int k) {
    const double phase = std::fmod(n - k * 40.0 + 40000.0, 4000.0) / 4000.0;
    return depth * (-std::exp(-std::pow((phase - 0.5) * 12, 2)) + 0.07 * std::sin(n / 90.0 + k));
  };
}

// 32 channels of 20 s of the same waves with a little 50 Hz hum, at `rate`, as EDF or BDF.
void WriteEdfRecording(const std::string& path, bool bdf, int rate) {
  tools::EdfFileContent content;
  content.Bdf = bdf;
  content.Seconds = 20;
  for (int k = 1; k <= 32; ++k) {
    // Captures k and rate by value because the signal keeps the function after this turn of the
    // loop, until the file is written.
    const auto wave = [k, rate](int64_t n) {
      // Going through milliseconds puts the waves at the same times whatever the rate: sample 1000
      // at 500 Hz and sample 1024 at 512 Hz are both 2000 ms.
      const double ms = static_cast<double>(n) * 1000 / rate;
      // The delay grows by 40 ms a channel and starts again after 16: channels 1 and 17 have none,
      // channels 16 and 32 have 600 ms. Channel 1 has its troughs at 2, 6, 10, 14 and 18 s, so 20
      // s hold five waves.
      const double phase = std::fmod(ms - (k - 1) % 16 * 40.0 + 40000.0, 4000.0) / 4000.0;
      return -3000 * std::exp(-std::pow((phase - 0.5) * 12, 2)) + 200 * std::sin(2 * M_PI * 50 * ms / 1000);
    };
    content.Signals.push_back(
        bdf ? tools::BdfMicrovoltChannel("E" + std::to_string(k), rate, wave)
            : tools::EdfSignalContent{.Label = "E" + std::to_string(k), .Rate = rate, .Value = wave});
  }
  tools::WriteEdfFile(path, content);
}

// A folder of recordings of every kind the batch reads, and one that is not a recording at all.
struct BatchFolder : ::testing::Test {
  static constexpr int DemoFrames = 45000;  // two whole waves across the grid

  // Only inputs are written here. The output folder does not exist until a batch makes it, which
  // the usage test relies on.
  void SetUp() override {
    matrix = testing::WriteTextFile(dir, "grid.txt", tools::DemoMatrixText());
    demo = testing::WriteE00File(dir, "demo.E00", tools::DemoRecording(DemoFrames));
    WriteEdfRecording(dir.File("gut.edf"), false, 500);
    WriteEdfRecording(dir.File("gut.bdf"), true, 512);
    ni = testing::WriteTextFile(dir, "ni.txt", tools::NIText(6000, SlowWaves(0.003)));
    nashville = testing::WriteTextFile(dir, "nash.txt", tools::NashvilleText(6000, 16, SlowWaves(3000)));
    auckland = testing::WriteTextFile(dir, "auck.txt",
                                      tools::AucklandText(6000, 16, 1000, "grid.txt", 16, SlowWaves(30)));
    manchester = testing::WriteTextFile(dir, "man.txt", tools::ManchesterText(6000, 16, SlowWaves(0.003)));
    // The name has the extension of a real recording, so only the content can make it fail.
    broken = testing::WriteTextFile(dir, "broken.E00", "this is not a recording\n");
  }

  // The analysis the window's commands give: velocities by the adaptive fit, every step.
  std::vector<std::string> Steps() const {
    // Ends with a complete option and its value, so that recordings can follow directly. The
    // export named here is the one expected as exports/marks.txt.
    return {"--matrix",     matrix,     "--auto-mark",  "specified", "--waves",
            "--velocities", "adaptive", "--statistics", "--export",  "Marks to .txt"};
  }
  std::vector<std::string> AllRecordings() const {
    // The order matters: the import options stand before the text file they describe. There are
    // eight recordings, demo first, and the tests count on that in "recording 1 of 8" and in the
    // nine rows of the summary; a new kind changes both, and the list of good names.
    return {demo,
            dir.File("gut.edf"),
            dir.File("gut.bdf"),
            "--import",
            "ni",
            "--ni-length",
            "6000",
            ni,
            "--import",
            "nashville",
            "--nr-channels",
            "16",
            "--nr-samples",
            "6000",
            "--sampling-rate",
            "1000",
            nashville,
            "--import",
            "auckland",
            auckland,
            "--import",
            "manchester",
            manchester,
            broken};
  }
  std::string Out(const std::string& name) const { return dir.File("out/" + name); }

  TempDir dir;
  std::string matrix, demo, ni, nashville, auckland, manchester, broken;
};

// One run with three jobs over all eight recordings. Status 1 reports the one failure, while the
// other seven must still have complete folders.
TEST_F(BatchFolder, EveryKindIsAnalysedAndTheBrokenFileIsReportedWithoutStoppingTheOthers) {
  std::vector<std::string> args = {"batch", "--out", dir.File("out"), "--jobs", "3", "--rate", "250"};
  for (const std::string& s : Steps())
    args.push_back(s);
  for (const std::string& r : AllRecordings())
    args.push_back(r);
  // No display at all: the batch starts no toolkit unless it draws figures.
  const Outcome run =
      RunBatch(dir, args, "stderr.txt", {"QT_QPA_PLATFORM=xcb", "DISPLAY=", "WAYLAND_DISPLAY="});
  EXPECT_EQ(run.Status, 1) << run.Errors;
  const std::vector<std::string> good = {"demo.E00", "gut.edf",  "gut.bdf", "ni.txt",
                                         "nash.txt", "auck.txt", "man.txt"};
  for (const std::string& name : good) {
    SCOPED_TRACE(name);
    const std::vector<CsvRow> result = Table(Out(name + "/result.csv"));
    // The header and one row. An ASSERT, because the lines below index row 1.
    ASSERT_EQ(result.size(), 2u);
    EXPECT_EQ(result[1][0], name);
    EXPECT_EQ(result[1][7], "") << "failures";
    EXPECT_NE(result[1][1], "") << "duration";
    for (const char* table :
         {"marks.csv", "waves.csv", "velocities.csv", "intervals.csv", "settings.toml", "exports/marks.txt"})
      EXPECT_TRUE(FileExists(Out(name + "/" + table))) << table;
    // The other tests read these columns by number: 0 for the electrode, 3 for the type and 4 for
    // the time. A change of order here has to be carried over there.
    EXPECT_EQ(Table(Out(name + "/marks.csv"))[0],
              (CsvRow{"electrode", "column", "row", "type", "time_ms", "attribute", "wave"}));
    EXPECT_EQ(Table(Out(name + "/velocities.csv"))[0],
              (CsvRow{"wave", "electrode", "column", "row", "speed_cm_s", "direction_deg", "quality"}));
  }
  // The EDF and BDF recordings were brought to 250 Hz: 20 s still last 20 s.
  EXPECT_EQ(Table(Out("gut.edf/result.csv"))[1][1], "20.000");
  // 512 Hz * 20 s are 10240 samples, which become 5000 at 250 Hz. Taking the old samples at the
  // new rate without resampling would give 40.960 instead.
  EXPECT_EQ(Table(Out("gut.bdf/result.csv"))[1][1], "20.000");
  EXPECT_GT(Table(Out("gut.bdf/marks.csv")).size(), 10u);
  EXPECT_GT(Table(Out("gut.edf/marks.csv")).size(), 10u);
  // A failed recording still gets a folder with a result row, whose failures column names the
  // file, but no marks table.
  const std::vector<CsvRow> failed = Table(Out("broken.E00/result.csv"));
  ASSERT_EQ(failed.size(), 2u);
  EXPECT_THAT(failed[1][7], HasSubstr("broken.E00"));
  EXPECT_FALSE(FileExists(Out("broken.E00/marks.csv")));
  EXPECT_THAT(run.Errors, HasSubstr("broken.E00 failed: "));
  // Not a terminal: the progress comes as plain lines.
  EXPECT_THAT(run.Errors, HasSubstr("recording 1 of 8 (demo.E00): velocities"));
  // A carriage return would mean a progress line redrawn in place, which is of no use in a log
  // file.
  EXPECT_EQ(run.Errors.find('\r'), std::string::npos);
  // The summary names every recording, the failure too.
  const std::vector<CsvRow> summary = Table(Out("summary.csv"));
  // The header and eight recordings.
  EXPECT_EQ(summary.size(), 9u);
  EXPECT_TRUE(FileExists(Out("report.html")));
  // Nothing was written beside the recordings.
  EXPECT_FALSE(FileExists(dir.File("demo.M00")));
}

// The same recording through the window's own commands: the batch's tables hold the same marks,
// waves, arrows and interval statistics.
struct BatchAgreement : testing::MainFixture {};

TEST_F(BatchAgreement, TheTablesHoldWhatTheWindowsCommandsGive) {
  const std::string matrix = testing::WriteTextFile(home, "grid.txt", tools::DemoMatrixText());
  const std::string demo =
      testing::WriteE00File(home, "demo.E00", tools::DemoRecording(BatchFolder::DemoFrames));
  // Only the velocity method is named, and the window is set to the same one further down; the
  // other settings are left alone on both sides.
  const Outcome run =
      RunBatch(home, {"batch", "--out", home.File("out"), "--matrix", matrix, "--auto-mark", "specified",
                      "--waves", "--velocities", "adaptive", "--statistics", demo});
  ASSERT_EQ(run.Status, 0) << run.Errors;

  Start();
  dialogs.Files = {matrix};
  main.MenuClick(MenuId::ChangeNewMatrix);
  OpenE00(demo);
  ASSERT_TRUE(ws->Store.FileLoaded);
  main.MenuClick(MenuId::AutomaticSW);
  // A multiset makes the comparison independent of the order of the marks, yet still counts two
  // equal marks as two.
  std::multiset<std::tuple<int, int, int>> marks;  // electrode, type, time
  for (int k = 1; k <= ws->Marks.NrMarks; ++k)
    marks.insert({MarkEleNr(ws->Marks[k]), ws->Marks[k].Type, ws->Marks[k].Time});
  // Without a lower bound, two empty sets would agree.
  ASSERT_GT(marks.size(), 100u);
  std::multiset<std::tuple<int, int, int>> batchMarks;
  const std::vector<CsvRow> marksCsv = Table(home.File("out/demo.E00/marks.csv"));
  // Row 0 is the header. std::stoi stops at the first character that is no digit, so decimals in
  // the time would not take part in the comparison.
  for (std::size_t i = 1; i < marksCsv.size(); ++i)
    batchMarks.insert({std::stoi(marksCsv[i][0]), std::stoi(marksCsv[i][3]), std::stoi(marksCsv[i][4])});
  EXPECT_EQ(batchMarks, marks);

  ws->Maps.VelocityMethod = VelMethod::Adaptive;
  main.MenuClick(MenuId::PlotArrows);
  main.TitleBarClick(DisplayId::A, TitleControl::Wav);
  const std::vector<CsvRow> waves = Table(home.File("out/demo.E00/waves.csv"));
  ASSERT_EQ(static_cast<int>(waves.size()) - 1, ws->Waves.NrWaves);
  ASSERT_GE(ws->Waves.NrWaves, 2);
  std::map<std::tuple<int, int, int>, std::pair<double, double>> arrows;  // wave, column, row
  for (int n = 1; n <= ws->Waves.NrWaves; ++n) {
    // The velocity cells are read for the wave display A shows, so each wave has to be chosen and
    // drawn before its arrows are collected in the same turn.
    ws->Display.A().WaveNr = n;
    main.UpdateDisplay();
    // Starting values beyond the times expected, so that the first electrode with a time replaces
    // both.
    int electrodes = 0, first = 1 << 30, last = -(1 << 30);
    for (int e = 1; e <= 256; ++e) {
      const int32_t t = ws->WaveMaps.Tables.WaveTime(e, n);
      // NoValue marks an electrode the wave did not reach; as a time it would spoil the count and
      // the first or last time.
      if (t == NoValue) continue;
      ++electrodes;
      first = std::min(first, t);
      last = std::max(last, t);
    }
    // Row 0 is the header, so wave n stands in row n.
    EXPECT_EQ(waves[static_cast<std::size_t>(n)][1], std::to_string(first));
    EXPECT_EQ(waves[static_cast<std::size_t>(n)][2], std::to_string(last));
    EXPECT_EQ(waves[static_cast<std::size_t>(n)][3], std::to_string(electrodes));
    for (int col = 1; col <= 16; ++col)
      for (int row = 1; row <= 8; ++row) {
        const VelRecord& v = ws->Vel.Cell(col, row);
        if (v.Speed != NoValue) arrows[{n, col, row}] = {v.Speed, v.Direction};
      }
  }
  const std::vector<CsvRow> velocities = Table(home.File("out/demo.E00/velocities.csv"));
  // The count catches arrows missing from the table, the lookup below catches rows the window does
  // not have.
  ASSERT_EQ(velocities.size() - 1, arrows.size());
  ASSERT_GT(arrows.size(), 100u);
  for (std::size_t i = 1; i < velocities.size(); ++i) {
    const CsvRow& r = velocities[i];
    // The key is the wave and the grid cell; the electrode in column 1 is left out because the
    // window's arrows are collected by cell.
    const auto found = arrows.find({std::stoi(r[0]), std::stoi(r[2]), std::stoi(r[3])});
    ASSERT_NE(found, arrows.end()) << r[0] << " " << r[2] << " " << r[3];
    // The tolerances are half a step of the fourth decimal for the speed and of the second for the
    // direction: 12.34567 against a written 12.3457 differs by 0.00003 and passes.
    EXPECT_NEAR(std::stod(r[4]), found->second.first, 5e-5);
    EXPECT_NEAR(std::stod(r[5]), found->second.second, 5e-3);
  }

  // "Spike Stats" over the whole recording for the traces display A shows.
  ws->Display.BegTime = 0;
  ws->Display.WinTime = ws->Store.SigLength + 1;
  main.MenuClick(MenuId::SpikeStats);
  const EleStatsTable& stats = ws->Stats.Statistics.EleStats;
  std::map<int, CsvRow> intervals;
  const std::vector<CsvRow> intervalsCsv = Table(home.File("out/demo.E00/intervals.csv"));
  // Keyed by electrode, so the order of the rows does not matter.
  for (std::size_t i = 1; i < intervalsCsv.size(); ++i)
    intervals[std::stoi(intervalsCsv[i][0])] = intervalsCsv[i];
  int compared = 0;
  for (int e = 1; e <= 256; ++e) {
    const EleStatRecord& s = stats[static_cast<std::size_t>(e)];
    // Only electrodes the window has statistics for are compared; the batch's table may hold more.
    if (s.EleNr == NoValue) continue;
    ++compared;
    // Has to come before the lookups: operator[] would add an empty row for a missing electrode,
    // and reading its cells would run past its end.
    ASSERT_TRUE(intervals.contains(e)) << e;
    EXPECT_EQ(std::stoi(intervals[e][3]), std::lround(s.Nr)) << e;
    EXPECT_NEAR(std::stod(intervals[e][4]), s.Avg, 5e-4) << e;
    EXPECT_NEAR(std::stod(intervals[e][5]), s.StDev, 5e-4) << e;
  }
  EXPECT_GT(compared, 4);
}

// Two batches into one folder, as two machines of a cluster run them, then the summary of both;
// a rerun with --skip-done leaves what is complete and tries the failed recording again.
TEST_F(BatchFolder, TwoBatchesShareOneFolderAndTheSummaryNamesBoth) {
  const std::string out = dir.File("out");
  // The figures too need no display: the toolkit starts on the offscreen platform. Once it has
  // started it takes the locale of the environment, and the tables keep their decimal points.
  std::thread first([&] {
    // The outcome is not looked at here; the shared folder is checked after both runs. Each thread
    // has its own stderr file because both use the same `dir`.
    RunBatch(
        dir,
        {"batch", "--out", out, "--matrix", matrix, "--auto-mark", "specified", "--waves", "--figures", demo},
        "first.txt", {"QT_QPA_PLATFORM=xcb", "DISPLAY=", "WAYLAND_DISPLAY=", "LC_ALL=de_DE.UTF-8"});
  });
  std::thread second([&] {
    RunBatch(dir,
             {"batch", "--out", out, "--matrix", matrix, "--auto-mark", "specified", "--waves",
              dir.File("gut.bdf"), broken},
             "second.txt");
  });
  // The summary must not start before both batches have finished their folders.
  first.join();
  second.join();
  ASSERT_EQ(RunBatch(dir, {"batch", "--summarise", out}).Status, 0);
  const std::vector<CsvRow> summary = Table(out + "/summary.csv");
  ASSERT_EQ(summary.size(), 4u);
  std::map<std::string, std::string> failures;
  for (std::size_t i = 1; i < summary.size(); ++i)
    failures[summary[i][0]] = summary[i][7];
  EXPECT_EQ(failures["demo.E00"], "");
  // The rows stand in the order of the names, whichever batch finished first.
  EXPECT_EQ(summary[1][0], "broken.E00");
  EXPECT_EQ(summary[2][0], "demo.E00");
  EXPECT_EQ(summary[2][1], "45.000");
  // Under de_DE a number formatted by the locale would read 2048,00, and its comma would split the
  // cell in two.
  EXPECT_EQ(Table(out + "/demo.E00/waves.csv")[1][4], "2048.00");
  EXPECT_EQ(failures["gut.bdf"], "");
  EXPECT_THAT(failures["broken.E00"], HasSubstr("broken.E00"));
  EXPECT_THAT(Text(out + "/report.html"), HasSubstr("demo.E00"));
  for (const char* figure : {"wave_001.svg", "wave_001.png", "wave_002.png", "time_map.svg"})
    EXPECT_TRUE(FileExists(out + "/demo.E00/figures/" + figure)) << figure;
  // Only the first batch asked for figures; sharing the output folder does not pass its options on
  // to the other.
  EXPECT_FALSE(FileExists(out + "/gut.bdf/figures"));

  struct stat before {};
  ASSERT_EQ(::stat((out + "/demo.E00/marks.csv").c_str(), &before), 0);
  const Outcome rerun = RunBatch(dir, {"batch", "--out", out, "--matrix", matrix, "--auto-mark", "specified",
                                       "--waves", "--skip-done", demo, dir.File("gut.bdf"), broken});
  EXPECT_EQ(rerun.Status, 1);
  EXPECT_THAT(rerun.Errors, HasSubstr("recording 1 of 3 (demo.E00): already done, skipped"));
  EXPECT_THAT(rerun.Errors, HasSubstr("recording 2 of 3 (gut.bdf): already done, skipped"));
  EXPECT_THAT(rerun.Errors, HasSubstr("broken.E00 failed: "));
  struct stat after {};
  ASSERT_EQ(::stat((out + "/demo.E00/marks.csv").c_str(), &after), 0);
  // Together these show the file was left alone: writing into it would change its time, and
  // putting a new file in its place would change the inode.
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  EXPECT_EQ(after.st_ino, before.st_ino);
}

// A job analyses one recording after another on the same big arrays: what an earlier recording
// left in them changes nothing, whatever its shape.
TEST_F(BatchFolder, AJobsRecordingsDoNotSeeEachOther) {
  // The copy has the same file name in another folder, so its results have to go to a folder of
  // their own, gut.bdf-2.
  std::filesystem::create_directories(dir.File("copy"));
  std::filesystem::copy_file(dir.File("gut.bdf"), dir.File("copy/gut.bdf"));
  const std::vector<std::string> steps = {"--matrix", matrix,         "--auto-mark", "adaptive",
                                          "--waves",  "--velocities", "adaptive",    "--statistics"};
  std::vector<std::string> alone = {"batch", "--out", dir.File("alone"), demo};
  // One job takes all three in turn: demo.E00 follows a recording of another shape, and the copy
  // of gut.bdf follows demo.E00. Each is compared with a run that had nothing, or something else,
  // before it.
  std::vector<std::string> mixed = {"batch",
                                    "--out",
                                    dir.File("mixed"),
                                    "--jobs",
                                    "1",
                                    dir.File("gut.bdf"),
                                    demo,
                                    dir.File("copy/gut.bdf")};
  alone.insert(alone.end(), steps.begin(), steps.end());
  mixed.insert(mixed.end(), steps.begin(), steps.end());
  ASSERT_EQ(RunBatch(dir, alone).Status, 0);
  ASSERT_EQ(RunBatch(dir, mixed).Status, 0);
  for (const char* table : {"marks.csv", "waves.csv", "velocities.csv", "intervals.csv"}) {
    SCOPED_TRACE(table);
    EXPECT_EQ(Text(dir.File("mixed/demo.E00/") + table), Text(dir.File("alone/demo.E00/") + table));
    EXPECT_EQ(Text(dir.File("mixed/gut.bdf-2/") + table), Text(dir.File("mixed/gut.bdf/") + table));
  }
  // Makes sure the equal tables above are not equal merely for being empty.
  EXPECT_GT(Table(dir.File("mixed/gut.bdf/marks.csv")).size(), 10u);
}

// The marks the detector found are saved beside the recording only when asked; the next batch
// keeps the mark file's marks.
TEST_F(BatchFolder, SavedMarksAreKeptByTheNextBatch) {
  ASSERT_EQ(RunBatch(dir, {"batch", "--out", dir.File("one"), "--matrix", matrix, "--auto-mark", "specified",
                           "--save-marks", demo})
                .Status,
            0);
  ASSERT_TRUE(FileExists(dir.File("demo.M00")));
  // No --auto-mark here, so the marks can only come from the mark file the first batch saved.
  ASSERT_EQ(RunBatch(dir, {"batch", "--out", dir.File("two"), "--matrix", matrix, demo}).Status, 0);
  const std::vector<CsvRow> detected = Table(dir.File("one/demo.E00/marks.csv"));
  EXPECT_GT(detected.size(), 100u);
  EXPECT_EQ(Table(dir.File("two/demo.E00/marks.csv")), detected);
}

// The settings of --settings are those the recording is analysed with and those its folder keeps;
// the wave difference of the command line takes the place of the file's.
TEST_F(BatchFolder, TheSettingsFileIsUsedAndKept) {
  const std::string settings = dir.File("lab.toml");
  ASSERT_EQ(RunBatch(dir, {"batch", "--write-settings", settings}).Status, 0);
  std::string text = Text(settings);
  const std::string squares = "method = \"squares\"";
  // Has to hold before the replacement, since std::string::replace throws when given npos as its
  // position.
  ASSERT_NE(text.find(squares), std::string::npos);
  text.replace(text.find(squares), squares.size(), "method = \"quadratic\"");
  testing::WriteTextFile(dir, "lab.toml", text);
  ASSERT_EQ(
      RunBatch(dir, {"batch", "--out", dir.File("out"), "--settings", settings, "--matrix", matrix, demo})
          .Status,
      0);
  // The whole text is compared, so the kept file must have the same form as the one
  // --write-settings gives, with the changed method in it.
  EXPECT_EQ(Text(dir.File("out/demo.E00/settings.toml")), text);
  ASSERT_EQ(RunBatch(dir, {"batch", "--out", dir.File("again"), "--settings", settings, "--wave-difference",
                           "400", "--matrix", matrix, demo})
                .Status,
            0);
  const std::string kept = Text(dir.File("again/demo.E00/settings.toml"));
  // The method still comes from the file although the command line replaced another value.
  EXPECT_NE(kept.find("method = \"quadratic\""), std::string::npos);
  EXPECT_NE(kept.find("wave_difference_ms = 400"), std::string::npos);
}

TEST_F(BatchFolder, UsageErrorsEndWithStatusTwoAndWriteNothing) {
  // Each command has one thing wrong: no output folder, an unknown velocity method, an unknown
  // option, and a job count below 1.
  const std::vector<std::vector<std::string>> refused = {
      {"batch", demo},
      {"batch", "--out", dir.File("out"), "--velocities", "fastest", demo},
      {"batch", "--out", dir.File("out"), "--frobnicate", demo},
      {"batch", "--out", dir.File("out"), "--jobs", "0", demo},
  };
  for (const auto& args : refused) {
    const Outcome run = RunBatch(dir, args);
    EXPECT_EQ(run.Status, 2) << args[2];
    EXPECT_THAT(run.Errors, HasSubstr("velmora batch: ")) << args[2];
  }
  // The arguments have to be checked before the output folder is made.
  EXPECT_FALSE(FileExists(dir.File("out")));
  const std::string settings = testing::WriteTextFile(dir, "bad.toml", "[waves.slow_waves]\nbogus = 3\n");
  const Outcome bad = RunBatch(dir, {"batch", "--out", dir.File("out"), "--settings", settings, demo});
  EXPECT_EQ(bad.Status, 2);
  EXPECT_THAT(bad.Errors, HasSubstr("bad.toml, line 2, key waves.slow_waves.bogus"));
  EXPECT_FALSE(FileExists(dir.File("out")));
}

}  // namespace
}  // namespace velmora
