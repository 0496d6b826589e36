#include "electrograms/AdaptivePass.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <exception>
#include <limits>
#include <mutex>
#include <optional>
#include <set>
#include <system_error>
#include <thread>

#include "electrograms/AdaptiveDetector.h"
#include "electrograms/AdaptiveSlope.h"
#include "electrograms/AutoMarking.h"
#include "electrograms/MarkOps.h"
#include "recording/Constants.h"
#include "recording/SampleTime.h"

namespace velmora {
namespace {

// A downstroke shallower than this share of the electrode's typical deep one is noise.
constexpr double RelativeDepth = 1.0 / 3.0;
// The downstrokes the cycle is measured between are at least this share of the typical one.
constexpr double CycleDepth = 0.5;
// An electrode shows activity when at least this many downstrokes are left.
constexpr std::size_t MinEvents = 2;
// Downstrokes closer than this many slope spans are one.
constexpr int32_t MergeSpans = 4;

// Of the events (in time order), the deepest first, each kept unless a kept one lies closer than
// `apart` rows; the kept ones in time order.
std::vector<SlopeEvent> DeepestApart(const std::vector<SlopeEvent>& events, int32_t apart) {
  std::vector<std::size_t> order(events.size());
  for (std::size_t i = 0; i < order.size(); ++i)
    order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return events[a].Slope < events[b].Slope; });
  std::set<int32_t> kept;
  std::vector<SlopeEvent> out;
  for (const std::size_t i : order) {
    const int32_t row = events[i].Row;
    const auto next = kept.lower_bound(row - apart + 1);
    if (next != kept.end() && *next < int64_t{row} + apart) continue;
    kept.insert(row);
    out.push_back(events[i]);
  }
  std::sort(out.begin(), out.end(), [](const SlopeEvent& a, const SlopeEvent& b) { return a.Row < b.Row; });
  return out;
}

// The depth below which a given share of the events lie, the lower one between two.
float DepthQuantile(const std::vector<SlopeEvent>& events, double share) {
  std::vector<float> depths;
  depths.reserve(events.size());
  for (const SlopeEvent& e : events)
    depths.push_back(-e.Slope);
  std::sort(depths.begin(), depths.end());
  return depths[static_cast<std::size_t>(share * static_cast<double>(depths.size() - 1))];
}

// Half the median interval between the events at least `depth` deep; 0 when fewer than two are.
int32_t HalfCycle(const std::vector<SlopeEvent>& events, float depth) {
  std::vector<int32_t> intervals;
  int32_t last = -1;
  for (const SlopeEvent& e : events) {
    if (-e.Slope < depth) continue;
    if (last >= 0) intervals.push_back(e.Row - last);
    last = e.Row;
  }
  if (intervals.empty()) return 0;
  const auto middle = intervals.begin() + static_cast<std::ptrdiff_t>((intervals.size() - 1) / 2);
  std::nth_element(intervals.begin(), middle, intervals.end());
  return *middle / 2;
}

// The times of the marks of one type on each electrode (index 1..256), each list in time order.
std::vector<std::vector<int32_t>> MarkTimesByElectrode(const MarkTable& marks, int16_t type) {
  std::vector<std::vector<int32_t>> times(static_cast<std::size_t>(MaxChannels) + 1);
  for (int k = 1; k <= marks.NrMarks; ++k) {
    const MarkRecord& mark = marks[k];
    const int32_t e = MarkEleNr(mark);
    if (mark.Type != type || e < 1 || e > MaxChannels) continue;
    times[static_cast<std::size_t>(e)].push_back(mark.Time);
  }
  for (std::vector<int32_t>& list : times)
    std::sort(list.begin(), list.end());
  return times;
}

// The slopes and downstrokes of 16 neighbouring channels at once: ElgData holds the 16 values of
// a row side by side, so the running totals and the slopes of all 16 come out of one pass down the
// rows that the compiler turns into vector code.
constexpr int Lanes = 16;
constexpr int32_t PrefetchRows = 16;
// The pass runs on at most this many threads.
constexpr unsigned MaxPassThreads = 4;

class ChannelGroup {
 public:
  ChannelGroup(const RecordingStore& store, const SlopeSpans& spans)
      : store_(store), spans_(spans), rows_(RowsWritten(store)) {
    total_.resize(static_cast<std::size_t>(rows_ + 1) * Lanes);
    slope_.resize(static_cast<std::size_t>(rows_) * Lanes);
  }

  // The slopes of channels column + 1 .. column + 16 (column a multiple of 16).
  void Slopes(int32_t column) {
    std::fill_n(total_.begin(), Lanes, 0.0);
    for (int32_t r = 1; r <= rows_; ++r) {
      const int32_t* row = store_.ElgData.get() + static_cast<std::size_t>(r - 1) * MaxChannels + column;
      // The rows lie a kilobyte apart: ask for the one a few rows on before it is needed.
      if (r + PrefetchRows <= rows_) __builtin_prefetch(row + PrefetchRows * MaxChannels);
      const double* up = &total_[static_cast<std::size_t>(r - 1) * Lanes];
      double* to = &total_[static_cast<std::size_t>(r) * Lanes];
      for (int l = 0; l < Lanes; ++l)
        to[l] = up[l] + row[l];
    }
    const int32_t w = spans_.Slope;
    const int32_t from = w + 1;
    const int32_t to = rows_ - w;
    // The rows closer than w to an end have no slope.
    std::fill_n(slope_.begin(), static_cast<std::size_t>(std::min(w, rows_)) * Lanes, 0.0F);
    if (to >= from)
      std::fill(slope_.begin() + static_cast<std::ptrdiff_t>(to) * Lanes, slope_.end(), 0.0F);
    else
      std::fill(slope_.begin(), slope_.end(), 0.0F);
    // Away from the ends the wander span is whole, and so is its share.
    const int32_t wholeFrom = std::max(from, spans_.Wander + 1);
    const int32_t wholeTo = std::min(to, rows_ - spans_.Wander);
    const double perRow = PerSlopeRow(spans_);
    for (int32_t t = from; t <= to; ++t) {
      if (t == wholeFrom && wholeFrom <= wholeTo) {
        const double share = WanderShare(spans_, spans_.Wander);
        for (; t <= wholeTo; ++t)
          SlopesAt(t, spans_.Wander, share, perRow);
        --t;
        continue;
      }
      const int32_t wt = WanderRowsAt(spans_, t, rows_);
      SlopesAt(t, wt, WanderShare(spans_, wt), perRow);
    }
  }

  void SlopesAt(int32_t t, int32_t wt, double share, double perRow) {
    const int32_t w = spans_.Slope;
    const double* nearAfter = Before(t + w + 1);
    const double* start = Before(t + 1);
    const double* here = Before(t);
    const double* nearBefore = Before(t - w);
    const double* farAfter = Before(t + wt + 1);
    const double* farBefore = Before(t - wt);
    float* out = &slope_[static_cast<std::size_t>(t - 1) * Lanes];
    for (int l = 0; l < Lanes; ++l) {
      const double nearDiff = (nearAfter[l] - start[l]) - (here[l] - nearBefore[l]);
      const double farDiff = (farAfter[l] - start[l]) - (here[l] - farBefore[l]);
      out[l] = SlopeValue(nearDiff, farDiff, perRow, share);
    }
  }

  double NoiseLevelOfLane(int l) const {
    const SampledRows sampled = SampledRowsOf(rows_, spans_);
    std::vector<float> values;
    values.reserve(static_cast<std::size_t>(sampled.Count));
    for (int32_t k = 0; k < sampled.Count; ++k)
      values.push_back(At(sampled.First + k * sampled.Stride, l));
    return NoiseLevelOfSamples(values);
  }

  // The runs of each lane's slope below its limit, each as its deepest row (the earliest of equal
  // ones).
  void Downstrokes(const std::array<float, Lanes>& limit,
                   std::array<std::vector<SlopeEvent>, Lanes>& found) const {
    std::array<bool, Lanes> open{};
    std::array<SlopeEvent, Lanes> deepest{};
    int opened = 0;
    for (int32_t t = spans_.Slope + 1; t <= rows_ - spans_.Slope; ++t) {
      const float* s = &slope_[static_cast<std::size_t>(t - 1) * Lanes];
      int below = 0;
      for (int l = 0; l < Lanes; ++l)
        below |= static_cast<int>(s[l] < limit[static_cast<std::size_t>(l)]);
      if (below == 0 && opened == 0) continue;
      for (std::size_t l = 0; l < Lanes; ++l) {
        if (s[l] < limit[l]) {
          if (!open[l]) {
            open[l] = true;
            ++opened;
            deepest[l] = {t, s[l]};
          } else if (s[l] < deepest[l].Slope) {
            deepest[l] = {t, s[l]};
          }
        } else if (open[l]) {
          open[l] = false;
          --opened;
          found[l].push_back(deepest[l]);
        }
      }
    }
    for (std::size_t l = 0; l < Lanes; ++l) {
      if (open[l]) found[l].push_back(deepest[l]);
    }
  }

  // The row of a downstroke refined between rows where both neighbours have a slope.
  double SteepestRow(int32_t t, int l) const {
    if (t - 1 <= spans_.Slope || t + 1 > rows_ - spans_.Slope) return t;
    return t + ParabolaOffset(At(t - 1, l), At(t, l), At(t + 1, l));
  }

 private:
  // Running totals of rows 1..r-1 of the 16 lanes.
  const double* Before(int32_t r) const { return &total_[static_cast<std::size_t>(r - 1) * Lanes]; }
  float At(int32_t t, int l) const {
    return slope_[static_cast<std::size_t>(t - 1) * Lanes + static_cast<std::size_t>(l)];
  }

  const RecordingStore& store_;
  SlopeSpans spans_;
  int32_t rows_;
  std::vector<double> total_;
  std::vector<float> slope_;
};

}  // namespace

std::vector<SlopeEvent> SelectEvents(const std::vector<SlopeEvent>& found, const EventRules& rules) {
  std::vector<SlopeEvent> merged = DeepestApart(found, std::max(rules.MergeRows, 1));
  if (merged.size() < MinEvents) return {};
  const float typical = DepthQuantile(merged, 0.9);
  std::vector<SlopeEvent> deep;
  for (const SlopeEvent& e : merged) {
    if (-e.Slope >= RelativeDepth * typical) deep.push_back(e);
  }
  int32_t refractory = rules.RefractoryRows;
  if (refractory <= 0) refractory = HalfCycle(deep, static_cast<float>(CycleDepth * typical));
  std::vector<SlopeEvent> kept = DeepestApart(deep, std::max(refractory, rules.MergeRows));
  if (kept.size() < MinEvents) return {};
  return kept;
}

void AutoMarkAllSWAdaptive(MarkTable& marks, const AdaptivePassInput& in, const SWPassProgress& progress) {
  marks.MarkAttribute = AutomaticAttribute;
  const RecordingStore& store = in.Store;
  const int32_t first = FirstWorkingElectrode;
  const int32_t last = RecordingChannels(store);
  if (last < first) return;
  const SlopeSpans spans = SpansOf(store, in.Settings);
  EventRules rules;
  rules.MergeRows = MergeSpans * spans.Slope;
  rules.RefractoryRows =
      in.Settings.Refractory > 0 ? std::max(RowsOfSpan(store, in.Settings.Refractory), 1) : 0;

  // The groups of 16 channels are independent of each other: they are shared out among a few
  // threads, each with its own buffers, and their marks added in electrode order afterwards, so
  // the marks are the same however many threads ran.
  const int32_t firstColumn = (first - 1) / Lanes * Lanes;
  const int groups = (last - firstColumn + Lanes - 1) / Lanes;
  std::vector<std::array<std::vector<double>, Lanes>> rowsFound(static_cast<std::size_t>(groups));
  std::atomic<int> nextGroup{0};
  std::mutex failing;
  std::exception_ptr failure;
  auto work = [&] {
    try {
      std::optional<ChannelGroup> group;
      for (int g = nextGroup.fetch_add(1); g < groups; g = nextGroup.fetch_add(1)) {
        if (!group) group.emplace(store, spans);
        const int32_t column = firstColumn + g * Lanes;
        group->Slopes(column);
        std::array<float, Lanes> limit{};
        for (int l = 0; l < Lanes; ++l) {
          const int32_t e = column + l + 1;
          // Channels outside the range never reach a limit below every slope.
          limit[static_cast<std::size_t>(l)] =
              e >= first && e <= last
                  ? static_cast<float>(-in.Settings.Threshold * group->NoiseLevelOfLane(l))
                  : -std::numeric_limits<float>::infinity();
        }
        std::array<std::vector<SlopeEvent>, Lanes> found;
        group->Downstrokes(limit, found);
        for (int l = 0; l < Lanes; ++l) {
          const auto i = static_cast<std::size_t>(l);
          for (const SlopeEvent& event : SelectEvents(found[i], rules))
            rowsFound[static_cast<std::size_t>(g)][i].push_back(group->SteepestRow(event.Row, l));
        }
      }
    } catch (...) {
      const std::lock_guard<std::mutex> lock(failing);
      if (!failure) failure = std::current_exception();
      nextGroup.store(groups);
    }
  };
  {
    const unsigned threads = std::min(
        {std::max(std::thread::hardware_concurrency(), 1u), MaxPassThreads, static_cast<unsigned>(groups)});
    std::vector<std::jthread> helpers;
    try {
      while (helpers.size() + 1 < threads)
        helpers.emplace_back(work);
    } catch (const std::system_error&) {
      // Fewer helpers only make the pass slower: the groups they would have taken are still taken.
    }
    work();
  }
  if (failure) std::rethrow_exception(failure);
  const std::vector<std::vector<int32_t>> before = in.AvoidDoubles
                                                       ? MarkTimesByElectrode(marks, TypeCode(in.StoredType))
                                                       : std::vector<std::vector<int32_t>>{};
  const int64_t half = in.DoubleWidth / 2;
  for (int32_t e = first; e <= last; ++e) {
    if (progress.Electrode) progress.Electrode(e);
    const auto g = static_cast<std::size_t>((e - 1 - firstColumn) / Lanes);
    const auto l = static_cast<std::size_t>((e - 1 - firstColumn) % Lanes);
    for (const double row : rowsFound[g][l]) {
      const int32_t time = TimeOfRowPosition(store, row);
      if (in.AvoidDoubles) {
        const std::vector<int32_t>& there = before[static_cast<std::size_t>(e)];
        const auto near = std::lower_bound(there.begin(), there.end(), time - half);
        if (near != there.end() && *near <= time + half) continue;
      }
      AddMarkRecord(marks, e, time, TypeCode(in.StoredType));
    }
  }
}

}  // namespace velmora
