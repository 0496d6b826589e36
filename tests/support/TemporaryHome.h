#pragma once

#include <stdlib.h>

#include <optional>
#include <string>

#include "support/E00Fixture.h"

namespace velmora::testing {

// A fresh temporary folder that is HOME while it lives; then HOME is as it was before, or unset
// again if it was unset, and the folder is removed.
class TemporaryHome : public TempDir {
 public:
  TemporaryHome() {
    if (const char* home = ::getenv("HOME")) previous_ = home;
    ::setenv("HOME", Path().c_str(), 1);
  }
  TemporaryHome(const TemporaryHome&) = delete;
  TemporaryHome& operator=(const TemporaryHome&) = delete;
  ~TemporaryHome() {
    if (previous_)
      ::setenv("HOME", previous_->c_str(), 1);
    else
      ::unsetenv("HOME");
  }

 private:
  std::optional<std::string> previous_;
};

}  // namespace velmora::testing
