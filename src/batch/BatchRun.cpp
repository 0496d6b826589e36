#include "batch/BatchRun.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <thread>

#include "mainwindow/SettingsFile.h"
#include "output/BatchReport.h"
#include "recording/Errors.h"
#include "recording/Files.h"

namespace velmora {
namespace {

using Clock = std::chrono::steady_clock;

std::string Duration(double seconds) {
  const long s = static_cast<long>(seconds + 0.5);
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
  return text;
}

// What the result file of a folder says failed; a folder without one failed as a whole.
std::vector<std::string> FolderFailures(const std::string& folder) {
  try {
    const std::vector<uint8_t> bytes = ReadWholeFile(JoinPath(folder, "result.csv"));
    return ResultFailures(std::string(bytes.begin(), bytes.end()));
  } catch (const VelmoraError& e) {
    return {e.what()};
  }
}

// A process that analyses the recordings it is given one after the other, each in a workspace of
// its own but on the big arrays of the one before, whose pages are resident already. It reads a
// recording's index per line and answers with "step NAME" lines as each step starts, then
// "done 0" or "done 1" (some step failed); at the end of its input it ends.
struct Worker {
  pid_t Pid = -1;
  int Commands = -1;    // written by the parent
  int Answers = -1;     // read by the parent
  std::string Pending;  // what the answers gave after the last line end
  bool Busy = false;
  std::size_t Index = 0;
  std::string Step;
};

void WriteLine(int fd, const std::string& line) {
  const std::string text = line + '\n';
  for (std::size_t at = 0; at < text.size();) {
    const ssize_t n = ::write(fd, text.data() + at, text.size() - at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    at += static_cast<std::size_t>(n);
  }
}

[[noreturn]] void WorkerLoop(const BatchOptions& o, const BatchHooks& hooks,
                             const std::vector<std::string>& names, int commands, int answers) {
  StorePages pages;
  std::string pending;
  char buffer[256];
  for (;;) {
    const std::size_t end = pending.find('\n');
    if (end == std::string::npos) {
      const ssize_t n = ::read(commands, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      pending.append(buffer, static_cast<std::size_t>(n));
      continue;
    }
    const std::size_t i = std::stoul(pending.substr(0, end));
    pending.erase(0, end + 1);
    const ResultRow result = AnalyseRecording(
        o, o.Recordings[i], o.TextKinds[i], JoinPath(o.Out, names[i]),
        [answers](const std::string& step) { WriteLine(answers, "step " + step); }, hooks.Figures, &pages);
    WriteLine(answers, result.Failures.empty() ? "done 0" : "done 1");
  }
  // The worker leaves at once: the parent's buffers and handlers are not its own to flush.
  ::_exit(0);
}

Worker StartWorker(const BatchOptions& o, const BatchHooks& hooks, const std::vector<std::string>& names,
                   const std::vector<Worker>& others) {
  int commands[2], answers[2];
  if (::pipe(commands) != 0) throw InputOutputError("a batch job cannot be started: no pipe");
  if (::pipe(answers) != 0) {
    ::close(commands[0]);
    ::close(commands[1]);
    throw InputOutputError("a batch job cannot be started: no pipe");
  }
  std::cout.flush();
  std::cerr.flush();
  const pid_t pid = ::fork();
  if (pid < 0) {
    for (const int fd : {commands[0], commands[1], answers[0], answers[1]})
      ::close(fd);
    throw InputOutputError("a batch job cannot be started: no process");
  }
  if (pid == 0) {
    // The other workers' pipes stay theirs: a worker holding one open would keep it from ending.
    for (const Worker& w : others) {
      ::close(w.Commands);
      ::close(w.Answers);
    }
    ::close(commands[1]);
    ::close(answers[0]);
    WorkerLoop(o, hooks, names, commands[0], answers[1]);
  }
  ::close(commands[0]);
  ::close(answers[1]);
  Worker w;
  w.Pid = pid;
  w.Commands = commands[1];
  w.Answers = answers[0];
  return w;
}

class ProgressLine {
 public:
  ProgressLine(std::ostream& out, bool terminal, std::size_t total)
      : out_(out), terminal_(terminal), total_(total), start_(Clock::now()) {}

  void Show(std::size_t k, const std::string& name, const std::string& step, std::size_t done) {
    const double elapsed = std::chrono::duration<double>(Clock::now() - start_).count();
    std::string line = "recording " + std::to_string(k) + " of " + std::to_string(total_) + " (" + name +
                       "): " + step + ", " + std::to_string(done) + " done, elapsed " + Duration(elapsed);
    if (done > 0 && done < total_)
      line += ", about " +
              Duration(elapsed / static_cast<double>(done) * static_cast<double>(total_ - done)) + " left";
    if (terminal_) {
      out_ << '\r' << line << "\x1b[K" << std::flush;
      shown_ = true;
    } else {
      out_ << line << '\n' << std::flush;
    }
  }
  // A line that stays: the progress line, when shown in place, is cleared first.
  void Say(const std::string& text) {
    if (terminal_ && shown_) out_ << "\r\x1b[K";
    out_ << text << '\n' << std::flush;
    shown_ = false;
  }
  void End() {
    if (terminal_ && shown_) out_ << '\n' << std::flush;
  }

 private:
  std::ostream& out_;
  bool terminal_;
  std::size_t total_;
  Clock::time_point start_;
  bool shown_ = false;
};

int RunReport(const std::string& out, ProgressLine& progress) {
  std::string error;
  if (WriteBatchReport(out, error)) return 0;
  progress.Say("velmora batch: the summary and the report cannot be written: " + error);
  return 1;
}

}  // namespace

std::vector<std::string> RecordingFolderNames(const std::vector<std::string>& recordings) {
  std::vector<std::string> names;
  std::set<std::string> taken;
  for (const std::string& path : recordings) {
    const std::string base = FileNamePart(path);
    std::string name = base;
    for (int n = 2; taken.contains(name); ++n)
      name = base + "-" + std::to_string(n);
    taken.insert(name);
    names.push_back(name);
  }
  return names;
}

int RunBatch(const BatchOptions& o, const BatchHooks& hooks, std::ostream& out, bool terminal) {
  if (o.Figures && !hooks.Figures) {
    out << "velmora batch: --figures: this program draws no figures in a batch\n";
    return 2;
  }
  if (!o.Summarise.empty()) {
    ProgressLine progress(out, terminal, 0);
    return RunReport(o.Summarise, progress);
  }
  std::error_code made;
  std::filesystem::create_directories(o.Out, made);
  if (made) {
    out << "velmora batch: " << o.Out << ": the folder cannot be made: " << made.message() << '\n';
    return 1;
  }
  // A job that ends while it is given work must not end the batch with it.
  std::signal(SIGPIPE, SIG_IGN);
  const std::vector<std::string> names = RecordingFolderNames(o.Recordings);
  const std::size_t total = o.Recordings.size();
  ProgressLine progress(out, terminal, total);
  std::size_t done = 0;
  bool failed = false;
  std::deque<std::size_t> waiting;
  for (std::size_t i = 0; i < total; ++i) {
    if (o.SkipDone && FolderFailures(JoinPath(o.Out, names[i])).empty()) {
      ++done;
      progress.Show(i + 1, names[i], "already done, skipped", done);
    } else {
      waiting.push_back(i);
    }
  }
  std::vector<Worker> workers;
  auto giveWork = [&](Worker& w) {
    if (waiting.empty()) {
      ::close(w.Commands);  // nothing more: the worker ends
      w.Commands = -1;
      return;
    }
    w.Index = waiting.front();
    waiting.pop_front();
    w.Busy = true;
    w.Step = "open";
    progress.Show(w.Index + 1, names[w.Index], w.Step, done);
    WriteLine(w.Commands, std::to_string(w.Index));
  };
  auto finish = [&](std::size_t index, bool succeeded, const std::string& why) {
    ++done;
    if (succeeded) {
      progress.Show(index + 1, names[index], "done", done);
      return;
    }
    failed = true;
    std::string reason = why;
    if (reason.empty()) {
      const std::vector<std::string> failures = FolderFailures(JoinPath(o.Out, names[index]));
      reason = failures.empty() ? std::string("failed") : failures.front();
    }
    progress.Say("velmora batch: " + names[index] + " failed: " + reason);
  };
  auto startWorkers = [&] {
    while (workers.size() < static_cast<std::size_t>(o.Jobs) &&
           workers.size() < waiting.size() + workers.size() && !waiting.empty()) {
      try {
        workers.push_back(StartWorker(o, hooks, names, workers));
        giveWork(workers.back());
      } catch (const VelmoraError& e) {
        progress.Say(std::string("velmora batch: ") + e.what());
        if (workers.empty()) {
          // Without a single job nothing can run: every recording left fails.
          while (!waiting.empty()) {
            finish(waiting.front(), false, e.what());
            waiting.pop_front();
          }
        }
        return;
      }
    }
  };
  startWorkers();
  while (!workers.empty()) {
    std::vector<pollfd> fds;
    for (const Worker& w : workers)
      fds.push_back({w.Answers, POLLIN, 0});
    if (::poll(fds.data(), fds.size(), -1) < 0) continue;
    for (std::size_t k = fds.size(); k-- > 0;) {
      if (fds[k].revents == 0) continue;
      Worker& w = workers[k];
      char buffer[512];
      const ssize_t n = ::read(w.Answers, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n > 0) {
        w.Pending.append(buffer, static_cast<std::size_t>(n));
        for (std::size_t end = w.Pending.find('\n'); end != std::string::npos; end = w.Pending.find('\n')) {
          const std::string line = w.Pending.substr(0, end);
          w.Pending.erase(0, end + 1);
          if (line.starts_with("step ") && w.Busy) {
            if (line.substr(5) == w.Step) continue;
            w.Step = line.substr(5);
            progress.Show(w.Index + 1, names[w.Index], w.Step, done);
          } else if (line.starts_with("done ") && w.Busy) {
            w.Busy = false;
            finish(w.Index, line == "done 0", "");
            giveWork(w);
          }
        }
        continue;
      }
      // The worker ended: at the end of its work, or in the middle of a recording.
      ::close(w.Answers);
      if (w.Commands >= 0) ::close(w.Commands);
      int status = 0;
      while (::waitpid(w.Pid, &status, 0) < 0 && errno == EINTR) {
      }
      if (w.Busy) {
        const std::string why = WIFSIGNALED(status) ? "ended by signal " + std::to_string(WTERMSIG(status))
                                                    : "its job ended before the recording was done";
        finish(w.Index, false, why);
      }
      workers.erase(workers.begin() + static_cast<std::ptrdiff_t>(k));
    }
    // A job that ended early gives its place to a new one while recordings wait.
    startWorkers();
  }
  progress.End();
  if (RunReport(o.Out, progress) != 0) failed = true;
  return failed ? 1 : 0;
}

int BatchMain(const std::vector<std::string>& args, const BatchHooks& hooks) {
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const ParsedBatchCommandLine parsed = ParseBatchCommandLine(args, cores);
  if (!parsed.Error.empty()) {
    std::cerr << "velmora batch: " << parsed.Error << '\n' << "see velmora --help\n";
    return 2;
  }
  if (parsed.Options.Help) {
    std::cout << UsageText();
    return 0;
  }
  if (!parsed.Options.WriteSettings.empty()) {
    try {
      WriteDefaultSettings(parsed.Options.WriteSettings);
    } catch (const VelmoraError& e) {
      std::cerr << "velmora batch: the settings cannot be written: " << e.what() << '\n';
      return 1;
    }
    return 0;
  }
  BatchOptions options = parsed.Options;
  if (!options.SettingsFile.empty()) {
    // A file that is refused stops the batch before any recording: nothing of it is used.
    try {
      options.FileSettings = ReadSettingsFile(options.SettingsFile);
    } catch (const VelmoraError& e) {
      std::cerr << "velmora batch: " << e.what() << '\n';
      return 2;
    }
  }
  return RunBatch(options, hooks, std::cerr, ::isatty(STDERR_FILENO) == 1);
}

}  // namespace velmora
