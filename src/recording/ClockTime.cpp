/*
 * Converts between calendar readings and a single count of 100 ns ticks from 1970, so that moments
 * can be compared and subtracted as integers. Both directions split the count into whole days,
 * left to the chrono calendar, and a rest within the day. No time zone is applied in either; only
 * the current clock reading goes through the system's local time.
 */
#include "recording/ClockTime.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace velmora {
namespace {

using Days = std::chrono::sys_days;

constexpr int64_t TicksPerDay = 86400 * ClockTicksPerSecond;

// Floor division, so that moments before 1970 fall on the day and second they belong to.
int64_t FloorDiv(int64_t a, int64_t b) {
  // C++ division truncates toward zero: -1 tick would land on day 0. The correction gives day -1,
  // which CivilOfTicks turns into 1969-12-31 23:59:59 with Subsecond 9999999.
  const int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

int64_t TicksOfCivil(const CivilTime& time) {
  const Days day{std::chrono::year{time.Year} / std::chrono::month{static_cast<unsigned>(time.Month)} /
                 std::chrono::day{static_cast<unsigned>(time.Day)}};
  const int64_t seconds = int64_t{time.Hour} * 3600 + int64_t{time.Minute} * 60 + time.Second;
  return int64_t{day.time_since_epoch().count()} * TicksPerDay + seconds * ClockTicksPerSecond +
         time.Subsecond;
}

CivilTime CivilOfTicks(int64_t ticks) {
  const int64_t days = FloorDiv(ticks, TicksPerDay);
  // The floored day keeps this within 0 .. TicksPerDay - 1, so plain / and % suffice below.
  const int64_t inDay = ticks - days * TicksPerDay;
  const std::chrono::year_month_day date{Days{std::chrono::days{days}}};
  const int64_t seconds = inDay / ClockTicksPerSecond;
  CivilTime t;
  t.Year = static_cast<int>(date.year());
  t.Month = static_cast<int>(static_cast<unsigned>(date.month()));
  t.Day = static_cast<int>(static_cast<unsigned>(date.day()));
  t.Hour = static_cast<int>(seconds / 3600);
  t.Minute = static_cast<int>(seconds / 60 % 60);
  t.Second = static_cast<int>(seconds % 60);
  t.Subsecond = inDay % ClockTicksPerSecond;
  return t;
}

int64_t LocalClockNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  // tm counts years from 1900 and months from 0.
  return TicksOfCivil({.Year = local.tm_year + 1900,
                       .Month = local.tm_mon + 1,
                       .Day = local.tm_mday,
                       .Hour = local.tm_hour,
                       .Minute = local.tm_min,
                       .Second = std::min(local.tm_sec, 59),  // a leap second is shown as :59
                       .Subsecond = 0});
}

}  // namespace velmora
