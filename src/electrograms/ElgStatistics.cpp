/*
 * Computes the statistics of the intervals between marks, trace by trace, and formats them.
 * CalcIntervalStats empties the table and has TraceLine handle each trace, which collects the mark
 * times, turns them into intervals and passes these to CalcStatistics. TraceLine returns the memo
 * line and also fills the electrode's record as a side effect. EleStatsText later turns the
 * records into text, so it shows the result of the last calculation.
 */
#include "electrograms/ElgStatistics.h"

#include <algorithm>
#include <cmath>

#include "electrograms/ElgLayout.h"
#include "recording/Constants.h"

namespace velmora {
namespace {

// The times of every mark of electrode e in [begTime, begTime + winTime], ascending.
std::vector<int32_t> MarkTimesInWindow(const MarkTable& marks, int32_t e, int32_t begTime, int32_t winTime) {
  // Added in 64 bits, so a window near the top of the int32 range does not overflow. Marks exactly
  // on either end count.
  const int64_t end = int64_t{begTime} + winTime;
  std::vector<int32_t> times;
  for (int k = 1; k <= marks.NrMarks; ++k) {
    const MarkRecord& m = marks[k];
    if (MarkEleNr(m) == e && begTime <= m.Time && m.Time <= end) times.push_back(m.Time);
  }
  // Slot order need not be time order, and the intervals are taken between neighbours in this
  // list. Two marks at the same time give an interval of 0.
  std::sort(times.begin(), times.end());
  return times;
}

std::string TraceLine(const IntervalStatsInput& in, int32_t e, EleStatsTable& stats) {
  // These blanks stay in the line of a trace with fewer than two marks, which has no interval.
  std::string nr = " ", avg = " ", stDev = "  ", min = "   ", max = "    ", range = "    ";
  const std::vector<int32_t> times =
      e == NoValue ? std::vector<int32_t>() : MarkTimesInWindow(in.Marks, e, in.BegTime, in.WinTime);
  if (times.size() > 1) {
    std::vector<double> intervals;
    intervals.reserve(times.size() - 1);
    // Times 100, 350 and 900 give the intervals 250 and 550: average 400, StDev 212.1, range 300.
    for (std::size_t i = 1; i < times.size(); ++i)
      intervals.push_back(static_cast<double>(times[i]) - times[i - 1]);
    const BasicStatistics s = CalcStatistics(intervals);
    const auto n = static_cast<double>(intervals.size());
    nr = std::to_string(intervals.size());
    avg = FormatFixed(s.Avg, 1, true, in.Format);
    stDev = FormatFixed(s.StDev, 1, true, in.Format);
    min = FormatFixed(s.Min, 1, true, in.Format);
    max = FormatFixed(s.Max, 1, true, in.Format);
    range = std::to_string(Round(s.Max - s.Min));
    // Stored by electrode, not by trace, so two traces showing the same electrode fill the same
    // record with the same values.
    stats[static_cast<std::size_t>(e)] = {static_cast<double>(e), n, s.Avg, s.StDev, s.Min, s.Max,
                                          s.Max - s.Min};
  }
  const std::string gap = "    ";
  return std::to_string(e) + "      " + nr + gap + avg + gap + stDev + gap + min + gap + max + gap + range;
}

}  // namespace

BasicStatistics CalcStatistics(std::span<const double> values) {
  BasicStatistics s;
  double sum = 0;
  for (const double x : values) {
    sum += x;
    if (x > s.Max) s.Max = x;
    if (x < s.Min) s.Min = x;
  }
  if (values.empty()) return s;
  const auto n = static_cast<double>(values.size());
  s.Avg = sum / n;
  if (values.size() == 1) return s;
  double squares = 0;
  // A second pass is needed because the deviations are taken from the finished mean.
  for (const double x : values)
    squares += (x - s.Avg) * (x - s.Avg);
  s.StDev = std::sqrt(squares / (n - 1));
  return s;
}

void CalcIntervalStats(const IntervalStatsInput& in, std::vector<std::string>& memo, EleStatsTable& stats) {
  memo.emplace_back(IntervalStatsHeader);
  // Resetting EleNr is enough to empty a record, as EleStatsText skips those with NoValue. Without
  // it, electrodes of an earlier call that are no longer shown would stay in the text.
  for (EleStatRecord& record : stats)
    record.EleNr = NoValue;
  for (int t = 1; t <= in.Traces.NrTraces; ++t)
    memo.push_back(TraceLine(in, TraceElectrode(in.Traces, in.Matrix, t), stats));
}

std::string EleStatsText(const std::string& elgFileName, const EleStatsTable& stats,
                         const NumberFormat& format) {
  std::string text = elgFileName + "\r\nEleNr\tNr\tAvg\tStDev\tMin\tMax\tRange\r\n";
  for (int e = 1; e <= MaxChannels; ++e) {
    const EleStatRecord& s = stats[static_cast<std::size_t>(e)];
    if (s.EleNr == NoValue) continue;
    // Counts, Min, Max and Range are rounded to whole numbers here, while the memo line gives Min
    // and Max one decimal.
    text += std::to_string(e) + '\t' + std::to_string(Round(s.Nr)) + '\t' +
            FormatFixed(s.Avg, 1, true, format) + '\t' + FormatFixed(s.StDev, 1, true, format) + '\t' +
            std::to_string(Round(s.Min)) + '\t' + std::to_string(Round(s.Max)) + '\t' +
            std::to_string(Round(s.Range)) + "\r\n";
  }
  return text;
}

}  // namespace velmora
