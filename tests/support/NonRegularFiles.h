#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "support/E00Fixture.h"

namespace velmora::testing {

// Paths in dir that exist but are not regular files: a named pipe with no writer, a folder and a
// device. The names end in the extensions the readers expect, which must not matter.
struct NonRegularFile {
  const char* Kind;  // how a refusal names it
  std::string Path;
};

inline std::vector<NonRegularFile> MakeNonRegularFiles(const TempDir& dir, const std::string& extension) {
  const std::string fifo = dir.File("pipe" + extension);
  const std::string folder = dir.File("folder" + extension);
  EXPECT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  EXPECT_EQ(::mkdir(folder.c_str(), 0755), 0);
  return {{"named pipe", fifo}, {"folder", folder}, {"device", "/dev/null"}};
}

// Runs read, which must throw. A read that blocks on the pipe is released by opening the pipe for
// writing, so the test fails instead of hanging. Returns the message of what was thrown.
inline std::string RefusalOf(const std::string& fifo, const std::function<void()>& read) {
  std::future<std::string> done = std::async(std::launch::async, [&read]() -> std::string {
    try {
      read();
    } catch (const std::exception& e) {
      return e.what();
    }
    return "(nothing thrown)";
  });
  if (done.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    ADD_FAILURE() << "the read blocked on " << fifo;
    const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) ::close(writer);
  }
  return done.get();
}

}  // namespace velmora::testing
