#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "electrograms/ElgSettings.h"
#include "electrograms/MarkTable.h"
#include "recording/Constants.h"
#include "recording/ElectrodeMatrix.h"

namespace velmora {

inline constexpr int MaxConnections = 3000;

// One connection: the marks it joins and the way the activity ran between them.
struct ConnEntry {
  int32_t EleA = NoValue;  // 0 or below (NoValue) = deleted
  int32_t TimeA = 0;
  int32_t EleB = 0;
  int32_t TimeB = 0;
  int16_t Dir = 1;  // +1: from the A mark to the B mark; -1: from B to A
  bool operator==(const ConnEntry&) const = default;
};

// The connections of the open recording, and the ends picked with the keys 1 and 2.
struct ConnectionState {
  std::array<ConnEntry, MaxConnections + 1> ConnTable{};  // [1..3000]
  int32_t NrConnections = 0;                              // entries in use, deleted ones included
  bool ConnectionsChanged = false;
  int32_t MaxConnDiff = 0;  // ms, the widest gap the automatic builder joins
  int32_t ConnEle1 = 0;
  int32_t ConnTime1 = NoValue;
  int32_t ConnEle2 = 0;
  int32_t ConnTime2 = NoValue;
  std::string ConnFileName;

  ConnEntry& Entry(int k) { return ConnTable[static_cast<std::size_t>(k)]; }
  const ConnEntry& Entry(int k) const { return ConnTable[static_cast<std::size_t>(k)]; }
  // Appends an entry and marks the table changed; false, and nothing written, when it is full.
  bool Append(const ConnEntry& entry);
};

inline bool IsDeleted(const ConnEntry& entry) {
  return entry.EleA <= 0;
}

// Joins each mark of a selected trace's electrode to the first mark of the next trace's electrode
// within MaxConnDiff, inside the window begTime..begTime + winTime; a mark starts at most one such
// connection (its Connected field is set). The table stops growing at 2999 entries.
void BuildConnections(ConnectionState& state, MarkTable& marks, const TraceSelection& traces,
                      const ElectrodeMatrix& matrix, int32_t begTime, int32_t winTime);
// Whether BuildConnections has a trace to start from: a selected trace with a trace below it,
// both showing an electrode.
bool HasSelectedStartTrace(const TraceSelection& traces, const ElectrodeMatrix& matrix);

// Deletes the connections of electrode e whose marks lie on either side of t.
void DeleteSpanningConnections(ConnectionState& state, int32_t e, int32_t t);

// Deletes the connections that span the electrodes a..b or lie within them.
void DeleteConnectionsBetween(ConnectionState& state, int32_t a, int32_t b);

// Key 1: the mark of ConnEle1 (any type) within 500 ms of cursorTime, the last in table order.
void PickFirstMark(ConnectionState& state, const MarkTable& marks, int32_t electrode, int32_t cursorTime);
// Key 2: a connection from the mark picked with key 1 to every mark of electrode within 500 ms of
// cursorTime. Returns how many were appended; `full` is set when the table refused one.
int PickSecondMark(ConnectionState& state, const MarkTable& marks, int32_t electrode, int32_t cursorTime,
                   bool& full);

// Key Y: one connection between ConnEle1 and ConnEle2, from their marks nearest to cursorTime
// (within 3000 ms), directed from the earlier mark to the later. Nothing when either electrode has
// no such mark or the table is full; the result says which.
enum class PairResult { Appended, NoMarks, Full };
PairResult ConnectNearestMarks(ConnectionState& state, const MarkTable& marks, int32_t cursorTime);

// The table without duplicates: of entries with equal electrodes and times only the last stays.
void RemoveDuplicateConnections(ConnectionState& state);

}  // namespace velmora
