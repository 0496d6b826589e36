#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "support/MainFixture.h"

namespace velmora {
namespace {

struct LoadingProgress : testing::MainFixture {
  void SetUp() override {
    Start();
    dialogs.Errors.clear();
    dialogs.Files = {WriteMatrix("grid.txt", 8, 2)};
    main.MenuClick(MenuId::ChangeNewMatrix);
    recording = testing::WriteE00File(home, "gut12.E00", testing::MakeRecording(64, 3000));
  }
  std::string recording;
};

// Events run at the start and on every one of the 256 steps, however fast they come; the panel's bar and
// caption change at most once in 16 ms and always show the last step.
TEST_F(LoadingProgress, PanelChangesAtMostOncePerFrameWhileEventsRunOnEveryStep) {
  const struct {
    int MsPerEventRun;
    int Changes;
  } cases[] = {{0, 1}, {4, 64}, {20, 256}};
  for (const auto& c : cases) {
    host.EventRunTime = std::chrono::milliseconds(c.MsPerEventRun);
    int runs = 0;
    int changes = 0;
    int shown = 0;
    host.OnEventRun = [&] {
      if (!ws->Message.Visible) return;
      ++runs;
      if (ws->Message.ProgressPosition == shown) return;
      ++changes;
      EXPECT_GT(ws->Message.ProgressPosition, shown);
      shown = ws->Message.ProgressPosition;
      EXPECT_EQ(ws->Message.Caption, "Smoothing electrogram nr = " + std::to_string(shown));
    };
    OpenE00(recording);
    ASSERT_TRUE(dialogs.Errors.empty()) << dialogs.Errors[0];
    EXPECT_EQ(runs, 1 + 256) << c.MsPerEventRun << " ms";  // the start and every step
    EXPECT_EQ(changes, c.Changes) << c.MsPerEventRun << " ms";
    EXPECT_EQ(shown, 256) << c.MsPerEventRun << " ms";
  }
}

}  // namespace
}  // namespace velmora
