/*
 * Checks the interval from each mark to the latest earlier mark on its electrode against fixed
 * numbers and against a slow, plain scan. A table is filled slot by slot, an index is built over
 * it, and CalcMarkIntervals writes its results into the table's AmplSlope records, from where they
 * are read back for comparison.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "electrograms/ElgMarks.h"
#include "recording/Constants.h"

namespace velmora {
namespace {

// Slots count from 1. NrMarks grows to the highest slot written, so slots may be filled in any
// order, and the record is reset first so that nothing of an earlier mark stays.
void Put(MarkTable& marks, int k, int eleNr, int32_t time, int16_t type) {
  marks[k] = MarkRecord{};
  marks[k].EleNr = static_cast<int16_t>(eleNr);
  marks[k].Time = time;
  marks[k].Type = type;
  marks.NrMarks = std::max(marks.NrMarks, k);
}

// The intervals computed the plain way: for each mark, every other mark is looked at.
std::vector<int32_t> QuadraticIntervals(const MarkTable& marks, int32_t begTime, int32_t winTime,
                                        const ElgDisplaySettings& settings) {
  std::vector<int32_t> result(static_cast<std::size_t>(marks.NrMarks) + 1, NoValue);
  for (int k = 1; k <= marks.NrMarks; ++k) {
    const MarkRecord& mk = marks[k];
    const int e = static_cast<uint16_t>(mk.EleNr);
    if (mk.Time == NoValue || e < 1 || e > MaxChannels || mk.Time < begTime || mk.Time > begTime + winTime)
      continue;
    bool found = false;
    int32_t latest = 0;
    for (int j = 1; j <= marks.NrMarks; ++j) {
      const MarkRecord& mj = marks[j];
      if (mj.Time == NoValue || static_cast<uint16_t>(mj.EleNr) != e || mj.Time >= mk.Time) continue;
      // A mark of type 1 looks back to type 1 alone: at 400 it skips the mark at 300 and takes the
      // one at 100, interval 300.
      if (mk.Type == 1 && mj.Type != 1) continue;
      if (!found || mj.Time > latest) latest = mj.Time;
      found = true;
    }
    if (!found) continue;
    const int32_t interval = mk.Time - latest;
    if (!settings.LimitIntervals || interval < settings.MaxIntervalVal)
      result[static_cast<std::size_t>(k)] = interval;
  }
  return result;
}

// The index is made from the finished table on each call. Slot 0 holds NoValue here and in the
// plain scan, so positions in both vectors match the mark numbers.
std::vector<int32_t> Intervals(MarkTable& marks, int32_t begTime, int32_t winTime,
                               const ElgDisplaySettings& settings) {
  ElgMarkIndex index(marks);
  CalcMarkIntervals(marks, index, begTime, winTime, settings);
  std::vector<int32_t> result(static_cast<std::size_t>(marks.NrMarks) + 1, NoValue);
  for (int k = 1; k <= marks.NrMarks; ++k)
    result[static_cast<std::size_t>(k)] = marks.AmplSlope->at(k).Interval;
  return result;
}

TEST(CalcMarkIntervals, SlowWavesFollowSlowWavesAndOtherMarksAnyMark) {
  MarkTable marks;
  Put(marks, 1, 1, 100, 1);
  Put(marks, 2, 1, 300, 2);  // any earlier mark: 100
  Put(marks, 3, 1, 400, 1);  // the earlier slow wave at 100, not the spike at 300
  Put(marks, 4, 1, 400, 1);  // a mark at the same time does not count
  Put(marks, 5, 1, 500, 2);  // the reference at 450
  Put(marks, 6, 1, NoValue, static_cast<int16_t>(NoValue));  // deleted
  Put(marks, 7, 1, 450, -1);
  Put(marks, 8, 2, 600, 1);     // first on its electrode
  Put(marks, 9, 1, 2000, 1);    // past the window
  Put(marks, 10, 300, 700, 1);  // no such electrode
  Put(marks, 11, -1, 800, 1);   // read as unsigned 16-bit: 65535, no electrode
  // A leftover value on the deleted mark: the NoValue expected there shows that slots without an
  // interval are cleared, not just passed over.
  marks.AmplSlope->at(6).Interval = 5;
  struct Case {
    bool Limit;
    int32_t Max;
    std::vector<int32_t> Expected;  // slots 1..11
  };
  const int32_t N = NoValue;
  const Case cases[] = {
      {false, 0, {N, 200, 300, 300, 50, N, 50, N, N, N, N}},
      {true, 300, {N, 200, N, N, 50, N, 50, N, N, N, N}},  // only intervals below the limit
  };
  // Both cases run on the same table, so the second also shows that the 300s written by the first
  // are replaced by NoValue.
  for (const Case& c : cases) {
    ElgDisplaySettings settings;
    settings.LimitIntervals = c.Limit;
    settings.MaxIntervalVal = c.Max;
    std::vector<int32_t> expected = {N};
    expected.insert(expected.end(), c.Expected.begin(), c.Expected.end());
    EXPECT_EQ(Intervals(marks, 0, 1000, settings), expected) << c.Limit;
  }
}

TEST(CalcMarkIntervals, MatchesThePlainScanOnRandomTables) {
  std::mt19937 random(2024);
  for (int round = 0; round < 20; ++round) {
    MarkTable marks;
    const int n = std::uniform_int_distribution<int>(1, 3000)(random);
    // Up to 3000 marks over 401 times and few electrodes give many equal times, which must not
    // count as earlier; electrodes -2 and -1 become 65534 and 65535 when read as unsigned.
    std::uniform_int_distribution<int> electrode(-2, 8), time(0, 400), type(-1, 3), percent(0, 99);
    for (int k = 1; k <= n; ++k) {
      const bool deleted = percent(random) < 10;
      const int e = electrode(random);
      Put(marks, k, e == 0 ? 300 : e,  // below 1: no electrode
          deleted ? NoValue : time(random), static_cast<int16_t>(deleted ? NoValue : type(random)));
    }
    ElgDisplaySettings settings;
    settings.LimitIntervals = percent(random) < 50;
    settings.MaxIntervalVal = time(random) / 4;
    const int32_t begTime = time(random) / 2;
    const int32_t winTime = time(random);
    const std::vector<int32_t> expected = QuadraticIntervals(marks, begTime, winTime, settings);
    EXPECT_EQ(Intervals(marks, begTime, winTime, settings), expected) << "round " << round;
  }
}

}  // namespace
}  // namespace velmora
