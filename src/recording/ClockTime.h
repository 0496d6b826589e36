#pragma once

#include <cstdint>

namespace velmora {

// Moments on the clock a recording was made by, in ticks of 100 ns from 1970-01-01 00:00:00 of
// that clock. EDF files give their start as a local date and time without a time zone, so these
// are local clock readings, compared only with each other.
inline constexpr int64_t ClockTicksPerSecond = 10000000;
inline constexpr int64_t ClockTicksPerMs = ClockTicksPerSecond / 1000;

// A date and time of day as a file writes it, with the part of the second in ticks (0 ..
// ClockTicksPerSecond - 1).
struct CivilTime {
  int Year = 1970;
  int Month = 1;  // 1 .. 12
  int Day = 1;    // 1 .. 31
  int Hour = 0;
  int Minute = 0;
  int Second = 0;
  int64_t Subsecond = 0;

  bool operator==(const CivilTime&) const = default;
};

int64_t TicksOfCivil(const CivilTime& time);
// The date and time of a moment; the inverse of TicksOfCivil, also before 1970.
CivilTime CivilOfTicks(int64_t ticks);

// The computer's local clock now, to the second.
int64_t LocalClockNow();

}  // namespace velmora
