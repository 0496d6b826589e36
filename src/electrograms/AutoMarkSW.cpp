#include "electrograms/AutoMarkSW.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "electrograms/AutoMarking.h"
#include "electrograms/MarkOps.h"
#include "electrograms/TraceSweep.h"
#include "recording/Constants.h"

namespace velmora {
namespace {

constexpr int32_t FirstRow = 5;
constexpr int32_t RefractoryRows = 1000;

const int32_t* RowOf(const RecordingStore& store, int32_t row) {
  return store.ElgData.get() + static_cast<std::size_t>(row - 1) * MaxChannels;
}

// The means of the standard deviation: rows 5..W summed, divided by W.
double SDMean(const RecordingStore& store, int32_t e, int32_t w) {
  return static_cast<double>(SumOfRows(store, e, FirstRow - 1, w)) / w;
}

// Per channel (index e - 1) of electrodes first..last, what the pass needs.
struct ChannelTable {
  std::array<double, MaxChannels> Values{};
};

// The squared deviations of electrodes first..last over rows 1..w, summed row after row as the
// plain formula does, but reading each row once for all electrodes.
void SquaredDeviations(const RecordingStore& store, int32_t first, int32_t last, int32_t w,
                       const ChannelTable& means, ChannelTable& sums) {
  for (int32_t r = 1; r <= w; ++r) {
    const int32_t* row = RowOf(store, r);
    for (int32_t c = first - 1; c < last; ++c) {
      const double d = row[c] - means.Values[static_cast<std::size_t>(c)];
      sums.Values[static_cast<std::size_t>(c)] += d * d;
    }
  }
}

}  // namespace

int32_t RecordingChannels(const RecordingStore& store) {
  const int32_t channels = store.InputKind == InputKind::NIText ? store.NINrChannels : store.NrChanInFrame;
  return std::clamp(channels, 0, MaxChannels);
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
  const int32_t rows = RowsHeld(store);
  const int32_t w = std::clamp(in.WinTime, 0, rows);

  ChannelTable sdMeans, squares, means, limits;
  std::array<double, MaxChannels> sd{};
  const int32_t meanFrom =
      static_cast<int32_t>(std::clamp<int64_t>(int64_t{in.BegTime} + FirstRow, 1, rows + 1));
  const int32_t meanRows = std::max(rows - meanFrom + 1, 1);
  for (int32_t e = first; e <= last; ++e) {
    const auto c = static_cast<std::size_t>(e - 1);
    if (w >= 2) sdMeans.Values[c] = SDMean(store, e, w);
    means.Values[c] = static_cast<double>(SumOfRows(store, e, meanFrom - 1, rows)) / meanRows;
  }
  if (w >= 2) SquaredDeviations(store, first, last, w, sdMeans, squares);
  for (int32_t e = first; e <= last; ++e) {
    const auto c = static_cast<std::size_t>(e - 1);
    sd[c] = w >= 2 ? std::sqrt(squares.Values[c] / (w - 1)) : 0;
    limits.Values[c] = -static_cast<double>(Round(3.0 * sd[c]));
  }

  // Each electrode's marks in time order: a row is marked once it lies more than 1000 rows after
  // the electrode's last mark.
  std::vector<std::vector<int32_t>> found(MaxChannels);
  std::array<int32_t, MaxChannels> blockedTo;
  blockedTo.fill(FirstRow - 1);
  for (int32_t r = FirstRow; r <= rows; ++r) {
    const int32_t* row = RowOf(store, r);
    for (int32_t c = first - 1; c < last; ++c) {
      const auto i = static_cast<std::size_t>(c);
      if (row[c] - means.Values[i] < limits.Values[i] && r > blockedTo[i]) {
        found[i].push_back(r);
        blockedTo[i] = r + RefractoryRows;
      }
    }
  }
  for (int32_t e = first; e <= last; ++e) {
    const auto c = static_cast<std::size_t>(e - 1);
    if (progress.Electrode) progress.Electrode(e);
    if (progress.StandardDeviation) progress.StandardDeviation(e, sd[c]);
    for (const int32_t r : found[c])
      AddMarkRecord(marks, e, r, TypeCode(in.StoredType));
  }
}

}  // namespace velmora
