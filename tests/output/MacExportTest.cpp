#include "output/MacExport.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "recording/Constants.h"
#include "recording/Errors.h"
#include "recording/Numeric.h"
#include "support/E00Fixture.h"
#include "support/SignalStore.h"

namespace velmora {
namespace {

// Counts line ends, not pieces of text, so a tail without CR LF adds nothing.
int CountLines(const std::string& text) {
  int n = 0;
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
    ++n;
  return n;
}

// The lines of an object file, without their CR LF.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", from)) {
    lines.push_back(text.substr(from, at - from));
    from = at + 2;
  }
  // After the loop, from stands just past the last CR LF, so an unfinished tail leaves it short of
  // the end. The check is not fatal, and the complete lines are still returned.
  EXPECT_EQ(from, text.size()) << "the last line ends in CR LF";
  return lines;
}

// Two electrodes side by side, 17 and 18, in cells of 240 pixels from (10, 10): the map is
// 490 x 250 pixels, drawn at scale 1.
struct MapExport : ::testing::Test {
  ElectrodeMatrix matrix;
  std::unique_ptr<MapBuf> map = std::make_unique<MapBuf>();
  std::unique_ptr<VelBuf> vel = std::make_unique<VelBuf>();
  MapGeometry geometry;

  void SetUp() override {
    matrix.NrMatrixCols = 2;
    matrix.NrMatrixRows = 1;
    for (int e : {17, 18}) {
      // Electrode 17 goes to column 1 and 18 to column 2, matching the cells (1, 1) and (2, 1)
      // filled below.
      matrix.MatrixCol[e] = e - 16;
      matrix.MatrixRow[e] = 1;
    }
    geometry.MapX0 = 10;
    geometry.MapY0 = 10;
    geometry.CellWidth = 240;
    geometry.CellHeight = 240;
    // The right edge is 10 + 2 * 240 = 490. The export adds its own margin of 10 to that, which is
    // why the frame reaches 500, and likewise 260 for the bottom of 250.
    geometry.MapRight = 490;
    geometry.MapBottom = 250;
    map->Cell(1, 1).Value = 1250;
    map->Cell(2, 1).Value = 1350;
  }
  // Reads the fixture as it stands at the call, so a test changes geometry, matrix or cells first
  // and can export again after another change.
  std::string Copy(bool digits, bool arrows, int32_t digitType) const {
    return CopyMaptoMac({*map, *vel, geometry, matrix, digits, arrows, digitType});
  }
};

// The frame is four separate segments, clockwise from the top left corner, each starting where the
// previous one ended.
const std::string Frame490x250 =
    "6 4\r\n"
    "10 10 500 10\r\n"
    "500 10 500 260\r\n"
    "500 260 10 260\r\n"
    "10 260 10 10\r\n";

// The larger side is brought to 490: the scale is 490 / 500 = 0.98, so the height becomes 300 *
// 0.98 = 294, and 304 with the margin of 10.
TEST_F(MapExport, AMapFiveHundredByThreeHundredIsScaledToFourHundredNinety) {
  geometry.MapRight = 500;
  geometry.MapBottom = 300;
  EXPECT_EQ(Copy(false, false, 0),
            "1\r\n"
            "6 4\r\n"
            "10 10 500 10\r\n"
            "500 10 500 304\r\n"
            "500 304 10 304\r\n"
            "10 304 10 10\r\n");
  // The taller side sets the scale when it is the larger.
  geometry.MapRight = 300;
  geometry.MapBottom = 500;
  // Index 3 is the right side of the frame, after the object count, the header and the top side.
  // Its x is 10 + 300 * 0.98 = 304 and it runs down to 10 + 490 = 500.
  EXPECT_EQ(Lines(Copy(false, false, 0))[3], "304 10 304 500");
}

// Digit type 0 writes the full value and type 3 the value in hundreds. The other types tried still
// give a digit object, with a count of 0, so the object count stays 2.
TEST_F(MapExport, TheDigitObjectFollowsTheDigitType) {
  struct Case {
    int32_t DigitType;
    std::string Digits;
  };
  const Case cases[] = {
      {0, "1 2\r\n139 140 1250\r\n379 140 1350\r\n"},
      {3, "1 2\r\n139 140 12\r\n379 140 14\r\n"},  // 12.5 goes to 12, 13.5 to 14
      {1, "1 0\r\n"},
      {2, "1 0\r\n"},
      {4, "1 0\r\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Copy(true, false, c.DigitType), "2\r\n" + Frame490x250 + c.Digits) << c.DigitType;
}

// Only cell (1, 1) is given an arrow. With digit type 0 the arrow takes the place of the digits.
// With type 3 the arrow and both digit lines share one object, hence the count of 3.
TEST_F(MapExport, WithArrowsTheCellsGiveTheirArrowsUnscaled) {
  VelRecord& arrow = vel->Cell(1, 1);
  arrow.BaseX = 130;
  arrow.BaseY = 131;
  arrow.TipX = 150;
  arrow.TipY = 140;
  arrow.HeadAX = 145;
  arrow.HeadAY = 136;
  arrow.HeadBX = 146;
  arrow.HeadBY = 143;
  EXPECT_EQ(Copy(true, true, 0), "2\r\n" + Frame490x250 + "5 1\r\n130 131 150 140 145 136 146 143\r\n");
  EXPECT_EQ(
      Copy(true, true, 3),
      "2\r\n" + Frame490x250 + "5 3\r\n130 131 150 140 145 136 146 143\r\n139 140 12\r\n379 140 14\r\n");
}

// Lines are made per electrode, not per cell: 40 is put on the cell of 17, so the value 1250
// appears twice at the same position. An excluded value is left out just as a missing one is.
TEST_F(MapExport, EmptyCellsGiveNoLineAndElectrodesSharingACellOneEach) {
  map->Cell(2, 1).Value = NoValue;
  matrix.MatrixCol[40] = 1;
  matrix.MatrixRow[40] = 1;
  EXPECT_EQ(Copy(true, false, 0), "2\r\n" + Frame490x250 + "1 2\r\n139 140 1250\r\n139 140 1250\r\n");
  map->Cell(1, 1).Value = ExcludedValue;
  EXPECT_EQ(Copy(true, false, 0), "2\r\n" + Frame490x250 + "1 0\r\n");
}

// 16 traces of electrodes 17..32 over the shared store, holding every row of the array as 0.
struct SignalExport : ::testing::Test {
  RecordingStore& store = testing::ZeroSignalStore(MaxElgRows);
  ElectrodeMatrix matrix;
  TraceSelection traces;
  MarkTable marks;

  void SetUp() override {
    store.Amplification = 0.05;
    traces.EleArrangement = EleArrangement::Sequential;
    traces.CurElectrode = 17;
    traces.NrTraces = 16;
  }
  void Mark(int e, int32_t time, int16_t type = 1) {
    // The count is raised before it serves as index, so the first mark stands at 1 and NrMarks is
    // the index of the last one.
    MarkRecord& m = marks[++marks.NrMarks];
    m.EleNr = static_cast<int16_t>(e);
    m.Time = time;
    m.Type = type;
  }
};

// A mark object is written only for a trace with marks inside the window, here 1000 to 5000: 16
// traces and 5 mark objects make 21.
TEST_F(SignalExport, SixteenTracesOfWhichFiveHaveMarksGiveTwentyOneObjects) {
  for (int e : {17, 20, 25, 31, 32})
    Mark(e, 1500 + e);
  Mark(18, 999);   // before the window
  Mark(19, 5001);  // after it
  const std::string text = CopySignalsToMac(store, matrix, traces, marks, {1000, 4000});
  const std::vector<std::string> lines = Lines(text);
  EXPECT_EQ(lines[0], "21");
  EXPECT_EQ(lines[1], "2 4000");
  EXPECT_EQ(lines[4002], "4 1");
  EXPECT_EQ(CountLines(text), 1 + 16 * 4001 + 5 * 2);
}

// With an amplification of 0.05 a sample of 10 comes out as -10. A mark line starts with its place
// in the window counted from 1 and ends with its time less the reference: 103 gives 103 - 100 + 1
// = 4 and 103 - 40 = 63. Marks keep table order.
TEST_F(SignalExport, SamplesAreNegatedAndScaledAndMarksCountFromTheWindowAndTheReference) {
  traces.CurElectrode = 255;  // trace 3 would be electrode 257, which does not exist
  traces.NrTraces = 3;
  for (int row = 101; row <= 103; ++row)
    store.Elg(row, 256) = 0;
  store.Elg(101, 255) = 10;
  store.Elg(102, 255) = -3;
  store.Elg(103, 255) = 7;
  marks.RefTime = 40;
  Mark(255, 100);               // at the window's start: line 1
  Mark(255, 103);               // at its end
  Mark(255, 102, -1);           // reference marks count too
  Mark(255, NoValue, NoValue);  // deleted
  EXPECT_EQ(CopySignalsToMac(store, matrix, traces, marks, {100, 3}),
            "3\r\n"
            "2 3\r\n"
            "-10\r\n"
            "3\r\n"
            "-7\r\n"
            "4 3\r\n"
            "1 50 -50 60\r\n"
            "4 50 -50 63\r\n"
            "3 50 -50 62\r\n"
            "2 3\r\n"
            "0\r\n"
            "0\r\n"
            "0\r\n");
}

TEST_F(SignalExport, TheElectrodeMapHasAWaveformPerGridPositionAboutItsMean) {
  matrix.NrMatrixCols = 2;
  matrix.NrMatrixRows = 2;
  matrix.MatrixCol[30] = 2;  // (1, 1) stays empty
  matrix.MatrixRow[30] = 1;
  store.Elg(200, 30) = 1;  // the samples at 200, 201 and 202 ms
  store.Elg(201, 30) = 2;
  store.Elg(202, 30) = 6;
  std::vector<std::string> memo;
  EXPECT_EQ(CopyEleMaptoMac(store, matrix, {200, 2}, memo),
            "1\r\n"
            "8 4\r\n"
            "30 2 1\r\n"
            "5000 200\r\n"
            "10000 100\r\n"
            "15000 -300\r\n");
  EXPECT_EQ(memo, (std::vector<std::string>{" beginsig = 200", " windowsig = 2"}));
}

// Row r of electrode 17 holds 10 * r on a recording of 50 rows: the figures tell the rows read.
TEST_F(SignalExport, BothExportsReadSampleSAsRowSAndRepeatTheEdgesOfTheRecording) {
  store.SigLength = 50;
  for (int row = 1; row <= 60; ++row)
    store.Elg(row, 17) = 10 * row;  // rows 51..60 as an earlier, longer recording left them
  matrix.NrMatrixCols = 1;
  matrix.NrMatrixRows = 1;
  matrix.MatrixCol[17] = 1;
  matrix.MatrixRow[17] = 1;
  traces.NrTraces = 1;
  store.Amplification = 0.05;  // 20 x 0.05: the electrograms write -value
  struct Case {
    MacWindow Window;
    std::vector<int> Rows;  // of the W + 1 samples of the electrode map; the traces have all but the first
  };
  const Case cases[] = {
      {{10, 4}, {10, 11, 12, 13, 14}},
      {{0, 4}, {1, 1, 2, 3, 4}},        // no row 0: the first sample repeats
      {{46, 4}, {46, 47, 48, 49, 50}},  // to the last row
      {{48, 4}, {48, 49, 50, 50, 50}},  // past it: the last row repeats, not what an earlier one left
  };
  for (const Case& c : cases) {
    const std::vector<std::string> elg = Lines(CopySignalsToMac(store, matrix, traces, marks, c.Window));
    std::vector<std::string> memo;
    const std::vector<std::string> map = Lines(CopyEleMaptoMac(store, matrix, c.Window, memo));
    double mean = 0;
    for (const int row : c.Rows)
      mean += 10.0 * row / static_cast<double>(c.Rows.size());
    for (std::size_t k = 0; k < c.Rows.size(); ++k) {
      const int value = 10 * c.Rows[k];
      const std::string y = std::to_string(-100 * Round(value - mean));
      EXPECT_EQ(map[3 + k].substr(map[3 + k].find(' ') + 1), y) << c.Window.BegTime << " sample " << k;
      if (k > 0) {
        EXPECT_EQ(elg[1 + k], std::to_string(-value)) << c.Window.BegTime << " sample " << k;
      }
    }
  }
}

TEST_F(SignalExport, FiguresBeyondSixtyFourBitsAreRefusedAndTheOthersWrittenExactly) {
  matrix.NrMatrixCols = 1;
  matrix.NrMatrixRows = 1;
  matrix.MatrixCol[17] = 1;
  matrix.MatrixRow[17] = 1;
  traces.NrTraces = 1;
  store.Elg(101, 17) = 2147483647;  // the largest sample, beside a 0
  struct Case {
    double Amplification;
    const char* Trace;         // the figure of row 101 in the electrograms; empty when refused
    const char* ElectrodeMap;  // and its figure in the electrode map
  };
  const Case cases[] = {
      {0.05, "-2147483647", "-107374182400"},
      {1.0, "-42949672940", "-2147483647000"},
      {1e6, "-42949672940000000", "-2147483647000000000"},
      {1e7, "-429496729400000000", ""},  // 100 times its half is past 2^63 in the electrode map
      {1e9, "", ""},
  };
  for (const Case& c : cases) {
    store.Amplification = c.Amplification;
    std::vector<std::string> memo;
    if (*c.Trace != 0) {
      EXPECT_EQ(Lines(CopySignalsToMac(store, matrix, traces, marks, {100, 1}))[2], c.Trace);
    } else {
      EXPECT_THROW(CopySignalsToMac(store, matrix, traces, marks, {100, 1}), InputOutputError);
    }
    if (*c.ElectrodeMap != 0) {
      // The window 100 .. 101 holds 0 and the largest sample: half of it above the mean.
      EXPECT_EQ(Lines(CopyEleMaptoMac(store, matrix, {100, 1}, memo))[4],
                std::string("20000 ") + c.ElectrodeMap);
    } else {
      try {
        CopyEleMaptoMac(store, matrix, {100, 1}, memo);
        ADD_FAILURE() << c.Amplification;
      } catch (const InputOutputError& error) {
        EXPECT_NE(std::string(error.what()).find("electrode 17"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("gives the figure 2.14748e+"), std::string::npos)
            << error.what();
      }
    }
  }
}

TEST_F(SignalExport, AnElectrodeMapOfOneSecondHasOneThousandAndTwoLinesPerElectrode) {
  matrix.NrMatrixCols = 1;
  matrix.NrMatrixRows = 2;
  for (int e : {17, 18}) {
    matrix.MatrixCol[e] = 1;
    matrix.MatrixRow[e] = e - 16;
  }
  std::vector<std::string> memo;
  const std::vector<std::string> lines = Lines(CopyEleMaptoMac(store, matrix, {0, 1000}, memo));
  ASSERT_EQ(lines.size(), 1u + 2u * (1 + 1002));
  EXPECT_EQ(lines[0], "2");
  EXPECT_EQ(lines[1], "8 1002");
  EXPECT_EQ(lines[2], "17 1 1");
  for (int k = 1; k <= 1001; ++k)
    EXPECT_EQ(lines[static_cast<std::size_t>(2 + k)].substr(0, lines[2 + k].find(' ')),
              std::to_string(10 * k));
  EXPECT_EQ(lines[1005], "18 1 2");
}

// Time t is read from row t + 1, so the window starts on row MaxElgRows and its next sample would
// lie beyond the array. Both exports must still write the full number of sample lines.
TEST_F(SignalExport, TheEndOfTheElectrogramArrayIsNeverReadPast) {
  matrix.NrMatrixCols = 1;
  matrix.NrMatrixRows = 1;
  matrix.MatrixCol[17] = 1;
  matrix.MatrixRow[17] = 1;
  std::vector<std::string> memo;
  const std::string map = CopyEleMaptoMac(store, matrix, {MaxElgRows - 1, 1}, memo);
  EXPECT_EQ(CountLines(map), 1 + 1 + 1 + 2);
  traces.NrTraces = 1;
  EXPECT_EQ(CountLines(CopySignalsToMac(store, matrix, traces, marks, {MaxElgRows - 1, 2})), 1 + 1 + 2);
}

TEST(RealBasic, WritesTheReferencesOfElectrodeFourThenThirtyTwoLines) {
  MarkTable marks;
  auto add = [&](int e, int16_t type, int32_t time) {
    MarkRecord& m = marks[++marks.NrMarks];
    m.EleNr = static_cast<int16_t>(e);
    m.Type = type;
    m.Time = time;
  };
  std::string empty;
  for (int k = 1; k <= 32; ++k)
    empty += std::to_string(k) + "  \r\n";
  EXPECT_EQ(SaveMarksToRealBasic(marks, 1), empty);

  add(4, -1, 500);
  add(65, 1, 1200);
  add(5, -1, 600);   // a reference of another electrode
  add(4, 1, 700);    // not a reference
  add(65, 2, 1300);  // another mark type
  add(96, 1, 900);
  add(65, 1, 1100);  // table order, not time order
  add(97, 1, 800);   // past the block
  add(4, -1, 100);
  add(66, NoValue, NoValue);  // deleted
  std::string expected = "4 500 \r\n4 100 \r\n1 1200 1100  \r\n";
  for (int k = 2; k <= 31; ++k)
    expected += std::to_string(k) + "  \r\n";
  expected += "32 900  \r\n";
  EXPECT_EQ(SaveMarksToRealBasic(marks, 1), expected);
}

// A name shorter than four characters is replaced whole.
TEST(MacFileName, TakesTheRecordingNameWithTXTForItsLastFourCharacters) {
  EXPECT_EQ(MacFileNameOf("/data/gut12.E00"), "/data/gut12.TXT");
  EXPECT_EQ(MacFileNameOf("ab"), ".TXT");
}

}  // namespace
}  // namespace velmora
