// Importing a 30-minute, 128-channel, 512 Hz BDF file decimated to 30 Hz (54,000 rows), against a
// plain read() of the same file from the page cache as the baseline. The import at the file's own
// rate over a stretch that fits, and the library's bare reading of every sample, put the
// decimation's share in scale.
#include <benchmark/benchmark.h>
#include <edflib.h>
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "EdfWriter.h"
#include "recording/EdfRecording.h"

namespace {

constexpr int Channels = 128;
constexpr int Rate = 512;
constexpr int Seconds = 30 * 60;

class NoProgress : public velmora::Progress {
 public:
  void Begin(const std::string&, int) override {}
  void Step(const std::string&) override {}
};

// The file, written once for the run into the temporary folder and removed at its end.
struct TemporaryBdf {
  std::string Path;
  TemporaryBdf() : Path("/tmp/velmora_edf_bench_" + std::to_string(::getpid()) + ".bdf") {
    velmora::tools::EdfFileContent content;
    content.Bdf = true;
    content.Seconds = Seconds;
    for (int k = 0; k < Channels; ++k)
      content.Signals.push_back(velmora::tools::BdfMicrovoltChannel(
          "E" + std::to_string(k + 1), Rate,
          [k](int64_t n) { return 2000 * std::sin(n * 0.0123 + k) + 300 * std::sin(n * 2.9); }));
    velmora::tools::WriteEdfFile(Path, content);
  }
  ~TemporaryBdf() { std::remove(Path.c_str()); }
};

const std::string& BdfPath() {
  static const TemporaryBdf file;
  return file.Path;
}

void BM_BdfPlainRead(benchmark::State& state) {
  const int fd0 = ::open(BdfPath().c_str(), O_RDONLY);
  const off_t size = ::lseek(fd0, 0, SEEK_END);
  ::close(fd0);
  std::vector<char> buffer(static_cast<std::size_t>(size) + 1);
  for (auto _ : state) {
    const int fd = ::open(BdfPath().c_str(), O_RDONLY);
    std::size_t total = 0;
    for (ssize_t n; (n = ::read(fd, buffer.data() + total, buffer.size() - total)) > 0;)
      total += static_cast<std::size_t>(n);
    ::close(fd);
    benchmark::DoNotOptimize(total);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * size);
}

void Import(benchmark::State& state, int64_t toMs, int32_t rate) {
  const velmora::EdfHeader header = velmora::ReadEdfHeader(BdfPath());
  velmora::EdfChoice choice;
  choice.Signals.resize(Channels);
  std::iota(choice.Signals.begin(), choice.Signals.end(), 0);
  choice.ToMs = toMs;
  choice.TargetRate = rate;
  NoProgress progress;
  for (auto _ : state)
    benchmark::DoNotOptimize(velmora::ReadEdfSamples(BdfPath(), header, choice, progress).Values.data());
}

// The whole file at 30 Hz: 54,000 rows.
void BM_BdfImportDecimatedTo30Hz(benchmark::State& state) {
  Import(state, int64_t{Seconds} * 1000, 30);
}

// 120 s at 512 Hz, 61,440 rows, taken sample for sample: the reading without the filter.
void BM_BdfImport120sAt512Hz(benchmark::State& state) {
  Import(state, 120000, Rate);
}

// The library's own reading of every digital sample, channel by channel, nothing else.
void BM_BdfLibraryReadAll(benchmark::State& state) {
  std::vector<int> buffer(static_cast<std::size_t>(Rate) * Seconds);
  for (auto _ : state) {
    edf_hdr_struct h{};
    edfopen_file_readonly(BdfPath().c_str(), &h, EDFLIB_DO_NOT_READ_ANNOTATIONS);
    for (int k = 0; k < Channels; ++k)
      benchmark::DoNotOptimize(
          edfread_digital_samples(h.handle, k, static_cast<int>(buffer.size()), buffer.data()));
    edfclose_file(h.handle);
  }
}

}  // namespace

BENCHMARK(BM_BdfPlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BdfImportDecimatedTo30Hz)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BdfImport120sAt512Hz)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BdfLibraryReadAll)->Unit(benchmark::kMillisecond);
