#pragma once

#include <cstdint>
#include <functional>

#include "electrograms/AdaptiveDetector.h"
#include "electrograms/ElgSettings.h"
#include "electrograms/MarkTable.h"
#include "recording/RecordingStore.h"

namespace velmora {

// The downstroke detector. It looks at the differentiated electrogram
//   D(t) = ElgData[t + d][e] - ElgData[t - d][e],  d = DiffDist div 2,
// at rows t, and finds the steepest downstroke (a negative D) inside a search window. The searches
// below take and give rows; Detect takes and gives times in ms, converting at the recording's rate.

// The parameters of the detector for one mark type (1..3; any other type uses the slow-wave ones).
struct DetectorParams {
  int32_t MinDiffVal = 0;
  int32_t SearchWidth = 0;
  int32_t DiffDist = 0;
};
DetectorParams ParamsOf(const DetectorSettings& settings, MarkType type);

// D(t) for electrode e at distance d; the caller keeps t - d and t + d inside the rows held. In
// 64 bits: two samples can lie further apart than a sample can hold.
inline int64_t DiffValue(const RecordingStore& store, int32_t e, int32_t t, int32_t d) {
  return int64_t{store.Elg(t + d, e)} - store.Elg(t - d, e);
}

// The rows a search may read: the window cut so that both t - d and t + d stay on rows the load
// wrote (1..RowsWritten). Start > End when nothing is left.
struct SearchWindow {
  int32_t Start = 0;
  int32_t End = -1;
};
SearchWindow ClampSearchWindow(const RecordingStore& store, int32_t start, int32_t end, int32_t diffDist);

// The row of the smallest D in rows start..end (the earliest of equal minima) when it is below
// MinDiffVal, else NoValue.
int32_t FindMinimum(const RecordingStore& store, int32_t e, int32_t start, int32_t end,
                    const DetectorParams& params);

// The first run of D below MinDiffVal in rows start..end, and within it the row of its smallest D
// (the earliest on ties); nothing after that run is looked at. NoValue when D never goes below.
int32_t FindFirstBelow(const RecordingStore& store, int32_t e, int32_t start, int32_t end,
                       const DetectorParams& params);

// found (ms), or NoValue when a mark of that type on that electrode lies within
// +-(doubleWidth div 2) ms of it.
int32_t AvoidDoubleMark(const MarkTable& marks, int32_t eleNr, int32_t type, int32_t found,
                        int32_t doubleWidth);

// One run of the detector as the automatic marking commands use it: the parameters of `Type`,
// the search criterion of the settings, and the beep that answers a search that finds nothing.
// The adaptive detector (the settings' Method) reads the electrodes' noise levels from `Noise`
// when given, computing the missing ones into it, and W's window from the grid spacing.
struct Detection {
  const RecordingStore& Store;
  const DetectorSettings& Settings;
  MarkType Type = MarkType::SlowWave;
  std::function<void()> Beep;
  NoiseLevels* Noise = nullptr;
  double GridSpacing = 0;  // mm between neighbouring electrodes; 0: not known
};

// The search over the rows of startMs..endMs on electrode e (beeping when it finds nothing), then,
// when double marks are avoided, the test against the marks of Type. The time of the find in ms,
// or NoValue when nothing is to be marked.
int32_t Detect(const Detection& detection, const MarkTable& marks, int32_t e, int32_t startMs, int32_t endMs);

// The half width in ms of the window a run near a time searches: the slow-wave search width's
// half, or for the adaptive detector the time the slowest propagation takes over the grid spacing.
int32_t NearHalfWidth(const Detection& detection);

}  // namespace velmora
