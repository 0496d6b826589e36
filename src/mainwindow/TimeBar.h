#pragma once

#include <cstdint>

#include "mainwindow/Workspace.h"

namespace velmora {

// The latest begin time at which a window of winTime ms still lies inside a recording of
// sigLength ms; 0 when the window is as long as the recording or longer.
int32_t LastBegTime(int32_t winTime, int32_t sigLength);

// The begin time of a window moved by `by` ms (earlier when negative) that stays inside the
// recording. A window that already reaches past the end (a zoom or a prompt may leave it there) is
// never pulled back by a step forward.
int32_t SteppedBegTime(int32_t begTime, int32_t winTime, int32_t sigLength, int64_t by);

// What the time scroll bar under a display shows: the recording as its range, the window as its
// page and the begin time as its value (Maximum is the latest begin time the bar can reach).
struct TimeBarRange {
  bool Enabled = false;  // a recording is loaded and the display shows electrograms or a map
  int32_t Maximum = 0;
  int32_t Page = 1;
  int32_t Step = 1;  // a tenth of the window, as a wheel notch steps it
  int32_t Value = 0;
  bool operator==(const TimeBarRange&) const = default;
};

TimeBarRange TimeBarOf(const Workspace& ws, DisplayId id);

// A wheel notch steps the window by a tenth of it, at least by 1 ms.
int32_t WheelNotchTime(int32_t winTime);

}  // namespace velmora
