// "Calc Amplitudes + Slopes" over a full mark table on the largest recording, against a plain
// pass that sums the same rows the same way; "Tavrel File" and "Marks to .txt" on the largest
// tables, against one write() of the same bytes to a file, and as the whole export with its
// atomic replace against one synced write().
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "electrograms/Amplitudes.h"
#include "output/TextExports.h"
#include "recording/Files.h"

namespace {

using namespace velmora;

// 256 channels x 65,535 rows of random samples; 32,767 slow waves on electrodes 17..256, spread
// over the recording; a 24 x 10 grid for the Tavrel file.
struct Largest {
  Largest() {
    store.SigLength = MaxElgRows;
    std::mt19937 random(4711);
    std::uniform_int_distribution<int32_t> sample(-2000, 2000);
    for (int r = 1; r <= MaxElgRows; ++r) {
      for (int c = 1; c <= MaxChannels; ++c)
        store.Elg(r, c) = sample(random);
    }
    std::uniform_int_distribution<int32_t> time(1, MaxElgRows - 1);
    marks.NrMarks = MaxMarks;
    for (int k = 1; k <= MaxMarks; ++k) {
      MarkRecord& m = marks[k];
      m.EleNr = static_cast<int16_t>(17 + (k - 1) % 240);
      m.Type = 1;
      m.Time = time(random);
    }
    for (int e = 1; e <= 240; ++e) {
      matrix.MatrixCol[e] = (e - 1) % 24 + 1;
      matrix.MatrixRow[e] = (e - 1) / 24 + 1;
    }
    matrix.NrMatrixCols = 24;
    matrix.NrMatrixRows = 10;
    char folder[] = "/tmp/velmora-bench-XXXXXX";
    dir = ::mkdtemp(folder);
  }
  ~Largest() { std::filesystem::remove_all(dir); }

  RecordingStore store;
  MarkTable marks;
  ElectrodeMatrix matrix;
  std::string dir;
};

Largest& Data() {
  static Largest data;
  return data;
}

void BM_CalcAmplitudes(benchmark::State& state) {
  Largest& d = Data();
  for (auto _ : state)
    benchmark::DoNotOptimize(CalcAmplitudes(d.store, d.marks));
}
BENCHMARK(BM_CalcAmplitudes)->Unit(benchmark::kMillisecond);

// The yardstick: every mark's 1,001 rows of its electrode summed, read as CalcAmplitudes reads them.
void BM_PlainPassOverTheSameRows(benchmark::State& state) {
  Largest& d = Data();
  for (auto _ : state) {
    int64_t sum = 0;
    for (int k = 1; k <= d.marks.NrMarks; ++k) {
      const MarkRecord& m = d.marks[k];
      const int first = std::max(m.Time - 500, 1);
      const int last = std::min(m.Time + 500, d.store.SigLength);
      for (int r = first; r <= last; ++r)
        sum += d.store.Elg(r, m.EleNr);
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_PlainPassOverTheSameRows)->Unit(benchmark::kMillisecond);

// One write() of the bytes; synced, also the fsync the atomic replace ends with, so that the whole
// export can be set against the same trip to the disk.
void WriteOnce(benchmark::State& state, const std::string& bytes, const std::string& path,
               bool synced = false) {
  for (auto _ : state) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
    if (synced) ::fsync(fd);
    ::close(fd);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void BM_TavrelText(benchmark::State& state) {
  Largest& d = Data();
  std::size_t bytes = 0;
  for (auto _ : state)
    bytes = TavrelText(d.store, d.matrix).size();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_TavrelText)->Unit(benchmark::kMillisecond);

void BM_TavrelWriteOnce(benchmark::State& state) {
  Largest& d = Data();
  WriteOnce(state, TavrelText(d.store, d.matrix), d.dir + "/once.txt");
}
BENCHMARK(BM_TavrelWriteOnce)->Unit(benchmark::kMillisecond);

void BM_TavrelWriteOnceSynced(benchmark::State& state) {
  Largest& d = Data();
  WriteOnce(state, TavrelText(d.store, d.matrix), d.dir + "/once.txt", true);
}
BENCHMARK(BM_TavrelWriteOnceSynced)->Unit(benchmark::kMillisecond);

void BM_TavrelFile(benchmark::State& state) {
  Largest& d = Data();
  for (auto _ : state)
    WriteFileAtomic(d.dir + "/Tavrel1.txt", TavrelText(d.store, d.matrix));
}
BENCHMARK(BM_TavrelFile)->Unit(benchmark::kMillisecond);

void BM_MarksToText(benchmark::State& state) {
  Largest& d = Data();
  std::size_t bytes = 0;
  for (auto _ : state)
    bytes = MarksToText("/data/largest.E00", d.store.SigLength, d.marks).size();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_MarksToText)->Unit(benchmark::kMillisecond);

void BM_MarksWriteOnce(benchmark::State& state) {
  Largest& d = Data();
  WriteOnce(state, MarksToText("/data/largest.E00", d.store.SigLength, d.marks), d.dir + "/once.txt");
}
BENCHMARK(BM_MarksWriteOnce)->Unit(benchmark::kMillisecond);

void BM_MarksWriteOnceSynced(benchmark::State& state) {
  Largest& d = Data();
  WriteOnce(state, MarksToText("/data/largest.E00", d.store.SigLength, d.marks), d.dir + "/once.txt", true);
}
BENCHMARK(BM_MarksWriteOnceSynced)->Unit(benchmark::kMillisecond);

void BM_MarksToTextFile(benchmark::State& state) {
  Largest& d = Data();
  for (auto _ : state)
    WriteFileAtomic(d.dir + "/marks.txt", MarksToText("/data/largest.E00", d.store.SigLength, d.marks));
}
BENCHMARK(BM_MarksToTextFile)->Unit(benchmark::kMillisecond);

}  // namespace
