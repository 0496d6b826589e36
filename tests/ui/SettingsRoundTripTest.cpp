// The settings of the window go into a file, a batch run with that file works with them and leaves
// them in its folder, and the window loads them back: every step keeps the same values.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DemoRecording.h"
#include "ProgramRun.h"
#include "mainwindow/SettingsFile.h"
#include "recording/Files.h"
#include "support/MainFixture.h"

namespace velmora {
namespace {

// Returns the file's bytes unchanged, so comparing two results also catches differences in line
// ends or spacing.
std::string Text(const std::string& path) {
  const std::vector<uint8_t> bytes = ReadWholeFile(path);
  return {bytes.begin(), bytes.end()};
}

struct SettingsRoundTrip : testing::MainFixture {
  void SetUp() override {
    Start();
    dialogs.Errors.clear();  // a first start has no recent-files list
  }
  // Folds the wait status into one number: the exit code, or 128 plus the signal, so a run killed
  // by signal 9 gives 137 and cannot pass for success. The error output goes to stderr.txt in
  // home, which the assertions print on failure.
  int Batch(const std::vector<std::string>& arguments) {
    const int status = testing::RunProgram(arguments, RLIM_INFINITY, home.Path(), home.File("stderr.txt"));
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
};

TEST_F(SettingsRoundTrip, SaveABatchWithTheFileAndLoadAllKeepTheSameValues) {
  Settings chosen = TakeSettings(*ws);
  chosen.Maps.VelocityMethod = VelMethod::Adaptive;
  chosen.Maps.DigitType = 2;
  chosen.Waves.WaveDiff[1] = 1500;
  // 0.375 is 3/8, exact in binary, so the equality check at the end needs no tolerance.
  chosen.Store.Amplification = 0.375;
  chosen.Detector.SearchWidth[1] = 250;
  chosen.Elg.ShowElgTimes = false;
  ApplySettings(chosen, *ws);
  const std::string saved = home.File("lab.toml");
  // The dialog's answer has to be queued before the click that asks for it.
  dialogs.SaveFiles.push_back(saved);
  main.PrefSaveSettingsClick();
  ASSERT_TRUE(dialogs.Errors.empty()) << dialogs.Errors.front();

  const std::string recording = testing::WriteE00File(home, "demo.E00", tools::DemoRecording(6000));
  const std::string matrix = testing::WriteTextFile(home, "demo_matrix.txt", tools::DemoMatrixText());
  const std::string out = home.File("out");
  ASSERT_EQ(Batch({"batch", "--out", out, "--matrix", matrix, "--settings", saved, recording}), 0)
      << Text(home.File("stderr.txt"));
  // The run's folder is found by listing out, so the test doesn't depend on its name; exactly one
  // is expected for the one recording.
  std::vector<std::string> used;
  for (const auto& entry : std::filesystem::directory_iterator(out)) {
    if (entry.is_directory()) used.push_back((entry.path() / "settings.toml").string());
  }
  ASSERT_EQ(used.size(), 1u);
  EXPECT_EQ(Text(used[0]), Text(saved));

  // Going back to the defaults first means the chosen values can only return through the file;
  // otherwise a load that did nothing would pass.
  ApplySettings(DefaultSettings(), *ws);
  dialogs.Files.push_back(used[0]);
  main.PrefLoadSettingsClick();
  ASSERT_TRUE(dialogs.Errors.empty()) << dialogs.Errors.front();
  // Comparing the text forms covers every setting that is written out, not just the six changed
  // above.
  EXPECT_EQ(SettingsText(TakeSettings(*ws)), SettingsText(chosen));
  EXPECT_EQ(ws->Maps.VelocityMethod, VelMethod::Adaptive);
  EXPECT_EQ(ws->Store.Amplification, 0.375);
}

TEST_F(SettingsRoundTrip, TheBatchWritesTheDefaultsTheWindowStartsWith) {
  const std::string defaults = home.File("defaults.toml");
  ASSERT_EQ(Batch({"batch", "--write-settings", defaults}), 0) << Text(home.File("stderr.txt"));
  // The workspace is untouched since Start(), so its settings are still the ones the window begins
  // with.
  EXPECT_EQ(Text(defaults), SettingsText(TakeSettings(*ws)));
}

}  // namespace
}  // namespace velmora
