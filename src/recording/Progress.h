#pragma once

#include <string>

namespace velmora {

// How a long loop reports how far it got. The caller shows a panel with a caption and a progress
// bar and lets pending window events run on every step, so the window stays responsive.
class Progress {
 public:
  virtual ~Progress() = default;
  // A new loop of `maximum` steps starts; its caption is shown.
  virtual void Begin(const std::string& caption, int maximum) = 0;
  // One step is done; the caption changes to the given text.
  virtual void Step(const std::string& caption) = 0;
};

}  // namespace velmora
