#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <thread>
#include <vector>

#include "recording/Constants.h"
#include "recording/EdfHandle.h"
#include "recording/EdfLayout.h"
#include "recording/EdfRecording.h"
#include "recording/Errors.h"
#include "recording/Files.h"
#include "recording/Numeric.h"
#include "recording/Resampler.h"

namespace velmora {
namespace {

// The file mapped into memory for reading, unmapped however the reading ends.
class MappedFile {
 public:
  explicit MappedFile(const std::string& path) : fd_(OpenRegularFile(path)) {
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || st.st_size <= 0) {
      ::close(fd_);
      throw InputOutputError(FileNamePart(path) + ": the file cannot be read");
    }
    size_ = static_cast<std::size_t>(st.st_size);
    // Mapped whole at once: the channels are read one after the other, each from every record.
    void* map = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd_, 0);
    if (map == MAP_FAILED) {
      ::close(fd_);
      throw InputOutputError(FileNamePart(path) + ": the file cannot be read");
    }
    data_ = static_cast<const uint8_t*>(map);
  }
  ~MappedFile() {
    ::munmap(const_cast<uint8_t*>(data_), size_);
    ::close(fd_);
  }
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  std::span<const uint8_t> Bytes() const { return {data_, size_}; }

 private:
  int fd_;
  const uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
};

// The layout of the records, which must describe the file the library accepted.
EdfLayout CheckedLayout(std::span<const uint8_t> bytes, const EdfHeader& header, const std::string& name) {
  const bool plus = header.Format.back() == '+';
  const EdfLayout layout = ParseEdfLayout(bytes, plus, name);
  bool same = layout.SamplesPerRecord.size() == header.Signals.size() &&
              layout.HeaderBytes + layout.Records * layout.RecordBytes <= static_cast<int64_t>(bytes.size());
  for (std::size_t i = 0; same && i < header.Signals.size(); ++i)
    same = header.Signals[i].Samples == layout.SamplesPerRecord[i] * layout.Records;
  if (!same) throw FormatError(name + ": the header does not describe the file's records consistently");
  return layout;
}

template <int Width>
float* Decode(const uint8_t* from, int64_t count, float* to) {
  for (int64_t n = 0; n < count; ++n)
    to[n] = static_cast<float>(EdfSampleAt<Width>(from + n * Width));
  return to + count;
}

// Samples first .. last of data signal d as floats; those before the file's start repeat its
// first sample and those after its end its last, so that the filter sees no false step at the
// ends. The samples are taken from the records record by record.
void ReadPadded(std::span<const uint8_t> bytes, const EdfLayout& layout, std::size_t d, int64_t inFile,
                int64_t first, int64_t last, std::vector<float>& out) {
  const int64_t begin = std::clamp<int64_t>(first, 0, inFile - 1);
  const int64_t end = std::clamp<int64_t>(last, 0, inFile - 1);
  out.resize(static_cast<std::size_t>(last - first + 1));
  float* to = out.data() + (begin - first);
  const int64_t perRecord = layout.SamplesPerRecord[d];
  const int32_t width = layout.SampleBytes;
  for (int64_t i = begin; i <= end;) {
    const int64_t record = i / perRecord;
    const int64_t j = i % perRecord;
    const int64_t run = std::min(perRecord - j, end - i + 1);
    const uint8_t* from = bytes.data() + layout.HeaderBytes + record * layout.RecordBytes +
                          layout.OffsetInRecord[d] + j * width;
    // The next record's stretch is far away in the file: ask for it while this one is decoded.
    const uint8_t* next = from + layout.RecordBytes;
    if (next + run * width <= bytes.data() + bytes.size())
      for (int64_t b = 0; b < run * width; b += 64)
        __builtin_prefetch(next + b);
    to = width == 2 ? Decode<2>(from, run, to) : Decode<3>(from, run, to);
    i += run;
  }
  std::fill(out.begin(), out.begin() + (begin - first), out[static_cast<std::size_t>(begin - first)]);
  std::fill(out.begin() + (end - first + 1), out.end(), out[static_cast<std::size_t>(end - first)]);
}

// The file must still be the one whose header was shown.
void CheckSameFile(const edf_hdr_struct& h, const EdfHeader& header, const std::string& name) {
  bool same = h.edfsignals == static_cast<int>(header.Signals.size()) && h.file_duration == header.Duration;
  for (int i = 0; same && i < h.edfsignals; ++i)
    same = h.signalparam[i].smp_in_file == header.Signals[static_cast<std::size_t>(i)].Samples;
  if (!same) throw FormatError(name + ": the file has changed since its header was read; open it again");
}

// Reads one channel after another into a column of its own; each thread of the import has one.
class ChannelReader {
 public:
  ChannelReader(std::span<const uint8_t> bytes, const EdfLayout& layout, const EdfHeader& header,
                const EdfChoice& choice, int32_t rows)
      : bytes_(bytes), layout_(layout), header_(header), choice_(choice), rows_(rows) {}

  // The rows of the channel taken from signal `signal`, into column.
  void Read(int32_t signal, std::vector<int32_t>& column) {
    const EdfSignal& s = header_.Signals[static_cast<std::size_t>(signal)];
    // Channels of one rate share their filter, whose kernels take a while to compute.
    if (!resampler_ || rate_ != s.Rate) resampler_.emplace(s.Rate, choice_.TargetRate);
    rate_ = s.Rate;
    const double start = static_cast<double>(choice_.FromMs) * s.Rate / 1000;
    const double step = s.Rate / choice_.TargetRate;
    const int64_t first = static_cast<int64_t>(std::floor(start)) - resampler_->Margin();
    const int64_t last =
        static_cast<int64_t>(std::floor(start + (rows_ - 1) * step)) + resampler_->Margin() + 1;
    ReadPadded(bytes_, layout_, static_cast<std::size_t>(signal), s.Samples, first, last, samples_);
    const EdfScaling scaling = ScalingOf(s);
    const double origin = start - static_cast<double>(first);
    column.resize(static_cast<std::size_t>(rows_));
    for (int32_t n = 0; n < rows_; ++n)
      column[static_cast<std::size_t>(n)] =
          Round(scaling.Gain * resampler_->At(samples_.data(), origin + n * step) + scaling.Offset);
  }

 private:
  std::span<const uint8_t> bytes_;
  const EdfLayout& layout_;
  const EdfHeader& header_;
  const EdfChoice& choice_;
  int32_t rows_;
  std::vector<float> samples_;
  std::optional<Resampler> resampler_;
  double rate_ = 0;
};

// Threads that read channels side by side: the channels are independent, and one thread alone
// waits on memory most of the time.
std::size_t ReaderThreads() {
  return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4);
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
  const MappedFile mapped(path);
  const EdfLayout layout = CheckedLayout(mapped.Bytes(), header, name);
  TextSamples out;
  out.Samples = static_cast<int32_t>(EdfRows(choice));
  out.Channels = static_cast<int32_t>(choice.Signals.size());
  out.Values.resize(static_cast<std::size_t>(out.Samples) * out.Channels);
  progress.Begin("reading channel nr = 0", out.Channels);
  const std::size_t threads = ReaderThreads();
  std::vector<ChannelReader> readers(threads,
                                     ChannelReader(mapped.Bytes(), layout, header, choice, out.Samples));
  std::vector<std::vector<int32_t>> columns(threads);
  const auto channels = static_cast<std::size_t>(out.Channels);
  for (std::size_t batch = 0; batch < channels; batch += threads) {
    const std::size_t n = std::min(threads, channels - batch);
    std::vector<std::jthread> running;
    for (std::size_t t = 1; t < n; ++t)
      running.emplace_back([&, t] { readers[t].Read(choice.Signals[batch + t], columns[t]); });
    readers[0].Read(choice.Signals[batch], columns[0]);
    running.clear();  // joins
    for (std::size_t t = 0; t < n; ++t) {
      for (std::size_t row = 0; row < columns[t].size(); ++row)
        out.Values[row * channels + batch + t] = columns[t][row];
      progress.Step("reading channel nr = " + std::to_string(batch + t + 1));
    }
  }
  return out;
}

}  // namespace velmora
