#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "electrograms/ElgLayout.h"
#include "recording/RecordingStore.h"
#include "recording/SampleTime.h"

namespace velmora {

// A trace is drawn through at most this many points after its first one; longer windows are
// decimated.
inline constexpr int32_t MaxTracePoints = 16000;

// The rows the traces read, First + 1..Last.
struct RowRange {
  int32_t First = 0;
  int32_t Last = 0;
  bool Empty() const { return Last <= First; }
  bool operator==(const RowRange&) const = default;
};

// The layout's window cut to the rows the store holds, 1..RowsHeld. The prompts take
// any begin time >= 0 and any window >= 1, so a window may start past the recording (then it is
// empty) or reach past its end (then it is cut there).
RowRange TraceRows(const ElgLayout& layout, const RecordingStore& store);

// Every s-th row is drawn so that no more than MaxTracePoints follow the first point.
int32_t DecimationStep(RowRange rows);

// The signals of all traces of one drawing: per trace the mean over the rows and the samples that
// are drawn. The value of a trace at a row is its electrode's sample, or for bipolar traces the
// difference to the next electrode; electrode 256 has no next electrode, so its bipolar trace
// takes 0 for it and shows the plain sample.
//
// The store keeps one row of 256 channels after the other, 1 KiB apart. Reading trace after trace
// would go through the rows once per trace; instead all traces are read row by row, the cache
// lines of rows a little ahead requested early, since the processor does not guess them itself.
// The means come from the store's block sums, so only the rows drawn are read.
class TraceSweep {
 public:
  // With `average` false no mean is needed.
  TraceSweep(const RecordingStore& store, RowRange rows, bool bipolar, bool average,
             const std::vector<int32_t>& electrodes);
  // Reads the sweep anew, into the buffers of the one before.
  void Read(const RecordingStore& store, RowRange rows, bool bipolar, bool average,
            const std::vector<int32_t>& electrodes);

  int32_t Step() const { return step_; }
  // Mean of trace t over the rows; 0 without `average` or rows.
  double Mean(std::size_t trace) const;
  // Sample 0 at row First + 1, then sample j at row First + j * Step(); empty without rows.
  std::span<const int32_t> Samples(std::size_t trace) const;

 private:
  // Samples from..to - 1 of every trace. Long sweeps are shared out over a few threads: the rows
  // lie 1 KiB apart and more, so a sweep waits on memory far more than it computes.
  void GatherSamples(const RecordingStore& store, bool bipolar);
  template <bool Bipolar>
  void GatherSamples(const RecordingStore& store, std::size_t from, std::size_t to);

  RowRange rows_;
  int32_t step_;
  std::size_t perTrace_ = 0;
  std::vector<uint32_t> column_;  // of each trace's electrode in a row
  std::vector<uint32_t> pair_;    // of the electrode it is paired with
  std::vector<int32_t> weight_;   // of the pair: 1 for bipolar traces, 0 otherwise
  std::vector<uint32_t> lines_;   // first column of each cache line the traces read
  std::vector<int64_t> sums_;
  std::vector<int32_t> samples_;
};

// The sweep of the last drawing, kept for the next one that reads the same rows of the same traces:
// with both displays showing the same window the second takes the first's instead of reading the
// rows again. Kept only for data a load has summed (generation above 0), so a new load, which
// takes the next generation, is never drawn with the samples of the one before.
class TraceSweepCache {
 public:
  const TraceSweep& Of(const RecordingStore& store, RowRange rows, bool bipolar, bool average,
                       const std::vector<int32_t>& electrodes);

 private:
  // Everything a sweep depends on.
  struct Key {
    const RecordingStore* Store = nullptr;
    uint64_t Generation = 0;
    RowRange Rows;
    bool Bipolar = false;
    bool Average = false;
    std::vector<int32_t> Electrodes;
    bool operator==(const Key&) const = default;
  };

  std::optional<Key> key_;
  std::optional<TraceSweep> sweep_;
};

}  // namespace velmora
