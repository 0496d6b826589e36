#include "batch/BatchRun.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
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

// One recording being analysed in a child process, which names each step it starts on a pipe.
struct Job {
  std::size_t Index = 0;
  pid_t Pid = -1;
  int Pipe = -1;
  std::string Pending;  // what the pipe gave after the last line end
  std::string Step = "open";
};

// Starts the child that analyses recording i; it never returns into the parent's loop.
Job StartJob(const BatchOptions& o, const BatchHooks& hooks, const std::string& recording,
             const std::string& folder, std::size_t index) {
  int fds[2];
  if (::pipe(fds) != 0) throw InputOutputError("a batch job cannot be started: no pipe");
  std::cout.flush();
  std::cerr.flush();
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    throw InputOutputError("a batch job cannot be started: no process");
  }
  if (pid == 0) {
    ::close(fds[0]);
    const int out = fds[1];
    const ResultRow result = AnalyseRecording(
        o, recording, o.TextKinds[index], folder,
        [out](const std::string& step) {
          const std::string line = step + '\n';
          [[maybe_unused]] const ssize_t written = ::write(out, line.data(), line.size());
        },
        hooks.Figures);
    ::close(out);
    // The child leaves at once: the parent's buffers and handlers are not its own to flush.
    ::_exit(result.Failures.empty() ? 0 : 1);
  }
  ::close(fds[1]);
  Job job;
  job.Index = index;
  job.Pid = pid;
  job.Pipe = fds[0];
  return job;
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
  const std::vector<std::string> names = RecordingFolderNames(o.Recordings);
  const std::size_t total = o.Recordings.size();
  ProgressLine progress(out, terminal, total);
  std::size_t next = 0, done = 0;
  bool failed = false;
  std::map<int, Job> running;  // by pipe
  for (;;) {
    while (running.size() < static_cast<std::size_t>(o.Jobs) && next < total) {
      const std::size_t i = next++;
      const std::string folder = JoinPath(o.Out, names[i]);
      if (o.SkipDone && FolderFailures(folder).empty()) {
        ++done;
        progress.Show(i + 1, names[i], "already done, skipped", done);
        continue;
      }
      try {
        Job job = StartJob(o, hooks, o.Recordings[i], folder, i);
        progress.Show(i + 1, names[i], job.Step, done);
        running.emplace(job.Pipe, std::move(job));
      } catch (const VelmoraError& e) {
        progress.Say(std::string("velmora batch: ") + e.what());
        failed = true;
        ++done;
      }
    }
    if (running.empty()) break;
    std::vector<pollfd> fds;
    for (const auto& [fd, job] : running)
      fds.push_back({fd, POLLIN, 0});
    if (::poll(fds.data(), fds.size(), -1) < 0) continue;
    for (const pollfd& p : fds) {
      if (p.revents == 0) continue;
      Job& job = running.at(p.fd);
      char buffer[512];
      const ssize_t n = ::read(p.fd, buffer, sizeof buffer);
      if (n > 0) {
        job.Pending.append(buffer, static_cast<std::size_t>(n));
        for (std::size_t end = job.Pending.find('\n'); end != std::string::npos;
             end = job.Pending.find('\n')) {
          std::string step = job.Pending.substr(0, end);
          job.Pending.erase(0, end + 1);
          if (step == job.Step) continue;
          job.Step = std::move(step);
          progress.Show(job.Index + 1, names[job.Index], job.Step, done);
        }
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      // The pipe closed: the child is done.
      ::close(p.fd);
      int status = 0;
      while (::waitpid(job.Pid, &status, 0) < 0 && errno == EINTR) {
      }
      ++done;
      const std::string& name = names[job.Index];
      if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        progress.Show(job.Index + 1, name, "done", done);
      } else {
        failed = true;
        std::string why;
        if (WIFSIGNALED(status)) {
          why = "ended by signal " + std::to_string(WTERMSIG(status));
        } else {
          const std::vector<std::string> failures = FolderFailures(JoinPath(o.Out, name));
          why = failures.empty() ? std::string("failed") : failures.front();
        }
        progress.Say("velmora batch: " + name + " failed: " + why);
      }
      running.erase(p.fd);
    }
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
