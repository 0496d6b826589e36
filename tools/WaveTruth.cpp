/*
 * Makes synthetic marks whose true wave is known and scores a computed grouping against them.
 * GenerateWaveMarks times the waves over a grid, drops some marks and adds stray ones;
 * AddWaveMarks copies marks into a mark table; ScoreWaves looks marks up in the computed wave
 * tables. The lookup is by electrode and exact time, so times must reach the tables unchanged.
 */
#include "WaveTruth.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <random>
#include <set>
#include <utility>

#include "recording/Numeric.h"

namespace velmora::tools {
namespace {

// A time as the sample nearest to it shows it: in whole ms of that sample's start.
int32_t SampleTime(double ms, int rate) {
  const double row = std::round(ms * rate / 1000);
  return Round(row * 1000 / rate);
}

}  // namespace

WaveMarks GenerateWaveMarks(const WaveMarksOptions& o) {
  WaveMarks out;
  ElectrodeMatrix& m = out.Matrix;
  m.NrMatrixCols = o.Cols;
  m.NrMatrixRows = o.Rows;
  m.EleDistance = o.Spacing;
  // Numbers run row by row and stop at MaxChannels; e ends one past the last electrode placed,
  // which the count and the stray marks below rely on.
  int e = o.FirstElectrode;
  for (int y = 1; y <= o.Rows; ++y) {
    for (int x = 1; x <= o.Cols && e <= MaxChannels; ++x, ++e) {
      m.MatrixCol[static_cast<std::size_t>(e)] = x;
      m.MatrixRow[static_cast<std::size_t>(e)] = y;
      m.Grid(x, y) = e;
    }
  }
  m.NrElectrodes = e - o.FirstElectrode;

  // The delay of each position after the start of a wave.
  const double a = o.Direction * std::numbers::pi / 180;
  // For a plane wave this is the distance along its direction, rows counting against the sine: at
  // 90 degrees, spacing 4 and speed 8, row 3 lies 1000 ms before row 1.
  auto delay = [&](int x, int y) {
    if (o.Pattern == WavePattern::Pacemaker)
      return 1000 * std::hypot(x - o.SourceCol, y - o.SourceRow) * o.Spacing / o.Speed;
    return 1000 * ((x - 1) * std::cos(a) - (y - 1) * std::sin(a)) * o.Spacing / o.Speed;
  };
  // Plane delays can be negative, so the smallest is subtracted below and a wave's start is when
  // it reaches its first grid position.
  double earliest = 1e300;
  for (int y = 1; y <= o.Rows; ++y) {
    for (int x = 1; x <= o.Cols; ++x)
      earliest = std::min(earliest, delay(x, y));
  }

  std::mt19937 random(o.Seed);
  std::uniform_real_distribution<double> jitter(-o.CycleJitter, o.CycleJitter);
  std::normal_distribution<double> noise(0, o.TimingNoise);
  std::vector<TrueMark> marks;
  double start = o.FirstStart;
  for (int w = 0; w < o.Waves; ++w) {
    for (int y = 1; y <= o.Rows; ++y) {
      for (int x = 1; x <= o.Cols; ++x) {
        const int electrode = m.Grid(x, y);
        if (electrode < FirstWorkingElectrode) continue;
        const double t = start + delay(x, y) - earliest + (o.TimingNoise > 0 ? noise(random) : 0);
        marks.push_back({electrode, SampleTime(std::max(t, 0.0), o.Rate), w});
        out.End = std::max(out.End, t);
      }
    }
    // The jitter accumulates, as each start builds on the previous one.
    start += o.Cycle * (1 + jitter(random));
  }
  out.End += 5000;
  out.NrWaves = o.Waves;

  // Missing and Stray are both shares of this count, taken before any mark is dropped: with 640
  // marks, 0.05 drops 32 and adds 32. Missing must not exceed 1.
  const auto waveMarks = static_cast<double>(marks.size());
  std::shuffle(marks.begin(), marks.end(), random);
  marks.resize(marks.size() - static_cast<std::size_t>(std::lround(o.Missing * waveMarks)));

  // The marks of each electrode by time: a stray mark keeps the refractory period from them.
  std::map<int, std::set<int32_t>> taken;
  for (const TrueMark& mark : marks)
    taken[mark.Electrode].insert(mark.Time);
  auto clear = [&](int electrode, int32_t time) {
    const std::set<int32_t>& times = taken[electrode];
    // The first mark from time - Refractory on decides: for time 10000 and a period of 2000, a
    // mark from 8000 to 12000, ends included, blocks the stray.
    const auto next = times.lower_bound(time - static_cast<int32_t>(o.Refractory));
    return next == times.end() || *next > time + o.Refractory;
  };
  std::vector<int> electrodes;
  for (int k = std::max(o.FirstElectrode, FirstWorkingElectrode); k < e; ++k)
    electrodes.push_back(k);
  if (!electrodes.empty()) {
    std::uniform_int_distribution<std::size_t> anyElectrode(0, electrodes.size() - 1);
    std::uniform_real_distribution<double> anyTime(0, out.End);
    // Only an accepted stray counts n down, so the electrodes must have enough free time for the
    // loop to end.
    for (long n = std::lround(o.Stray * waveMarks); n > 0;) {
      const TrueMark stray{electrodes[anyElectrode(random)], SampleTime(anyTime(random), o.Rate), -1};
      if (!clear(stray.Electrode, stray.Time)) continue;
      taken[stray.Electrode].insert(stray.Time);
      marks.push_back(stray);
      --n;
    }
  }
  std::sort(marks.begin(), marks.end(), [](const TrueMark& x, const TrueMark& y) {
    return std::pair(x.Electrode, x.Time) < std::pair(y.Electrode, y.Time);
  });
  out.Marks = std::move(marks);
  return out;
}

void AddWaveMarks(const std::vector<TrueMark>& marks, MarkTable& table, MarkType type) {
  for (const TrueMark& mark : marks) {
    if (table.NrMarks >= MaxMarks) return;
    MarkRecord& r = table[++table.NrMarks];
    r = MarkRecord{};
    r.EleNr = static_cast<int16_t>(mark.Electrode);
    r.Type = TypeCode(type);
    r.Time = mark.Time;
    r.Attribute = 2;
    r.Shown = 1;
  }
}

WaveScore ScoreWaves(const std::vector<TrueMark>& marks, int nrTrueWaves, const WaveTables& tables,
                     int32_t nrWaves, int32_t refTime) {
  // The computed wave of each (electrode, time).
  std::map<std::pair<int, int32_t>, int> computed;
  for (int e = FirstWorkingElectrode; e <= MaxChannels; ++e) {
    for (int n = 1; n <= nrWaves; ++n) {
      // Table times are relative to refTime, mark times are not.
      const int32_t t = tables.WaveTime(e, n);
      if (t != NoValue) computed[{e, t + refTime}] = n;
    }
  }
  // 0 means that no computed wave holds the mark; it is free for this because computed waves count
  // from 1.
  auto waveOf = [&](const TrueMark& mark) {
    const auto it = computed.find({mark.Electrode, mark.Time});
    return it == computed.end() ? 0 : it->second;
  };
  // The true waves each computed wave holds marks of.
  std::map<int, std::set<int>> holds;
  std::vector<std::map<int, int>> spread(static_cast<std::size_t>(std::max(nrTrueWaves, 0)));
  for (const TrueMark& mark : marks) {
    if (mark.Electrode < FirstWorkingElectrode || mark.Wave < 0 || mark.Wave >= nrTrueWaves) continue;
    const int n = waveOf(mark);
    ++spread[static_cast<std::size_t>(mark.Wave)][n];
    if (n != 0) holds[n].insert(mark.Wave);
  }
  WaveScore score;
  for (const std::map<int, int>& parts : spread) {
    if (parts.empty()) continue;
    ++score.TrueWaves;
    int most = 0, mostMarks = 0;
    for (const auto& [n, count] : parts) {
      if (n != 0 && count > mostMarks) {
        most = n;
        mostMarks = count;
      }
    }
    // One missed mark is enough for a split, since 0 is then a second part; the second test
    // catches a wave missed entirely.
    const bool split = parts.size() > 1 || parts.begin()->first == 0;
    // Only the largest part is checked for merging. Two true waves that both lie whole in computed
    // wave 1 count as two merged and none whole; a wave can be both split and merged.
    const bool merged = most != 0 && holds[most].size() > 1;
    score.Whole += !split && !merged;
    score.Split += split;
    score.Merged += merged;
  }
  return score;
}

}  // namespace velmora::tools
