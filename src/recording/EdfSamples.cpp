#include <sched.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <system_error>
#include <thread>
#include <vector>

#include "recording/Constants.h"
#include "recording/EdfHandle.h"
#include "recording/EdfLayout.h"
#include "recording/EdfRecordRuns.h"
#include "recording/EdfRecording.h"
#include "recording/Errors.h"
#include "recording/Files.h"
#include "recording/Numeric.h"
#include "recording/PositionalFile.h"
#include "recording/Resampler.h"

namespace velmora {
namespace {

// The layout of the records, which must describe the file the library accepted.
EdfLayout CheckedLayout(const PositionalFile& file, const EdfHeader& header, const std::string& name) {
  const bool plus = header.Format.back() == '+';
  const EdfLayout layout = ReadEdfLayout(file, plus, name);
  const int64_t size = file.Size();
  bool same = layout.SamplesPerRecord.size() == header.Signals.size() && layout.HeaderBytes <= size &&
              layout.Records <= (size - layout.HeaderBytes) / layout.RecordBytes;
  for (std::size_t i = 0; same && i < header.Signals.size(); ++i)
    same = header.Signals[i].Samples == layout.SamplesPerRecord[i] * layout.Records;
  if (!same) throw FormatError(name + ": the header does not describe the file's records consistently");
  return layout;
}

template <int Width>
void Decode(const uint8_t* from, int64_t count, std::vector<float>& to) {
  const std::size_t held = to.size();
  to.resize(held + static_cast<std::size_t>(count));
  float* out = to.data() + held;
  for (int64_t n = 0; n < count; ++n)
    out[n] = static_cast<float>(EdfSampleAt<Width>(from + n * Width));
}

// The file must still be the one whose header was shown.
void CheckSameFile(const edf_hdr_struct& h, const EdfHeader& header, const std::string& name) {
  bool same = h.edfsignals == static_cast<int>(header.Signals.size()) && h.file_duration == header.Duration;
  for (int i = 0; same && i < h.edfsignals; ++i)
    same = h.signalparam[i].smp_in_file == header.Signals[static_cast<std::size_t>(i)].Samples;
  if (!same) throw FormatError(name + ": the file has changed since its header was read; open it again");
}

// One channel on its way from the records to its column. It needs the padded samples first ..
// last of its signal: those before the file's start repeat the first sample and those after its
// end the last, so that the filter sees no false step at the ends. The samples arrive record by
// record; each row is computed as soon as the samples around it are there, and the samples no row
// needs any more are dropped, so that a channel holds little more than its filter's length.
class ChannelStream {
 public:
  ChannelStream(const EdfSignal& s, const Resampler& resampler, const EdfChoice& choice, int32_t rows,
                int32_t perRecord)
      : resampler_(resampler),
        scaling_(ScalingOf(s)),
        rows_(rows),
        perRecord_(perRecord),
        step_(s.Rate / choice.TargetRate) {
    const double start = static_cast<double>(choice.FromMs) * s.Rate / 1000;
    first_ = static_cast<int64_t>(std::floor(start)) - resampler.Margin();
    last_ = static_cast<int64_t>(std::floor(start + (rows - 1) * step_)) + resampler.Margin() + 1;
    begin_ = std::clamp<int64_t>(first_, 0, s.Samples - 1);
    end_ = std::clamp<int64_t>(last_, 0, s.Samples - 1);
    next_ = begin_;
    origin_ = start - static_cast<double>(first_);
  }

  int64_t FirstRecord() const { return begin_ / perRecord_; }
  int64_t LastRecord() const { return end_ / perRecord_; }

  // Takes the samples of record `record` that the channel needs; `data` is the signal's first
  // sample in it.
  void Take(const uint8_t* data, int64_t record, int32_t width) {
    const int64_t from = std::max(next_, record * perRecord_);
    const int64_t to = std::min(end_, record * perRecord_ + perRecord_ - 1);
    if (from > to) return;
    const uint8_t* at = data + (from - record * perRecord_) * width;
    if (from == begin_) {
      const int32_t firstSample = width == 2 ? EdfSampleAt<2>(at) : EdfSampleAt<3>(at);
      window_.assign(static_cast<std::size_t>(begin_ - first_), static_cast<float>(firstSample));
    }
    Append(at, to - from + 1, width);
    next_ = to + 1;
    if (next_ > end_) window_.insert(window_.end(), last_ - end_, window_.back());
  }

  // Computes every row whose samples are there into column `column` of `values`.
  void Emit(int32_t* values, std::size_t channels, std::size_t column) {
    const int64_t held = dropped_ + static_cast<int64_t>(window_.size());
    auto there = [&](double p) {
      return static_cast<int64_t>(std::floor(p)) + resampler_.Margin() + 1 < held;
    };
    auto put = [&](int32_t row, double value) {
      values[static_cast<std::size_t>(row) * channels + column] =
          Round(scaling_.Gain * value + scaling_.Offset);
    };
    // Two rows at a time where both have their samples, the filter's sums side by side.
    for (; row_ + 1 < rows_; row_ += 2) {
      const double p0 = origin_ + row_ * step_;
      const double p1 = origin_ + (row_ + 1) * step_;
      if (!there(p1)) break;
      double value0 = 0, value1 = 0;
      resampler_.AtPair(window_.data(), p0 - static_cast<double>(dropped_),
                        p1 - static_cast<double>(dropped_), value0, value1);
      put(row_, value0);
      put(row_ + 1, value1);
    }
    for (; row_ < rows_; ++row_) {
      const double p = origin_ + row_ * step_;
      if (!there(p)) break;
      put(row_, resampler_.At(window_.data(), p - static_cast<double>(dropped_)));
    }
    if (row_ == rows_) {
      window_ = {};
      return;
    }
    const int64_t needed = static_cast<int64_t>(std::floor(origin_ + row_ * step_)) - resampler_.Margin();
    const int64_t drop = std::clamp<int64_t>(needed - dropped_, 0, static_cast<int64_t>(window_.size()));
    window_.erase(window_.begin(), window_.begin() + drop);
    dropped_ += drop;
  }

 private:
  void Append(const uint8_t* at, int64_t count, int32_t width) {
    width == 2 ? Decode<2>(at, count, window_) : Decode<3>(at, count, window_);
  }

  const Resampler& resampler_;
  EdfScaling scaling_;
  int32_t rows_;
  int64_t perRecord_;
  double step_;
  int64_t first_ = 0, last_ = 0;  // the padded samples needed
  int64_t begin_ = 0, end_ = 0;   // the file's samples among them
  int64_t next_ = 0;              // the next file sample to take
  double origin_ = 0;             // the position of row 0 from sample first_
  std::vector<float> window_;     // padded samples first_ + dropped_ onwards
  int64_t dropped_ = 0;
  int32_t row_ = 0;
};

// The processors this process may run on: those it is bound to where the system tells.
std::size_t AvailableProcessors() {
#ifdef __linux__
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0) return std::max(CPU_COUNT(&allowed), 1);
#endif
  return std::max(std::thread::hardware_concurrency(), 1u);
}

// Threads that compute channels side by side: the channels are independent, and one thread alone
// waits on memory most of the time.
std::size_t ComputeThreads() {
  return std::clamp<std::size_t>(AvailableProcessors(), 1, 4);
}

}  // namespace

TextSamples ReadEdfSamples(const std::string& path, const EdfHeader& header, const EdfChoice& choice,
                           Progress& progress) {
  const std::string name = FileNamePart(path);
  CheckEdfChoice(header, choice, MaxElgRows, name);
  for (const int32_t signal : choice.Signals)
    if (header.Signals[static_cast<std::size_t>(signal)].Samples < 1)
      throw FormatError(name + ": signal " + std::to_string(signal + 1) + " has no samples");
  {
    // The library checks the whole file once more before its records are read directly.
    const EdfHandle file(path, EDFLIB_DO_NOT_READ_ANNOTATIONS);
    CheckSameFile(file.Header(), header, name);
  }
  const PositionalFile file(path);
  const EdfLayout layout = CheckedLayout(file, header, name);
  TextSamples out;
  out.Samples = static_cast<int32_t>(EdfRows(choice));
  out.Channels = static_cast<int32_t>(choice.Signals.size());
  out.Values.resize(static_cast<std::size_t>(out.Samples) * out.Channels);

  // Channels of one rate share their filter, whose kernels take a while to compute.
  std::map<double, Resampler> resamplers;
  std::vector<ChannelStream> streams;
  streams.reserve(choice.Signals.size());
  int64_t firstRecord = layout.Records, lastRecord = 0;
  for (const int32_t signal : choice.Signals) {
    const auto d = static_cast<std::size_t>(signal);
    const EdfSignal& s = header.Signals[d];
    const Resampler& r = resamplers.try_emplace(s.Rate, s.Rate, choice.TargetRate).first->second;
    streams.emplace_back(s, r, choice, out.Samples, layout.SamplesPerRecord[d]);
    firstRecord = std::min(firstRecord, streams.back().FirstRecord());
    lastRecord = std::max(lastRecord, streams.back().LastRecord());
  }
  int64_t lo = layout.RecordBytes, hi = 0;
  for (const int32_t signal : choice.Signals) {
    const auto d = static_cast<std::size_t>(signal);
    lo = std::min(lo, layout.OffsetInRecord[d]);
    hi = std::max(hi, layout.OffsetInRecord[d] + int64_t{layout.SamplesPerRecord[d]} * layout.SampleBytes);
  }
  // Two runs in turn: the next is read on a thread of its own while the channels take the one
  // read before, so that reading the file and computing the rows go on side by side.
  EdfRecordRuns runs[2] = {EdfRecordRuns(file, layout, lo, hi), EdfRecordRuns(file, layout, lo, hi)};
  const int64_t perRun = runs[0].RecordsPerRun();
  progress.Begin("reading record nr = " + std::to_string(firstRecord + 1),
                 static_cast<int>((lastRecord - firstRecord) / perRun + 1));
  const std::size_t channels = streams.size();
  const std::size_t threads = std::min(ComputeThreads(), channels);
  auto lastOfRun = [&](int64_t first) { return std::min(lastRecord, first + perRun - 1); };
  // On a single processor the read would only take turns with the computing, and push the run
  // being computed out of the cache.
  const bool readsAside = AvailableProcessors() > 1;
  runs[0].Read(firstRecord, lastOfRun(firstRecord));
  for (int64_t first = firstRecord, current = 0; first <= lastRecord;
       first += perRun, current = 1 - current) {
    const int64_t last = lastOfRun(first);
    const EdfRecordRuns& run = runs[current];
    std::exception_ptr readFailed;
    auto readNext = [&] {
      try {
        runs[1 - current].Read(last + 1, lastOfRun(last + 1));
      } catch (...) {
        readFailed = std::current_exception();
      }
    };
    auto compute = [&](std::size_t t) {
      for (std::size_t c = t; c < channels; c += threads) {
        const auto d = static_cast<std::size_t>(choice.Signals[c]);
        for (int64_t r = first; r <= last; ++r)
          streams[c].Take(run.At(r) + (layout.OffsetInRecord[d] - lo), r, layout.SampleBytes);
        streams[c].Emit(out.Values.data(), channels, c);
      }
    };
    {
      std::vector<std::jthread> running;
      bool readAside = false;
      try {
        if (last < lastRecord && readsAside) {
          running.emplace_back(readNext);
          readAside = true;
        }
        for (std::size_t t = 1; t < threads; ++t)
          running.emplace_back(compute, t);
      } catch (const std::system_error&) {
        // Fewer threads only take longer: what they would have done is done below.
      }
      compute(0);
      for (std::size_t t = running.size() - (readAside ? 1 : 0) + 1; t < threads; ++t)
        compute(t);
      if (last < lastRecord && !readAside) readNext();
    }
    if (readFailed) std::rethrow_exception(readFailed);
    progress.Step("reading record nr = " + std::to_string(last + 1));
  }
  return out;
}

}  // namespace velmora
