#pragma once

#include <chrono>
#include <string>

#include "mainwindow/DisplayState.h"
#include "mainwindow/Ports.h"
#include "recording/Progress.h"

namespace velmora {

// Shows the loading panel and lets pending events run on every step. The panel's caption and bar
// change at most once a screen frame (and on the last step): more would only cost repaints no
// one sees. The panel is hidden when the loop ends, also when it is refused half-way.
class LoadingProgress : public Progress {
 public:
  LoadingProgress(MessagePanel& panel, Host& host) : panel_(panel), host_(host) {}
  LoadingProgress(const LoadingProgress&) = delete;
  LoadingProgress& operator=(const LoadingProgress&) = delete;
  ~LoadingProgress() override { panel_.Visible = false; }

  void Begin(const std::string& caption, int maximum) override;
  void Step(const std::string& caption) override;

 private:
  static constexpr std::chrono::milliseconds Frame{16};

  MessagePanel& panel_;
  Host& host_;
  int position_ = 0;
  std::chrono::steady_clock::time_point shown_;
};

// Shows the panel with the file and matrix names (without folders), wide enough for the file name.
void ShowMessagePanel(MessagePanel& panel, Host& host, const std::string& fileName,
                      const std::string& matrixFileName);

}  // namespace velmora
