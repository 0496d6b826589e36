#pragma once

#include <string>
#include <vector>

#include "recording/Progress.h"

namespace velmora::testing {

// Records the captions a long loop reported, and the number of steps it announced.
class StepLog : public Progress {
 public:
  void Begin(const std::string& caption, int maximum) override {
    Captions.push_back(caption);
    Maximum = maximum;
  }
  void Step(const std::string& caption) override { Captions.push_back(caption); }

  std::vector<std::string> Captions;
  int Maximum = 0;
};

}  // namespace velmora::testing
