// Opening and loading the largest recording the program takes (256 channels, 65,535 data frames,
// 32 MiB), against a plain read() of the same file as the baseline.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "E00Writer.h"
#include "recording/E00Reader.h"
#include "recording/RecordingStore.h"

namespace {

// Satisfies the loader's progress parameter with empty calls, so reporting adds next to nothing to
// the measured time.
class NoProgress : public velmora::Progress {
 public:
  void Begin(const std::string&, int) override {}
  void Step(const std::string&) override {}
};

// The recording, written once to a temporary file and removed at exit.
class LargestRecording {
 public:
  LargestRecording() {
    // mkstemp replaces the six X characters in place, so the pattern has to be a writable string;
    // afterwards it holds the real name.
    std::string pattern = "/tmp/velmora-bench-XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) throw std::runtime_error("cannot make a temporary file");
    ::close(fd);
    path_ = pattern;
    velmora::tools::E00Recording recording;
    recording.NrChannels = 256;
    // 256 x 65,535 gives 16,776,960 samples of two bytes, 33,553,920 bytes in all, just under 32
    // MiB.
    recording.Samples.resize(std::size_t{256} * 65535);
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> value(-2000, 2000);
    for (int16_t& sample : recording.Samples)
      sample = static_cast<int16_t>(value(random));
    velmora::tools::WriteE00(path_, recording);
  }
  // A copy would hold the same path, and the first of the two destroyed would delete the file
  // under the other.
  LargestRecording(const LargestRecording&) = delete;
  LargestRecording& operator=(const LargestRecording&) = delete;
  ~LargestRecording() { std::remove(path_.c_str()); }

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

const std::string& RecordingPath() {
  static const LargestRecording recording;
  return recording.Path();
}

velmora::RecordingStore& Store() {
  // Shared by the benchmarks below, so loaded data and settings carry over from one to the next.
  // The initializer calls RecordingPath(), so the file is finished before the store and outlives
  // it at exit.
  static const auto store = [] {
    auto made = std::make_unique<velmora::RecordingStore>();
    made->ElgFileName = RecordingPath();
    return made;
  }();
  return *store;
}

// Needs ElgFileName set beforehand. The header is read first, then the data block into the same
// store.
void Open(velmora::RecordingStore& store) {
  velmora::ReadHeader(store);
  velmora::ReadDataBlockFromElectrogramFile(store);
}

void BM_PlainRead(benchmark::State& state) {
  // 40 MiB leaves room beyond the samples. With a full buffer the next read would ask for zero
  // bytes and end the loop before the end of the file.
  std::vector<char> buffer(std::size_t{40} << 20);
  for (auto _ : state) {
    const int fd = ::open(RecordingPath().c_str(), O_RDONLY);
    std::size_t total = 0;
    // A read may return less than asked, so each one appends at total; zero at the end of the file
    // or -1 on an error stops the loop.
    for (ssize_t n; (n = ::read(fd, buffer.data() + total, buffer.size() - total)) > 0;) {
      total += static_cast<std::size_t>(n);
    }
    ::close(fd);
    benchmark::DoNotOptimize(buffer.data());
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

// What an empty start pays for the store's big tables.
void BM_NewStore(benchmark::State& state) {
  // The store is destroyed at the end of each pass, so the time covers freeing the tables as well
  // as making them.
  for (auto _ : state) {
    auto store = std::make_unique<velmora::RecordingStore>();
    benchmark::DoNotOptimize(store->ElgData.get());
  }
}
BENCHMARK(BM_NewStore)->Unit(benchmark::kMillisecond);

void BM_OpenRecording(benchmark::State& state) {
  velmora::RecordingStore& store = Store();
  for (auto _ : state) {
    Open(store);
    benchmark::DoNotOptimize(store.SignalBuf.get());
  }
}
BENCHMARK(BM_OpenRecording)->Unit(benchmark::kMillisecond);

// The way the program opens: the recording is read aside into the spare signal buffer and then
// takes the place of the one in use, whose buffer becomes the spare.
void BM_OpenAside(benchmark::State& state) {
  velmora::RecordingStore& store = Store();
  for (auto _ : state) {
    velmora::RecordingStore read(velmora::TakeSpareSignalBuf(store));
    read.ElgFileName = RecordingPath();
    Open(read);
    velmora::AdoptRecording(store, read);
    // Has to follow the adoption, when read holds the buffer that was in use. Without this move
    // that buffer would be freed with read instead of serving the next pass.
    store.SpareSignalBuf = std::move(read.SignalBuf);
    benchmark::DoNotOptimize(store.SignalBuf.get());
  }
}
BENCHMARK(BM_OpenAside)->Unit(benchmark::kMillisecond);

void BM_LoadAllElectrograms(benchmark::State& state) {
  velmora::RecordingStore& store = Store();
  // Opened before the loop, so only the load is timed; BM_OpenAndLoad opens inside its loop to
  // time both.
  Open(store);
  // The argument 1 loads with smoothing and 0 without. The flag stays on the shared store, so each
  // run sets it anew.
  store.SmoothElectrograms = state.range(0) != 0;
  NoProgress progress;
  for (auto _ : state) {
    velmora::LoadAllElectrograms(store, progress);
    benchmark::DoNotOptimize(store.ElgData.get());
  }
}
BENCHMARK(BM_LoadAllElectrograms)->ArgName("smooth")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_OpenAndLoad(benchmark::State& state) {
  velmora::RecordingStore& store = Store();
  store.SmoothElectrograms = state.range(0) != 0;
  NoProgress progress;
  for (auto _ : state) {
    Open(store);
    velmora::LoadAllElectrograms(store, progress);
    benchmark::DoNotOptimize(store.ElgData.get());
  }
}
BENCHMARK(BM_OpenAndLoad)->ArgName("smooth")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
