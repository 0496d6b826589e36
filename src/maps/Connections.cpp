/*
 * Turns marks on electrodes into connections, held in a table whose slots count from 1, and takes
 * them out again. Entries come from selected traces or from electrodes picked by hand, and every
 * addition here goes through Append, which guards the capacity. Deleting only sets EleA to
 * NoValue: slots keep their positions and NrConnections does not shrink, so loops must expect
 * deleted entries. The first pick must precede the second, which starts its connections from the
 * electrode and time the first left in the state.
 */
#include "maps/Connections.h"

#include <cstdlib>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "electrograms/ElgLayout.h"
#include "maps/MarksByElectrode.h"

namespace velmora {
namespace {

constexpr int32_t PickReach = 500;   // ms around the cursor that keys 1 and 2 look
constexpr int32_t PairReach = 3000;  // ms around the cursor that key Y looks

bool IsMarkOn(const MarkRecord& m, int32_t electrode) {
  return m.Time != NoValue && MarkElectrode(m) == electrode;
}

// The 64-bit difference cannot overflow for times far apart. The limit is exclusive: with a reach
// of 500, a mark 499 ms away counts and one 500 ms away does not.
bool Near(int32_t time, int32_t cursorTime, int32_t reach) {
  return std::llabs(int64_t{time} - cursorTime) < reach;
}

// The slots of the marks on electrode inside begTime..begTime + winTime, in table order.
std::vector<int> MarksInWindow(const MarkTable& marks, int32_t electrode, int32_t begTime, int32_t winTime) {
  std::vector<int> slots;
  const int64_t end = int64_t{begTime} + winTime;
  for (int k = 1; k <= marks.NrMarks; ++k) {
    const MarkRecord& m = marks[k];
    if (IsMarkOn(m, electrode) && m.Time >= begTime && m.Time <= end) slots.push_back(k);
  }
  return slots;
}

// The time of the mark on electrode nearest to cursorTime within reach, the first in table order
// on a tie.
std::optional<int32_t> NearestMark(const MarkTable& marks, int32_t electrode, int32_t cursorTime,
                                   int32_t reach) {
  std::optional<int32_t> best;
  int64_t bestDistance = 0;
  for (int k = 1; k <= marks.NrMarks; ++k) {
    const MarkRecord& m = marks[k];
    if (!IsMarkOn(m, electrode) || !Near(m.Time, cursorTime, reach)) continue;
    const int64_t distance = std::llabs(int64_t{m.Time} - cursorTime);
    if (!best || distance < bestDistance) {
      best = m.Time;
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace

bool ConnectionState::Append(const ConnEntry& entry) {
  if (NrConnections >= MaxConnections) return false;
  // The count is raised first, so the first entry lands in slot 1 and the last possible one in
  // slot 3000.
  Entry(++NrConnections) = entry;
  ConnectionsChanged = true;
  return true;
}

namespace {

// Whether trace i is selected and has a trace below it, both showing an electrode.
bool StartsAPair(const TraceSelection& traces, const ElectrodeMatrix& matrix, int i) {
  if (i < 1 || i >= traces.NrTraces) return false;
  const int32_t a = TraceElectrode(traces, matrix, i);
  // NoValue has to be ruled out before a serves as an index.
  if (a == NoValue || traces.EleSelected[static_cast<std::size_t>(a)] == NoValue) return false;
  return TraceElectrode(traces, matrix, i + 1) != NoValue;
}

}  // namespace

bool HasSelectedStartTrace(const TraceSelection& traces, const ElectrodeMatrix& matrix) {
  for (int i = 1; i < traces.NrTraces; ++i)
    if (StartsAPair(traces, matrix, i)) return true;
  return false;
}

void BuildConnections(ConnectionState& state, MarkTable& marks, const TraceSelection& traces,
                      const ElectrodeMatrix& matrix, int32_t begTime, int32_t winTime) {
  for (int i = 1; i <= traces.NrTraces - 1; ++i) {
    if (!StartsAPair(traces, matrix, i)) continue;
    const int32_t a = TraceElectrode(traces, matrix, i);
    const int32_t b = TraceElectrode(traces, matrix, i + 1);
    const std::vector<int> marksOfB = MarksInWindow(marks, b, begTime, winTime);
    for (const int k1 : MarksInWindow(marks, a, begTime, winTime)) {
      MarkRecord& m1 = marks[k1];
      for (const int k2 : marksOfB) {
        // Skips a mark connected by an earlier run and also ends the search after the first match.
        // Table order decides, not distance: with MaxConnDiff 100, a mark at 1000 joins one at
        // 1090 if that precedes one at 1040.
        if (m1.Connected != 0) break;
        const MarkRecord& m2 = marks[k2];
        if (!Near(m2.Time, m1.Time, state.MaxConnDiff)) continue;
        m1.Connected = 1;
        if (state.NrConnections + 1 < MaxConnections) {
          state.Append({a, m1.Time, b, m2.Time, static_cast<int16_t>(m1.Time < m2.Time ? 1 : -1)});
        }
      }
    }
  }
}

void DeleteSpanningConnections(ConnectionState& state, int32_t e, int32_t t) {
  for (int k = 1; k <= state.NrConnections; ++k) {
    ConnEntry& c = state.Entry(k);
    // Either end may be the earlier one, so both orders are tested. Times 1000 and 1400 span t =
    // 1200, but not t = 1000.
    const bool spans = (c.TimeA < t && t < c.TimeB) || (c.TimeB < t && t < c.TimeA);
    if (!spans) continue;
    state.ConnectionsChanged = true;
    if (c.EleA == e || c.EleB == e) c.EleA = NoValue;
  }
}

void DeleteConnectionsBetween(ConnectionState& state, int32_t a, int32_t b) {
  auto deleteWhere = [&](auto inside) {
    for (int k = 1; k <= state.NrConnections; ++k) {
      ConnEntry& c = state.Entry(k);
      // A deleted entry's EleA is so low that it could pass the first test below, and would then
      // flag a change that never happened.
      if (IsDeleted(c) || !inside(c)) continue;
      c.EleA = NoValue;
      state.ConnectionsChanged = true;
    }
  };
  deleteWhere([&](const ConnEntry& c) { return c.EleA <= a && b <= c.EleB; });
  // For a = 10 and b = 12 the first pass removes 9 to 13 and this one 10 to 11, while 11 to 14
  // only overlaps and stays.
  deleteWhere([&](const ConnEntry& c) { return a <= c.EleA && c.EleB <= b; });
}

void PickFirstMark(ConnectionState& state, const MarkTable& marks, int32_t electrode, int32_t cursorTime) {
  state.ConnEle1 = electrode;
  // Forgets the previous pick, so that when no mark is near, the second pick appends nothing.
  state.ConnTime1 = NoValue;
  for (int k = 1; k <= marks.NrMarks; ++k) {
    const MarkRecord& m = marks[k];
    if (IsMarkOn(m, electrode) && Near(m.Time, cursorTime, PickReach)) state.ConnTime1 = m.Time;
  }
}

int PickSecondMark(ConnectionState& state, const MarkTable& marks, int32_t electrode, int32_t cursorTime,
                   bool& full) {
  state.ConnEle2 = electrode;
  int appended = 0;
  full = false;
  for (int k = 1; k <= marks.NrMarks; ++k) {
    const MarkRecord& m = marks[k];
    if (!IsMarkOn(m, electrode) || !Near(m.Time, cursorTime, PickReach)) continue;
    state.ConnTime2 = m.Time;
    if (state.ConnTime1 == NoValue) continue;
    // Dir is fixed at 1: the order of picking sets the direction, even if the second mark is
    // earlier.
    if (state.Append({state.ConnEle1, state.ConnTime1, state.ConnEle2, state.ConnTime2, 1})) {
      ++appended;
    } else {
      full = true;
    }
  }
  return appended;
}

PairResult ConnectNearestMarks(ConnectionState& state, const MarkTable& marks, int32_t cursorTime) {
  const std::optional<int32_t> t1 = NearestMark(marks, state.ConnEle1, cursorTime, PairReach);
  const std::optional<int32_t> t2 = NearestMark(marks, state.ConnEle2, cursorTime, PairReach);
  if (!t1 || !t2) return PairResult::NoMarks;
  const ConnEntry entry{state.ConnEle1, *t1, state.ConnEle2, *t2, static_cast<int16_t>(*t1 <= *t2 ? 1 : -1)};
  return state.Append(entry) ? PairResult::Appended : PairResult::Full;
}

// The first pass overwrites the slot stored for each key, leaving the highest; the second deletes
// the others. With equal entries in slots 3 and 7, slot 3 goes. Dir is not in the key, so the last
// entry's direction wins.
void RemoveDuplicateConnections(ConnectionState& state) {
  using Key = std::tuple<int32_t, int32_t, int32_t, int32_t>;
  std::map<Key, int> last;
  for (int k = 1; k <= state.NrConnections; ++k) {
    const ConnEntry& c = state.Entry(k);
    if (!IsDeleted(c)) last[Key{c.EleA, c.EleB, c.TimeA, c.TimeB}] = k;
  }
  for (int k = 1; k <= state.NrConnections; ++k) {
    ConnEntry& c = state.Entry(k);
    if (!IsDeleted(c) && last[Key{c.EleA, c.EleB, c.TimeA, c.TimeB}] != k) c.EleA = NoValue;
  }
}

}  // namespace velmora
