#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <memory>

#include "DemoRecording.h"
#include "UiTestSupport.h"
#include "electrograms/MarkOps.h"
#include "mainwindow/Workspace.h"
#include "recording/Numeric.h"
#include "support/E00Fixture.h"
#include "support/TemporaryHome.h"
#include "ui/DisplayWidget.h"
#include "ui/MainWindow.h"

namespace velmora::testing {

// The main window, 1200 x 800, with the demo recording and its matrix opened and the first wave
// marked by hand at its downstrokes; renders go to VELMORA_RENDER_DIR.
class DemoWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    QDir().mkpath(VELMORA_RENDER_DIR);
    CommandLine args;
    args.Matrix = WriteTextFile(home_, "demo_matrix.txt", tools::DemoMatrixText());
    args.Recording = WriteE00File(home_, "demo.E00", tools::DemoRecording(12000));
    window_ = OpenedWindow(*ws_, dialogs_, args);
    ASSERT_TRUE(ws_->Store.FileLoaded);
    for (int y = 1; y <= tools::DemoRows; ++y) {
      for (int x = 1; x <= tools::DemoCols; ++x) {
        AddMarkRecord(ws_->Marks, tools::DemoFirstElectrode + (y - 1) * tools::DemoCols + (x - 1),
                      Round(tools::DemoActivationTime(0, x, y)), 1);
      }
    }
  }

  // The backing image of a display.
  const QImage& ImageOf(DisplayId id) {
    const char* panel = id == DisplayId::A ? "PanelA" : "PanelB";
    return window_->findChild<QWidget*>(panel)->findChild<DisplayWidget*>()->Canvas().Image();
  }

  const TemporaryHome home_;
  std::unique_ptr<Workspace> ws_ = std::make_unique<Workspace>();
  ScriptedDialogs dialogs_;
  std::unique_ptr<MainWindow> window_;
};

}  // namespace velmora::testing
