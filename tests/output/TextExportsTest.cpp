// Each export against the bytes written by hand from the layout of its file.
#include "output/TextExports.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/E00Fixture.h"

namespace velmora {
namespace {

const std::string kPath = "/data/gut12.E00";

// Marks are numbered from 1: the count is raised first and the new record goes into that slot, so
// the order of the calls is the order in the table. Several expectations below depend on that
// order.
int AddMark(MarkTable& marks, int electrode, int type, int32_t time) {
  MarkRecord& m = marks[++marks.NrMarks];
  m.EleNr = static_cast<int16_t>(electrode);
  m.Type = static_cast<int16_t>(type);
  m.Time = time;
  m.Attribute = 1;
  return marks.NrMarks;
}

TEST(MarksToText, ElectrodeLinesWithTheirTimesAndNoLineEndAtTheEnd) {
  MarkTable marks;
  AddMark(marks, 18, 1, 4610);
  AddMark(marks, 17, 2, 1520);
  AddMark(marks, 20, NoValue, NoValue);  // deleted: the electrode still gets its line
  AddMark(marks, 18, 1, 1520);
  AddMark(marks, 19, -1, 300);  // a reference only
  AddMark(marks, 17, 1, 0);     // time 0 is left out
  AddMark(marks, 256, 3, 2999);
  // Electrodes come out by ascending number, while the times in a line keep the order of the
  // table: 18 was marked at 4610 before 1520 and is written that way. Electrodes 19, 20 and 256
  // show that a line needs a mark of any kind, but a time needs a mark that is neither deleted nor
  // a reference.
  const std::string expected =
      "/data/gut12.E00\r\n"
      "3000\r\n"
      "\r\n"
      "17\t1520\r\n"
      "18\t4610\t1520\r\n"
      "19\r\n"
      "20\r\n"
      "256\t2999";
  EXPECT_EQ(MarksToText(kPath, 3000, marks), expected);
}

TEST(MarksToText, WithoutMarksOnlyThePathAndTheLength) {
  // The text stops after the line end of the length. This agrees with the case above if each
  // electrode line brings its own line end in front of it, which also explains why the last one
  // has none behind it.
  EXPECT_EQ(MarksToText(kPath, 3000, MarkTable()), "/data/gut12.E00\r\n3000\r\n");
}

TEST(MarksToAnimation, RecordsOfElectrodes1To255InTheWindowOfEveryType) {
  MarkTable marks;
  AddMark(marks, 255, 1, 1000);
  AddMark(marks, 256, 1, 1000);  // not written
  AddMark(marks, 17, -1, 500);   // the window's first ms
  AddMark(marks, 17, 2, 499);    // before the window
  AddMark(marks, 1, 3, 1500);    // its last ms
  AddMark(marks, 18, 1, 1501);
  // The window starts at 500 and is 1000 ms long, with both ends included: 500 and 1500 are
  // written, 499 and 1501 are not. The records keep the order of the table and are not sorted by
  // electrode or time.
  const std::string expected =
      "/data/gut12.E00\r\n"
      "/home/me/MyNewMatrix/grid.txt\r\n"
      "1000\r\n"
      "255\t1\t1000\r\n"
      "17\t-1\t500\r\n"
      "1\t3\t1500\r\n";
  EXPECT_EQ(MarksToAnimation(kPath, "/home/me/MyNewMatrix/grid.txt", marks, 500, 1000), expected);
}

TEST(SingleEleMarks, TheTimesOfTheElectrodeEachFollowedByATab) {
  MarkTable marks;
  AddMark(marks, 17, 1, 900);
  AddMark(marks, 18, 1, 950);
  AddMark(marks, 17, NoValue, NoValue);
  AddMark(marks, 17, -1, 20);
  // The reference mark at 20 ms counts here, unlike in MarksToText, and the deleted mark leaves no
  // trace. The times stay in table order, 900 before 20.
  EXPECT_EQ(SingleEleMarks(kPath, 17, marks), "/data/gut12.E00\r\nEle nr: 17\r\n900\t20\t\r\n");
  // Without an electrode the heading shows the number behind NoValue, and the line of times stays
  // empty because no mark carries that electrode number.
  EXPECT_EQ(SingleEleMarks(kPath, NoValue, marks), "/data/gut12.E00\r\nEle nr: -12345\r\n\r\n");
}

// A 3 x 2 grid: (1, 1) and (3, 2) without value.
MapBuf SmallMap() {
  MapBuf map;
  // Cell (3, 2) holds ExcludedValue among the integers and NoValue among the reals; both must come
  // out as an empty cell.
  const int32_t values[2][3] = {{NoValue, 1500, -250}, {12, 0, ExcludedValue}};
  const double reals[2][3] = {{NoValue, 2.345, -0.5}, {12.0, 0.0, NoValue}};
  for (int row = 1; row <= 2; ++row) {
    for (int col = 1; col <= 3; ++col) {
      // Cell takes the column first and counts from 1, while the arrays are indexed by row first
      // and from 0.
      MapCell& cell = map.Cell(col, row);
      cell.Value = values[row - 1][col - 1];
      cell.Amplitude = cell.Slope = cell.Velocity = reals[row - 1][col - 1];
    }
  }
  return map;
}

TEST(DataInMatrixText, OneLinePerGridRowWithATabPerColumnAndTheDigitFormats) {
  const MapBuf map = SmallMap();
  ElectrodeMatrix matrix;
  matrix.NrMatrixCols = 3;
  matrix.NrMatrixRows = 2;
  struct Case {
    MapKind kind;
    int32_t digitType, digitTypeReal;
    std::string rows;  // what follows the path and the empty line
  };
  // A tab stands before each cell, so an empty first cell followed by 1500 reads as two tabs and
  // the number. Time, Interval and Count follow digitType, the other kinds digitTypeReal. With
  // digitType 1 the value is divided by 1000 and gets three decimals: 12 becomes 0,012. With
  // digitType 4, -250 becomes -0.25 and rounds to 0, without a minus sign. The amplitude 2.345 is
  // no tie, because the nearest double lies just above it, so it gives 2,35.
  const Case cases[] = {
      {MapKind::Time, 0, 1, "\t\t1500\t-250\r\n\t12\t0\t"},
      {MapKind::Time, 1, 0, "\t\t1,500\t-0,250\r\n\t0,012\t0,000\t"},
      {MapKind::Interval, 2, 0, "\t\t1,50\t-0,25\r\n\t0,01\t0,00\t"},
      {MapKind::Count, 4, 0, "\t\t2\t0\r\n\t0\t0\t"},
      {MapKind::Amplitude, 0, 2, "\t\t2,35\t-0,50\r\n\t12,00\t0,00\t"},
      {MapKind::Slope, 0, 3, "\t\t2,3\t-0,5\r\n\t12,0\t0,0\t"},
      {MapKind::Velocity, 0, 5, "\t\t2\t0\r\n\t12\t0\t"},
  };
  for (const Case& c : cases) {
    const MatrixTextInput in{map, matrix, c.kind, c.digitType, c.digitTypeReal, NumberFormat{',', '.'}};
    EXPECT_EQ(DataInMatrixText(kPath, in), "/data/gut12.E00\r\n\r\n" + c.rows)
        << static_cast<int>(c.kind) << " " << c.digitType << " " << c.digitTypeReal;
  }
}

TEST(DataInMatrixText, HalvesGoToTheEvenNeighbourAsOnTheMap) {
  ElectrodeMatrix matrix;
  matrix.NrMatrixCols = 5;
  matrix.NrMatrixRows = 1;
  struct Case {
    MapKind kind;
    int32_t digitType, digitTypeReal;
    std::vector<double> cells;  // integer values for the integer kinds
    std::string row;
  };
  // 1250 lies halfway between 1,2 and 1,3 and goes to the even 1,2, while 1350 goes up to 1,4. The
  // case 1150 guards against rounding the quotient by its binary value: 1.15 as a double is
  // slightly below the half and would give 1,1 instead of 1,2. The real kinds use values such as
  // 0.125 and 2.5 that a double holds exactly, so those are true ties.
  const Case cases[] = {
      {MapKind::Time, 3, 0, {1250, 1350, 1150, 2055, -1250}, "\t1,2\t1,4\t1,2\t2,1\t-1,2"},
      {MapKind::Time, 2, 0, {1245, 1255, 2055, 2065, -5}, "\t1,24\t1,26\t2,06\t2,06\t0,00"},
      {MapKind::Interval, 4, 0, {1500, 2500, 3500, 500, -500}, "\t2\t2\t4\t0\t0"},
      {MapKind::Amplitude, 0, 2, {0.125, 0.375, 2.5, -0.125, 1.0625}, "\t0,12\t0,38\t2,50\t-0,12\t1,06"},
      {MapKind::Slope, 0, 4, {2.5, 3.5, -2.5, 0.5, 1.5}, "\t2\t4\t-2\t0\t2"},
      {MapKind::Velocity, 0, 0, {2.5, 3.5, -2.5, 0.5, 1.5}, "\t2\t4\t-2\t0\t2"},
  };
  for (const Case& c : cases) {
    MapBuf map;
    for (int col = 1; col <= 5; ++col) {
      MapCell& cell = map.Cell(col, 1);
      const double v = c.cells[static_cast<std::size_t>(col - 1)];
      // For the real kinds the cast drops the fraction, which does no harm, since those kinds are
      // written from the real fields.
      cell.Value = static_cast<int32_t>(v);
      cell.Amplitude = cell.Slope = cell.Velocity = v;
    }
    const MatrixTextInput in{map, matrix, c.kind, c.digitType, c.digitTypeReal, NumberFormat{',', '.'}};
    EXPECT_EQ(DataInMatrixText(kPath, in), "/data/gut12.E00\r\n\r\n" + c.row)
        << static_cast<int>(c.kind) << " " << c.digitType << " " << c.digitTypeReal;
  }
}

TEST(DataInMatrixText, ColumnsBeyondTheMapStoreAreEmptyCells) {
  const MapBuf map;
  ElectrodeMatrix matrix;
  matrix.NrMatrixCols = 52;
  matrix.NrMatrixRows = 1;
  const MatrixTextInput in{map, matrix, MapKind::Time, 0, 0, NumberFormat{}};
  // The number of cells in a row comes from the matrix: 52 columns give 52 tabs, and reading must
  // not run past the columns that the map holds.
  EXPECT_EQ(DataInMatrixText(kPath, in), "/data/gut12.E00\r\n\r\n" + std::string(52, '\t'));
}

TEST(AllMarksInOneEle, SortedTimesWithIntervalsRatesAndTheirMeanAndSpread) {
  MarkTable marks;
  AddMark(marks, 17, 1, 1000);
  AddMark(marks, 17, 1, 3000);
  AddMark(marks, 18, 1, 1500);
  AddMark(marks, 17, -1, 1200);  // a reference: not an event
  AddMark(marks, 17, 2, 2000);
  // Rates are per minute: an interval of 1000 ms gives 60000 / 1000 = 60,00. If the reference at
  // 1200 counted as an event, the first interval would be 200. Both rates are equal, hence the
  // spread of 0,00.
  const std::string expected =
      "/data/gut12.E00\r\n"
      "Ele: 17\r\n"
      "\r\n"
      "1000\r\n"
      "2000\t1000\t60,00\r\n"
      "3000\t1000\t60,00\r\n"
      "\r\n"
      "Avg:\tStDev\r\n"
      "60,00\t0,00\r\n";
  EXPECT_EQ(AllMarksInOneEle(kPath, 17, marks, NumberFormat{',', '.'}), expected);
}

TEST(AllMarksInOneEle, TooFewMarksOrMarksAtOneTimeWriteNoRateThatCannotBeComputed) {
  MarkTable marks;
  const std::string head = "/data/gut12.E00\r\nEle: 17\r\n\r\n";
  const std::string tail = "\r\nAvg:\tStDev\r\n";
  // With no rate to average, the line of the mean and spread is left out, though its heading
  // stays.
  EXPECT_EQ(AllMarksInOneEle(kPath, 17, marks, NumberFormat{}), head + tail);
  AddMark(marks, 17, 1, 1000);
  EXPECT_EQ(AllMarksInOneEle(kPath, 17, marks, NumberFormat{}), head + "1000\r\n" + tail);
  // Two marks at the same time give the interval 0 and an empty rate, since dividing by it is
  // impossible. That row also stays out of the mean below.
  AddMark(marks, 17, 1, 1000);
  EXPECT_EQ(AllMarksInOneEle(kPath, 17, marks, NumberFormat{}), head + "1000\r\n1000\t0\t\r\n" + tail);
  // The spread divides by the number of rates, not by one less: 120 and 60 lie 30 from their mean
  // of 90, so the result is 30.00, where the other form would give 42.43.
  AddMark(marks, 17, 1, 1500);
  AddMark(marks, 17, 1, 2500);
  // Rates 120 and 60: the mean and SD of these two.
  EXPECT_EQ(
      AllMarksInOneEle(kPath, 17, marks, NumberFormat{}),
      head + "1000\r\n1000\t0\t\r\n1500\t500\t120.00\r\n2500\t1000\t60.00\r\n" + tail + "90.00\t30.00\r\n");
}

TEST(AllMarksInOneEle, MoreThanAHundredMarksAreAllWritten) {
  MarkTable marks;
  for (int i = 1; i <= 150; ++i)
    AddMark(marks, 30, 1, i * 1000);
  const std::string text = AllMarksInOneEle(kPath, 30, marks, NumberFormat{});
  // The last of the 150 marks is looked for with its interval and rate, so a list cut off at any
  // shorter length fails here.
  EXPECT_NE(text.find("\r\n150000\t1000\t60.00\r\n"), std::string::npos);
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Each turn takes the text up to the next line end and moves start past it. When none is left,
  // start is at the end of the text, unless something follows the last line end.
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  EXPECT_EQ(start, text.size()) << "the last line has no line end";
  return lines;
}

TEST(TavrelText, TenBlocksOf4000LinesAndEndWithZeroWhereNoElectrodeOrSampleIs) {
  RecordingStore& store = testing::SharedStore();
  store.SigLength = 3000;
  ElectrodeMatrix matrix;
  // Electrode 17 at (1, 1), 18 and 40 both at (24, 2): the lower-numbered one is written.
  matrix.MatrixCol[17] = 1;
  matrix.MatrixRow[17] = 1;
  matrix.MatrixCol[40] = matrix.MatrixCol[18] = 24;
  matrix.MatrixRow[40] = matrix.MatrixRow[18] = 2;
  // The samples run on past both SigLength and the 4000 lines of a block, so a value written from
  // beyond either limit would show up. Electrode 40 holds 99 to reveal a wrong choice between the
  // two electrodes at one place.
  for (int r = 1; r <= 4001; ++r) {
    store.Elg(r, 17) = r;
    store.Elg(r, 18) = -r;
    store.Elg(r, 40) = 99;
  }
  const std::vector<std::string> lines = LinesOf(TavrelText(store, matrix));
  // Each block has 4000 lines and one END, so 10 * 4001 = 40010 lines. Block b starts at index (b
  // - 1) * 4001 and holds matrix row b, and the matrix column gives the place within the line.
  ASSERT_EQ(lines.size(), 40010u);
  const std::string zeros23 = "0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t";
  EXPECT_EQ(lines[0], "1\t" + zeros23);
  EXPECT_EQ(lines[2999], "3000\t" + zeros23);
  EXPECT_EQ(lines[3000], "0\t" + zeros23);  // sample 3000 is past the recording
  EXPECT_EQ(lines[4000], "END");
  EXPECT_EQ(lines[4001], zeros23 + "-1\t");
  EXPECT_EQ(lines[4001 + 2999], zeros23 + "-3000\t");
  EXPECT_EQ(lines[8001], "END");
  EXPECT_EQ(lines[8002], zeros23 + "0\t");
  EXPECT_EQ(lines[40009], "END");
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Indexes 4000, 8001 and so on are the END lines, which have no tabs; the others have one tab
    // behind each of 24 values.
    if ((i + 1) % 4001 == 0) continue;
    ASSERT_EQ(std::count(lines[i].begin(), lines[i].end(), '\t'), 24) << i;
  }
}

}  // namespace
}  // namespace velmora
