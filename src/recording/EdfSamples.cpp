#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "recording/Constants.h"
#include "recording/EdfHandle.h"
#include "recording/EdfRecording.h"
#include "recording/Errors.h"
#include "recording/Files.h"
#include "recording/Numeric.h"
#include "recording/Resampler.h"

namespace velmora {
namespace {

// The library reads a count given as int: longer stretches are read in parts.
constexpr int64_t ReadPart = 1 << 20;

// Samples first .. last of a signal as floats; those before the file's start repeat its first
// sample and those after its end its last, so that the filter sees no false step at the ends.
void ReadPadded(const EdfHandle& file, int signal, int64_t inFile, int64_t first, int64_t last,
                std::vector<int>& digital, std::vector<float>& out, const std::string& name) {
  const int64_t begin = std::clamp<int64_t>(first, 0, inFile - 1);
  const int64_t end = std::clamp<int64_t>(last, 0, inFile - 1);
  const int64_t count = end - begin + 1;
  digital.resize(static_cast<std::size_t>(count));
  if (edfseek(file.Id(), signal, begin, EDFSEEK_SET) != begin)
    throw FormatError(name + ": a signal cannot be read at sample " + std::to_string(begin));
  for (int64_t at = 0; at < count; at += ReadPart) {
    const int part = static_cast<int>(std::min(ReadPart, count - at));
    if (edfread_digital_samples(file.Id(), signal, part, digital.data() + at) != part)
      throw FormatError(name + ": the file ends before its last record");
  }
  out.resize(static_cast<std::size_t>(last - first + 1));
  for (int64_t i = first; i <= last; ++i)
    out[static_cast<std::size_t>(i - first)] =
        static_cast<float>(digital[static_cast<std::size_t>(std::clamp(i, begin, end) - begin)]);
}

// The file must still be the one whose header was shown.
void CheckSameFile(const edf_hdr_struct& h, const EdfHeader& header, const std::string& name) {
  bool same = h.edfsignals == static_cast<int>(header.Signals.size()) && h.file_duration == header.Duration;
  for (int i = 0; same && i < h.edfsignals; ++i)
    same = h.signalparam[i].smp_in_file == header.Signals[static_cast<std::size_t>(i)].Samples;
  if (!same) throw FormatError(name + ": the file has changed since its header was read; open it again");
}

}  // namespace

TextSamples ReadEdfSamples(const std::string& path, const EdfHeader& header, const EdfChoice& choice,
                           Progress& progress) {
  const std::string name = FileNamePart(path);
  CheckEdfChoice(header, choice, MaxElgRows, name);
  const EdfHandle file(path, EDFLIB_DO_NOT_READ_ANNOTATIONS);
  CheckSameFile(file.Header(), header, name);
  TextSamples out;
  out.Samples = static_cast<int32_t>(EdfRows(choice));
  out.Channels = static_cast<int32_t>(choice.Signals.size());
  out.Values.resize(static_cast<std::size_t>(out.Samples) * out.Channels);
  progress.Begin("reading channel nr = 0", out.Channels);
  std::vector<int> digital;
  std::vector<float> samples;
  const auto channels = static_cast<std::size_t>(out.Channels);
  for (std::size_t k = 0; k < channels; ++k) {
    const int signal = choice.Signals[k];
    const EdfSignal& s = header.Signals[static_cast<std::size_t>(signal)];
    if (s.Samples < 1) throw FormatError(name + ": signal " + std::to_string(signal + 1) + " has no samples");
    const Resampler resampler(s.Rate, choice.TargetRate);
    const double start = static_cast<double>(choice.FromMs) * s.Rate / 1000;
    const double step = s.Rate / choice.TargetRate;
    const int64_t first = static_cast<int64_t>(std::floor(start)) - resampler.Margin();
    const int64_t last =
        static_cast<int64_t>(std::floor(start + (out.Samples - 1) * step)) + resampler.Margin() + 1;
    ReadPadded(file, signal, s.Samples, first, last, digital, samples, name);
    const EdfScaling scaling = ScalingOf(s);
    const double origin = start - static_cast<double>(first);
    for (int32_t n = 0; n < out.Samples; ++n) {
      const double v = scaling.Gain * resampler.At(samples.data(), origin + n * step) + scaling.Offset;
      out.Values[static_cast<std::size_t>(n) * channels + k] = Round(v);
    }
    progress.Step("reading channel nr = " + std::to_string(k + 1));
  }
  return out;
}

}  // namespace velmora
