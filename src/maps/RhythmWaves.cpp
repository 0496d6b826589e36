#include "maps/RhythmWaves.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <queue>
#include <tuple>
#include <unordered_set>

#include "maps/MarksByElectrode.h"

namespace velmora {
namespace {

// The median of values (sorted in place); values must not be empty.
int64_t Median(std::vector<int64_t>& values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

constexpr int kNoMark = -1;
constexpr int kNoWave = -1;
// Passes of giving every mark again to the wave that predicts it best; the assignment settles in
// two or three.
constexpr int kMaxRepairPasses = 8;
// Once a wave's sites surround a position, they predict its time well: a mark further from the
// prediction than this share of the difference is not the wave's, and one further than kSuspect
// is kept but predicts nothing for its neighbours.
constexpr double kRepairWindow = 0.25;
constexpr double kSuspect = 0.125;
constexpr double kKeepWindow = 0.5;

struct Point {
  int Dx;
  int Dy;
  double Time;
};

// Solves the n x n system a x = b in place by elimination with partial pivoting; false when it is
// singular or nearly so.
template <int N>
bool Solve(double (&a)[N][N], double (&b)[N]) {
  for (int col = 0; col < N; ++col) {
    int pivot = col;
    for (int r = col + 1; r < N; ++r) {
      if (std::abs(a[r][col]) > std::abs(a[pivot][col])) pivot = r;
    }
    if (std::abs(a[pivot][col]) < 1e-6) return false;
    if (pivot != col) {
      for (int c = 0; c < N; ++c)
        std::swap(a[col][c], a[pivot][c]);
      std::swap(b[col], b[pivot]);
    }
    for (int r = col + 1; r < N; ++r) {
      const double f = a[r][col] / a[col][col];
      for (int c = col; c < N; ++c)
        a[r][c] -= f * a[col][c];
      b[r] -= f * b[col];
    }
  }
  for (int r = N - 1; r >= 0; --r) {
    for (int c = r + 1; c < N; ++c)
      b[r] -= a[r][c] * b[c];
    b[r] /= a[r][r];
  }
  return true;
}

// The value at (0, 0) of the least-squares plane t = a + b x + c y through the points (fitted to
// the times less `mean`, for precision); false when the points lie on a line.
bool PlaneAtCentre(const Point* points, int n, double mean, double& value) {
  double a[3][3] = {};
  double b[3] = {};
  for (int i = 0; i < n; ++i) {
    const double terms[3] = {1, static_cast<double>(points[i].Dx), static_cast<double>(points[i].Dy)};
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 3; ++c)
        a[r][c] += terms[r] * terms[c];
      b[r] += terms[r] * (points[i].Time - mean);
    }
  }
  if (!Solve(a, b)) return false;
  value = mean + b[0];
  return true;
}

// The time at (0, 0) that the points around it predict: the plane through them by least squares,
// or their mean when they do not span one.
double PredictAtCentre(const Point* points, int n) {
  double sum = 0;
  for (int i = 0; i < n; ++i)
    sum += points[i].Time;
  const double mean = sum / n;
  double value = mean;
  if (n >= 3 && PlaneAtCentre(points, n, mean, value)) return value;
  return mean;
}

class RhythmGrouping {
 public:
  RhythmGrouping(const ElectrodeMatrix& matrix, const MarkTable& marks, MarkType type, int32_t refTime)
      : cols_(std::clamp(matrix.NrMatrixCols, 0, MaxGridSize)),
        rows_(std::clamp(matrix.NrMatrixRows, 0, MaxGridSize)),
        electrodeAt_(static_cast<std::size_t>(cols_ * rows_), NoValue),
        positionOf_(MaxChannels + 1, -1),
        marksAt_(static_cast<std::size_t>(cols_ * rows_)) {
    // From the highest electrode down, so that the lowest-numbered one of a position stays.
    for (int e = MaxChannels; e >= 1; --e) {
      const int col = matrix.MatrixCol[static_cast<std::size_t>(e)];
      const int row = matrix.MatrixRow[static_cast<std::size_t>(e)];
      if (col < 1 || col > cols_ || row < 1 || row > rows_) continue;
      electrodeAt_[static_cast<std::size_t>(Pos(col, row))] = e;
    }
    for (std::size_t p = 0; p < electrodeAt_.size(); ++p) {
      if (electrodeAt_[p] != NoValue)
        positionOf_[static_cast<std::size_t>(electrodeAt_[p])] = static_cast<int>(p);
    }
    for (int k = 1; k <= marks.NrMarks; ++k) {
      const MarkRecord& m = marks[k];
      const int e = MarkElectrode(m);
      if (e < FirstWorkingElectrode || e > MaxChannels) continue;
      if (m.Type != TypeCode(type) || m.Time == NoValue || m.Time < refTime) continue;
      const int p = positionOf_[static_cast<std::size_t>(e)];
      if (p < 0) continue;
      times_.push_back(m.Time - refTime);
      positionOfMark_.push_back(p);
      marksAt_[static_cast<std::size_t>(p)].push_back(static_cast<int>(times_.size()) - 1);
    }
    // Each position's marks by time; equal times in table order.
    for (auto& ids : marksAt_)
      std::stable_sort(ids.begin(), ids.end(), [this](int a, int b) { return times_[a] < times_[b]; });
    owner_.assign(times_.size(), kNoWave);
    site_.assign(electrodeAt_.size(), kNoMark);
    version_.assign(electrodeAt_.size(), 0);
  }

  WaveRhythm Rhythm() const {
    std::vector<std::vector<int32_t>> times(marksAt_.size());
    for (std::size_t p = 0; p < marksAt_.size(); ++p) {
      for (const int id : marksAt_[p])
        times[p].push_back(times_[static_cast<std::size_t>(id)]);
    }
    return EstimateRhythm(times);
  }

  int32_t Span() const {
    if (times_.empty()) return 0;
    const auto [lo, hi] = std::minmax_element(times_.begin(), times_.end());
    return *hi - *lo;
  }

  void Group(int64_t difference, const std::function<void(int)>& beforeWave) {
    diff_ = static_cast<double>(difference);
    Grow(beforeWave);
    DissolveStrayWaves();
    for (int pass = 0; pass < kMaxRepairPasses; ++pass) {
      if (!Reassign()) break;
    }
    waves_.erase(std::remove_if(waves_.begin(), waves_.end(), [](const Wave& w) { return w.Sites.empty(); }),
                 waves_.end());
  }

  // The waves by their earliest time, at most MaxWaves, into the tables; the other marks into
  // TimBuf. Returns the marks in no wave.
  int32_t Write(WaveTables& t, int32_t& nrWaves) {
    for (Wave& w : waves_) {
      w.Earliest = std::numeric_limits<int32_t>::max();
      for (const auto& [p, id] : w.Sites)
        w.Earliest = std::min(w.Earliest, times_[static_cast<std::size_t>(id)]);
    }
    std::stable_sort(waves_.begin(), waves_.end(),
                     [](const Wave& a, const Wave& b) { return a.Earliest < b.Earliest; });
    for (auto& slots : *t.TimBuf)
      slots.fill(NoValue);
    for (auto& waves : *t.WaveBuf)
      waves.fill(NoValue);
    t.ActiveTime.fill(NoValue);
    t.NrTimes.fill(0);
    std::vector<bool> inTable(times_.size(), false);
    nrWaves = std::min<int32_t>(static_cast<int32_t>(waves_.size()), MaxWaves);
    for (int n = 1; n <= nrWaves; ++n) {
      for (const auto& [p, id] : waves_[static_cast<std::size_t>(n - 1)].Sites) {
        t.Wave(electrodeAt_[static_cast<std::size_t>(p)], n) = times_[static_cast<std::size_t>(id)];
        inTable[static_cast<std::size_t>(id)] = true;
      }
    }
    int32_t left = 0;
    for (std::size_t p = 0; p < marksAt_.size(); ++p) {
      const int e = electrodeAt_[p];
      for (const int id : marksAt_[p]) {
        if (inTable[static_cast<std::size_t>(id)]) continue;
        ++left;
        int32_t& count = t.NrTimes[static_cast<std::size_t>(e)];
        if (count < MaxTimesPerElectrode) t.Tim(e, ++count) = times_[static_cast<std::size_t>(id)];
      }
    }
    return left;
  }

 private:
  struct Wave {
    std::vector<std::pair<int, int>> Sites;  // (position, mark)
    int32_t Earliest = 0;
  };

  int Pos(int col, int row) const { return (col - 1) * rows_ + (row - 1); }
  int ColOf(int p) const { return p / rows_ + 1; }
  int RowOf(int p) const { return p % rows_ + 1; }
  double TimeOf(int id) const { return times_[static_cast<std::size_t>(id)]; }

  // Calls f(q, dx, dy) for each position around p within `radius` columns and rows that holds an
  // electrode: the 8 neighbours, or with radius 2 the 24 positions of the 5 x 5 block.
  template <typename F>
  void ForNeighbours(int p, F&& f, int radius = 1) const {
    const int col = ColOf(p), row = RowOf(p);
    for (int dx = -radius; dx <= radius; ++dx) {
      for (int dy = -radius; dy <= radius; ++dy) {
        if (dx == 0 && dy == 0) continue;
        const int c = col + dx, r = row + dy;
        if (c < 1 || c > cols_ || r < 1 || r > rows_) continue;
        const int q = Pos(c, r);
        if (electrodeAt_[static_cast<std::size_t>(q)] != NoValue) f(q, dx, dy);
      }
    }
  }

  // The mark at position p closest in time to `time`, of those `usable` accepts; kNoMark when
  // none. Of two equally close, the earlier.
  template <typename Usable>
  int Closest(int p, double time, Usable&& usable) const {
    const std::vector<int>& ids = marksAt_[static_cast<std::size_t>(p)];
    auto it =
        std::lower_bound(ids.begin(), ids.end(), time, [this](int id, double v) { return TimeOf(id) < v; });
    int best = kNoMark;
    double bestDistance = 0;
    for (auto up = it; up != ids.end(); ++up) {
      if (!usable(*up)) continue;
      best = *up;
      bestDistance = TimeOf(*up) - time;
      break;
    }
    for (auto down = it; down != ids.begin();) {
      --down;
      if (!usable(*down)) continue;
      if (best == kNoMark || time - TimeOf(*down) <= bestDistance) best = *down;
      break;
    }
    return best;
  }

  // The site's time at column col + dx, row row + dy in site_, or false.
  bool SiteTime(int col, int row, int dx, int dy, double& time) const {
    const int c = col + dx, r = row + dy;
    if (c < 1 || c > cols_ || r < 1 || r > rows_) return false;
    const int id = site_[static_cast<std::size_t>(Pos(c, r))];
    if (id == kNoMark) return false;
    time = TimeOf(id);
    return true;
  }

  // The time the sites in site_ around p predict for p; false when none of them holds a site.
  // Each line of sites through p gives an estimate: the mean of two opposite neighbours, or the
  // neighbour and the site beyond it carried on by one step; their median is taken, so that one
  // stray site among them moves it little. With fewer than three such lines, the surface through
  // the neighbours.
  bool Predict(int p, double& time) const {
    const int col = ColOf(p), row = RowOf(p);
    double estimates[12];
    int k = 0;
    constexpr int kLines[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
    for (const auto& d : kLines) {
      double a = 0, b = 0;
      if (SiteTime(col, row, d[0], d[1], a) && SiteTime(col, row, -d[0], -d[1], b))
        estimates[k++] = (a + b) / 2;
      for (const int sign : {1, -1}) {
        double near = 0, far = 0;
        if (SiteTime(col, row, sign * d[0], sign * d[1], near) &&
            SiteTime(col, row, 2 * sign * d[0], 2 * sign * d[1], far))
          estimates[k++] = 2 * near - far;
      }
    }
    if (k >= 3) {
      // At most twelve: sorted by insertion.
      for (int i = 1; i < k; ++i) {
        for (int j = i; j > 0 && estimates[j - 1] > estimates[j]; --j)
          std::swap(estimates[j - 1], estimates[j]);
      }
      time = k % 2 == 1 ? estimates[k / 2] : (estimates[k / 2 - 1] + estimates[k / 2]) / 2;
      // With all eight neighbours, the quadratic surface through them, which a curved front
      // bends less than the lines: half the four beside less a quarter of the four at the corners.
      // Taken only where it agrees with the median, which a stray neighbour would move it from.
      double beside = 0, corners = 0, t = 0;
      int n = 0;
      for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
          if ((dx != 0 || dy != 0) && SiteTime(col, row, dx, dy, t)) {
            ++n;
            (dx == 0 || dy == 0 ? beside : corners) += t;
          }
        }
      }
      const double quadratic = beside / 2 - corners / 4;
      if (n == 8 && std::abs(quadratic - time) < diff_ * kSuspect) time = quadratic;
      return true;
    }
    // Else the plane through the sites of the 5 x 5 block around p; a gap of one electrode does
    // not cut a wave.
    Point points[24];
    int n = 0;
    ForNeighbours(
        p,
        [&](int q, int dx, int dy) {
          const int id = site_[static_cast<std::size_t>(q)];
          if (id != kNoMark) points[n++] = {dx, dy, TimeOf(id)};
        },
        2);
    if (n == 0) return false;
    time = PredictAtCentre(points, n);
    return true;
  }

  // How well mark id agrees with the marks around it: how far its time lies from the plane through
  // the closest marks of its neighbours within the difference, plus a share of the difference for
  // each neighbour without one. The marks that agree best seed the waves first.
  double SeedScore(int id) const {
    const int p = positionOfMark_[static_cast<std::size_t>(id)];
    const double t = TimeOf(id);
    Point points[8];
    int n = 0;
    ForNeighbours(p, [&](int q, int dx, int dy) {
      const int u = Closest(q, t, [](int) { return true; });
      if (u != kNoMark && std::abs(TimeOf(u) - t) < diff_) points[n++] = {dx, dy, TimeOf(u)};
    });
    const double missing = (8 - n) * diff_ / 16;
    if (n < 2) return 2 * diff_ + missing;
    return std::abs(t - PredictAtCentre(points, n)) + missing;
  }

  // Seeds waves from the marks in the order of their seed scores and grows each over the grid.
  void Grow(const std::function<void(int)>& beforeWave) {
    std::vector<std::pair<double, int>> order;
    order.reserve(times_.size());
    for (std::size_t id = 0; id < times_.size(); ++id)
      order.emplace_back(SeedScore(static_cast<int>(id)), static_cast<int>(id));
    std::stable_sort(order.begin(), order.end(), [this](const auto& a, const auto& b) {
      if (a.first != b.first) return a.first < b.first;
      return TimeOf(a.second) < TimeOf(b.second);
    });
    for (const auto& [score, id] : order) {
      if (owner_[static_cast<std::size_t>(id)] != kNoWave) continue;
      if (beforeWave) beforeWave(static_cast<int>(waves_.size()) + 1);
      GrowFrom(id);
    }
  }

  struct Candidate {
    double Residual;
    int Position;
    int Mark;
    int Version;
    bool operator>(const Candidate& o) const {
      return std::tie(Residual, Position) > std::tie(o.Residual, o.Position);
    }
  };

  void GrowFrom(int seed) {
    const int w = static_cast<int>(waves_.size());
    waves_.emplace_back();
    Wave& wave = waves_.back();
    std::priority_queue<Candidate, std::vector<Candidate>, std::greater<>> front;
    auto take = [&](int p, int id) {
      site_[static_cast<std::size_t>(p)] = id;
      owner_[static_cast<std::size_t>(id)] = w;
      wave.Sites.emplace_back(p, id);
      ForNeighbours(
          p,
          [&](int q, int, int) {
            if (site_[static_cast<std::size_t>(q)] != kNoMark) return;
            double predicted = 0;
            Predict(q, predicted);
            const int m = Closest(q, predicted,
                                  [this](int u) { return owner_[static_cast<std::size_t>(u)] == kNoWave; });
            const int version = ++version_[static_cast<std::size_t>(q)];
            if (m == kNoMark) return;
            const double residual = std::abs(TimeOf(m) - predicted);
            if (residual < diff_) front.push({residual, q, m, version});
          },
          2);
    };
    take(positionOfMark_[static_cast<std::size_t>(seed)], seed);
    while (!front.empty()) {
      const Candidate c = front.top();
      front.pop();
      if (c.Version != version_[static_cast<std::size_t>(c.Position)]) continue;
      if (site_[static_cast<std::size_t>(c.Position)] != kNoMark) continue;
      take(c.Position, c.Mark);
    }
    for (const auto& [p, id] : wave.Sites)
      site_[static_cast<std::size_t>(p)] = kNoMark;
  }

  // Waves that reach fewer than a tenth of the sites of the largest (and fewer than 3 once the
  // largest has 10) are stray marks: their marks go back to no wave.
  void DissolveStrayWaves() {
    std::size_t largest = 0;
    for (const Wave& w : waves_)
      largest = std::max(largest, w.Sites.size());
    const std::size_t least = std::max<std::size_t>((largest + 9) / 10, largest >= 10 ? 3 : 1);
    std::vector<Wave> kept;
    for (Wave& w : waves_) {
      if (w.Sites.size() >= least) {
        kept.push_back(std::move(w));
      }
    }
    waves_ = std::move(kept);
    std::fill(owner_.begin(), owner_.end(), kNoWave);
    for (std::size_t w = 0; w < waves_.size(); ++w) {
      for (const auto& [p, id] : waves_[w].Sites)
        owner_[static_cast<std::size_t>(id)] = static_cast<int>(w);
    }
  }

  // Gives every mark again to the wave whose sites around its electrode predict its time best:
  // each wave proposes, on its sites and around them, the marks nearer to its prediction than the
  // difference, and the closest proposals are granted first, one mark per wave and position and
  // one wave per mark. Returns whether anything changed.
  bool Reassign() {
    struct Proposal {
      double Residual;
      int Wave;
      int Position;
      int Mark;
    };
    std::vector<Proposal> proposals;
    std::vector<int> considered;
    std::vector<std::pair<int, int>> suspects;
    std::vector<char> seen(site_.size(), 0);
    for (std::size_t w = 0; w < waves_.size(); ++w) {
      const Wave& wave = waves_[w];
      considered.clear();
      for (const auto& [p, id] : wave.Sites) {
        site_[static_cast<std::size_t>(p)] = id;
        if (!seen[static_cast<std::size_t>(p)]) {
          seen[static_cast<std::size_t>(p)] = 1;
          considered.push_back(p);
        }
        ForNeighbours(
            p,
            [&](int q, int, int) {
              if (seen[static_cast<std::size_t>(q)]) return;
              seen[static_cast<std::size_t>(q)] = 1;
              considered.push_back(q);
            },
            2);
      }
      // Sites far from what the sites around them predict are most likely stray marks that fill
      // the gap of a missing one: they keep their place, but predict nothing for their neighbours.
      suspects.clear();
      for (const auto& [p, id] : wave.Sites) {
        site_[static_cast<std::size_t>(p)] = kNoMark;
        double predicted = 0;
        if (Predict(p, predicted) && std::abs(TimeOf(id) - predicted) > diff_ * kSuspect)
          suspects.emplace_back(p, id);
        site_[static_cast<std::size_t>(p)] = id;
      }
      for (const auto& [p, id] : suspects)
        site_[static_cast<std::size_t>(p)] = kNoMark;
      for (const int p : considered) {
        // Without its own site: what the wave around p says p's time should be.
        const int trusted = site_[static_cast<std::size_t>(p)];
        int own = trusted;
        for (const auto& [q, id] : suspects) {
          if (q == p) own = id;
        }
        site_[static_cast<std::size_t>(p)] = kNoMark;
        double predicted = 0;
        const bool known = Predict(p, predicted);
        site_[static_cast<std::size_t>(p)] = trusted;
        if (!known) {
          // A site with no neighbour in its wave keeps its mark.
          if (own != kNoMark) proposals.push_back({0, static_cast<int>(w), p, own});
          continue;
        }
        const std::vector<int>& ids = marksAt_[static_cast<std::size_t>(p)];
        const double window = diff_ * kRepairWindow;
        auto it = std::lower_bound(ids.begin(), ids.end(), predicted - window,
                                   [this](int id, double v) { return TimeOf(id) <= v; });
        for (; it != ids.end() && TimeOf(*it) < predicted + window; ++it) {
          if (*it != own)
            proposals.push_back({std::abs(TimeOf(*it) - predicted), static_cast<int>(w), p, *it});
        }
        // The wave's own mark there keeps its place further out, where the sites around it are
        // few or far and predict it less well.
        if (own != kNoMark && std::abs(TimeOf(own) - predicted) < diff_ * kKeepWindow)
          proposals.push_back({std::abs(TimeOf(own) - predicted), static_cast<int>(w), p, own});
      }
      for (const int p : considered)
        site_[static_cast<std::size_t>(p)] = kNoMark;
      for (const int p : considered)
        seen[static_cast<std::size_t>(p)] = 0;
    }
    std::stable_sort(proposals.begin(), proposals.end(), [](const Proposal& a, const Proposal& b) {
      return std::tie(a.Residual, a.Wave, a.Position) < std::tie(b.Residual, b.Wave, b.Position);
    });
    std::vector<int> newOwner(times_.size(), kNoWave);
    std::vector<std::vector<std::pair<int, int>>> sites(waves_.size());
    std::unordered_set<int64_t> granted;  // wave * positions + position
    const auto positions = static_cast<int64_t>(site_.size());
    for (const Proposal& pr : proposals) {
      if (newOwner[static_cast<std::size_t>(pr.Mark)] != kNoWave) continue;
      if (!granted.insert(pr.Wave * positions + pr.Position).second) continue;
      newOwner[static_cast<std::size_t>(pr.Mark)] = pr.Wave;
      sites[static_cast<std::size_t>(pr.Wave)].emplace_back(pr.Position, pr.Mark);
    }
    const bool changed = newOwner != owner_;
    owner_ = std::move(newOwner);
    for (std::size_t w = 0; w < waves_.size(); ++w)
      waves_[w].Sites = std::move(sites[w]);
    return changed;
  }

  int cols_ = 0;
  int rows_ = 0;
  std::vector<int32_t> electrodeAt_;  // electrode at each position, column by column
  std::vector<int> positionOf_;       // position of each electrode, -1 when it has none
  std::vector<std::vector<int>> marksAt_;
  std::vector<int32_t> times_;  // per mark, relative to the reference time
  std::vector<int> positionOfMark_;
  std::vector<int> owner_;    // wave of each mark
  std::vector<int> site_;     // mark of the wave being grown or looked at, per position
  std::vector<int> version_;  // per position: the latest candidate on the front is the valid one
  std::vector<Wave> waves_;
  double diff_ = 0;
};

}  // namespace

WaveRhythm EstimateRhythm(const std::vector<std::vector<int32_t>>& times) {
  std::vector<int64_t> intervals;
  std::vector<int32_t> sorted;
  for (const std::vector<int32_t>& electrode : times) {
    sorted = electrode;
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t i = 1; i < sorted.size(); ++i) {
      if (sorted[i] > sorted[i - 1]) intervals.push_back(static_cast<int64_t>(sorted[i]) - sorted[i - 1]);
    }
  }
  WaveRhythm rhythm;
  if (intervals.empty()) return rhythm;
  const int64_t first = Median(intervals);
  std::vector<int64_t> near;
  for (const int64_t i : intervals) {
    if (2 * i >= first && 2 * i <= 3 * first) near.push_back(i);
  }
  const int64_t cycle = near.empty() ? first : Median(near);
  rhythm.Cycle = static_cast<int32_t>(std::min<int64_t>(cycle, std::numeric_limits<int32_t>::max()));
  rhythm.Difference = std::max<int32_t>(1, rhythm.Cycle / 2);
  rhythm.NrIntervals = static_cast<int32_t>(near.empty() ? intervals.size() : near.size());
  return rhythm;
}

RhythmWavesResult CalculateRhythmWaves(WaveTables& tables, const ElectrodeMatrix& matrix,
                                       const MarkTable& marks, MarkType type, int32_t refTime,
                                       const std::function<void(int)>& beforeWave) {
  RhythmGrouping grouping(matrix, marks, type, refTime);
  RhythmWavesResult result;
  result.Rhythm = grouping.Rhythm();
  result.Difference = result.Rhythm.Cycle > 0
                          ? result.Rhythm.Difference
                          : static_cast<int32_t>(std::min<int64_t>(int64_t{grouping.Span()} + 1,
                                                                   std::numeric_limits<int32_t>::max()));
  grouping.Group(result.Difference, beforeWave);
  result.MarksInNoWave = grouping.Write(tables, result.NrWaves);
  return result;
}

}  // namespace velmora
