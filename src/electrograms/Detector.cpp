#include "electrograms/Detector.h"

#include <algorithm>
#include <cstdlib>

#include "electrograms/TraceSweep.h"
#include "recording/Constants.h"
#include "recording/SampleTime.h"

namespace velmora {
namespace {

// D starts its search from this value: a D at or above it is never a find.
constexpr int32_t SearchStartValue = 9999;

bool OnChannel(int32_t e) {
  return e >= 1 && e <= MaxChannels;
}

// The adaptive search over rows start..end of electrode e: the row position of its find, or a
// negative value.
double AdaptiveSearch(const Detection& detection, int32_t e, int32_t start, int32_t end) {
  const RecordingStore& store = detection.Store;
  const AdaptiveDetectorSettings& settings = detection.Settings.Adaptive;
  const SlopeSpans spans = SpansOf(store, settings);
  const double noise =
      detection.Noise != nullptr ? detection.Noise->Of(store, e, spans) : NoiseLevel(store, e, spans);
  return FindSteepest(store, e, start, end, settings, noise);
}

}  // namespace

DetectorParams ParamsOf(const DetectorSettings& settings, MarkType type) {
  int code = TypeCode(type);
  if (code < 1 || code > 3) code = 1;
  const auto i = static_cast<std::size_t>(code);
  return {settings.MinDiffVal[i], settings.SearchWidth[i], settings.DiffDist[i]};
}

// The first row of ElgData is row 1: a window reaching before row d + 1 starts there, one reaching
// past the last row written less d ends there. A negative distance reads the same rows the other
// way.
SearchWindow ClampSearchWindow(const RecordingStore& store, int32_t start, int32_t end, int32_t diffDist) {
  const int64_t d = std::abs(int64_t{diffDist / 2});
  const int64_t first = std::max<int64_t>(start, d + 1);
  const int64_t last = std::min<int64_t>(end, RowsWritten(store) - d);
  if (first > last) return {};
  return {static_cast<int32_t>(first), static_cast<int32_t>(last)};
}

int32_t FindMinimum(const RecordingStore& store, int32_t e, int32_t start, int32_t end,
                    const DetectorParams& params) {
  if (!OnChannel(e)) return NoValue;
  const SearchWindow w = ClampSearchWindow(store, start, end, params.DiffDist);
  const int32_t d = params.DiffDist / 2;
  int64_t best = SearchStartValue;
  int32_t found = NoValue;
  for (int32_t t = w.Start; t <= w.End; ++t) {
    const int64_t value = DiffValue(store, e, t, d);
    if (value < best) {
      best = value;
      found = t;
    }
  }
  return found != NoValue && best < params.MinDiffVal ? found : NoValue;
}

int32_t FindFirstBelow(const RecordingStore& store, int32_t e, int32_t start, int32_t end,
                       const DetectorParams& params) {
  if (!OnChannel(e)) return NoValue;
  const SearchWindow w = ClampSearchWindow(store, start, end, params.DiffDist);
  const int32_t d = params.DiffDist / 2;
  int32_t t = w.Start;
  while (t <= w.End && DiffValue(store, e, t, d) >= params.MinDiffVal)
    ++t;
  if (t > w.End) return NoValue;
  // The run is open at t: its first value is a find even when it is not below the search's
  // start value, which only a level above that value allows.
  int64_t best = std::min<int64_t>(DiffValue(store, e, t, d), SearchStartValue);
  int32_t found = t;
  for (++t; t <= w.End; ++t) {
    const int64_t value = DiffValue(store, e, t, d);
    if (value >= params.MinDiffVal) break;
    if (value < best) {
      best = value;
      found = t;
    }
  }
  return found;
}

int32_t AvoidDoubleMark(const MarkTable& marks, int32_t eleNr, int32_t type, int32_t found,
                        int32_t doubleWidth) {
  if (found == NoValue) return NoValue;
  const int64_t h = doubleWidth / 2;
  for (int k = 1; k <= marks.NrMarks; ++k) {
    const MarkRecord& mark = marks[k];
    if (static_cast<uint16_t>(mark.EleNr) != eleNr || mark.Type != type) continue;
    if (found - h <= mark.Time && mark.Time <= found + h) return NoValue;
  }
  return found;
}

int32_t Detect(const Detection& detection, const MarkTable& marks, int32_t e, int32_t startMs,
               int32_t endMs) {
  const RecordingStore& store = detection.Store;
  const DetectorParams params = ParamsOf(detection.Settings, detection.Type);
  const int32_t start = RowOfTime(store, startMs);
  const int32_t end = RowOfTime(store, endMs);
  if (detection.Settings.Method == DetectorMethod::Adaptive) {
    const double position = OnChannel(e) ? AdaptiveSearch(detection, e, start, end) : -1;
    if (position < 0) {
      if (detection.Beep) detection.Beep();
      return NoValue;
    }
    const int32_t found = TimeOfRowPosition(store, position);
    if (detection.Settings.DoubleMarks)
      return AvoidDoubleMark(marks, e, TypeCode(detection.Type), found, detection.Settings.DoubleWidth);
    return found;
  }
  const int32_t row = detection.Settings.SearchFirstBelow ? FindFirstBelow(store, e, start, end, params)
                                                          : FindMinimum(store, e, start, end, params);
  if (row == NoValue) {
    if (detection.Beep) detection.Beep();
    return NoValue;
  }
  const int32_t found = TimeOfRow(store, row);
  if (detection.Settings.DoubleMarks)
    return AvoidDoubleMark(marks, e, TypeCode(detection.Type), found, detection.Settings.DoubleWidth);
  return found;
}

int32_t NearHalfWidth(const Detection& detection) {
  if (detection.Settings.Method == DetectorMethod::Adaptive)
    return SpreadHalfWidth(detection.Settings.Adaptive, detection.GridSpacing);
  return ParamsOf(detection.Settings, MarkType::SlowWave).SearchWidth / 2;
}

}  // namespace velmora
