// velmora batch over 64 demo recordings (256 channels, 60 s at 1000 Hz, three waves across a 16 x 8
// grid), run as a user runs it, a process with one job per core:
// - "BM_Batch/figures:0": open, automatic marking, waves, adaptive velocities, statistics and the
//   tables; "figures:1" also the figures (SVG and PNG of every map and wave map);
// - against the plain load of the same 64 recordings in this process on one core ("BM_LoadOnly"),
//   measured beside each batch: "x_load_per_core" is the batch's time over the load's divided by
//   the jobs (the goal is 3 at most).
// "job_peak_mib" is the largest peak resident memory of any process of the batch, so the batch as
// a whole held at most jobs x job_peak_mib ("bound_mib"); "goal_mib" is jobs x 2.5 x the largest
// recording + 100 MiB.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "DemoRecording.h"
#include "E00Writer.h"
#include "batch/BatchPorts.h"
#include "mainwindow/MainF.h"

namespace velmora {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRecordings = 64;
constexpr int kFrames = 60000;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

int Cores() {
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

struct Recordings {
  Recordings() {
    std::string pattern = (std::filesystem::temp_directory_path() / "batch_bench.XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a folder in " + pattern);
    Folder = pattern;
    const tools::E00Recording recording = tools::DemoRecording(kFrames);
    for (int i = 1; i <= kRecordings; ++i) {
      Paths.push_back(Folder + "/gut" + std::to_string(i) + ".E00");
      tools::WriteE00(Paths.back(), recording);
    }
    Matrix = Folder + "/grid.txt";
    std::ofstream(Matrix) << tools::DemoMatrixText();
    LargestMiB = static_cast<double>(std::filesystem::file_size(Paths.front())) / (1 << 20);
  }
  ~Recordings() {
    std::error_code ignored;
    std::filesystem::remove_all(Folder, ignored);
  }
  std::string Folder, Matrix;
  std::vector<std::string> Paths;
  double LargestMiB = 0;
};

const Recordings& Files() {
  static const Recordings files;
  return files;
}

// Opens every recording with its matrix, one after the other in one workspace, as the batch's
// first step does.
double LoadSeconds() {
  BatchOptions options;
  const auto ws = std::make_unique<Workspace>();
  BatchDialogs dialogs(options);
  BatchHost host;
  BlankCanvas a(1000, 600), b(1000, 600);
  ws->Dsp.SetCanvases(&a, &b);
  MainF main(*ws, dialogs, host);
  main.FormCreate();
  const Clock::time_point start = Clock::now();
  for (const std::string& path : Files().Paths) {
    CommandLine args;
    args.Batch = true;
    args.Matrix = Files().Matrix;
    args.Recording = path;
    if (!main.OpenFromCommandLine(args)) throw std::runtime_error(path + " did not open");
  }
  return SecondsSince(start);
}

struct Run {
  double Seconds = 0;
  double PeakMiB = 0;
  bool Succeeded = false;
};

Run RunProcess(const std::vector<std::string>& command) {
  std::vector<char*> argv;
  for (const std::string& a : command)
    argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  Run run;
  const Clock::time_point start = Clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDERR_FILENO);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  if (pid < 0) return run;
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  run.Seconds = SecondsSince(start);
  // The batch waits for each of its jobs, so the largest of them counts here too.
  run.PeakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
  run.Succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

void BM_LoadOnly(benchmark::State& state) {
  for (auto _ : state)
    state.SetIterationTime(LoadSeconds());
}
BENCHMARK(BM_LoadOnly)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Batch(benchmark::State& state) {
  const bool figures = state.range(0) == 1;
  const int jobs = Cores();
  const std::string out = Files().Folder + "/out";
  std::vector<std::string> command = {VELMORA_PROGRAM, "batch",       "--jobs",   std::to_string(jobs),
                                      "--out",         out,           "--matrix", Files().Matrix,
                                      "--auto-mark",   "specified",   "--waves",  "--velocities",
                                      "adaptive",      "--statistics"};
  if (figures) command.push_back("--figures");
  command.insert(command.end(), Files().Paths.begin(), Files().Paths.end());
  double load = 0, batch = 0, peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::error_code ignored;
    std::filesystem::remove_all(out, ignored);
    load += LoadSeconds();
    state.ResumeTiming();
    const Run run = RunProcess(command);
    if (!run.Succeeded) {
      state.SkipWithError("the batch failed");
      return;
    }
    state.SetIterationTime(run.Seconds);
    batch += run.Seconds;
    peak = std::max(peak, run.PeakMiB);
  }
  state.counters["x_load_per_core"] = batch / (load / jobs);
  state.counters["jobs"] = jobs;
  state.counters["job_peak_mib"] = peak;
  state.counters["bound_mib"] = jobs * peak;
  state.counters["goal_mib"] = jobs * 2.5 * Files().LargestMiB + 100;
}
BENCHMARK(BM_Batch)->ArgName("figures")->DenseRange(0, 1)->Iterations(1)->UseManualTime()->Unit(
    benchmark::kMillisecond);

}  // namespace
}  // namespace velmora
