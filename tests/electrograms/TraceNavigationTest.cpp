#include "electrograms/TraceNavigation.h"

#include <gtest/gtest.h>

#include "recording/Constants.h"

namespace velmora {
namespace {

struct Navigation : ::testing::Test {
  ElectrodeMatrix m;
  TraceSelection t;
  void SetUp() override {
    // A 4 x 2 grid of electrodes 17..24 with the position (3, 2) empty.
    m.NrMatrixCols = 4;
    m.NrMatrixRows = 2;
    for (int e = 17; e <= 24; ++e) {
      if (e == 23) continue;
      m.MatrixCol[e] = (e - 17) % 4 + 1;
      m.MatrixRow[e] = (e - 17) / 4 + 1;
    }
    t.NrTraces = 24;
    t.CurCol = 1;
    t.CurRow = 1;
    t.CurElectrode = 17;
    ClearFreeList(t);
  }
};

TEST_F(Navigation, ArrowsWalkTheGridAndStopAtItsEdges) {
  EXPECT_FALSE(StepElectrode(t, m, StepKey::Left));
  EXPECT_FALSE(StepElectrode(t, m, StepKey::Up));
  EXPECT_EQ(t.CurElectrode, 17);
  EXPECT_TRUE(StepElectrode(t, m, StepKey::Right));
  EXPECT_TRUE(StepElectrode(t, m, StepKey::Down));
  EXPECT_EQ(t.CurElectrode, 22);
  EXPECT_TRUE(StepElectrode(t, m, StepKey::Right));  // the empty position
  EXPECT_EQ(t.CurElectrode, NoValue);
  EXPECT_TRUE(StepElectrode(t, m, StepKey::Right));
  EXPECT_EQ(t.CurElectrode, 24);
  EXPECT_FALSE(StepElectrode(t, m, StepKey::Right));  // last column
  EXPECT_EQ(t.CurCol, 4);
  EXPECT_EQ(t.CurElectrode, 24);
}

TEST_F(Navigation, PageKeysMoveTheFirstElectrodeByTheTraces) {
  for (int e = 1; e <= 256; ++e)
    m.MatrixCol[e] = m.MatrixRow[e] = -1;
  m.MatrixCol[240] = m.MatrixRow[240] = 1;
  t.CurCol = t.CurRow = 1;
  EXPECT_TRUE(StepElectrode(t, m, StepKey::PageDown));
  EXPECT_EQ(t.CurElectrode, 232);  // 240 + 23 lowered to 256 - 24
  m.MatrixCol[240] = m.MatrixRow[240] = -1;
  m.MatrixCol[10] = m.MatrixRow[10] = 1;
  EXPECT_TRUE(StepElectrode(t, m, StepKey::PageUp));
  EXPECT_EQ(t.CurElectrode, 1);  // 10 - 23 raised to 1
}

TEST_F(Navigation, FreeListKeepsTheLastElectrodesClicked) {
  t.NrTraces = 24;
  for (int e = 30; e < 30 + 25; ++e)
    ToggleFreeElectrode(t, e);
  EXPECT_EQ(t.NrFree, 24);
  EXPECT_EQ(t.FreeList[1], 31);
  EXPECT_EQ(t.FreeList[24], 54);
  ToggleFreeElectrode(t, 40);  // already there: taken out, the gap moves to the end
  EXPECT_EQ(t.NrFree, 23);
  EXPECT_EQ(t.FreeList[10], 41);
  EXPECT_EQ(t.FreeList[23], 54);
  EXPECT_EQ(t.FreeList[24], NoValue);
  ToggleFreeElectrode(t, 0);
  ToggleFreeElectrode(t, 257);
  EXPECT_EQ(t.NrFree, 23);
}

TEST_F(Navigation, RemovingTheFirstSlotLeavesItEmpty) {
  t.NrTraces = 3;
  for (int e : {50, 51, 52})
    ToggleFreeElectrode(t, e);
  ToggleFreeElectrode(t, 50);
  EXPECT_EQ(t.FreeList[1], NoValue);
  EXPECT_EQ(t.NrFree, 2);
  ToggleFreeElectrode(t, 60);  // stored where the last one was
  EXPECT_EQ(t.FreeList[3], 60);
  EXPECT_EQ(t.FreeList[2], 51);
}

}  // namespace
}  // namespace velmora
