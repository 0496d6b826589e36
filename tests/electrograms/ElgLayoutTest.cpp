#include "electrograms/ElgLayout.h"

#include <gtest/gtest.h>

#include <string>

#include "recording/Constants.h"

namespace velmora {
namespace {

TEST(ElgLayout, SpacingAndAreaOfA555PixelPanel) {
  const ElgLayout layout = CalcElgLayout(800, 555, {0, 4000, 10000, 1000, false}, 24);
  EXPECT_EQ(layout.EleArea.Left, 30);
  EXPECT_EQ(layout.EleArea.Top, 10);
  EXPECT_EQ(layout.EleArea.Width, 730);
  EXPECT_EQ(layout.EleArea.Height, 505);
  // 505 pixels shared by 24 traces give 21 each; with no traces there is nothing to divide by and
  // the spacing is 100.
  EXPECT_EQ(layout.TraceSpacing, 21);
  EXPECT_EQ(TraceBaseLine(layout, 1), 21);
  EXPECT_EQ(CalcElgLayout(800, 555, {0, 4000, 10000, 1000, false}, 0).TraceSpacing, 100);
}

// The window ends at the last row the recording holds, at every rate: at 1000 Hz its length in
// ms, at other rates its samples, up to the 65535 rows of the store.
TEST(ElgLayout, WindowIsCutAtTheLastRowTheRecordingHolds) {
  struct Case {
    int32_t BegTime, WinTime, SigLength, Rate, First, Last;
  };
  const Case cases[] = {
      {1000, 4000, 3000, 1000, 1000, 3000},
      {1000, 12000, 60000, 2000, 2000, 26000},
      {0, 1800000, 1800000, 30, 0, 54000},  // a 30-min import at 30 Hz: all 54,000 rows
      {0, 29000, 29000, 30, 0, 870},
      {1000, 40000, 40000, 2000, 2000, 65535},  // 80,000 samples, of which the store holds 65535
      {4000, 8000, 10000, 250, 1000, 2500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Rate) + " Hz, " + std::to_string(c.BegTime) + " + " +
                 std::to_string(c.WinTime));
    const ElgLayout layout =
        CalcElgLayout(800, 555, {c.BegTime, c.WinTime, c.SigLength, c.Rate, c.Rate != 1000}, 24);
    EXPECT_EQ(layout.First, c.First);
    EXPECT_EQ(layout.Last, c.Last);
    EXPECT_DOUBLE_EQ(layout.PixPerSample, 730.0 / c.WinTime / c.Rate * 1000);
  }
}

TEST(TraceElectrode, EachArrangementMapsTracesToElectrodes) {
  ElectrodeMatrix m;
  m.NrMatrixCols = 4;
  m.NrMatrixRows = 2;
  // Electrodes 17 to 20 fill row 1 and 21 to 24 row 2, so column 2 of row 1 is 18, with 22 below
  // it.
  for (int e = 17; e <= 24; ++e) {
    m.MatrixCol[e] = (e - 17) % 4 + 1;
    m.MatrixRow[e] = (e - 17) / 4 + 1;
  }
  TraceSelection t;
  t.FreeList.fill(NoValue);
  t.FreeList[1] = 40;
  t.CurElectrode = 250;
  t.CurCol = 2;
  t.CurRow = 1;
  struct Case {
    int Arrangement, Trace, Electrode;
  };
  const Case cases[] = {
      {0, 1, 250}, {0, 7, 256},     {0, 8, NoValue},  // electrodes past 256 do not exist
      {1, 1, 18},  {1, 3, 20},      {1, 4, NoValue},  // horizontal runs off the grid
      {2, 2, 22},  {2, 3, NoValue},                   //
      {3, 1, 40},  {3, 2, NoValue},                   // free list
      {6, 1, 250}, {6, 250, 1},     {6, 251, NoValue},
  };
  for (const Case& c : cases) {
    t.EleArrangement = static_cast<EleArrangement>(c.Arrangement);
    EXPECT_EQ(TraceElectrode(t, m, c.Trace), c.Electrode) << c.Arrangement << " trace " << c.Trace;
  }
}

}  // namespace
}  // namespace velmora
