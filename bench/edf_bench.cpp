// Importing a 30-minute, 128-channel, 512 Hz BDF file decimated to 30 Hz (54,000 rows), against a
// plain read() of the same file from the page cache as the baseline. The import at the file's own
// rate over a stretch that fits, and the library's bare reading of every sample, put the
// decimation's share in scale. The import is also run in processes of its own, on every processor
// and on one, for its time and its peak memory against the rows it keeps.
#include <benchmark/benchmark.h>
#include <edflib.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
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

velmora::EdfChoice AllChannelsAt30Hz() {
  velmora::EdfChoice choice;
  choice.Signals.resize(Channels);
  std::iota(choice.Signals.begin(), choice.Signals.end(), 0);
  choice.ToMs = int64_t{Seconds} * 1000;
  choice.TargetRate = 30;
  return choice;
}

// The child of BM_BdfImportProcess: the header read and the whole file imported at 30 Hz, on one
// processor when asked; prints the seconds of the import.
int ImportOnce(const std::string& path, bool oneProcessor) {
  if (oneProcessor) {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    sched_getaffinity(0, sizeof allowed, &allowed);
    int first = 0;
    while (first < CPU_SETSIZE && !CPU_ISSET(first, &allowed))
      ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    if (sched_setaffinity(0, sizeof one, &one) != 0) return 1;
  }
  NoProgress progress;
  const auto start = std::chrono::steady_clock::now();
  const velmora::EdfHeader header = velmora::ReadEdfHeader(path);
  const velmora::TextSamples samples = velmora::ReadEdfSamples(path, header, AllChannelsAt30Hz(), progress);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%.9f %d\n", seconds, samples.Samples);
  return 0;
}

struct ChildRun {
  double Seconds = 0;
  double PeakMiB = 0;
  int Rows = 0;
};

// This program run as the child above. It is forked, so that the peak the system reports for it
// starts from this process's current memory, which holds no file contents, not from its peak.
ChildRun RunImportProcess(bool oneProcessor) {
  int out[2];
  if (::pipe(out) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::close(out[0]);
    ::close(out[1]);
    const char* argv[] = {"/proc/self/exe", "--import-once", BdfPath().c_str(), oneProcessor ? "1" : "0",
                          nullptr};
    ::execv(argv[0], const_cast<char**>(argv));
    ::_exit(127);
  }
  ::close(out[1]);
  std::string output;
  char chunk[256];
  for (ssize_t n; pid > 0 && (n = ::read(out[0], chunk, sizeof chunk)) > 0;)
    output.append(chunk, static_cast<std::size_t>(n));
  ::close(out[0]);
  ChildRun run;
  int status = 0;
  rusage usage{};
  if (pid <= 0 || ::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return run;
  std::sscanf(output.c_str(), "%lf %d", &run.Seconds, &run.Rows);
  run.PeakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
  return run;
}

double ReadSeconds() {
  std::vector<char> buffer(static_cast<std::size_t>(std::filesystem::file_size(BdfPath())));
  std::vector<double> reads;
  for (int i = 0; i < 5; ++i) {
    const auto start = std::chrono::steady_clock::now();
    const int fd = ::open(BdfPath().c_str(), O_RDONLY);
    std::size_t got = 0;
    for (ssize_t n = 1; fd >= 0 && n > 0 && got < buffer.size(); got += static_cast<std::size_t>(n))
      n = ::read(fd, buffer.data() + got, buffer.size() - got);
    if (fd >= 0) ::close(fd);
    benchmark::DoNotOptimize(buffer.data());
    reads.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(reads.begin(), reads.end());
  return reads[reads.size() / 2];
}

// The whole file at 30 Hz in a process of its own: 0 on every processor, 1 on one. "x_read" is the
// import's time over a read() of the file measured beside it; "peak_mib" the process's peak
// memory and "limit_mib" twice the rows kept (54,000 rows of 128 values of 4 bytes) plus 50 MiB.
void BM_BdfImportProcess(benchmark::State& state) {
  const bool oneProcessor = state.range(0) == 1;
  const double read = ReadSeconds();
  double total = 0;
  double peak = 0;
  int rows = 0;
  for (auto _ : state) {
    const ChildRun run = RunImportProcess(oneProcessor);
    if (run.Rows == 0) {
      state.SkipWithError("the import failed");
      return;
    }
    state.SetIterationTime(run.Seconds);
    total += run.Seconds;
    peak = std::max(peak, run.PeakMiB);
    rows = run.Rows;
  }
  const double rowsMiB = static_cast<double>(rows) * Channels * sizeof(int32_t) / (1 << 20);
  state.counters["x_read"] = total / static_cast<double>(state.iterations()) / read;
  state.counters["peak_mib"] = peak;
  state.counters["limit_mib"] = 2 * rowsMiB + 50;
}

}  // namespace

BENCHMARK(BM_BdfImportProcess)
    ->ArgName("one_processor")
    ->DenseRange(0, 1)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BdfPlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BdfImportDecimatedTo30Hz)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BdfImport120sAt512Hz)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BdfLibraryReadAll)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--import-once") == 0) return ImportOnce(argv[2], argv[3][0] == '1');
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
