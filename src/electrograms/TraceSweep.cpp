#include "electrograms/TraceSweep.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <system_error>
#include <thread>
#include <vector>

#include "recording/Constants.h"
#include "recording/Numeric.h"

namespace velmora {

namespace {

// Sample values in a 64-byte cache line.
constexpr uint32_t IntsPerLine = 16;

// How a long sweep is shared out: at most this many threads, each with at least this many samples.
constexpr std::size_t MaxSweepThreads = 4;
constexpr std::size_t SamplesPerThread = 1 << 19;

const int32_t* RowOf(const RecordingStore& store, int32_t row) {
  return store.ElgData.get() + static_cast<std::size_t>(row - 1) * MaxChannels;
}

}  // namespace

RowRange TraceRows(const ElgLayout& layout, const RecordingStore& store) {
  // The end is cut first, so the begin can be cut to it and never passes it: with 5000 rows held,
  // a window 6000..7000 becomes 5000..5000, which is empty.
  const int32_t last = std::clamp(layout.Last, 0, RowsHeld(store));
  return {std::clamp(layout.First, 0, last), last};
}

int32_t DecimationStep(RowRange rows) {
  int32_t s = 1;
  // Rounds the division up without going below 1: 40000 rows leave 24000, then 8000, so the step
  // is 3, while exactly 16000 rows keep step 1.
  for (int32_t n = rows.Last - rows.First; n > MaxTracePoints; n -= MaxTracePoints)
    ++s;
  return s;
}

TraceSweep::TraceSweep(const RecordingStore& store, RowRange rows, bool bipolar, bool average,
                       const std::vector<int32_t>& electrodes) {
  Read(store, rows, bipolar, average, electrodes);
}

void TraceSweep::Read(const RecordingStore& store, RowRange rows, bool bipolar, bool average,
                      const std::vector<int32_t>& electrodes) {
  rows_ = rows;
  step_ = DecimationStep(rows);
  perTrace_ = 0;
  column_.clear();
  pair_.clear();
  weight_.clear();
  lines_.clear();
  const std::size_t nrTraces = electrodes.size();
  sums_.assign(nrTraces, 0);
  if (rows.Empty()) {
    samples_.clear();
    return;
  }
  bool anyPair = false;
  for (const int32_t e : electrodes) {
    const bool paired = bipolar && e < MaxChannels;
    column_.push_back(static_cast<uint32_t>(e - 1));
    pair_.push_back(static_cast<uint32_t>(paired ? e : e - 1));
    weight_.push_back(paired ? 1 : 0);
    lines_.push_back(column_.back() / IntsPerLine * IntsPerLine);
    lines_.push_back(pair_.back() / IntsPerLine * IntsPerLine);
    anyPair = anyPair || paired;
  }
  std::sort(lines_.begin(), lines_.end());
  lines_.erase(std::unique(lines_.begin(), lines_.end()), lines_.end());
  perTrace_ = 1 + static_cast<std::size_t>((rows.Last - rows.First) / step_);
  samples_.resize(nrTraces * perTrace_);
  if (average) {
    for (std::size_t t = 0; t < nrTraces; ++t) {
      const int channel = static_cast<int>(column_[t]) + 1;
      sums_[t] = SumOfRows(store, channel, rows.First, rows.Last);
      if (weight_[t] != 0) sums_[t] -= SumOfRows(store, channel + 1, rows.First, rows.Last);
    }
  }
  GatherSamples(store, anyPair);
}

double TraceSweep::Mean(std::size_t trace) const {
  return rows_.Empty() ? 0 : static_cast<double>(sums_[trace]) / (rows_.Last - rows_.First);
}

std::span<const int32_t> TraceSweep::Samples(std::size_t trace) const {
  return std::span<const int32_t>(samples_).subspan(trace * perTrace_, perTrace_);
}

void TraceSweep::GatherSamples(const RecordingStore& store, bool bipolar) {
  const auto gather = [&](std::size_t from, std::size_t to) {
    if (bipolar) {
      GatherSamples<true>(store, from, to);
    } else {
      GatherSamples<false>(store, from, to);
    }
  };
  // Helpers pay for themselves only on large sweeps (all electrodes over many rows): on a busy
  // machine a smaller sweep would wait longer for them to be scheduled than it takes alone. Each
  // gets an equal share of the rows and writes only its own samples, so the sweep is the same
  // however it was shared.
  const std::size_t threads =
      std::clamp<std::size_t>(perTrace_ * column_.size() / SamplesPerThread, 1, MaxSweepThreads);
  std::vector<std::thread> helpers;
  for (std::size_t k = 1; k < threads; ++k) {
    const std::size_t from = perTrace_ * k / threads;
    const std::size_t to = perTrace_ * (k + 1) / threads;
    try {
      helpers.emplace_back(gather, from, to);
    } catch (const std::system_error&) {
      // No thread to be had: this one reads the rest.
      gather(from, perTrace_);
      break;
    }
  }
  gather(0, threads == 1 ? perTrace_ : perTrace_ / threads);
  for (std::thread& helper : helpers)
    helper.join();
}

template <bool Bipolar>
void TraceSweep::GatherSamples(const RecordingStore& store, std::size_t from, std::size_t to) {
  const std::size_t nrTraces = column_.size();
  // The rows drawn lie `step` rows apart; their lines are requested this many samples ahead.
  constexpr std::size_t SamplesAhead = 8;
  const std::size_t ahead = SamplesAhead * static_cast<std::size_t>(step_) * MaxChannels;
  for (std::size_t j = from; j < to; ++j) {
    // Sample 0 is row First + 1, sample j > 0 row First + j * step.
    const int32_t* row = RowOf(store, rows_.First + (j == 0 ? 1 : static_cast<int32_t>(j) * step_));
    if (j >= 1 && j + SamplesAhead < perTrace_) {
      for (const uint32_t line : lines_)
        __builtin_prefetch(row + ahead + line);
    }
    for (std::size_t t = 0; t < nrTraces; ++t) {
      if constexpr (Bipolar) {
        // Two samples can lie further apart than a sample can hold: the difference is taken in
        // 64 bits and held at the ends of the range, where it lies far off any panel.
        const int64_t v = int64_t{row[column_[t]]} - int64_t{weight_[t]} * row[pair_[t]];
        samples_[t * perTrace_ + j] = static_cast<int32_t>(
            std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
      } else {
        samples_[t * perTrace_ + j] = row[column_[t]];
      }
    }
  }
}

const TraceSweep& TraceSweepCache::Of(const RecordingStore& store, RowRange rows, bool bipolar, bool average,
                                      const std::vector<int32_t>& electrodes) {
  Key key{&store, store.ElgGeneration, rows, bipolar, average, electrodes};
  if (key_ == key && sweep_) return *sweep_;
  key_.reset();
  if (sweep_) {
    sweep_->Read(store, rows, bipolar, average, electrodes);
  } else {
    sweep_.emplace(store, rows, bipolar, average, electrodes);
  }
  if (key.Generation > 0) key_ = std::move(key);
  return *sweep_;
}

}  // namespace velmora
