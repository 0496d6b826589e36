// Whole processes on the largest recording (256 channels x 65,535 frames, the demo waves plus noise
// of +-2,000 units on every channel) and its 16 x 16 matrix, each run in a process of its own as a
// user starts it:
// - the program started with the recording and --screenshot until the PNG is written, against the
//   program started empty the same way; "peak_mib" is the process's peak resident memory, and
//   "above_empty_x_file" the peak above the empty start's over the size of the recording file;
// - the first File > Open of a process, the file dialog answered with the recording, until the
//   first display update is painted: the main window is made and shown first, untimed.
// Every time is also given as a ratio to a read() of the recording file ("x_read") measured beside
// each run. The program is run on the offscreen platform unless QT_QPA_PLATFORM names another.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "DemoRecording.h"
#include "E00Writer.h"
#include "LargestFiles.h"
#include "mainwindow/CommandLine.h"
#include "mainwindow/Workspace.h"
#include "ui/MainWindow.h"

namespace velmora {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFrames = 65535;
constexpr double kNoise = 2000;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

const bench::LargestFiles& Files() {
  static const bench::LargestFiles files("process_bench", kFrames, kNoise);
  return files;
}

// The whole recording file with plain read() calls into a buffer of its size: the median of five.
double ReadSeconds() {
  std::vector<char> buffer(std::filesystem::file_size(Files().Recording));
  std::vector<double> reads;
  for (int i = 0; i < 5; ++i) {
    const Clock::time_point start = Clock::now();
    const int fd = ::open(Files().Recording.c_str(), O_RDONLY);
    std::size_t got = 0;
    for (ssize_t n = 1; fd >= 0 && n > 0 && got < buffer.size(); got += static_cast<std::size_t>(n))
      n = ::read(fd, buffer.data() + got, buffer.size() - got);
    if (fd >= 0) ::close(fd);
    benchmark::DoNotOptimize(buffer.data());
    reads.push_back(SecondsSince(start));
  }
  return Median(reads);
}

struct Run {
  double Seconds = 0;
  double PeakMiB = 0;
  bool Succeeded = false;
  std::string Output;  // what the process wrote on its standard output
};

// Runs the command to its end in a process of its own, its standard output kept and its errors
// thrown away; the time is from the start to the end of the process. The process is forked, not
// spawned in this one's memory: the peak the system reports for a process includes the memory it
// started in, which for a fork is this process's current memory, not its own peak.
Run RunProcess(const std::vector<std::string>& command) {
  std::vector<char*> argv;
  for (const std::string& a : command)
    argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int out[2];
  if (::pipe(out) != 0) return {};
  Run run;
  const Clock::time_point start = Clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::close(out[0]);
    ::close(out[1]);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDERR_FILENO);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  if (pid < 0) {
    ::close(out[0]);
    return run;
  }
  char chunk[4096];
  for (ssize_t n; (n = ::read(out[0], chunk, sizeof chunk)) > 0;)
    run.Output.append(chunk, static_cast<std::size_t>(n));
  ::close(out[0]);
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  run.Seconds = SecondsSince(start);
  run.PeakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
  run.Succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

std::vector<std::string> ProgramRun(bool withRecording) {
  std::vector<std::string> command = {VELMORA_PROGRAM};
  if (withRecording) command.insert(command.end(), {"--matrix", Files().Matrix, Files().Recording});
  command.insert(command.end(), {"--screenshot", Files().Folder + "/shot.png"});
  return command;
}

// Start to the written screenshot, empty (recording 0) or with the largest recording (1). The row
// with the recording runs the empty start five times first for its memory.
void BM_ProcessStartToScreenshot(benchmark::State& state) {
  const bool withRecording = state.range(0) == 1;
  const double read = ReadSeconds();
  double emptyPeak = 0;
  if (withRecording) {
    std::vector<double> peaks;
    for (int i = 0; i < 5; ++i)
      peaks.push_back(RunProcess(ProgramRun(false)).PeakMiB);
    emptyPeak = Median(peaks);
  }
  // A first run, not counted, leaves the files in the page cache and the mark file written.
  RunProcess(ProgramRun(withRecording));
  std::vector<double> peaks;
  double total = 0;
  for (auto _ : state) {
    const Run run = RunProcess(ProgramRun(withRecording));
    if (!run.Succeeded) {
      state.SkipWithError("the program did not write its screenshot");
      return;
    }
    state.SetIterationTime(run.Seconds);
    total += run.Seconds;
    peaks.push_back(run.PeakMiB);
  }
  const double peak = Median(peaks);
  state.counters["peak_mib"] = peak;
  state.counters["x_read"] = total / static_cast<double>(state.iterations()) / read;
  if (withRecording) {
    const double fileMiB = static_cast<double>(std::filesystem::file_size(Files().Recording)) / (1 << 20);
    state.counters["above_empty_x_file"] = (peak - emptyPeak) / fileMiB;
  }
}
BENCHMARK(BM_ProcessStartToScreenshot)
    ->ArgName("recording")
    ->DenseRange(0, 1)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The first File > Open of a process, which this program runs as a process of its own for each
// iteration: "--first-open" below.
void BM_ProcessFirstOpenUntilPainted(benchmark::State& state) {
  const double read = ReadSeconds();
  const std::vector<std::string> child = {"/proc/self/exe", "--first-open", Files().Recording,
                                          Files().Matrix};
  RunProcess(child);  // not counted, as above
  double total = 0;
  for (auto _ : state) {
    const Run run = RunProcess(child);
    if (!run.Succeeded) {
      state.SkipWithError("the recording did not open");
      return;
    }
    const double seconds = std::atof(run.Output.c_str());
    state.SetIterationTime(seconds);
    total += seconds;
  }
  state.counters["x_read"] = total / static_cast<double>(state.iterations()) / read;
}
BENCHMARK(BM_ProcessFirstOpenUntilPainted)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

// Answers the file dialog with the queued paths and "No" to every question.
class ChildDialogs : public Dialogs {
 public:
  std::deque<std::string> Paths;
  std::vector<std::string> Errors;

  std::optional<std::string> OpenFile(const std::string&, const std::vector<FileFilter>&, int&,
                                      const std::string&) override {
    if (Paths.empty()) return std::nullopt;
    std::string path = Paths.front();
    Paths.pop_front();
    return path;
  }
  std::optional<std::string> SaveFile(const std::string&, const std::vector<FileFilter>&, int&,
                                      const std::string&, const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> Prompt(const std::string&, const std::string&, const std::string&) override {
    return std::nullopt;
  }
  void Information(const std::string&) override {}
  Answer Warning(const std::string&) override { return Answer::No; }
  void Error(const std::string& text) override { Errors.push_back(text); }
  void Beep() override {}
};

void Repaint() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
}

// The child of BM_ProcessFirstOpenUntilPainted: the main window at 1280 x 960 with the matrix read,
// then File > Open of the recording until painted; prints the seconds of the open.
int FirstOpen(const std::string& recording, const std::string& matrix) {
  const auto ws = std::make_unique<Workspace>();
  ChildDialogs dialogs;
  MainWindow window(*ws, dialogs);
  window.resize(1280, 960);
  window.show();
  Repaint();
  CommandLine args;
  args.Matrix = matrix;
  window.OpenFromCommandLine(args);
  Repaint();
  dialogs.Paths.push_back(recording);
  const Clock::time_point start = Clock::now();
  window.MenuClick(MenuId::OpenFile);
  Repaint();
  const double seconds = SecondsSince(start);
  if (!ws->Store.FileLoaded || !dialogs.Errors.empty()) return 1;
  std::printf("%.9f\n", seconds);
  return 0;
}

}  // namespace
}  // namespace velmora

namespace {

void QuietMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.contains("propagateSizeHints")) return;
  std::cerr << qPrintable(qFormatLogMessage(type, context, message)) << '\n';
}

}  // namespace

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (argc == 4 && std::strcmp(argv[1], "--first-open") == 0) {
    qInstallMessageHandler(QuietMessages);
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    return velmora::FirstOpen(argv[2], argv[3]);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  velmora::Files();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
