// Reading the largest text recordings an import keeps (65,500 samples of 128 channels, Auckland
// and Nashville), against a bare std::from_chars pass over the same bytes as the baseline, and
// the same read with the loading panel served every 100 samples as the program does. A memcpy
// and a read() of the Auckland bytes, and the import from the file, put the figures in scale.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "TextRecordingWriter.h"
#include "mainwindow/LoadingProgress.h"
#include "recording/TextRecording.h"

namespace {

constexpr int Samples = 65500;
constexpr int Channels = 128;

class NoProgress : public velmora::Progress {
 public:
  void Begin(const std::string&, int) override {}
  void Step(const std::string&) override {}
};

// A window that has nothing to repaint: what remains is the panel's own work on every step.
class IdleHost : public velmora::Host {
 public:
  void ProcessEvents() override { benchmark::ClobberMemory(); }
  int MainFontTextWidth(const std::string& text) override { return static_cast<int>(text.size()) * 7; }
  void CloseMainWindow() override {}
};

// Values like those of a recording: a few hundred microvolts with their decimals.
velmora::tools::SampleValue RandomValues() {
  return [](int n, int k) {
    const uint32_t hash = static_cast<uint32_t>(n) * 2654435761u ^ static_cast<uint32_t>(k) * 40503u;
    return static_cast<double>(hash % 200000) / 100.0 - 1000.0;
  };
}

const std::string& AucklandFile() {
  static const std::string text =
      velmora::tools::AucklandText(Samples, Channels, 1000, "NewE48.txt", 16, RandomValues());
  return text;
}

const std::string& NashvilleFile() {
  static const std::string text = velmora::tools::NashvilleText(Samples, Channels, RandomValues());
  return text;
}

// The Auckland text as a file in the temporary folder, written once for the run and removed at
// its end.
struct TemporaryText {
  std::string Path;
  explicit TemporaryText(const std::string& text)
      : Path("/tmp/velmora_text_bench_" + std::to_string(::getpid()) + ".txt") {
    std::FILE* file = std::fopen(Path.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
  }
  ~TemporaryText() { std::remove(Path.c_str()); }
};

const std::string& AucklandPath() {
  static const TemporaryText file(AucklandFile());
  return file.Path;
}

void BM_AucklandMemcpy(benchmark::State& state) {
  const std::string& text = AucklandFile();
  std::vector<char> to(text.size());
  for (auto _ : state) {
    std::memcpy(to.data(), text.data(), text.size());
    benchmark::DoNotOptimize(to.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

// read() of the whole file from the page cache into a reused buffer.
void BM_AucklandPlainRead(benchmark::State& state) {
  std::vector<char> buffer(AucklandFile().size() + 1);
  for (auto _ : state) {
    const int fd = ::open(AucklandPath().c_str(), O_RDONLY);
    std::size_t total = 0;
    for (ssize_t n; (n = ::read(fd, buffer.data() + total, buffer.size() - total)) > 0;)
      total += static_cast<std::size_t>(n);
    ::close(fd);
    benchmark::DoNotOptimize(total);
  }
}

// Every number of the text through std::from_chars, nothing else.
void FromCharsPass(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    const char* p = text.data();
    const char* end = p + text.size();
    double sum = 0;
    while (p < end) {
      while (p < end && static_cast<unsigned char>(*p) <= 32)
        ++p;
      double value = 0;
      const auto result = std::from_chars(p, end, value);
      sum += value;
      p = result.ptr == p ? p + 1 : result.ptr;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

velmora::TextDataLayout AucklandLayout() {
  return {.HeaderLines = 10,
          .OneLinePerSample = false,
          .ScalePower = 2,
          .Samples = Samples,
          .Channels = Channels};
}

velmora::TextDataLayout NashvilleLayout() {
  return {.HeaderLines = 3, .ScalePower = 0, .Samples = Samples, .Channels = Channels};
}

void Import(benchmark::State& state, const std::string& text, const velmora::TextDataLayout& layout,
            bool panel) {
  NoProgress none;
  IdleHost host;
  velmora::MessagePanel message;
  for (auto _ : state) {
    velmora::LoadingProgress shown(message, host);
    velmora::Progress& progress = panel ? static_cast<velmora::Progress&>(shown) : none;
    benchmark::DoNotOptimize(velmora::ParseTextSamples(text, "bench.txt", layout, progress).Values.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

// What the import does from the file: read the start the samples lie in, then parse it.
void BM_AucklandImportFromFile(benchmark::State& state) {
  NoProgress none;
  for (auto _ : state) {
    velmora::TextRecordingFile file(AucklandPath());
    benchmark::DoNotOptimize(file.Samples(AucklandLayout(), none).Values.data());
  }
}

void BM_AucklandFromCharsBaseline(benchmark::State& state) {
  FromCharsPass(state, AucklandFile());
}
void BM_AucklandImport(benchmark::State& state) {
  Import(state, AucklandFile(), AucklandLayout(), false);
}
void BM_AucklandImportWithPanel(benchmark::State& state) {
  Import(state, AucklandFile(), AucklandLayout(), true);
}
void BM_NashvilleFromCharsBaseline(benchmark::State& state) {
  FromCharsPass(state, NashvilleFile());
}
void BM_NashvilleImport(benchmark::State& state) {
  Import(state, NashvilleFile(), NashvilleLayout(), false);
}
void BM_NashvilleImportWithPanel(benchmark::State& state) {
  Import(state, NashvilleFile(), NashvilleLayout(), true);
}

}  // namespace

BENCHMARK(BM_AucklandMemcpy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AucklandPlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AucklandFromCharsBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AucklandImport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AucklandImportWithPanel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AucklandImportFromFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NashvilleFromCharsBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NashvilleImport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NashvilleImportWithPanel)->Unit(benchmark::kMillisecond);
