/*
 * Groups mark times into waves that spread between neighbouring electrodes of the grid.
 * CalculateWaves clears the tables, loads the times, then seeds each wave with the earliest time
 * left and grows it until its front is empty. Adding a time moves it out of TimBuf into WaveBuf
 * and ActiveTime in one step, so a mark joins at most one wave. The front electrode is the
 * earliest one not yet expanded, and the times of its neighbours are compared with frontTime_.
 */
#include "maps/Waves.h"

#include <algorithm>
#include <cstdlib>

#include "maps/MarksByElectrode.h"

namespace velmora {
namespace {

struct Step {
  int Col;
  int Row;
};
// Neighbours 1..8, clockwise from the one above; rows grow downward.
constexpr Step NeighbourSteps[9] = {{0, 0}, {0, -1}, {1, -1}, {1, 0},  {1, 1},
                                    {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};

}  // namespace

// Index 0 of both dimensions is unused. Wave 200 passes the check, but the calculation stops at
// 199, so it reads as empty.
int32_t WaveTables::WaveTime(int e, int n) const {
  if (e < 1 || e > MaxChannels || n < 1 || n > WaveSlots) return NoValue;
  return (*WaveBuf)[static_cast<std::size_t>(e)][static_cast<std::size_t>(n)];
}

// The size of grid_ is computed from cols_ and rows_, so these must stay declared before it in the
// class. The matrix itself is not kept: later changes to it do not reach this calculation.
WaveCalculation::WaveCalculation(WaveTables& tables, const ElectrodeMatrix& matrix, int32_t waveDiff)
    : t_(tables),
      cols_(std::clamp(matrix.NrMatrixCols, 0, MaxGridSize)),
      rows_(std::clamp(matrix.NrMatrixRows, 0, MaxGridSize)),
      waveDiff_(waveDiff),
      grid_(static_cast<std::size_t>(cols_ * rows_), NoValue) {
  // From the highest electrode down, so that the lowest-numbered one of a position stays.
  for (int e = MaxChannels; e >= 1; --e) {
    const int col = matrix.MatrixCol[static_cast<std::size_t>(e)];
    const int row = matrix.MatrixRow[static_cast<std::size_t>(e)];
    // Electrodes placed outside the grid are left out. With 8 rows, column 3 and row 2 give index
    // 2 * 8 + 1 = 17.
    if (!Border(col, row)) grid_[static_cast<std::size_t>((col - 1) * rows_ + (row - 1))] = e;
  }
}

bool WaveCalculation::Border(int col, int row) const {
  return col < 1 || col > cols_ || row < 1 || row > rows_;
}

int32_t WaveCalculation::Elenr(int col, int row) const {
  if (Border(col, row)) return NoValue;
  return grid_[static_cast<std::size_t>((col - 1) * rows_ + (row - 1))];
}

// Has to run before LoadTim, which appends after the NrTimes slots already counted.
void WaveCalculation::IniWaveMap() {
  for (auto& slots : *t_.TimBuf)
    slots.fill(NoValue);
  for (auto& waves : *t_.WaveBuf)
    waves.fill(NoValue);
  t_.ActiveTime.fill(NoValue);
  t_.NrTimes.fill(0);
  nrActive_ = 0;
  front_ = {};
  frontTime_ = NoValue;
}

// With refTime 1200 a mark at 1500 is stored as 300. Slots follow the table and not the time,
// which is why the searches below look through all filled slots.
void WaveCalculation::LoadTim(const MarkTable& marks, MarkType type, int32_t refTime) {
  for (int k = 1; k <= marks.NrMarks; ++k) {
    const MarkRecord& m = marks[k];
    const int e = MarkElectrode(m);
    if (e < FirstWorkingElectrode || e > MaxChannels) continue;
    if (m.Type != TypeCode(type) || m.Time == NoValue || m.Time < refTime) continue;
    int32_t& count = t_.NrTimes[static_cast<std::size_t>(e)];
    if (count >= MaxTimesPerElectrode) continue;
    t_.Tim(e, ++count) = m.Time - refTime;
  }
}

// The strict comparison settles ties: the lowest column wins, then the lowest row, then the lowest
// slot. Moving the seed with ShfTim also makes the front non-empty, which lets FindWave start.
bool WaveCalculation::FindEarliest(int n) {
  int32_t best = WaveSentinel;
  Position seed;
  for (int col = 1; col <= cols_; ++col) {
    for (int row = 1; row <= rows_; ++row) {
      const int32_t e = Elenr(col, row);
      if (e == NoValue) continue;
      const int32_t count = t_.NrTimes[static_cast<std::size_t>(e)];
      for (int k = 1; k <= count; ++k) {
        const int32_t u = t_.Tim(e, k);
        if (u != NoValue && u < best) {
          best = u;
          seed = {col, row, k};
        }
      }
    }
  }
  if (best == WaveSentinel) return false;
  front_ = seed;
  frontTime_ = best;
  ShfTim(n, seed);
  return true;
}

// ShfTim leaves front_ alone, so all eight directions are tried around the same electrode before
// UpdateActive moves on. The loop ends because each pass takes one electrode off the front and an
// electrode can join a wave only once.
void WaveCalculation::FindWave(int n) {
  while (nrActive_ != 0) {
    for (int k = 1; k <= 8; ++k) {
      if (const std::optional<Position> candidate = FindNext(n, k)) ShfTim(n, *candidate);
    }
    UpdateActive();
  }
}

// With the front at 100 and waveDiff 20, times from 81 to 119 qualify; of 85 and 110 the latter is
// taken, at distance 10. At equal distances the lower slot stays.
std::optional<WaveCalculation::Position> WaveCalculation::FindNext(int n, int k) const {
  const int col = front_.Col + NeighbourSteps[k].Col;
  const int row = front_.Row + NeighbourSteps[k].Row;
  if (Border(col, row)) return std::nullopt;
  const int32_t e = Elenr(col, row);
  if (e == NoValue || t_.WaveTime(e, n) != NoValue) return std::nullopt;
  // Both bounds are strict and the lower one is never below 0: a time equal to the reference time
  // only ever seeds a wave. Wide differences are summed in 64 bits.
  const int64_t t0 = frontTime_;
  const int64_t lo = std::max<int64_t>(0, t0 - waveDiff_);
  const int64_t hi = t0 + waveDiff_;
  std::optional<Position> best;
  int64_t bestDistance = 0;
  const int32_t count = t_.NrTimes[static_cast<std::size_t>(e)];
  for (int j = 1; j <= count; ++j) {
    const int32_t u = t_.Tim(e, j);
    if (u == NoValue || u <= lo || u >= hi) continue;
    const int64_t distance = std::llabs(t0 - u);
    if (!best || distance < bestDistance) {
      best = Position{col, row, j};
      bestDistance = distance;
    }
  }
  return best;
}

// The slot must hold an unused time, as those from FindEarliest and FindNext do. The time is read
// before its slot is emptied.
void WaveCalculation::ShfTim(int n, const Position& at) {
  const int32_t e = Elenr(at.Col, at.Row);
  const int32_t t = t_.Tim(e, at.Slot);
  t_.ActiveTime[static_cast<std::size_t>(e)] = t;
  t_.Wave(e, n) = t;
  t_.Tim(e, at.Slot) = NoValue;
  ++nrActive_;
}

// The old front is cleared first, or the search would pick it again. Choosing the earliest active
// time makes the wave grow in order of time.
void WaveCalculation::UpdateActive() {
  t_.ActiveTime[static_cast<std::size_t>(Elenr(front_.Col, front_.Row))] = NoValue;
  --nrActive_;
  int32_t best = WaveSentinel;
  for (int col = 1; col <= cols_; ++col) {
    for (int row = 1; row <= rows_; ++row) {
      const int32_t e = Elenr(col, row);
      if (e == NoValue) continue;
      const int32_t t = t_.ActiveTime[static_cast<std::size_t>(e)];
      if (t != NoValue && t < best) {
        best = t;
        // Slot 0 is a filler: the time has already left TimBuf, and FindNext uses only the column
        // and row.
        front_ = {col, row, 0};
      }
    }
  }
  frontTime_ = best;
  if (best != WaveSentinel) return;
  // What is left on the front lies at or after the sentinel: those sites stay in the wave, but
  // cannot lead it, so the wave is complete.
  t_.ActiveTime.fill(NoValue);
  nrActive_ = 0;
}

// beforeWave is also called for the wave that is then not found: three waves give calls for 1 to 4
// and a result of 3.
int32_t CalculateWaves(WaveTables& tables, const ElectrodeMatrix& matrix, const MarkTable& marks,
                       MarkType type, int32_t refTime, int32_t waveDiff,
                       const std::function<void(int)>& beforeWave) {
  WaveCalculation calc(tables, matrix, waveDiff);
  calc.IniWaveMap();
  calc.LoadTim(marks, type, refTime);
  int32_t found = 0;
  for (int n = 1; n <= MaxWaves; ++n) {
    if (beforeWave) beforeWave(n);
    if (!calc.FindEarliest(n)) break;
    found = n;
    calc.FindWave(n);
  }
  return found;
}

}  // namespace velmora
