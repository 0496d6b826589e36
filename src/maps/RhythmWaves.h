#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "electrograms/MarkTable.h"
#include "maps/Waves.h"
#include "recording/ElectrodeMatrix.h"

namespace velmora {

// The rhythm of a set of marks: how long one cycle takes, and the wave difference that follows
// from it.
struct WaveRhythm {
  int32_t Cycle = 0;        // ms; 0 when no electrode holds two marks at different times
  int32_t Difference = 0;   // ms; half the cycle: a neighbour's mark further away is another cycle's
  int32_t NrIntervals = 0;  // intervals between successive marks the cycle was taken from
};

// The cycle from the intervals between the successive marks of each electrode: their median, then
// the median of the intervals within half and one and a half times it, so that the long gaps of a
// missed mark and the short ones around a stray mark weigh as little as they can. times[e] holds
// the times of electrode e in any order.
WaveRhythm EstimateRhythm(const std::vector<std::vector<int32_t>>& times);

struct RhythmWavesResult {
  WaveRhythm Rhythm;
  int32_t Difference = 0;     // ms, the difference the marks were grouped with
  int32_t NrWaves = 0;        // waves in the tables, at most MaxWaves
  int32_t MarksInNoWave = 0;  // marks of the type that fit no wave
};

// Groups the marks of `type` at or after refTime (electrodes 17..256) into one wave per cycle of
// the rhythm and writes the waves into the tables, numbered by their earliest time; the marks that
// fit no wave are left in TimBuf.
//
// The difference is half the cycle (with no rhythm, the whole span of the times, so that the marks
// make one wave). A wave grows from the mark that agrees best with the marks around it: on each
// neighbour of the wave it takes the mark closest to the time the wave's sites around it predict
// (a plane through them), the closest prediction first, while it lies nearer than the difference.
// So a stray mark is passed over wherever the true one is there, and where a mark is missing the
// wave grows round the gap instead of stopping. Waves that reach fewer than a tenth of the sites of
// the largest are stray marks and are dissolved; then every mark is given again to the wave whose
// sites around it predict its time best, until nothing changes.
RhythmWavesResult CalculateRhythmWaves(WaveTables& tables, const ElectrodeMatrix& matrix,
                                       const MarkTable& marks, MarkType type, int32_t refTime,
                                       const std::function<void(int)>& beforeWave);

}  // namespace velmora
