/*
 * Checks how connections between marks of two electrodes are made, deleted and drawn. Keys pick
 * marks near a cursor time and append entries to the table, the builder does the same for selected
 * traces, and the painter turns entries into arrows. Deleting an entry leaves its slot in place,
 * so tests compare the entries in use apart from the slot count. A direction of 1 runs from
 * electrode A to B, and -1 from B to A.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "electrograms/ElgLayout.h"
#include "maps/ConnectionPainter.h"
#include "maps/Connections.h"
#include "maps/MapTestSupport.h"

namespace velmora {
namespace {

using testing::AddMark;

// Starts each test with an empty connection table and an empty mark table; marks are numbered from
// 1 in the order they are added, and several results depend on that order.
struct Connections : ::testing::Test {
  std::unique_ptr<ConnectionState> state = std::make_unique<ConnectionState>();
  MarkTable marks;

  // Walks the slots up to NrConnections and leaves out deleted ones, since deletion does not lower
  // that count.
  std::vector<ConnEntry> InUse() const {
    std::vector<ConnEntry> entries;
    for (int k = 1; k <= state->NrConnections; ++k) {
      if (!IsDeleted(state->Entry(k))) entries.push_back(state->Entry(k));
    }
    return entries;
  }
  // Appends n entries that differ in their times, then clears the changed flag so that a test sees
  // its own changes. A failed ASSERT leaves this function but not the calling test.
  void Fill(int n) {
    for (int k = 1; k <= n; ++k)
      ASSERT_TRUE(state->Append({17, k, 18, k + 1, 1}));
    state->ConnectionsChanged = false;
  }
};

using Entries = std::vector<ConnEntry>;

TEST_F(Connections, Key2WithoutAMarkPickedByKey1AppendsNothing) {
  AddMark(marks, 18, 1, 1000);
  AddMark(marks, 17, 1, 5000);
  bool full = false;
  EXPECT_EQ(PickSecondMark(*state, marks, 18, 1100, full), 0);  // no key 1 at all
  PickFirstMark(*state, marks, 17, 1100);                       // no mark of 17 near 1100
  EXPECT_EQ(state->ConnTime1, NoValue);
  EXPECT_EQ(PickSecondMark(*state, marks, 18, 1100, full), 0);
  // Key 2 remembers its mark even when there is no first mark to join it to.
  EXPECT_EQ(state->ConnTime2, 1000);
  EXPECT_EQ(state->NrConnections, 0);
  EXPECT_FALSE(state->ConnectionsChanged);
}

TEST_F(Connections, Key1TakesTheLastNearMarkInTableOrderAndKey2JoinsEveryNearMark) {
  AddMark(marks, 17, 1, 1300);
  AddMark(marks, 17, 2, 1200);
  AddMark(marks, 17, 1, 1600);  // 500 away: out of reach
  AddMark(marks, 18, 1, 1450);
  AddMark(marks, 18, -1, 1550);
  // From 1100 the marks at 1300 and 1200 are in reach. 1200 is taken because it comes later in the
  // table, not because it is nearer.
  PickFirstMark(*state, marks, 17, 1100);
  EXPECT_EQ(state->ConnEle1, 17);
  EXPECT_EQ(state->ConnTime1, 1200);
  // Starts as true to show that the call resets it.
  bool full = true;
  EXPECT_EQ(PickSecondMark(*state, marks, 18, 1500, full), 2);
  EXPECT_FALSE(full);
  EXPECT_EQ(InUse(), (Entries{{17, 1200, 18, 1450, 1}, {17, 1200, 18, 1550, 1}}));
  EXPECT_TRUE(state->ConnectionsChanged);
}

TEST_F(Connections, KeysNeverWritePastTheTable) {
  // One slot is left, while two marks of electrode 18 lie near the cursor: the first fills the
  // table and the second is reported through full.
  Fill(MaxConnections - 1);
  AddMark(marks, 17, 1, 1000);
  AddMark(marks, 18, 1, 1000);
  AddMark(marks, 18, 1, 1100);
  PickFirstMark(*state, marks, 17, 1000);
  bool full = false;
  EXPECT_EQ(PickSecondMark(*state, marks, 18, 1000, full), 1);
  EXPECT_TRUE(full);
  EXPECT_EQ(state->NrConnections, MaxConnections);
  // Key Y reads its electrode pair from these two fields.
  state->ConnEle1 = 17;
  state->ConnEle2 = 18;
  EXPECT_EQ(ConnectNearestMarks(*state, marks, 1000), PairResult::Full);
  EXPECT_EQ(state->NrConnections, MaxConnections);
}

TEST_F(Connections, KeyZDeletesTheConnectionsOfTheElectrodeThatStrictlySpanTheCursorTime) {
  state->Append({17, 1000, 18, 1400, 1});
  state->Append({18, 1600, 17, 1200, -1});
  state->Append({19, 1000, 20, 1400, 1});
  state->ConnectionsChanged = false;
  DeleteSpanningConnections(*state, 17, 1000);  // exactly on TimeA: not spanned
  EXPECT_EQ(InUse().size(), 3u);
  EXPECT_FALSE(state->ConnectionsChanged);
  // Electrode 18 is B in the first entry and A in the second, and both count. 1300 lies between
  // 1000 and 1400, and also between 1600 and 1200, where the A mark is the later one.
  DeleteSpanningConnections(*state, 18, 1300);
  EXPECT_EQ(InUse(), (Entries{{19, 1000, 20, 1400, 1}}));
  EXPECT_TRUE(state->ConnectionsChanged);
}

TEST_F(Connections, KeyFDeletesWhatSpansOrLiesWithinTheElectrodePair) {
  // For the pair 18 and 19, 17 to 20 spans it, and 18 to 19, 19 to 18 and 18 to 18 lie within it.
  // 19 to 20 and 16 to 18 share one end with the pair and reach outside it, so they stay.
  const Entries all = {{17, 10, 20, 20, 1}, {18, 10, 19, 20, 1}, {19, 10, 18, 20, -1},
                       {19, 10, 20, 20, 1}, {16, 10, 18, 20, 1}, {18, 10, 18, 20, 1}};
  for (const ConnEntry& c : all)
    state->Append(c);
  DeleteConnectionsBetween(*state, 18, 19);
  EXPECT_EQ(InUse(), (Entries{{19, 10, 20, 20, 1}, {16, 10, 18, 20, 1}}));
}

TEST_F(Connections, KeyYJoinsTheNearestMarksFromTheEarlierToTheLater) {
  AddMark(marks, 18, 1, 9000);  // beyond 3000 ms
  AddMark(marks, 18, 1, 4500);
  AddMark(marks, 18, 1, 5600);
  AddMark(marks, 17, 2, 5200);
  AddMark(marks, 17, 1, 4800);  // equally near as 5200: the first in the table wins
  state->ConnEle1 = 17;
  state->ConnEle2 = 18;
  // Around 5000, electrode 18 offers 4500 (500 away) before 5600 (600 away), and 17 offers 5200
  // and 4800, both 200 away.
  EXPECT_EQ(ConnectNearestMarks(*state, marks, 5000), PairResult::Appended);
  // The A electrode stays first although its mark is later; the direction -1 says that the arrow
  // runs from 4500 to 5200.
  EXPECT_EQ(InUse(), (Entries{{17, 5200, 18, 4500, -1}}));
  state->ConnEle2 = 19;
  EXPECT_EQ(ConnectNearestMarks(*state, marks, 5000), PairResult::NoMarks);
  EXPECT_EQ(state->NrConnections, 1);
}

TEST_F(Connections, OfEqualConnectionsOnlyTheLastStays) {
  // The second entry differs from the last in its direction alone and is removed too, so direction
  // does not make entries distinct. A time of 21 instead of 20 does.
  const Entries all = {{17, 10, 18, 20, 1}, {17, 10, 18, 20, -1}, {17, 10, 18, 21, 1}, {17, 10, 18, 20, 1}};
  for (const ConnEntry& c : all)
    state->Append(c);
  RemoveDuplicateConnections(*state);
  EXPECT_EQ(InUse(), (Entries{{17, 10, 18, 21, 1}, {17, 10, 18, 20, 1}}));
  EXPECT_EQ(state->NrConnections, 4);
}

// Three traces show electrodes 17, 18 and 19 in sequence. No trace is selected at first, and marks
// up to 3000 ms apart may be joined.
struct Builder : Connections {
  Builder() {
    traces.NrTraces = 3;
    traces.EleArrangement = EleArrangement::Sequential;
    traces.CurElectrode = 17;
    traces.EleSelected.fill(NoValue);
    state->MaxConnDiff = 3000;
  }
  TraceSelection traces;
  ElectrodeMatrix matrix = testing::GridMatrix(4, 1);
};

TEST_F(Builder, SelectedTracesJoinEachMarkInTheWindowToTheFirstNearMarkOfTheNextTrace) {
  AddMark(marks, 17, 1, 1000);
  AddMark(marks, 17, 1, 4000);  // the window's end is included
  AddMark(marks, 17, 1, 4001);  // past the window
  AddMark(marks, 18, 2, 3999);  // 2999 from 1000, first in the table
  AddMark(marks, 18, 1, 1500);
  AddMark(marks, 19, 1, 2000);  // 18 is not selected
  AddMark(marks, 18, 1, 7500);  // past the window: 4000 finds nothing
  BuildConnections(*state, marks, traces, matrix, 0, 4000);
  EXPECT_EQ(state->NrConnections, 0);
  // A selected electrode is stored at its own index.
  traces.EleSelected[17] = 17;
  BuildConnections(*state, marks, traces, matrix, 0, 4000);
  // 1000 joins 3999, the first mark of 18 in the table within reach, although 1500 is nearer. 4000
  // joins it as well, and being later gets the direction -1.
  EXPECT_EQ(InUse(), (Entries{{17, 1000, 18, 3999, 1}, {17, 4000, 18, 3999, -1}}));
  EXPECT_EQ(marks[1].Connected, 1);
  EXPECT_EQ(marks[2].Connected, 1);
  // A mark starts one automatic connection only.
  BuildConnections(*state, marks, traces, matrix, 0, 4000);
  EXPECT_EQ(state->NrConnections, 2);
}

TEST_F(Builder, TheTableStopsGrowingAt2999Entries) {
  traces.EleSelected[17] = 17;
  for (int k = 0; k < 10; ++k) {
    AddMark(marks, 17, 1, 100 * k);
    AddMark(marks, 18, 1, 100 * k);
  }
  // Leaves five slots free with ten marks to join. The builder fills four of them, unlike the
  // keys, which use the last slot too.
  Fill(MaxConnections - 5);
  BuildConnections(*state, marks, traces, matrix, 0, 4000);
  EXPECT_EQ(state->NrConnections, MaxConnections - 1);
}

TEST(ConnectionArrows, RunFromTheEarlierMarkToTheLaterOnTheTraceOfTheBElectrode) {
  auto state = std::make_unique<ConnectionState>();
  state->Append({20, 1100, 22, 1300, 1});   // trace 2 to trace 4
  // The direction -1 sets the way of the arrow here: its head is at the A mark, although that is
  // the earlier one.
  state->Append({20, 1100, 19, 1200, -1});  // trace 2 to trace 1, drawn from B to A
  state->Append({21, 1000, 22, 1000, 1});   // starts on another trace
  state->Append({NoValue, 1000, 20, 1000, 1});
  ElgLayout layout = CalcElgLayout(1070, 450, {1000, 1000, 10000, 1000, false}, 4);  // 1000 px, 100 a trace
  testing::LayerOnA layer;
  // Draws the entries whose A electrode is 20, on trace 2. The other end is placed by electrode
  // distance: 22 is two further, so trace 4.
  ConnectionPainter(*state, 1000).DrawTraceConnections(layer.Dsp, layout, 2, 20);
  // x(t) = 30 + (t - 1000), y(r) = 10 + 100 r - 50; heads 25 px back from the tip, 0.5 rad to
  // either side of the 45-degree shafts.
  const std::vector<std::vector<int>> expected = {
      {130, 160, 330, 360}, {330, 360, 306, 353}, {330, 360, 323, 336},
      {230, 60, 130, 160},  {130, 160, 137, 136}, {130, 160, 154, 153},
  };
  std::vector<std::vector<int>> lines;
  for (const auto& p : layer.Lines()) {
    lines.push_back({p.X1, p.Y1, p.X2, p.Y2});
    EXPECT_EQ(p.Pen, clFuchsia);
    EXPECT_EQ(p.PenWidth, 1);
  }
  EXPECT_EQ(lines, expected);
  // The fuchsia pen must not stay set for whatever is drawn next.
  EXPECT_EQ(layer.CanvasA.PenColor, clBlack);
  EXPECT_EQ(layer.CanvasA.BrushColor, clWhite);
}

}  // namespace
}  // namespace velmora
