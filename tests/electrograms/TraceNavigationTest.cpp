/*
 * Checks two ways of choosing the electrodes shown as traces: stepping with keys over an electrode
 * grid, and toggling electrodes in a free list. Navigation sets up a small grid and a selection
 * whose cell and electrode agree, and its tests act on that selection and read it back. The
 * parameterized removal test instead writes the list and its count directly, makes one toggle and
 * compares the outcome. Electrodes and list slots count from 1.
 */
#include "electrograms/TraceNavigation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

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
  // The step starts from CurCol and CurRow, not from CurElectrode, so an empty cell can be left
  // again.
  EXPECT_TRUE(StepElectrode(t, m, StepKey::Right));
  EXPECT_EQ(t.CurElectrode, 24);
  EXPECT_FALSE(StepElectrode(t, m, StepKey::Right));  // last column
  EXPECT_EQ(t.CurCol, 4);
  EXPECT_EQ(t.CurElectrode, 24);
}

TEST_F(Navigation, PageKeysMoveTheFirstElectrodeByTheTraces) {
  // Without this, electrode 17 would still share cell (1, 1) with the one placed there next.
  for (int e = 1; e <= 256; ++e)
    m.MatrixCol[e] = m.MatrixRow[e] = -1;
  m.MatrixCol[240] = m.MatrixRow[240] = 1;
  t.CurCol = t.CurRow = 1;
  EXPECT_TRUE(StepElectrode(t, m, StepKey::PageDown));
  EXPECT_EQ(t.CurElectrode, 232);  // 240 + 23 lowered to 256 - 24
  m.MatrixCol[240] = m.MatrixRow[240] = -1;
  m.MatrixCol[10] = m.MatrixRow[10] = 1;
  // The page starts from the electrode at the current cell, now 10; from CurElectrode, still 232,
  // it would reach 209.
  EXPECT_TRUE(StepElectrode(t, m, StepKey::PageUp));
  EXPECT_EQ(t.CurElectrode, 1);  // 10 - 23 raised to 1
}

TEST_F(Navigation, FreeListKeepsTheLastElectrodesClicked) {
  t.NrTraces = 24;
  // 25 clicks for 24 slots: the last drops 30 and shifts the others, so slot i ends up holding 30
  // + i.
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
  // NrFree is 2, so the new electrode goes to slot 3 and replaces 52.
  ToggleFreeElectrode(t, 60);  // stored where the last one was
  EXPECT_EQ(t.FreeList[3], 60);
  EXPECT_EQ(t.FreeList[2], 51);
}

// A removal keeps every other electrode in its order, also the one beyond NrFree that an emptied
// first slot leaves.
struct FreeRemoval {
  std::vector<int32_t> Before;  // slots 1.., 0 for an empty slot
  int32_t NrFreeBefore;
  int32_t Removed;
  std::vector<int32_t> After;
  int32_t NrFreeAfter;
};

class FreeListRemoval : public ::testing::TestWithParam<FreeRemoval> {};

TEST_P(FreeListRemoval, KeepsTheOtherElectrodes) {
  const FreeRemoval& c = GetParam();
  TraceSelection t;
  t.NrTraces = 24;
  ClearFreeList(t);
  const auto slots = [](const std::vector<int32_t>& v) {
    std::vector<int32_t> s(v);
    for (int32_t& e : s)
      if (e == 0) e = NoValue;
    return s;
  };
  const std::vector<int32_t> before = slots(c.Before);
  std::copy(before.begin(), before.end(), t.FreeList.begin() + 1);
  t.NrFree = c.NrFreeBefore;
  ToggleFreeElectrode(t, c.Removed);
  std::vector<int32_t> after = slots(c.After);
  // Only as many slots as Before has are compared: a shorter After is padded with empty slots, a
  // longer one cut, so in the last case the added 23 shows only in NrFree.
  after.resize(static_cast<std::size_t>(c.Before.size()), NoValue);
  EXPECT_EQ(std::vector<int32_t>(t.FreeList.begin() + 1, t.FreeList.begin() + 1 + c.Before.size()), after);
  EXPECT_EQ(t.NrFree, c.NrFreeAfter);
}

// In the first case 22 lies in slot 3, beyond the count of 2, yet moves to slot 2 when 21 goes. In
// the second the search ends at slot 2 and misses 22, which is written to slot 3 again.
INSTANTIATE_TEST_SUITE_P(
    Cases, FreeListRemoval,
    ::testing::Values(FreeRemoval{{0, 21, 22}, 2, 21, {0, 22}, 1},
                      FreeRemoval{{0, 21, 22}, 2, 22, {0, 21, 22}, 3},  // not counted: added again
                      FreeRemoval{{0, 21, 22, 23}, 3, 22, {0, 21, 23}, 2},
                      FreeRemoval{{20, 21, 22}, 3, 20, {0, 21, 22}, 2},
                      FreeRemoval{{20, 21, 22}, 3, 21, {20, 22}, 2},
                      FreeRemoval{{20, 21, 22}, 3, 22, {20, 21}, 2},
                      FreeRemoval{{20, 21, 22}, 3, 23, {20, 21, 22, 23}, 4}));

TEST(FreeListRemovalAtCapacity, TheWalkStopsAtTheLastSlot) {
  TraceSelection t;
  t.NrTraces = 256;
  ClearFreeList(t);
  for (int32_t e = 1; e <= 256; ++e)
    ToggleFreeElectrode(t, e);
  ASSERT_EQ(t.NrFree, 256);
  // No empty slot follows the last one here: 101..256 move to slots 100..255 and slot 256 is
  // emptied.
  ToggleFreeElectrode(t, 100);
  EXPECT_EQ(t.NrFree, 255);
  EXPECT_EQ(t.FreeList[100], 101);
  EXPECT_EQ(t.FreeList[255], 256);
  EXPECT_EQ(t.FreeList[256], NoValue);
}

}  // namespace
}  // namespace velmora
