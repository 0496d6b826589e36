#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "recording/Constants.h"

namespace velmora {

inline constexpr int MaxMarks = 32767;

// The kinds of mark a display marks and maps, with the codes a record's Type holds.
enum class MarkType : int16_t { Reference = -1, SlowWave = 1, Spike = 2, Type3 = 3 };
inline constexpr int16_t TypeCode(MarkType type) {
  return static_cast<int16_t>(type);
}
inline constexpr int MaxUndoMarks = 100;

// One marked activation. The first seven fields are its 16-byte stored form in the mark file.
struct MarkRecord {
  int16_t EleNr = 0;  // compared as unsigned 16-bit
  int16_t Type = 0;   // -1 reference, 1 slow wave, 2 spike, 3 third type, 0 untyped; NoValue = deleted
  int32_t Time = 0;   // ms; NoValue = deleted
  int16_t Spare1 = 0;
  int16_t Spare2 = 0;
  int16_t Attribute = 0;  // 1 manual, 2 automatic
  int16_t Spare3 = 0;
  // Kept in memory only.
  int16_t SeqNr = 0;
  int16_t Shown = 0;  // 1 = used by the maps
  int16_t Connected = 0;

  bool operator==(const MarkRecord&) const = default;
};

// Whether a and b are written the same to a mark file.
inline bool SameStoredForm(const MarkRecord& a, const MarkRecord& b) {
  return a.EleNr == b.EleNr && a.Type == b.Type && a.Time == b.Time && a.Spare1 == b.Spare1 &&
         a.Spare2 == b.Spare2 && a.Attribute == b.Attribute && a.Spare3 == b.Spare3;
}

// The electrode of a mark: the stored 16 bits read as unsigned, as every comparison takes them.
inline int32_t MarkEleNr(const MarkRecord& mark) {
  return static_cast<uint16_t>(mark.EleNr);
}

// Amplitude, slope and interval of a mark, same index as the mark table.
struct AmplSlopeRecord {
  int32_t EleNr = NoValue;  // NoValue = not computed
  int32_t MaxVal = 0;
  int32_t MaxTime = 0;
  int32_t MinVal = 0;
  int32_t MinTime = 0;
  int32_t SlopeTime = 0;
  double Slope = 0;
  int32_t Interval = NoValue;
};

struct UndoEntry {
  int32_t EleNr = 0;
  int32_t Time = 0;
  int32_t Type = 0;
};

// The marks of the open recording: slots 1..NrMarks in the order they were added or read. Deleted
// marks keep their slot with type and time NoValue.
struct MarkTable {
  MarkTable()
      : Marks(std::make_unique<std::array<MarkRecord, MaxMarks + 1>>()),
        AmplSlope(std::make_unique<std::array<AmplSlopeRecord, MaxMarks + 1>>()) {}

  std::unique_ptr<std::array<MarkRecord, MaxMarks + 1>> Marks;           // [1..32767]
  std::unique_ptr<std::array<AmplSlopeRecord, MaxMarks + 1>> AmplSlope;  // [1..32767]
  int32_t NrMarks = 0;
  bool MarksChanged = false;
  bool WavesOutdated = false;                           // the waves must be computed again
  int32_t MarkAttribute = 0;                            // attribute of the next mark
  std::array<UndoEntry, MaxUndoMarks + 1> UndoMarks{};  // [1..100], 1 the most recent
  int32_t NrUndoMarks = 0;
  int32_t RefTime = 0;  // ms subtracted from mark times on maps and labels
  int32_t RefElectrode = 0;

  MarkRecord& operator[](int k) { return (*Marks)[static_cast<std::size_t>(k)]; }
  const MarkRecord& operator[](int k) const { return (*Marks)[static_cast<std::size_t>(k)]; }
};

}  // namespace velmora
