#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "recording/Constants.h"
#include "recording/Progress.h"
#include "recording/TextRecording.h"

namespace velmora {

// EDF, EDF+, BDF and BDF+ recordings (16- and 24-bit European Data Format), read through EDFlib.
// The file's header is read first so that a panel can show it; the channels chosen, a time range
// and a target rate then decide what becomes the recording.

// Time in the file's own resolution: 100 ns.
inline constexpr int64_t EdfTicksPerSecond = 10000000;

struct EdfSignal {
  std::string Label;
  std::string Unit;  // the physical dimension as written ("uV", "mV", ...)
  double Rate = 0;   // samples per second
  int64_t Samples = 0;
  double PhysMin = 0;
  double PhysMax = 0;
  int32_t DigMin = 0;
  int32_t DigMax = 0;
};

struct EdfAnnotation {
  int64_t Onset = 0;  // ticks from the start of the file
  std::string Text;
  bool operator==(const EdfAnnotation&) const = default;
};

struct EdfHeader {
  std::string Format;    // "EDF", "EDF+", "BDF" or "BDF+"
  int64_t Duration = 0;  // ticks
  // The moment of the first sample on the file's clock (ClockTime.h): its start date and time with
  // the part of a second an EDF+ file gives in its first record.
  int64_t StartClock = 0;
  std::vector<EdfSignal> Signals;
  std::vector<EdfAnnotation> Annotations;  // the first MaxEdfAnnotations of the file
  int64_t AnnotationsUnread = 0;           // those after them, counted but not read
};

// The annotations of a file that are read: as many as the mark table holds marks, since each
// annotation that is used becomes at least one mark.
inline constexpr std::size_t MaxEdfAnnotations = 32767;

// Reads the header and the first `keepAnnotations` annotations of the file; the rest are counted.
// A file that is not a valid EDF or BDF file (a malformed or truncated header, impossible record
// counts, a rate of 0, a digital range that is empty, malformed annotations) is refused with a
// FormatError naming the file, the field that is wrong and the signal or record it belongs to. So
// is a discontinuous EDF+D or BDF+D file, with the way to make it readable.
EdfHeader ReadEdfHeader(const std::string& path, std::size_t keepAnnotations = MaxEdfAnnotations);

// The checks of a header beyond those of the library, the same whoever filled it.
void CheckEdfHeader(const EdfHeader& header, const std::string& name);

// Store units per physical unit: one store unit is 1/747 mV. Nothing for a unit that is not a
// voltage; such a channel is taken in its physical values as they are.
std::optional<double> StoreUnitsPer(const std::string& unit);

// What to take from the file: signals by their index in the header (from 0), in the order they
// become channels 1..n; a time range in ms from the start of the file; the rate of the rows.
struct EdfChoice {
  std::vector<int32_t> Signals;
  int64_t FromMs = 0;
  int64_t ToMs = 0;
  int32_t TargetRate = 0;
};

// The electrode that channel 1 of an import of `channels` channels lies on, channel j on the
// electrode j - 1 after it: 17 while they fit onto the working electrodes 17..256 (at most 240
// channels), since the commands that mark all electrodes leave out 1..16; 1 for more channels.
inline int32_t EdfFirstElectrode(std::size_t channels) {
  return channels <= static_cast<std::size_t>(MaxChannels - FirstWorkingElectrode + 1) ? FirstWorkingElectrode
                                                                                       : 1;
}

// One signal's sample values in store units: store = Gain * digital + Offset.
struct EdfScaling {
  double Gain = 1;
  double Offset = 0;
  bool Voltage = false;
};
EdfScaling ScalingOf(const EdfSignal& signal);

// Channel numbers as typed ("1-16, 20, 18"), from 1, as signal indexes from 0 in that order. A
// list that is not numbers and ranges, or names a channel outside 1..signalCount, is refused with a
// ConversionError that says which part.
std::vector<int32_t> ParseChannelList(const std::string& text, int32_t signalCount);

// The rows a choice gives: the time range times the target rate.
int64_t EdfRows(const EdfChoice& choice);

// The largest ratio of a signal's rate to the target rate: the low-pass filter's length grows with
// it, and 100,000 (100 kHz down to 1 Hz) keeps it at a few megabytes.
inline constexpr int32_t MaxDecimation = 100000;

// Refuses a choice that cannot be imported, with a FormatError saying why: no channel or more than
// 256, a signal that is not in the file, a time range outside the file or empty, a target rate
// below 1 or below the signals' rates over MaxDecimation, more rows than maxRows, values beyond
// what a stored sample holds.
void CheckEdfChoice(const EdfHeader& header, const EdfChoice& choice, int32_t maxRows,
                    const std::string& name);

// Reads the chosen signals: row n holds the file at time FromMs + n / TargetRate s. A signal
// faster than the target rate is low-pass filtered below the new Nyquist frequency before it is
// sampled, so that nothing above it folds back into the rows.
TextSamples ReadEdfSamples(const std::string& path, const EdfHeader& header, const EdfChoice& choice,
                           Progress& progress);

}  // namespace velmora
