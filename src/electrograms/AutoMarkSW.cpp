#include "electrograms/AutoMarkSW.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "electrograms/AutoMarking.h"
#include "electrograms/MarkOps.h"
#include "electrograms/TraceSweep.h"
#include "recording/Constants.h"
#include "recording/SampleTime.h"

namespace velmora {
namespace {

constexpr int32_t FirstRow = 5;
// After a mark, an electrode is not marked again for this long.
constexpr int32_t RefractoryMs = 1000;

const int32_t* RowOf(const RecordingStore& store, int32_t row) {
  return store.ElgData.get() + static_cast<std::size_t>(row - 1) * MaxChannels;
}

// The means of the standard deviation: rows 5..W summed, divided by W.
double SDMean(const RecordingStore& store, int32_t e, int32_t w) {
  return static_cast<double>(SumOfRows(store, e, FirstRow - 1, w)) / w;
}

// The pass over all electrodes at once. ElgData holds one row of 256 channels after the other, so
// each row is read once for every electrode instead of once per electrode, and the loops run over
// all 256 columns (the ones not marked never match), which the compiler turns into vector code.
// Each channel's sums still add its rows in the order of the plain formula, so they are the same.
class SWPass {
 public:
  SWPass(const RecordingStore& store, int32_t first, int32_t last)
      : store_(store), first_(first), last_(last) {
    limit_.fill(-std::numeric_limits<double>::infinity());
    blockedTo_.fill(FirstRow - 1);
  }

  // The standard deviation of every electrode over rows 1..w (0 below two rows) and the level
  // round(3 x SD) below the mean over rows meanFrom..rows that a mark needs.
  void Levels(int32_t w, int32_t meanFrom, int32_t rows) {
    std::array<double, MaxChannels> sdMean{};
    if (w >= 2) {
      for (int32_t e = first_; e <= last_; ++e)
        sdMean[Column(e)] = SDMean(store_, e, w);
      for (int32_t r = 1; r <= w; ++r) {
        const int32_t* row = RowOf(store_, r);
        for (std::size_t c = 0; c < MaxChannels; ++c) {
          const double d = row[c] - sdMean[c];
          squares_[c] += d * d;
        }
      }
    }
    const int32_t meanRows = std::max(rows - meanFrom + 1, 1);
    for (int32_t e = first_; e <= last_; ++e) {
      const std::size_t c = Column(e);
      sd_[c] = w >= 2 ? std::sqrt(squares_[c] / (w - 1)) : 0;
      mean_[c] = static_cast<double>(SumOfRows(store_, e, meanFrom - 1, rows)) / meanRows;
      limit_[c] = -static_cast<double>(Round(3.0 * sd_[c]));
    }
  }

  // Rows 5..rows: a row more than the level below the mean is marked once it lies more than
  // `refractory` rows after the electrode's last mark.
  void Walk(int32_t rows, int32_t refractory) {
    for (int32_t r = FirstRow; r <= rows; ++r) {
      const int32_t* row = RowOf(store_, r);
      int hit = 0;
      for (std::size_t c = 0; c < MaxChannels; ++c)
        hit |= static_cast<int>(r > blockedTo_[c]) & static_cast<int>(row[c] - mean_[c] < limit_[c]);
      if (hit == 0) continue;
      for (int32_t e = first_; e <= last_; ++e) {
        const std::size_t c = Column(e);
        if (r > blockedTo_[c] && row[c] - mean_[c] < limit_[c]) {
          found_[c].push_back(r);
          blockedTo_[c] = r + refractory;
        }
      }
    }
  }

  double SD(int32_t e) const { return sd_[Column(e)]; }
  const std::vector<int32_t>& Found(int32_t e) const { return found_[Column(e)]; }

 private:
  static std::size_t Column(int32_t e) { return static_cast<std::size_t>(e - 1); }

  const RecordingStore& store_;
  int32_t first_;
  int32_t last_;
  std::array<double, MaxChannels> squares_{};
  std::array<double, MaxChannels> sd_{};
  std::array<double, MaxChannels> mean_{};
  std::array<double, MaxChannels> limit_{};
  std::array<int32_t, MaxChannels> blockedTo_{};
  std::array<std::vector<int32_t>, MaxChannels> found_;
};

}  // namespace

int32_t RecordingChannels(const RecordingStore& store) {
  return std::clamp(store.LastLoadedChannel, 0, MaxChannels);
}

double CalcEleSD(const RecordingStore& store, int32_t e, int32_t winTime) {
  const int32_t w = std::clamp(winTime, 0, RowsHeld(store));
  if (w < 2 || e < 1 || e > MaxChannels) return 0;
  const double m = SDMean(store, e, w);
  double sum = 0;
  for (int32_t r = 1; r <= w; ++r) {
    const double d = store.Elg(r, e) - m;
    sum += d * d;
  }
  return std::sqrt(sum / (w - 1));
}

std::string EleSDLine(int32_t e, double sd, const NumberFormat& format) {
  return "elesub=" + std::to_string(e) + " Stdev= " + FormatFixed(sd, 2, false, format);
}

void AutoMarkAllSW(MarkTable& marks, const SWPassInput& in, const SWPassProgress& progress) {
  marks.MarkAttribute = AutomaticAttribute;
  const RecordingStore& store = in.Store;
  const int32_t first = FirstWorkingElectrode;
  const int32_t last = RecordingChannels(store);
  if (last < first) return;
  const int32_t rows = RowsWritten(store);
  const int32_t w = std::clamp(RowsOfSpan(store, in.WinTime), 0, rows);
  const auto meanFrom = static_cast<int32_t>(
      std::clamp<int64_t>(int64_t{RowOfTime(store, in.BegTime)} + FirstRow, 1, int64_t{rows} + 1));
  auto pass = std::make_unique<SWPass>(store, first, last);
  pass->Levels(w, meanFrom, rows);
  pass->Walk(rows, RowsOfSpan(store, RefractoryMs));
  for (int32_t e = first; e <= last; ++e) {
    if (progress.Electrode) progress.Electrode(e);
    if (progress.StandardDeviation) progress.StandardDeviation(e, pass->SD(e));
    for (const int32_t r : pass->Found(e))
      AddMarkRecord(marks, e, TimeOfRow(store, r), TypeCode(in.StoredType));
  }
}

}  // namespace velmora
