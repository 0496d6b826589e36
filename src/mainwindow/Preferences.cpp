#include "mainwindow/Preferences.h"

#include <limits>

#include "mainwindow/ValuePrompt.h"
#include "mainwindow/Workspace.h"
#include "recording/Errors.h"

namespace velmora {
namespace {

constexpr int32_t Lowest = std::numeric_limits<int32_t>::min();
constexpr int32_t Highest = std::numeric_limits<int32_t>::max();

// The accepted values of a field whose readers need a limit: its caption names it in the message.
struct Limits {
  const char* Field = "";
  int32_t Min = Lowest;
  int32_t Max = Highest;
};

std::string RangeText(const Limits& limits) {
  if (limits.Max == Highest) return std::to_string(limits.Min) + " or more";
  return std::to_string(limits.Min) + " to " + std::to_string(limits.Max);
}

// Stores the controls one by one, counting them, so that a refusal names the control it stopped at.
class Storer {
 public:
  Storer(int32_t& failed) : failed_(failed) {}

  void Number(const std::string& text, int32_t& setting, const Limits& limits = {}) {
    Next();
    const int32_t value = ParseInteger(text);
    if (value < limits.Min || value > limits.Max)
      throw ConversionError(std::string(limits.Field) + " must be " + RangeText(limits) + ", not " +
                            std::to_string(value) + ".");
    setting = value;
  }
  void Flag(bool checked, bool& setting) {
    Next();
    setting = checked;
  }
  void Skip() { Next(); }
  void Done() { failed_ = 0; }

 private:
  void Next() { failed_ = ++order_; }

  int32_t& failed_;
  int32_t order_ = 0;
};

void LoadDetector(const DetectorSettings& det, PrefControls& c) {
  for (std::size_t t = 1; t <= 3; ++t) {
    c.MinDiffValEdit[t] = std::to_string(det.MinDiffVal[t]);
    c.WidthEdit[t] = std::to_string(det.SearchWidth[t]);
    c.DiffDistEdit[t] = std::to_string(det.DiffDist[t]);
  }
  c.SearchCriteria1 = det.SearchFirstBelow ? 1 : 0;
  c.DoubleMarks1 = det.DoubleMarks;
  c.DoubleWidth1 = std::to_string(det.DoubleWidth);
  c.IntervalRange1 = det.IntervalRange;
  c.MinIntervalRange1 = std::to_string(det.MinIntervalRange);
  c.maxIntervalRange1 = std::to_string(det.MaxIntervalRange);
}

}  // namespace

void LoadPrefControls(const Workspace& ws, PrefControls& c) {
  LoadDetector(ws.Detector, c);
  c.PlotOnlyPoints1 = ws.Elg.PlotOnlyDots;
  c.SmoothElectrograms1 = ws.Store.SmoothElectrograms;
  c.EditDigitType = std::to_string(ws.Maps.DigitType);
  c.NrExpCyclesEdit = std::to_string(ws.Maps.NrExpCycles);
  c.NrNeighbours1 = std::to_string(ws.Maps.NrNeighbours);
  c.EditIncVel = std::to_string(ws.Maps.IncVel);
  c.MaxCondVelCheckBox1 = ws.Maps.SetMaxCondVel;
  c.MaxCondVelEdit = std::to_string(ws.Maps.MaxCondVel);
  c.EditArrowSize = std::to_string(ws.Maps.ArrowSize);
  c.SWDurationEdit = std::to_string(ws.Animation.SWDuration);
  c.StepTimeEdit = std::to_string(ws.Animation.StepTime);
  c.begSimEdit = std::to_string(ws.Animation.BegSim);
  c.EndSimEdit = std::to_string(ws.Animation.EndSim);
  c.CheckLimitIntervals = ws.Elg.LimitIntervals;
  c.EditMaxIntervalVal = std::to_string(ws.Elg.MaxIntervalVal);
}

void StorePrefControls(const PrefControls& c, Workspace& ws, int32_t& failed) {
  Storer store(failed);
  DetectorSettings& det = ws.Detector;
  for (std::size_t t = 1; t <= 3; ++t)
    store.Number(c.MinDiffValEdit[t], det.MinDiffVal[t]);
  // The detector searches a window of this many ms and differentiates over this many samples.
  for (std::size_t t = 1; t <= 3; ++t)
    store.Number(c.WidthEdit[t], det.SearchWidth[t], {"Search Width (msec)", 1});
  for (std::size_t t = 1; t <= 3; ++t)
    store.Number(c.DiffDistEdit[t], det.DiffDist[t], {"Diff Dist (samples)", 1});
  store.Flag(c.SearchCriteria1 == 1, det.SearchFirstBelow);
  store.Flag(c.PlotOnlyPoints1, ws.Elg.PlotOnlyDots);
  store.Flag(c.SmoothElectrograms1, ws.Store.SmoothElectrograms);
  store.Flag(c.DoubleMarks1, det.DoubleMarks);
  // The avoidance width means something only while marking twice is avoided.
  if (c.DoubleMarks1) {
    store.Number(c.DoubleWidth1, det.DoubleWidth, {"Avoidance width (msec)", 0});
  } else {
    store.Skip();
  }
  store.Flag(c.IntervalRange1, det.IntervalRange);
  store.Number(c.MinIntervalRange1, det.MinIntervalRange);
  store.Number(c.maxIntervalRange1, det.MaxIntervalRange);
  MapSettings& maps = ws.Maps;
  store.Number(c.EditDigitType, maps.DigitType, {"Digit Display", 0, 4});
  store.Number(c.NrExpCyclesEdit, maps.NrExpCycles);
  store.Number(c.NrNeighbours1, maps.NrNeighbours, {"Nr of Neighbours required", 1});
  store.Number(c.EditIncVel, maps.IncVel, {"Calc to next electrode", 1});
  store.Flag(c.MaxCondVelCheckBox1, maps.SetMaxCondVel);
  store.Number(c.MaxCondVelEdit, maps.MaxCondVel);
  store.Number(c.EditArrowSize, maps.ArrowSize);
  store.Number(c.SWDurationEdit, ws.Animation.SWDuration);
  store.Number(c.StepTimeEdit, ws.Animation.StepTime);
  store.Number(c.begSimEdit, ws.Animation.BegSim);
  store.Number(c.EndSimEdit, ws.Animation.EndSim);
  store.Flag(c.CheckLimitIntervals, ws.Elg.LimitIntervals);
  store.Number(c.EditMaxIntervalVal, ws.Elg.MaxIntervalVal);
  store.Done();
}

}  // namespace velmora
