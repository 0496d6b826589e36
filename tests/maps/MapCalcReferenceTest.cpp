// The map computation walks an index of marks by electrode; these tests hold it to the plain scan
// of the whole table for every electrode, on random tables.
#include <gtest/gtest.h>

#include <random>

#include "maps/MapCalc.h"
#include "maps/MapTestSupport.h"

namespace velmora {
namespace {

using testing::GridMatrix;

bool OnElectrode(const MarkRecord& m, int e) {
  // Read as unsigned, a negative number becomes large, -17 for example 65519, and so matches no
  // electrode of 1 to 256.
  return static_cast<uint16_t>(m.EleNr) == e;
}

// The computation as a plain scan of records 1..NrMarks per placed electrode.
void ReferenceMap(const MarkTable& marks, const ElectrodeMatrix& matrix, const MapInput& in, MapBuf& map) {
  // 64 bits, so that begin plus window cannot overflow.
  const int64_t beg = in.MapBegTime;
  const int64_t end = beg + in.MapWinTime;
  const int32_t t = TypeCode(in.MarkType);
  // Clearing is a loop of its own because two electrodes may share a cell: cleared while filling,
  // the second would wipe out the result of the first.
  for (int e = 1; e <= 256; ++e) {
    if (!HasMapCell(matrix, e)) continue;
    MapCell& cell = map.Cell(matrix.MatrixCol[e], matrix.MatrixRow[e]);
    // A count starts from 0 in every placed cell, while the other kinds leave expanded and
    // excluded cells as they are.
    if (in.MapKind == MapKind::Count) {
      cell.Value = 0;
    } else if (!cell.Expanded && cell.Value != ExcludedValue) {
      cell.Value = NoValue;
      cell.Amplitude = NoValue;
      cell.Slope = NoValue;
    }
  }
  for (int e = 1; e <= 256; ++e) {
    if (!HasMapCell(matrix, e)) continue;
    MapCell& cell = map.Cell(matrix.MatrixCol[e], matrix.MatrixRow[e]);
    // On a shared cell the higher electrode number wins, as it is written last.
    if (in.MapKind == MapKind::Electrode) cell.Value = e;
    int32_t first = NoValue;
    for (int k = 1; k <= marks.NrMarks; ++k) {
      const MarkRecord& m = marks[k];
      if (!OnElectrode(m, e)) continue;
      // Compares the mark's own time with the window, both ends included, and drops marks before
      // the reference time.
      const bool timed = m.Time >= in.RefTime && beg <= m.Time && m.Time <= end;
      if (in.MapKind == MapKind::Time && m.Shown == 1 && timed &&
          (in.ShowSWandSpikes ? (m.Type == 1 || m.Type == 2) : m.Type == t)) {
        // Keeps the earliest mark, relative to the reference time. An expanded cell was not
        // cleared, so its preset value gives way just to a smaller one.
        if (cell.Value == NoValue || cell.Value > m.Time - in.RefTime) cell.Value = m.Time - in.RefTime;
      }
      // Counting differs from the timed kinds: the time relative to the reference is held against
      // the window, and hidden marks count. With RefTime 1000 and a window of 0 to 500, a mark at
      // 1200 counts as 200.
      if (in.MapKind == MapKind::Count && m.Type == t && beg <= m.Time - in.RefTime &&
          m.Time - in.RefTime <= end) {
        ++cell.Value;
      }
      // The table need not be in time order, so the earliest mark in the window is known only
      // after the whole scan.
      if (in.MapKind == MapKind::Interval && m.Type == t && timed && (first == NoValue || m.Time < first))
        first = m.Time;
      const AmplSlopeRecord& a = (*marks.AmplSlope)[k];
      // Amplitude and slope exist for type 1 alone. Of several marks in the window the last in the
      // table stays, since each overwrites the one before.
      if ((in.MapKind == MapKind::Amplitude || in.MapKind == MapKind::Slope) && t == 1 && m.Type == 1 &&
          timed && a.EleNr != NoValue) {
        if (in.MapKind == MapKind::Amplitude) cell.Amplitude = (a.MaxVal - a.MinVal) / 747.0;
        if (in.MapKind == MapKind::Slope) cell.Slope = a.Slope;
      }
    }
    if (in.MapKind != MapKind::Interval || first == NoValue) continue;
    // The latest mark before the first one, wherever it lies: neither the window nor the reference
    // time bounds it. Marks at 500, 900 and 2000 with a window from 1000 to 3000 give 2000 - 900 =
    // 1100.
    int32_t previous = NoValue;
    for (int k = 1; k <= marks.NrMarks; ++k) {
      const MarkRecord& m = marks[k];
      if (OnElectrode(m, e) && m.Type == t && m.Time < first && (previous == NoValue || m.Time > previous)) {
        previous = m.Time;
      }
    }
    // Without an earlier mark there is no interval, and the cell keeps what it had.
    if (previous == NoValue) continue;
    const int32_t interval = first - previous;
    cell.Value = in.LimitIntervals && interval > in.MaxIntervalVal ? NoValue : interval;
  }
}

// Marks on electrodes 1..260 (some off the grid or beyond 256), a few with EleNr negative, deleted
// marks, hidden marks, every type, amplitudes on some.
void RandomTable(std::mt19937& random, int nrMarks, MarkTable& marks) {
  std::uniform_int_distribution<int> electrode(1, 262);
  std::uniform_int_distribution<int> type(-1, 3);
  std::uniform_int_distribution<int32_t> time(0, 8000);
  std::uniform_int_distribution<int> percent(0, 99);
  marks.NrMarks = nrMarks;
  for (int k = 1; k <= nrMarks; ++k) {
    MarkRecord& m = marks[k];
    const int e = electrode(random);
    // 261 and 262 become negative; 257 to 260 stay positive but lie beyond the last electrode.
    m.EleNr = static_cast<int16_t>(e > 260 ? -e : e);
    m.Type = static_cast<int16_t>(type(random));
    m.Time = time(random);
    m.Shown = static_cast<int16_t>(percent(random) < 90 ? 1 : 0);
    // A deleted mark keeps its electrode number, so both computations must pass over it by type or
    // time.
    if (percent(random) < 5) {
      m.Type = static_cast<int16_t>(NoValue);
      m.Time = NoValue;
    }
    AmplSlopeRecord& a = (*marks.AmplSlope)[k];
    // The table is reused between rounds, so the amplitudes of the previous one must be wiped.
    a = AmplSlopeRecord{};
    if (percent(random) < 50)
      a = {m.EleNr, time(random), 0, -time(random), 0, 0, percent(random) / 7.0, NoValue};
  }
}

TEST(MapCalcReference, IndexedComputationEqualsThePlainScan) {
  // A fixed seed repeats the same tables on each run, so a failing round can be reproduced.
  std::mt19937 random(20240611);
  ElectrodeMatrix matrix = GridMatrix(16, 16, 1);
  matrix.MatrixCol[5] = -1;  // an electrode off the grid
  matrix.MatrixCol[9] = 3;   // two electrodes on one cell
  matrix.MatrixRow[9] = 2;
  MarkTable marks;
  MarksByElectrode index;
  VelBuf vel;
  std::uniform_int_distribution<int32_t> beg(-500, 5000);
  std::uniform_int_distribution<int32_t> win(0, 4000);
  std::uniform_int_distribution<int32_t> ref(0, 1500);
  std::uniform_int_distribution<int> type(1, 3);
  std::bernoulli_distribution flag(0.5);
  for (int round = 0; round < 40; ++round) {
    // Rounds 0 and 20 use the table up to MaxMarks, the others 2000 records. The index refers to
    // records by number and must be built again after each change.
    RandomTable(random, round % 20 == 0 ? MaxMarks : 2000, marks);
    index.Build(marks);
    // Runs through the kinds up to Slope; a kind numbered after it is not compared here.
    for (int32_t kind = 0; kind <= static_cast<int32_t>(MapKind::Slope); ++kind) {
      MapInput in;
      in.MapKind = static_cast<MapKind>(kind);
      in.MapBegTime = beg(random);
      in.MapWinTime = win(random);
      in.RefTime = ref(random);
      // Favours type 1, in about two of three cases, because amplitude and slope give nothing for
      // other types.
      in.MarkType = static_cast<MarkType>(flag(random) ? 1 : type(random));
      in.ShowSWandSpikes = flag(random);
      in.LimitIntervals = flag(random);
      in.MaxIntervalVal = win(random);
      MapBuf expected;
      MapBuf actual;
      // Both maps start with the same expanded cell, to check that its value is treated alike.
      expected.Cell(4, 4).Expanded = actual.Cell(4, 4).Expanded = true;
      expected.Cell(4, 4).Value = actual.Cell(4, 4).Value = 2500;
      ReferenceMap(marks, matrix, in, expected);
      CalcMap(marks, index, matrix, vel, in, actual);
      for (int x = 1; x <= 16; ++x) {
        for (int y = 1; y <= 16; ++y) {
          SCOPED_TRACE(::testing::Message()
                       << "round " << round << " kind " << kind << " cell " << x << "x" << y);
          // Amplitude and slope are compared exactly, without a tolerance, so CalcMap must round
          // just as the reference does.
          ASSERT_EQ(actual.Cell(x, y).Value, expected.Cell(x, y).Value);
          ASSERT_EQ(actual.Cell(x, y).Amplitude, expected.Cell(x, y).Amplitude);
          ASSERT_EQ(actual.Cell(x, y).Slope, expected.Cell(x, y).Slope);
        }
      }
    }
  }
}

TEST(MapCalcReference, IndexSkipsMarksOfNoElectrode) {
  MarkTable marks;
  testing::AddMark(marks, 17, 1, 100);
  testing::AddMark(marks, 0, 1, 100);
  testing::AddMark(marks, -17, 1, 100);  // 65519 as unsigned
  testing::AddMark(marks, 17, 2, 300);
  MarksByElectrode index;
  index.Build(marks);
  // Slots are record numbers from 1 in table order, here the first and fourth mark.
  EXPECT_EQ(std::vector<int32_t>(index.Slots(17).begin(), index.Slots(17).end()),
            (std::vector<int32_t>{1, 4}));
  EXPECT_TRUE(index.Slots(0).empty());
  // An electrode number outside 1 to 256 may be asked for and yields an empty list.
  EXPECT_TRUE(index.Slots(257).empty());
  // Building again must drop the old slots, not add to them.
  marks.NrMarks = 0;
  index.Build(marks);
  EXPECT_TRUE(index.Slots(17).empty());
}

}  // namespace
}  // namespace velmora
