#pragma once

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <functional>
#include <iostream>
#include <string>

namespace velmora::testing {

// A fault of the disk as a save meets it: a write that finds the disk full, or a flush to the disk
// that fails (a failing medium reports EIO there).
enum class WriteFault { DiskFull, FlushFails };

inline const char* ReasonOf(WriteFault fault) {
  return fault == WriteFault::DiskFull ? "No space left on device" : "Input/output error";
}

// Runs body in a child process in which the fault hits every file: with DiskFull each write to a
// descriptor other than the standard ones fails with ENOSPC, with FlushFails each fsync fails with
// EIO. The filter cannot be lifted, so the child ends when body returns; body returns what went
// wrong (empty when all went as expected), which the child writes to standard error. Returns that
// the child ran body and body found nothing wrong.
inline bool RunWithWriteFault(WriteFault fault, const std::function<std::string()>& body) {
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    const bool full = fault == WriteFault::DiskFull;
    const unsigned syscall = full ? __NR_write : __NR_fsync;
    const unsigned error = full ? ENOSPC : EIO;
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
