/*
 * Does the arithmetic for scrolling a time window along a recording and describes the scroll bar
 * that shows it. Sums and differences are taken in 64 bits and clamped to 32, so extreme inputs
 * cannot overflow.
 */
#include "mainwindow/TimeBar.h"

#include <algorithm>
#include <limits>

namespace velmora {
namespace {

int32_t ToInt32(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

int32_t LastBegTime(int32_t winTime, int32_t sigLength) {
  return ToInt32(std::max<int64_t>(int64_t{sigLength} - winTime, 0));
}

int32_t SteppedBegTime(int32_t begTime, int32_t winTime, int32_t sigLength, int64_t by) {
  const int64_t last = LastBegTime(winTime, sigLength);
  const int64_t target = int64_t{begTime} + by;
  // With a signal of 1000 and a window of 300 the last begin is 700: from 650 a step of 100 stops
  // at 700, while a begin of 800 stays at 800.
  if (by > 0) return ToInt32(std::max<int64_t>(begTime, std::min(target, last)));
  return ToInt32(std::max<int64_t>(target, 0));
}

int32_t WheelNotchTime(int32_t winTime) {
  // Integer division gives 0 for windows under 10 ms, and the wheel would then not move them.
  return std::max(winTime / 10, 1);
}

TimeBarRange TimeBarOf(const Workspace& ws, DisplayId id) {
  const Display& shown = ws.Display.Of(id);
  TimeBarRange bar;
  bar.Enabled = ws.Store.FileLoaded && shown.Kind != DisplayKind::WaveMap;
  if (!bar.Enabled) return bar;
  const int32_t win = std::max(shown.WinTime, 1);
  bar.Value = std::max(shown.BegTime, 0);
  // A window left past the end keeps its place on the bar until it is moved.
  bar.Maximum = std::max(LastBegTime(win, ws.Store.SigLength), bar.Value);
  bar.Page = win;
  bar.Step = WheelNotchTime(win);
  return bar;
}

}  // namespace velmora
