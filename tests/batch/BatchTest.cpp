/*
 * Checks the batch run's CSV output as exact text, and one run of the batch itself on recordings
 * that cannot be read. The table tests build rows, arrows or marks in memory and compare the whole
 * line, so a changed column, rounding or quoting rule shows up here. The process locale and a
 * folder under the temporary directory are the two things changed outside the tests, and each is
 * put back or removed at the end of its test.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <clocale>
#include <cmath>
#include <filesystem>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "batch/BatchRun.h"
#include "batch/BatchTables.h"
#include "electrograms/MarkOps.h"

namespace velmora {
namespace {

// The numbers of the tables have a point as decimal separator whatever the locale says.
TEST(BatchTables, NumbersHaveAPointInEveryLocale) {
  const char* before = std::setlocale(LC_ALL, nullptr);
  // Copied because a later setlocale call may overwrite the string the pointer refers to.
  const std::string saved = before != nullptr ? before : "C";
  const bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
  // 0.125 is exact in binary, so its tie goes to the even digit, 0.12. A value that rounds to zero
  // loses its minus sign, and NoValue, NaN and infinity leave the field empty.
  const struct {
    double Value;
    int Decimals;
    const char* Text;
  } cases[] = {
      {1234.5678, 2, "1234.57"}, {0.125, 2, "0.12"},
      {-0.0001, 2, "0.00"},      {-2.5, 1, "-2.5"},
      {60, 3, "60.000"},         {NoValue, 2, ""},
      {std::nan(""), 2, ""},     {std::numeric_limits<double>::infinity(), 1, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CsvNumber(c.Value, c.Decimals), c.Text) << c.Value;
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_TRUE(german) << "de_DE.UTF-8 is not installed";
}

// Directions are averaged as unit vectors: 350 and 10 degrees point to 0, not to 180.
TEST(BatchTables, ArrowsAreSummarisedWithCircularMeans) {
  WaveRow row;
  SummariseArrows({{.Speed = 2, .Direction = 350},
                   {.Speed = 4, .Direction = 10},
                   {.Speed = 99, .Direction = 180, .Poor = true}},
                  row);
  // The poor arrow of speed 99 is left out. Speeds 2 and 4 have mean 3 and a spread with divisor n
  // - 1: sqrt((1 + 1) / 1).
  EXPECT_EQ(row.Arrows, 2);
  EXPECT_DOUBLE_EQ(row.MeanSpeed, 3);
  EXPECT_NEAR(row.SpeedSpread, std::sqrt(2.0), 1e-12);
  EXPECT_NEAR(row.MeanDirection, 0, 1e-9);
  // Both arrows lie 10 degrees from the mean; a divisor of n - 1, as for the speed, would give
  // about 14.1.
  EXPECT_NEAR(row.DirectionSpread, 10, 0.1);

  WaveRow one;
  SummariseArrows({{.Speed = 5, .Direction = 270}}, one);
  EXPECT_EQ(one.SpeedSpread, 0);
  EXPECT_NEAR(one.MeanDirection, 270, 1e-9);
  EXPECT_NEAR(one.DirectionSpread, 0, 1e-6);

  WaveRow none;
  SummariseArrows({}, none);
  EXPECT_EQ(none.Arrows, 0);
  EXPECT_EQ(none.MeanSpeed, NoValue);
  // The table without rows is just the header, so its length cuts the header off. With no arrows
  // the last four fields are empty, not 0.
  EXPECT_EQ(WavesCsv({none}).substr(WavesCsv({}).size()), "0,0,0,0,0.00,0.00,0.00,0,,,,\n");
}

// A result holds one row; its failures field, quoted as needed, says whether the folder is done.
TEST(BatchTables, AResultSaysWhetherItsFolderIsComplete) {
  ResultRow ok{.Recording = "gut, 12.E00",
               .DurationS = 60,
               .Electrodes = 128,
               .Marks = 384,
               .Waves = 3,
               .Failures = {}};
  const std::string done = ResultCsv(ok);
  EXPECT_EQ(done,
            "recording,duration_s,electrodes,marks,waves,cycle_interval_s,mean_speed_cm_s,failures\n"
            "\"gut, 12.E00\",60.000,128,384,3,,,\n");
  EXPECT_TRUE(ResultComplete(done));
  ResultRow failed = ok;
  failed.Failures = {"gut.E00: the header says \"300\" channels,\nat most 256", "figures: no room"};
  const std::string text = ResultCsv(failed);
  EXPECT_FALSE(ResultComplete(text));
  // The line break inside a failure becomes a space and the failures are joined by " | ", so they
  // come back as one string.
  EXPECT_EQ(
      ResultFailures(text),
      std::vector<std::string>{"gut.E00: the header says \"300\" channels, at most 256 | figures: no room"});
  // Cutting three characters leaves "3,": the last fields and the line end are gone, as in a
  // half-written file.
  for (const std::string& notResult :
       {std::string(), std::string("recording\nx\n"), done.substr(0, done.size() - 3),
        done + "second,row,,,,,,\n", std::string("\"open")})
    EXPECT_FALSE(ResultComplete(notResult)) << notResult;
}

// On a terminal the progress line is rewritten in place; the line of a failure stays.
TEST(BatchRun, OnATerminalTheProgressLineIsRewrittenInPlace) {
  const std::string out =
      std::filesystem::temp_directory_path() / ("velmora-batch-run-" + std::to_string(::getpid()));
  BatchOptions options;
  options.Out = out;
  // Both paths lie in a folder the test never makes, so each recording fails.
  options.Recordings = {out + "-none/a.E00", out + "-none/b.E00"};
  options.TextKinds = {InputKind::None, InputKind::None};
  options.Jobs = 2;
  for (const bool terminal : {true, false}) {
    SCOPED_TRACE(terminal);
    std::ostringstream progress;
    // The result is 1 with two failed recordings: a status, not a count.
    EXPECT_EQ(RunBatch(options, {}, progress, terminal), 1);
    const std::string text = progress.str();
    EXPECT_NE(text.find("velmora batch: a.E00 failed: "), std::string::npos) << text;
    EXPECT_NE(text.find("recording 2 of 2 (b.E00)"), std::string::npos) << text;
    EXPECT_EQ(text.find('\r') != std::string::npos, terminal) << text;
    EXPECT_EQ(text.find("\x1b[K") != std::string::npos, terminal) << text;
  }
  EXPECT_TRUE(std::filesystem::exists(out + "/summary.csv"));
  std::filesystem::remove_all(out);
}

// The first keeps its name and repeats count up from -2 in list order; the extension belongs to
// the name, so gut.edf is no repeat.
TEST(BatchTables, RecordingsOfTheSameNameGetFoldersOfTheirOwn) {
  EXPECT_EQ(RecordingFolderNames({"a/gut.E00", "b/gut.E00", "c/gut.edf", "gut.E00", "d/x.txt"}),
            (std::vector<std::string>{"gut.E00", "gut.E00-2", "gut.edf", "gut.E00-3", "x.txt"}));
}

// Deleted marks are left out; a mark off the grid has no column and row; the wave is empty for a
// mark in none.
TEST(BatchTables, MarksAreListedInTableOrder) {
  MarkTable marks;
  AddMarkRecord(marks, 18, 1500, 1);
  AddMarkRecord(marks, 17, 900, 2);
  AddMarkRecord(marks, 200, 50, 1);
  marks[2].Type = NoValue;
  marks[2].Time = NoValue;
  AddMarkRecord(marks, 17, 1000, 1);
  ElectrodeMatrix matrix;
  matrix.MatrixCol[17] = 1;
  matrix.MatrixRow[17] = 1;
  matrix.MatrixCol[18] = 2;
  matrix.MatrixRow[18] = 1;
  // Waves are indexed by mark number, with entry 0 unused. The deleted mark 2 keeps its place, so
  // the last 3 belongs to mark 4.
  EXPECT_EQ(MarksCsv(marks, matrix, {0, 3, 0, 0, 3}),
            "electrode,column,row,type,time_ms,attribute,wave\n"
            "18,2,1,1,1500,0,3\n"
            "200,,,1,50,0,\n"
            "17,1,1,1,1000,0,3\n");
}

}  // namespace
}  // namespace velmora
