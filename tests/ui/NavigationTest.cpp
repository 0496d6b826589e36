// The wheel, the time scroll bars and the "Keyboard and mouse" panel in the real window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>
#include <memory>

#include "UiTestSupport.h"
#include "mainwindow/MainF.h"
#include "mainwindow/Workspace.h"
#include "recording/Numeric.h"
#include "support/E00Fixture.h"
#include "support/TemporaryHome.h"
#include "ui/DisplayWidget.h"
#include "ui/MainWindow.h"

namespace velmora {
namespace {

// The main window on a loaded 10 s, 32-channel recording with an 8 x 2 matrix, display A showing
// a window of 4000 ms.
class Navigation : public ::testing::Test {
 protected:
  void SetUp() override {
    CommandLine args;
    args.Matrix = testing::WriteGridMatrix(home_, "grid.txt", 8, 2);
    args.Recording = testing::WriteE00File(home_, "rec.E00", testing::MakeRecording(32, 10000));
    window_ = testing::OpenedWindow(*ws_, dialogs_, args);
    ASSERT_TRUE(ws_->Store.FileLoaded);
    ASSERT_EQ(ws_->Store.SigLength, 10000);
    panelA_ = window_->findChild<QWidget*>("PanelA");
    displayA_ = panelA_->findChild<DisplayWidget*>();
    barA_ = panelA_->findChild<QScrollBar*>("TimeBarA");
    ASSERT_NE(barA_, nullptr);
    ShowWindow(0, 4000);
  }
  // Display A's window, drawn as General > Update Displays draws it.
  void ShowWindow(int32_t beg, int32_t win) {
    ws_->Display.A().BegTime = beg;
    ws_->Display.A().WinTime = win;
    window_->MenuClick(MenuId::UpdateDisplays);
  }
  // The point of display A over time t (ms) on trace i.
  QPoint At(int t, int trace) const {
    const ElgLayout& layout = ws_->Display.A().Elg;
    return {layout.EleArea.Left + Round((t - ws_->Display.A().BegTime) * layout.PixPerSample),
            TraceBaseLine(layout, trace)};
  }
  void MoveTo(QPoint p) {
    QTest::mouseMove(displayA_, p + QPoint(1, 0));
    QTest::mouseMove(displayA_, p);
  }
  // The wheel turned by `notches` (away from the user positive) with the mouse at p.
  void Wheel(QPoint p, int notches, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    MoveTo(p);
    QWheelEvent wheel(p, displayA_->mapToGlobal(p), QPoint(), QPoint(0, notches * 120), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(displayA_, &wheel);
  }
  QRect Handle() const {
    QStyleOptionSlider option;
    option.initFrom(barA_);
    option.orientation = Qt::Horizontal;
    option.state |= QStyle::State_Horizontal;
    option.minimum = barA_->minimum();
    option.maximum = barA_->maximum();
    option.sliderPosition = barA_->sliderPosition();
    option.sliderValue = barA_->value();
    option.singleStep = barA_->singleStep();
    option.pageStep = barA_->pageStep();
    return barA_->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, barA_);
  }
  void ExpectBarShowsA() const {
    EXPECT_TRUE(barA_->isEnabled());
    EXPECT_EQ(barA_->value(), ws_->Display.A().BegTime);
    EXPECT_EQ(barA_->pageStep(), ws_->Display.A().WinTime);
    EXPECT_EQ(barA_->maximum(),
              std::max(ws_->Store.SigLength - ws_->Display.A().WinTime, ws_->Display.A().BegTime));
  }

  const testing::TemporaryHome home_;
  std::unique_ptr<Workspace> ws_ = std::make_unique<Workspace>();
  testing::ScriptedDialogs dialogs_;
  std::unique_ptr<MainWindow> window_;
  QWidget* panelA_ = nullptr;
  DisplayWidget* displayA_ = nullptr;
  QScrollBar* barA_ = nullptr;
};

// A notch steps a tenth of the window, Shift a whole window, later when turned towards the user;
// the window stays inside the recording, with a beep where it cannot move.
TEST_F(Navigation, TheWheelStepsTheWindowByATenthOrAWholeWindowWithinTheRecording) {
  struct Case {
    int32_t Beg;
    int Notches;
    Qt::KeyboardModifiers Modifiers;
    int32_t Expected;
    int Beeps;
  };
  const Case cases[] = {
      {2000, -1, Qt::NoModifier, 2400, 0},    {2000, 1, Qt::NoModifier, 1600, 0},
      {2000, -2, Qt::NoModifier, 2800, 0},    {200, 1, Qt::NoModifier, 0, 0},
      {0, 1, Qt::NoModifier, 0, 1},           {5800, -1, Qt::NoModifier, 6000, 0},
      {6000, -1, Qt::NoModifier, 6000, 1},    {1000, -1, Qt::ShiftModifier, 5000, 0},
      {3000, -1, Qt::ShiftModifier, 6000, 0}, {3000, 1, Qt::ShiftModifier, 0, 0},
  };
  for (const Case& c : cases) {
    ShowWindow(c.Beg, 4000);
    const int beeps = dialogs_.Beeps;
    Wheel(QPoint(300, 200), c.Notches, c.Modifiers);
    EXPECT_EQ(ws_->Display.A().BegTime, c.Expected) << c.Beg << " " << c.Notches;
    EXPECT_EQ(ws_->Display.A().WinTime, 4000);
    EXPECT_EQ(dialogs_.Beeps - beeps, c.Beeps) << c.Beg << " " << c.Notches;
    // Drawn and read out with the new window.
    EXPECT_EQ(ws_->Display.BegTime, c.Expected);
    EXPECT_EQ(ws_->Display.A().Bar.Caption.rfind("(" + std::to_string(c.Expected) + "-", 0), 0u);
    ExpectBarShowsA();
  }
}

// Ctrl+wheel halves the window per notch away from the user and doubles it towards the user,
// centred on the time under the mouse, within 10 ms and the recording's length; every zoom beeps.
TEST_F(Navigation, CtrlWheelZoomsAroundTheTimeUnderTheMouse) {
  struct Case {
    int32_t Beg, Win, Under;
    int Notches;
    int32_t ExpectedBeg, ExpectedWin;
  };
  const Case cases[] = {
      {3000, 4000, 5000, 1, 4000, 2000},   // in: the time under the mouse in the middle
      {3000, 4000, 5000, -1, 1000, 8000},  // out
      {0, 8000, 4000, -1, 0, 10000},       // out, no longer than the recording
      {5000, 15, 5005, 1, 5000, 10},       // in, no shorter than 10 ms
      {0, 4000, 100, 1, 0, 2000},          // in near the start: not before 0
      {2000, 4000, 3000, 2, 2500, 1000},   // two notches: twice, around the same time
  };
  for (const Case& c : cases) {
    ShowWindow(c.Beg, c.Win);
    const int beeps = dialogs_.Beeps;
    Wheel(At(c.Under, 3), c.Notches, Qt::ControlModifier);
    EXPECT_EQ(ws_->Display.A().WinTime, c.ExpectedWin) << c.Beg << " " << c.Win;
    EXPECT_NEAR(ws_->Display.A().BegTime, c.ExpectedBeg, 2) << c.Beg << " " << c.Win;
    EXPECT_EQ(dialogs_.Beeps - beeps, std::abs(c.Notches));
    ExpectBarShowsA();
  }
}

// Alt+wheel, or the wheel over the electrode numbers, steps the grid rows as Up and Down do; the
// window stays.
TEST_F(Navigation, AltWheelAndTheWheelOverTheElectrodeNumbersStepTheTraces) {
  ShowWindow(2000, 4000);
  ASSERT_EQ(ws_->Traces.CurRow, 1);
  Wheel(At(3000, 2), -1, Qt::AltModifier);
  EXPECT_EQ(ws_->Traces.CurRow, 2);
  const int beeps = dialogs_.Beeps;
  Wheel(At(3000, 2), -1, Qt::AltModifier);  // no third row
  EXPECT_EQ(ws_->Traces.CurRow, 2);
  EXPECT_EQ(dialogs_.Beeps, beeps + 1);
  const QPoint numbers(10, At(3000, 1).y());
  Wheel(numbers, 1);
  EXPECT_EQ(ws_->Traces.CurRow, 1);
  EXPECT_EQ(ws_->Display.A().BegTime, 2000);
  // The same as the keys.
  QTest::keyClick(window_.get(), Qt::Key_Down);
  EXPECT_EQ(ws_->Traces.CurRow, 2);
}

TEST_F(Navigation, TheWheelOverAMapStepsTheMapsWindow) {
  QTest::mouseClick(testing::ButtonOf(panelA_, "Map"), Qt::LeftButton);
  ASSERT_EQ(ws_->Display.A().Kind, DisplayKind::Map);
  ShowWindow(2000, 4000);
  Wheel(QPoint(200, 150), -3);
  EXPECT_EQ(ws_->Display.A().BegTime, 3200);
  EXPECT_EQ(ws_->Display.MapBegTime, 3200);  // the map was computed over the new window
  Wheel(QPoint(200, 150), -1, Qt::ShiftModifier);
  EXPECT_EQ(ws_->Display.MapBegTime, 6000);
  ExpectBarShowsA();
}

// The wheel acts on the display under it, with that display's own window.
TEST_F(Navigation, TheWheelOverDisplayBStepsDisplayBsWindowOnly) {
  window_->MenuClick(MenuId::TileOnOff);
  ShowWindow(1000, 4000);
  Display& b = ws_->Display.B();
  b.BegTime = 2000;
  b.WinTime = 2000;
  window_->MenuClick(MenuId::UpdateDisplays);
  auto* displayB = window_->findChild<QWidget*>("PanelB")->findChild<DisplayWidget*>();
  const QPoint p(300, 100);
  QTest::mouseMove(displayB, p);
  QWheelEvent wheel(p, displayB->mapToGlobal(p), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(displayB, &wheel);
  EXPECT_EQ(b.BegTime, 2200);
  EXPECT_EQ(ws_->Display.A().BegTime, 1000);
  EXPECT_EQ(window_->findChild<QWidget*>("PanelB")->findChild<QScrollBar*>("TimeBarB")->value(), 2200);
  ExpectBarShowsA();
}

// After scrolling, the mark goes where the mouse is in the new window.
TEST_F(Navigation, AMarkPlacedAfterScrollingLandsAtTheTimeUnderTheMouse) {
  ShowWindow(1000, 4000);
  const QPoint p = At(3000, 2);
  MoveTo(p);
  QTest::mouseClick(displayA_, Qt::LeftButton, {}, p);  // arms
  const std::size_t steps = ws_->History.NrSteps();
  Wheel(p, -5);
  ASSERT_EQ(ws_->Display.A().BegTime, 3000);
  EXPECT_EQ(ws_->History.NrSteps(), steps);  // moving the window edits no marks
  EXPECT_NEAR(ws_->Display.A().CursorTime, 5000, 1);
  QTest::mouseClick(displayA_, Qt::LeftButton, {}, p);
  ASSERT_EQ(ws_->Marks.NrMarks, 1);
  EXPECT_EQ(ws_->Marks[1].Time, ws_->Display.A().CursorTime);
  EXPECT_NEAR(ws_->Marks[1].Time, 5000, 1);
  EXPECT_EQ(ws_->Marks[1].EleNr, 18);
}

// The bar follows every other change of the window, and dragging it moves display A's begin time.
TEST_F(Navigation, TheTimeBarFollowsTheWindowAndDraggingItMovesTheBeginTime) {
  ExpectBarShowsA();
  QTest::mouseClick(testing::ButtonOf(panelA_, ">"), Qt::LeftButton);
  EXPECT_EQ(ws_->Display.A().BegTime, 4000);
  ExpectBarShowsA();
  dialogs_.Prompts = {"1500"};
  QTest::keyClick(window_.get(), Qt::Key_B, Qt::ControlModifier);
  EXPECT_EQ(ws_->Display.A().BegTime, 1500);
  ExpectBarShowsA();

  const QRect handle = Handle();
  ASSERT_FALSE(handle.isEmpty());
  QTest::mousePress(barA_, Qt::LeftButton, {}, handle.center());
  QTest::mouseMove(barA_, handle.center() + QPoint(60, 0));
  QTest::mouseMove(barA_, handle.center() + QPoint(120, 0));
  QTest::mouseRelease(barA_, Qt::LeftButton, {}, handle.center() + QPoint(120, 0));
  EXPECT_GT(ws_->Display.A().BegTime, 1500);
  EXPECT_EQ(ws_->Display.A().BegTime, barA_->value());
  EXPECT_EQ(ws_->Display.BegTime, barA_->value());  // drawn
  QTest::mousePress(barA_, Qt::LeftButton, {}, Handle().center());
  QTest::mouseMove(barA_, QPoint(barA_->width() + 400, Handle().center().y()));
  QTest::mouseRelease(barA_, Qt::LeftButton, {}, QPoint(barA_->width() + 400, Handle().center().y()));
  EXPECT_EQ(ws_->Display.A().BegTime, 6000);  // the last window of the recording
  ExpectBarShowsA();
}

// Over the bar a notch is the same tenth of the window as over the display, Shift a whole window;
// zooming and stepping the traces stay with the traces.
TEST_F(Navigation, TheWheelOverTheTimeBarStepsAsOverTheDisplay) {
  ShowWindow(2000, 4000);
  const QPoint p(300, barA_->height() / 2);
  auto wheel = [&](Qt::KeyboardModifiers modifiers) {
    QWheelEvent event(p, barA_->mapToGlobal(p), QPoint(), QPoint(0, -120), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(barA_, &event);
  };
  wheel(Qt::NoModifier);
  EXPECT_EQ(ws_->Display.A().BegTime, 2400);
  wheel(Qt::ShiftModifier);
  EXPECT_EQ(ws_->Display.A().BegTime, 6000);
  wheel(Qt::ControlModifier);
  wheel(Qt::AltModifier);
  EXPECT_EQ(ws_->Display.A().BegTime, 6000);
  EXPECT_EQ(ws_->Display.A().WinTime, 4000);
  EXPECT_EQ(ws_->Traces.CurRow, 1);
  ExpectBarShowsA();
}

TEST_F(Navigation, TheTimeBarSitsUnderThePaintBoxAndIsSavedForAPersonToLookAt) {
  window_->MenuClick(MenuId::TileOnOff);
  ShowWindow(2500, 4000);
  EXPECT_EQ(barA_->geometry().top(), displayA_->geometry().bottom() + 1);
  EXPECT_EQ(barA_->geometry().bottom(), panelA_->height() - 1);
  EXPECT_EQ(barA_->width(), panelA_->width());
  EXPECT_EQ(displayA_->height(), displayA_->Canvas().Height());
  QScrollBar* barB = window_->findChild<QWidget*>("PanelB")->findChild<QScrollBar*>("TimeBarB");
  ASSERT_NE(barB, nullptr);
  EXPECT_TRUE(barB->isVisible());
  QDir().mkpath(VELMORA_RENDER_DIR);
  ASSERT_TRUE(window_->grab().save(VELMORA_RENDER_DIR "/window_time_bars.png"));
}

TEST_F(Navigation, KeyboardAndMouseListsTheWheelAndLeavesTheHelpPanelAsItIs) {
  window_->MenuClick(MenuId::KeyboardAndMouse);
  QWidget* keys = window_->findChild<QWidget*>("KeysPanel");
  ASSERT_NE(keys, nullptr);
  EXPECT_TRUE(keys->isVisible());
  const QString text = keys->findChild<QPlainTextEdit*>()->toPlainText();
  for (const char* part : {"Ctrl+wheel", "Shift+wheel", "Alt+wheel", "Ctrl+N", "over the electrode numbers"})
    EXPECT_TRUE(text.contains(part)) << part;
  QDir().mkpath(VELMORA_RENDER_DIR);
  ASSERT_TRUE(keys->grab().save(VELMORA_RENDER_DIR "/keys_panel.png"));
  QTest::mouseClick(testing::ButtonOf(keys, "close"), Qt::LeftButton);
  EXPECT_FALSE(keys->isVisible());

  window_->MenuClick(MenuId::FrequentCommands);
  QStringList help;
  for (const std::string& line : MainF::HelpLines())
    help << QString::fromStdString(line);
  EXPECT_EQ(window_->findChild<QWidget*>("HelpPanel")->findChild<QPlainTextEdit*>()->toPlainText(),
            help.join('\n'));
}

}  // namespace
}  // namespace velmora
