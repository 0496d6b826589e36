/*
 * Runs the tested program as a child process and waits for it to end. The argument and environment
 * arrays are built in full before the fork, so the child only has to redirect stderr, set its
 * limit and signal handling, and call execve.
 */
#include "ProgramRun.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string_view>

extern char** environ;

namespace velmora::testing {

int RunProgram(const std::vector<std::string>& arguments, rlim_t fileSizeLimit, const std::string& home,
               const std::string& errorFile, const std::vector<std::string>& replaced) {
  std::vector<std::string> texts = {VELMORA_PROGRAM};
  texts.insert(texts.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // The pointers refer to the strings' own buffers, so the loop takes references and `texts` must
  // not change afterwards.
  for (std::string& text : texts)
    argv.push_back(text.data());
  argv.push_back(nullptr);
  // The exit status must tell how the save went, so a sanitizer build's leak report on exit (the
  // window tests look after leaks) is switched off for the child.
  const char* asan = std::getenv("ASAN_OPTIONS");
  std::vector<std::string> variables = {"HOME=" + home, "QT_QPA_PLATFORM=offscreen",
                                        std::string("ASAN_OPTIONS=") + (asan != nullptr ? asan : "") +
                                            (asan != nullptr && *asan != '\0' ? ":" : "") + "detect_leaks=0"};
  for (char** v = environ; *v != nullptr; ++v) {
    const std::string_view variable(*v);
    if (!variable.starts_with("HOME=") && !variable.starts_with("QT_QPA_PLATFORM=") &&
        !variable.starts_with("ASAN_OPTIONS="))
      variables.push_back(*v);
  }
  for (const std::string& r : replaced) {
    // The name keeps its '=', so "HOME=/x" gives "HOME=" and leaves a variable such as "HOMEPATH="
    // alone. Running last, this also overrides the three values set above.
    const std::string name = r.substr(0, r.find('=') + 1);
    std::erase_if(variables, [&](const std::string& v) { return v.starts_with(name); });
    if (r.size() > name.size()) variables.push_back(r);
  }
  std::vector<char*> envp;
  for (std::string& variable : variables)
    envp.push_back(variable.data());
  envp.push_back(nullptr);

  // With -1 the child keeps the parent's stderr.
  const int errors = errorFile.empty() ? -1 : ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const pid_t child = ::fork();
  if (child == 0) {
    // Only calls that are safe between fork and exec.
    if (errors >= 0) ::dup2(errors, STDERR_FILENO);
    rlimit limit{fileSizeLimit, fileSizeLimit};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::signal(SIGXFSZ, SIG_DFL);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  if (errors >= 0) ::close(errors);
  int status = 0;
  ::waitpid(child, &status, 0);
  // Raw wait status, to be read with WIFEXITED and the like; exit code 127 can mean that execve
  // failed.
  return status;
}

}  // namespace velmora::testing
