#pragma once

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstddef>
#include <functional>
#include <iostream>
#include <string>

#include "recording/Files.h"

namespace velmora::testing {

// A fault of the disk as a save meets it: a write that finds the disk full, a write to a failing
// medium, or a flush to the disk that fails (a failing medium reports EIO there too).
enum class WriteFault { DiskFull, WriteFails, FlushFails };

inline const char* ReasonOf(WriteFault fault) {
  return fault == WriteFault::DiskFull ? "No space left on device" : "Input/output error";
}

inline int ErrorOf(WriteFault fault) {
  return fault == WriteFault::DiskFull ? ENOSPC : EIO;
}

// Makes the saves of this process meet a fault while it lives, and puts the system calls back
// afterwards. The calls of the fault's kind (writes, or flushes for FlushFails) are counted from
// one; those numbered first to last fail with the fault's error, the others are made.
class InjectedWriteFault {
 public:
  explicit InjectedWriteFault(WriteFault fault, int first = 1, int last = INT_MAX) : saved_(SaveCalls()) {
    State() = {fault, 0, first, last};
    if (fault == WriteFault::FlushFails) {
      SaveCalls().Sync = &Sync;
    } else {
      SaveCalls().Write = &Write;
    }
  }
  InjectedWriteFault(const InjectedWriteFault&) = delete;
  InjectedWriteFault& operator=(const InjectedWriteFault&) = delete;
  ~InjectedWriteFault() { SaveCalls() = saved_; }

  // The calls of the fault's kind made so far, failed ones included.
  static int Calls() { return State().Calls; }

 private:
  struct Injected {
    WriteFault Fault;
    int Calls, First, Last;
  };
  static Injected& State() {
    static Injected state{};
    return state;
  }
  static bool Fails() {
    Injected& s = State();
    ++s.Calls;
    if (s.Calls < s.First || s.Calls > s.Last) return false;
    errno = ErrorOf(s.Fault);
    return true;
  }
  static ssize_t Write(int fd, const void* bytes, std::size_t count) {
    return Fails() ? -1 : ::write(fd, bytes, count);
  }
  static int Sync(int fd) { return Fails() ? -1 : ::fsync(fd); }

  SaveSystemCalls saved_;
};

// Runs body in a child process in which the kernel makes the fault hit every file: with DiskFull
// each write to a descriptor other than the standard ones fails with ENOSPC, with WriteFails with
// EIO, with FlushFails each fsync fails with EIO. The filter cannot be lifted, so the child ends when body
// returns; body returns what went wrong (empty when all went as expected), which the child writes to standard
// error. Returns that the child ran body and body found nothing wrong.
inline bool RunWithWriteFault(WriteFault fault, const std::function<std::string()>& body) {
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    const unsigned syscall = fault == WriteFault::FlushFails ? __NR_fsync : __NR_write;
    const auto error = static_cast<unsigned>(ErrorOf(fault));
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, syscall, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])),
        BPF_JUMP(BPF_JMP | BPF_JGT | BPF_K, STDERR_FILENO, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | error),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{static_cast<unsigned short>(sizeof(filter) / sizeof(filter[0])), filter};
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
        ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0) {
      std::cerr << "the fault filter cannot be installed\n";
      ::_exit(2);
    }
    const std::string wrong = body();
    if (!wrong.empty()) std::cerr << wrong << '\n';
    ::_exit(wrong.empty() ? 0 : 1);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace velmora::testing
