// What a display shows depends only on what it is asked to show now: a view drawn after other
// views is pixel-identical to the same view drawn fresh, and before a recording is opened every
// display is blank. Renders go to build/tests/render/ for a person to look at.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <string>

#include "DemoRecording.h"
#include "UiTestSupport.h"
#include "electrograms/MarkOps.h"
#include "mainwindow/Workspace.h"
#include "support/E00Fixture.h"
#include "support/TemporaryHome.h"
#include "ui/DisplayWidget.h"
#include "ui/MainWindow.h"

namespace velmora {
namespace {

class VisualIntegrity : public ::testing::Test {
 protected:
  void SetUp() override {
    QDir().mkpath(VELMORA_RENDER_DIR);
    window_ = std::make_unique<MainWindow>(*ws_, dialogs_);
    window_->resize(1200, 800);
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  }

  // The demo recording with its matrix, and its first wave marked on every electrode.
  void OpenDemo() {
    CommandLine args;
    args.Matrix = testing::WriteTextFile(home_, "demo_matrix.txt", tools::DemoMatrixText());
    args.Recording = testing::WriteE00File(home_, "demo.E00", tools::DemoRecording(8000));
    window_->OpenFromCommandLine(args);
    ASSERT_TRUE(ws_->Store.FileLoaded);
    for (int y = 1; y <= tools::DemoRows; ++y) {
      for (int x = 1; x <= tools::DemoCols; ++x) {
        AddMarkRecord(ws_->Marks, tools::DemoFirstElectrode + (y - 1) * tools::DemoCols + (x - 1),
                      Round(tools::DemoActivationTime(0, x, y)), 1);
      }
    }
    ws_->Store.Amplification = 0.04;
    window_->MenuClick(MenuId::UpdateDisplays);
  }

  QWidget* Panel(int display) { return window_->findChild<QWidget*>(display == 1 ? "PanelA" : "PanelB"); }
  const QImage& Image(int display) { return Panel(display)->findChild<DisplayWidget*>()->Canvas().Image(); }
  std::string Caption(int display) {
    return (display == 1 ? ws_->Display.A().Bar : ws_->Display.B().Bar).Caption;
  }
  // A click on the title-bar button of the display with this caption.
  void ClickTitleButton(int display, const QString& caption) {
    for (QPushButton* button : Panel(display)->findChildren<QPushButton*>()) {
      if (button->text() == caption) return QTest::mouseClick(button, Qt::LeftButton);
    }
    FAIL() << "no button " << caption.toStdString();
  }

  const testing::TemporaryHome home_;
  std::unique_ptr<Workspace> ws_ = std::make_unique<Workspace>();
  testing::ScriptedDialogs dialogs_;
  std::unique_ptr<MainWindow> window_;
};

bool AllWhite(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != qRgb(255, 255, 255)) return false;
    }
  }
  return true;
}

TEST_F(VisualIntegrity, ElectrogramsDrawnAfterAMapAreThoseDrawnFresh) {
  OpenDemo();
  for (const int display : {1, 2}) {
    SCOPED_TRACE(display);
    if (display == 2) {
      window_->MenuClick(MenuId::TileOnOff);
      // Beside a map the mark times stand on their cells' colours, which is the map's content,
      // not something left behind: keep them on white to compare.
      ws_->Elg.ShowBackgroundColor = false;
      window_->MenuClick(MenuId::UpdateDisplays);
    }
    const QImage fresh = Image(display).copy();
    ASSERT_FALSE(AllWhite(fresh));
    ClickTitleButton(display, "Map");
    ASSERT_EQ(display == 1 ? ws_->Display.A().Kind : ws_->Display.B().Kind, DisplayKind::Map);
    const QImage map = Image(display).copy();
    ASSERT_NE(map, fresh);
    ClickTitleButton(display, "Ele");
    if (display == 1) {
      ASSERT_TRUE(fresh.save(VELMORA_RENDER_DIR "/elg_fresh.png"));
      ASSERT_TRUE(Image(display).save(VELMORA_RENDER_DIR "/elg_after_map.png"));
    }
    EXPECT_EQ(Image(display), fresh);
    // Later updates draw the same again, nothing piles up.
    window_->MenuClick(MenuId::UpdateDisplays);
    window_->MenuClick(MenuId::UpdateDisplays);
    EXPECT_EQ(Image(display), fresh);
  }
}

TEST_F(VisualIntegrity, BeforeARecordingIsOpenedEveryDisplayIsBlankAndWithoutReadOuts) {
  ASSERT_FALSE(ws_->Store.FileLoaded);
  ASSERT_TRUE(window_->grab().save(VELMORA_RENDER_DIR "/startup_blank.png"));
  EXPECT_TRUE(AllWhite(Image(1)));
  EXPECT_EQ(Caption(1), "");
  window_->MenuClick(MenuId::TileOnOff);
  QTest::mouseMove(Panel(1)->findChild<DisplayWidget*>(), QPoint(200, 150));
  QTest::mouseMove(Panel(2)->findChild<DisplayWidget*>(), QPoint(200, 150));
  // Whatever each display is set to show, there is nothing to show yet.
  for (const char* kind : {"Map", "Wav", "Ele"}) {
    SCOPED_TRACE(kind);
    for (const int display : {1, 2}) {
      ClickTitleButton(display, kind);
      EXPECT_TRUE(AllWhite(Image(display))) << display;
      EXPECT_EQ(Caption(display).find("Cell"), std::string::npos) << Caption(display);
      EXPECT_EQ(Caption(display).find("msec"), std::string::npos) << Caption(display);
    }
  }
}

}  // namespace
}  // namespace velmora
