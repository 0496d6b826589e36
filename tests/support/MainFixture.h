#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "mainwindow/MainF.h"
#include "mainwindow/Workspace.h"
#include "support/E00Fixture.h"
#include "support/RecordingCanvas.h"
#include "support/ScriptedDialogs.h"

namespace velmora::testing {

// A started program without a window: fresh home folders, scripted dialogs, recording canvases
// for both displays, a 1000 x 625 client area.
class MainFixture : public ::testing::Test {
 protected:
  MainFixture();

  // Starts the program; the recent-files list is written first when `recentList` is given.
  void Start(const std::string* recentList = nullptr);
  // A new-format matrix of cols x rows electrodes numbered from 17, row by row, in the home folder.
  std::string WriteMatrix(const std::string& name, int cols, int rows, double distance = 2.5);
  // Opens a recording with File > Open File, choosing the E00 type.
  void OpenE00(const std::string& path);
  std::string RecentListPath() const;

  TempDir home;
  std::unique_ptr<Workspace> ws = std::make_unique<Workspace>();
  ScriptedDialogs dialogs;
  FakeHost host;
  RecordingCanvas canvasA{1000, 300};
  RecordingCanvas canvasB{1000, 300};
  MainF main{*ws, dialogs, host};
};

}  // namespace velmora::testing
