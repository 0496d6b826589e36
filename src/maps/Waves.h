#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "electrograms/MarkTable.h"
#include "recording/Constants.h"
#include "recording/ElectrodeMatrix.h"

namespace velmora {

inline constexpr int MaxWaves = 199;   // waves one calculation builds
inline constexpr int WaveSlots = 200;  // slots per electrode; the last stays empty
inline constexpr int MaxTimesPerElectrode = WaveSlots - 1;
// Later than any time: only times below it (relative to the reference time) seed or lead a wave.
inline constexpr int32_t WaveSentinel = 64000;

// The marks of one type grouped into propagating waves, per electrode 1..256.
struct WaveTables {
  using PerElectrode = std::array<std::array<int32_t, WaveSlots + 1>, MaxChannels + 1>;

  WaveTables() : TimBuf(std::make_unique<PerElectrode>()), WaveBuf(std::make_unique<PerElectrode>()) {}

  // Mark times not yet given to a wave, [electrode][slot 1..200], NoValue when used or empty.
  std::unique_ptr<PerElectrode> TimBuf;
  // Time of each electrode in each wave, [electrode][wave 1..200], NoValue when not in the wave.
  std::unique_ptr<PerElectrode> WaveBuf;
  // The front of the wave being built: time of each electrode added and not yet expanded.
  std::array<int32_t, MaxChannels + 1> ActiveTime{};
  // Slots 1..NrTimes[e] of TimBuf[e] were filled; the slots after them are empty.
  std::array<int32_t, MaxChannels + 1> NrTimes{};

  int32_t& Tim(int e, int slot) {
    return (*TimBuf)[static_cast<std::size_t>(e)][static_cast<std::size_t>(slot)];
  }
  int32_t& Wave(int e, int n) { return (*WaveBuf)[static_cast<std::size_t>(e)][static_cast<std::size_t>(n)]; }
  // Time of electrode e in wave n; NoValue for an electrode or wave outside the tables.
  int32_t WaveTime(int e, int n) const;
};

// Grows the waves of one calculation over the grid. Positions are grid columns and rows; a
// position's electrode is the lowest-numbered one placed there.
class WaveCalculation {
 public:
  // waveDiff: two marks on neighbouring electrodes belong to one wave when they differ by less.
  WaveCalculation(WaveTables& tables, const ElectrodeMatrix& matrix, int32_t waveDiff);

  struct Position {
    int Col = 0;
    int Row = 0;
    int Slot = 0;
  };

  void IniWaveMap();
  // Times of the marks of `type` at or after refTime, relative to it, for electrodes 17..256, in
  // table order; at most 199 per electrode.
  void LoadTim(const MarkTable& marks, MarkType type, int32_t refTime);
  // Seeds wave n with the earliest time left; false (the no-more-waves flag) when none is left.
  bool FindEarliest(int n);
  // Grows wave n from its seed until the front is empty.
  void FindWave(int n);
  // The closest time on neighbour k (1..8, clockwise from above) of the front electrode.
  std::optional<Position> FindNext(int n, int k) const;
  // Moves the time at a position's slot into wave n and onto the front.
  void ShfTim(int n, const Position& at);
  // Takes the front electrode off the front and picks the next one.
  void UpdateActive();

  bool Border(int col, int row) const;
  int32_t Elenr(int col, int row) const;  // NoValue when the position holds no electrode
  int NrActive() const { return nrActive_; }

 private:
  WaveTables& t_;
  int cols_ = 0;
  int rows_ = 0;
  int32_t waveDiff_ = 0;
  std::vector<int32_t> grid_;  // electrode at each position, column by column
  int nrActive_ = 0;
  Position front_;
  int32_t frontTime_ = NoValue;
};

// Runs the whole calculation: the waves of marks of `type`, at most 199. beforeWave(n) is called
// before wave n is sought. Returns the number of waves found.
int32_t CalculateWaves(WaveTables& tables, const ElectrodeMatrix& matrix, const MarkTable& marks,
                       MarkType type, int32_t refTime, int32_t waveDiff,
                       const std::function<void(int)>& beforeWave);

}  // namespace velmora
