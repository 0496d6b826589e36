/*
 * Reads the header of an EDF or BDF file and checks whether a choice of signals, time range and
 * rate can be taken from it. ReadEdfHeader reads the header's bytes itself and also opens the file
 * with the EDF library: the bytes explain a refusal and locate the annotations, while the library
 * supplies dates, durations and signal scales. The result must pass CheckEdfHeader, because
 * ScalingOf divides by the digital range it has checked. ParseChannelList turns a text of channel
 * numbers into zero-based indexes, the form in which CheckEdfChoice tests them against the header.
 */
#include "recording/EdfRecording.h"

#include <edflib.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>

#include "recording/ClockTime.h"
#include "recording/Constants.h"
#include "recording/EdfAnnotations.h"
#include "recording/EdfHandle.h"
#include "recording/EdfHeaderFields.h"
#include "recording/EdfLayout.h"
#include "recording/Errors.h"
#include "recording/Files.h"
#include "recording/Numeric.h"
#include "recording/PositionalFile.h"

namespace velmora {
namespace {

constexpr double MaxStoreValue = std::numeric_limits<int32_t>::max();
// A low-pass filter rings past a step by some per cent; values are kept this far inside the range
// of a stored sample so that the ringing cannot leave it.
constexpr double FilterHeadroom = 1.25;

}  // namespace

std::string EdfReasonOf(int code) {
  switch (code) {
    case EDFLIB_MALLOC_ERROR:
      return "there is not enough memory to read it";
    case EDFLIB_NO_SUCH_FILE_OR_DIRECTORY:
      return "the file cannot be opened";
    case EDFLIB_FILE_CONTAINS_FORMAT_ERRORS:
      return "its header is malformed or does not match the length of the file";
    case EDFLIB_MAXFILES_REACHED:
    case EDFLIB_FILE_ALREADY_OPENED:
      return "too many recordings are open at once";
    case EDFLIB_FILE_READ_ERROR:
      return "the file is cut short within its header or cannot be read";
    case EDFLIB_FILE_IS_DISCONTINUOUS:
      return "it is a discontinuous recording (EDF+D or BDF+D), whose records do not follow each other in "
             "time. Convert it to a continuous EDF+C or BDF+C file, for example by taking one of its parts "
             "with an EDF editor, and open that";
    default:
      return "it is not an EDF or BDF recording";
  }
}

EdfHandle::EdfHandle(const std::string& path, int annotations, const std::function<void()>& explain)
    : hdr_(std::make_unique<edf_hdr_struct>()) {
  // The library would wait on a pipe and take a folder for an empty file: refuse both first.
  ::close(OpenRegularFile(path));
  // On failure the library leaves its error code in filetype. A throw from here skips the
  // destructor, as the object was not completed, so edfclose_file is not called for a file that
  // did not open.
  if (edfopen_file_readonly(path.c_str(), hdr_.get(), annotations) != 0) {
    const int code = hdr_->filetype;
    if (explain && (code == EDFLIB_FILE_CONTAINS_FORMAT_ERRORS || code == EDFLIB_FILE_READ_ERROR)) explain();
    throw FormatError(FileNamePart(path) + ": " + EdfReasonOf(code));
  }
}

namespace {

// Meant for a file that has opened: the default takes every other value, an error code included,
// for BDF+.
const char* FormatName(int fileType) {
  switch (fileType) {
    case EDFLIB_FILETYPE_EDF:
      return "EDF";
    case EDFLIB_FILETYPE_EDFPLUS:
      return "EDF+";
    case EDFLIB_FILETYPE_BDF:
      return "BDF";
    default:
      return "BDF+";
  }
}

std::string Trimmed(const char* text) {
  std::string s(text);
  while (!s.empty() && s.back() == ' ')
    s.pop_back();
  return s;
}

EdfSignal SignalOf(const edf_param_struct& p, int64_t recordTicks) {
  EdfSignal s;
  s.Label = Trimmed(p.label);
  s.Unit = Trimmed(p.physdimension);
  // Samples per record divided by the record's length in seconds: 100 samples in half a second
  // give 200. A record without duration gives 0, which CheckEdfHeader refuses.
  s.Rate = recordTicks > 0 ? static_cast<double>(p.smp_in_datarecord) * EdfTicksPerSecond / recordTicks : 0;
  s.Samples = p.smp_in_file;
  s.PhysMin = p.phys_min;
  s.PhysMax = p.phys_max;
  s.DigMin = p.dig_min;
  s.DigMax = p.dig_max;
  return s;
}

std::string SignalName(const EdfHeader& header, std::size_t i) {
  return "signal " + std::to_string(i + 1) + " " + Quoted(header.Signals[i].Label);
}

}  // namespace

EdfHeader ReadEdfHeader(const std::string& path, std::size_t keepAnnotations) {
  const std::string name = FileNamePart(path);
  const PositionalFile raw(path);
  const std::vector<uint8_t> bytes = ReadEdfHeaderBytes(raw);
  // The library reads no annotations: it would hold every one of them, however many.
  const EdfHandle file(path, EDFLIB_DO_NOT_READ_ANNOTATIONS,
                       [&] { FindEdfHeaderFault(bytes, raw.Size(), name); });
  // The function passed above runs only on a refusal, so a header the library accepts has its
  // duration and total length tested here.
  CheckEdfRecordFields(bytes, name);
  const edf_hdr_struct& h = file.Header();
  EdfHeader header;
  header.Format = FormatName(h.filetype);
  header.Duration = h.file_duration;
  header.StartClock = TicksOfCivil({.Year = h.startdate_year,
                                    .Month = h.startdate_month,
                                    .Day = h.startdate_day,
                                    .Hour = h.starttime_hour,
                                    .Minute = h.starttime_minute,
                                    .Second = h.starttime_second,
                                    .Subsecond = h.starttime_subsecond});
  // The library counts no annotation signals in edfsignals, so header.Signals holds data signals
  // only.
  for (int i = 0; i < h.edfsignals; ++i)
    header.Signals.push_back(SignalOf(h.signalparam[i], h.datarecord_duration));
  if (header.Format.back() == '+') {
    const EdfLayout layout = ParseEdfLayout(bytes, true, name);
    // Compared by division so that no product can overflow. RecordBytes is at least 2 here, as
    // ParseEdfLayout demands at least one signal with at least one sample.
    if (layout.Records > (raw.Size() - layout.HeaderBytes) / layout.RecordBytes)
      throw FormatError(name + ": the file is shorter than its records; it was cut short while it was read");
    EdfAnnotationsRead read = ReadEdfAnnotations(raw, layout, h.datarecord_duration, keepAnnotations, name);
    header.Annotations = std::move(read.Kept);
    header.AnnotationsUnread = read.Unread;
  }
  CheckEdfHeader(header, name);
  return header;
}

void CheckEdfHeader(const EdfHeader& header, const std::string& name) {
  if (header.Duration <= 0) throw FormatError(name + ": the recording has no length");
  for (std::size_t i = 0; i < header.Signals.size(); ++i) {
    const EdfSignal& s = header.Signals[i];
    const std::string where = name + ", " + SignalName(header, i) + ": ";
    // Written as !(Rate > 0) so that NaN, for which the comparison is false, is refused too.
    if (!(s.Rate > 0) || !std::isfinite(s.Rate)) throw FormatError(where + "the sampling rate is 0");
    if (s.Samples < 0) throw FormatError(where + "the number of samples is negative");
    if (s.DigMax <= s.DigMin) throw FormatError(where + "the digital maximum is not above the minimum");
    // A physical maximum below the minimum is accepted; it gives a negative gain.
    if (!std::isfinite(s.PhysMin) || !std::isfinite(s.PhysMax) || s.PhysMin == s.PhysMax)
      throw FormatError(where + "the physical minimum and maximum do not give a scale");
  }
}

std::optional<double> StoreUnitsPer(const std::string& unit) {
  constexpr double PerMillivolt = 747;
  if (unit == "mV") return PerMillivolt;
  // The micro sign is two bytes in UTF-8 and one in Latin-1, and both are taken. Case matters:
  // "UV" is no match.
  if (unit == "uV" || unit == "\xC2\xB5V" || unit == "\xB5V") return PerMillivolt / 1000;
  if (unit == "V") return PerMillivolt * 1000;
  if (unit == "nV") return PerMillivolt / 1000000;
  return std::nullopt;
}

// Gives the line through both ends of the range. With digital -10 .. 10 and physical 0 .. 40 the
// step is 2 and the offset, before the factor, is 0 + 2 * 10 = 20, so a digital 0 stands for 20
// units. A unit that is not a known voltage keeps its physical values, with factor 1 and Voltage
// false.
EdfScaling ScalingOf(const EdfSignal& s) {
  const std::optional<double> perUnit = StoreUnitsPer(s.Unit);
  const double factor = perUnit.value_or(1);
  const double step = (s.PhysMax - s.PhysMin) / (static_cast<double>(s.DigMax) - s.DigMin);
  return {.Gain = factor * step,
          .Offset = factor * (s.PhysMin - step * s.DigMin),
          .Voltage = perUnit.has_value()};
}

namespace {

// A channel number of a list: digits only, within 1..signalCount.
int32_t ChannelNumber(const std::string& part, int32_t signalCount) {
  int32_t n = 0;
  const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), n);
  // A number too large for 32 bits sets an error and is refused here; one followed by other
  // characters fails the test of the end.
  if (part.empty() || error != std::errc() || end != part.data() + part.size())
    throw ConversionError("Channels: " + Quoted(part) + " is not a channel number");
  if (n < 1 || n > signalCount)
    throw ConversionError("Channels: " + std::to_string(n) + " is not a channel of the file (1 to " +
                          std::to_string(signalCount) + ")");
  return n;
}

std::string Stripped(const std::string& text) {
  const std::size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string::npos) return "";
  return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

}  // namespace

// "1-3, 5" gives 0, 1, 2, 4. The order of the text is kept, and a channel listed twice appears
// twice.
std::vector<int32_t> ParseChannelList(const std::string& text, int32_t signalCount) {
  std::vector<int32_t> list;
  std::size_t at = 0;
  // Runs even when at equals the size, so an empty text reaches ChannelNumber and is refused
  // instead of giving an empty list.
  while (at <= text.size()) {
    const std::size_t comma = std::min(text.find(',', at), text.size());
    const std::string part = Stripped(text.substr(at, comma - at));
    at = comma + 1;
    // One comma at the end is accepted once something is listed; an empty part between commas goes
    // on to ChannelNumber and is refused.
    if (part.empty() && at > text.size() && !list.empty()) break;
    // Searching from the second character leaves a leading minus in the number, so "-3" is refused
    // as out of range and not split.
    const std::size_t dash = part.find('-', 1);
    const int32_t first = ChannelNumber(Stripped(part.substr(0, dash)), signalCount);
    const int32_t last =
        dash == std::string::npos ? first : ChannelNumber(Stripped(part.substr(dash + 1)), signalCount);
    if (last < first) throw ConversionError("Channels: " + Quoted(part) + " runs backwards");
    if (list.size() + static_cast<std::size_t>(last - first + 1) > MaxChannels)
      throw ConversionError("Channels: more than 256 channels are listed; at most 256 can be taken");
    for (int32_t c = first; c <= last; ++c)
      list.push_back(c - 1);
  }
  return list;
}

int64_t EdfRows(const EdfChoice& choice) {
  if (choice.ToMs <= choice.FromMs || choice.TargetRate < 1) return 0;
  // Only whole rows count: 1001 ms at 250 Hz is 250.25 rows and gives 250.
  return (choice.ToMs - choice.FromMs) * choice.TargetRate / 1000;
}

void CheckEdfChoice(const EdfHeader& header, const EdfChoice& choice, int32_t maxRows,
                    const std::string& name) {
  const std::size_t n = choice.Signals.size();
  if (n == 0) throw FormatError(name + ": no channel is chosen");
  if (n > MaxChannels)
    throw FormatError(name + ": " + std::to_string(n) + " channels are chosen; at most 256 can be taken");
  if (choice.TargetRate < 1) throw FormatError(name + ": the target sampling rate must be at least 1 Hz");
  // The part of a ms left at the end of the recording is dropped, so a range cannot reach into it.
  const int64_t lengthMs = header.Duration / (EdfTicksPerSecond / 1000);
  if (choice.FromMs < 0 || choice.ToMs > lengthMs || choice.ToMs <= choice.FromMs)
    throw FormatError(name + ": the time range must lie within 0 .. " + std::to_string(lengthMs) +
                      " ms and end after it begins");
  const int64_t rows = EdfRows(choice);
  if (rows < 1) throw FormatError(name + ": the time range is shorter than one row at the target rate");
  if (rows > maxRows)
    throw FormatError(name + ": the choice gives " + std::to_string(rows) + " rows; at most " +
                      std::to_string(maxRows) + " fit. Take a shorter time range or a lower target rate");
  for (const int32_t i : choice.Signals) {
    if (i < 0 || static_cast<std::size_t>(i) >= header.Signals.size())
      throw FormatError(name + ": there is no signal " + std::to_string(i + 1));
    const EdfSignal& s = header.Signals[static_cast<std::size_t>(i)];
    if (s.Rate / choice.TargetRate > MaxDecimation)
      throw FormatError(name + ", " + SignalName(header, static_cast<std::size_t>(i)) +
                        ": a target rate below 1/" + std::to_string(MaxDecimation) +
                        " of the signal's rate would need too long a filter");
    const EdfScaling k = ScalingOf(s);
    // The scaling is linear, so the largest magnitude lies at one end of the digital range.
    const double largest =
        std::max(std::abs(k.Gain * s.DigMin + k.Offset), std::abs(k.Gain * s.DigMax + k.Offset));
    // Values must stay below about 1717986917, which is MaxStoreValue / 1.25; the negated form
    // refuses NaN as well.
    if (!(largest * FilterHeadroom < MaxStoreValue))
      throw FormatError(name + ", " + SignalName(header, static_cast<std::size_t>(i)) +
                        ": its values are too large for a stored sample");
  }
}

}  // namespace velmora
