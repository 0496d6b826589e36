// Automatic marking driven through the real window with QTest: Shift-click, W, the selection
// rectangle, the analyse view and the Analyse Electrogram window, whose renders are saved as PNG
// files (build/tests/render/) for a person to look at.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <cstdlib>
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

namespace velmora {
namespace {

// The window on the first 12 s of the demo recording, display A showing 4000 ms from 2000 on.
class AutoMarkWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // QImage::save doesn't create folders, so the render folder has to exist before a test saves
    // into it.
    QDir().mkpath(VELMORA_RENDER_DIR);
    window_ = testing::OpenDemoWindow(home_, *ws_, dialogs_);
    ASSERT_TRUE(ws_->Store.FileLoaded);
    ws_->Display.A().BegTime = 2000;
    ws_->Display.A().WinTime = 4000;
    // The two times were written straight into the state, so the display must be redrawn before
    // points computed from them match what is on screen.
    window_->MenuClick(MenuId::UpdateDisplays);
    displayA_ = window_->findChild<QWidget*>("PanelA")->findChild<DisplayWidget*>();
  }
  QPoint At(int t, int trace) const { return testing::TracePoint(ws_->Display.A(), t, trace); }
  void MoveTo(QPoint p) { testing::MoveMouse(displayA_, p); }
  // Inverts the demo's row by row numbering: index 0 is column 1 of row 1, and index DemoCols is
  // column 1 of row 2. The first argument, 0, picks the first wave.
  static int32_t TrueTime(int32_t e) {
    const int index = e - tools::DemoFirstElectrode;
    return Round(tools::DemoActivationTime(0, index % tools::DemoCols + 1, index / tools::DemoCols + 1));
  }
  // Ctrl pressed at `from`, the mouse moved to `to` with it held, Ctrl released.
  void CtrlDrag(QPoint from, QPoint to) {
    // The drag starts where the mouse is when Ctrl goes down, so the move to `from` comes first.
    // Keys go to the window and moves to the display.
    MoveTo(from);
    QTest::keyPress(window_.get(), Qt::Key_Control, Qt::ControlModifier);
    QTest::mouseMove(displayA_, (from + to) / 2);
    QTest::mouseMove(displayA_, to);
    QTest::keyRelease(window_.get(), Qt::Key_Control, Qt::NoModifier);
  }

  // The order of these members matters. HOME is redirected before the window exists, and
  // destruction runs backwards, so the window goes before the dialogs and workspace it was built
  // on, and HOME is restored last.
  const testing::TemporaryHome home_;
  std::unique_ptr<Workspace> ws_ = std::make_unique<Workspace>();
  testing::ScriptedDialogs dialogs_;
  std::unique_ptr<MainWindow> window_;
  // Owned by the window's widget tree, so it is valid while window_ lives.
  DisplayWidget* displayA_ = nullptr;
};

TEST_F(AutoMarkWindow, AShiftClickMarksTheDownstrokeAndWSpreadsIt) {
  MoveTo(At(3100, 1));
  QTest::mouseClick(displayA_, Qt::LeftButton, {}, At(3100, 1));  // arms
  QTest::keyPress(window_.get(), Qt::Key_Shift, Qt::ShiftModifier);
  // Shift is given both as a key press to the window and as the click's modifier, as a real
  // Shift-click delivers it.
  QTest::mouseClick(displayA_, Qt::LeftButton, Qt::ShiftModifier, At(3100, 1));
  QTest::keyRelease(window_.get(), Qt::Key_Shift, Qt::NoModifier);
  ASSERT_EQ(ws_->Marks.NrMarks, 1);
  EXPECT_EQ(ws_->Marks[1].EleNr, 17);
  EXPECT_EQ(ws_->Marks[1].Attribute, 2);
  // The click at 3100 is just near the downstroke; the mark has to land within 50 of the time the
  // demo signal was computed from.
  EXPECT_LE(std::abs(ws_->Marks[1].Time - TrueTime(17)), 50);

  ws_->Detector.SearchWidth[1] = 1200;
  MoveTo(At(3500, 2));
  QTest::keyClick(window_.get(), Qt::Key_W);
  // Without this count the loop below would pass even if W had added nothing. The loop starts at 2
  // because mark 1 was checked above.
  EXPECT_GE(ws_->Marks.NrMarks, 90);
  for (int k = 2; k <= ws_->Marks.NrMarks; ++k)
    EXPECT_LE(std::abs(ws_->Marks[k].Time - TrueTime(ws_->Marks[k].EleNr)), 50) << ws_->Marks[k].EleNr;
  ASSERT_TRUE(displayA_->Canvas().Image().save(VELMORA_RENDER_DIR "/spread_marks.png"));
}

TEST_F(AutoMarkWindow, ACtrlDragLeavesARectangleThatAClickMarksAndDClears) {
  // With a spacing of 20, half is 10: the rectangle starts 8 pixels above the point on trace 2 and
  // ends 12 below the one on trace 3. That leaves it 8 short of trace 4, so two traces are
  // selected.
  const int32_t half = ws_->Display.A().Elg.TraceSpacing / 2;
  const QPoint from = At(2900, 2) - QPoint(0, half - 2);
  const QPoint to = At(4300, 3) + QPoint(0, half + 2);
  CtrlDrag(from, to);
  ASSERT_TRUE(ws_->Display.FreeRectangle);
  // Runs the event loop briefly so that the pending repaint is done before the widget is grabbed.
  QTest::qWait(20);
  // The rectangle lies over the image, its dotted outline inverting what is below.
  const QImage shown = displayA_->grab().toImage();
  // The canvas image lacks the outline, which is present in the grab, so comparing the two
  // isolates it.
  const QImage image = displayA_->Canvas().Image();
  int inverted = 0;
  for (int x = from.x(); x <= to.x(); ++x)
    inverted += shown.pixelColor(x, from.y()) != image.pixelColor(x, from.y()) ? 1 : 0;
  // Dots leave gaps, so not every pixel of the top edge differs: on an edge 280 pixels long, more
  // than 70 must.
  EXPECT_GT(inverted, (to.x() - from.x()) / 4);
  ASSERT_TRUE(displayA_->grab().save(VELMORA_RENDER_DIR "/selection_rectangle.png"));

  MoveTo(At(3600, 2));
  QTest::mouseClick(displayA_, Qt::LeftButton, {}, At(3600, 2));
  ASSERT_EQ(ws_->Marks.NrMarks, 2);
  EXPECT_EQ(ws_->Marks[1].EleNr, 18);
  EXPECT_EQ(ws_->Marks[2].EleNr, 19);

  MoveTo(At(3600, 2));
  QTest::keyClick(window_.get(), Qt::Key_D);
  // A cleared mark is recognised by Type NoValue, still read at its old index.
  EXPECT_EQ(ws_->Marks[1].Type, NoValue);
  EXPECT_EQ(ws_->Marks[2].Type, NoValue);

  QTest::keyPress(window_.get(), Qt::Key_Shift, Qt::ShiftModifier);
  QTest::keyRelease(window_.get(), Qt::Key_Shift, Qt::NoModifier);
  EXPECT_FALSE(ws_->Display.FreeRectangle);
  QTest::qWait(20);
  // The corner pixel, once on the outline, matches the backing image again.
  EXPECT_EQ(displayA_->grab().toImage().pixelColor(from), displayA_->Canvas().Image().pixelColor(from));
}

TEST_F(AutoMarkWindow, TheAnalyseViewAndWindowRender) {
  ws_->Store.Amplification = 0.08;
  window_->MenuClick(MenuId::AAnalyse);
  ASSERT_EQ(ws_->Display.A().EleView, 1);
  const QImage view = displayA_->Canvas().Image();
  ASSERT_TRUE(view.save(VELMORA_RENDER_DIR "/analyse_view.png"));
  const ElgLayout& layout = ws_->Display.A().Elg;
  // Three standard deviations scaled to pixels: an ElgSD of 100 at amplification 0.08 gives 24
  // pixels, added because y grows downwards. ElgSD is read after the menu command, so it is the
  // value that view was drawn with.
  const int32_t level =
      TraceBaseLine(layout, 1) + Round(3.0 * ws_->AutoMark.ElgSD * ws_->Store.Amplification);
  EXPECT_EQ(view.pixelColor(layout.EleArea.Left + 200, level), QColor(Qt::red));

  window_->MenuClick(MenuId::AnalyseElg);
  QWidget* form = window_->findChild<QWidget*>("AnalyseForm");
  ASSERT_TRUE(form->isVisible());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
  auto* paint = form->findChild<DisplayWidget*>("AlyPaint");
  ASSERT_NE(paint, nullptr);
  QTest::qWait(20);
  ASSERT_TRUE(form->grab().save(VELMORA_RENDER_DIR "/analyse_window.png"));
  // The red level line of MinDiffVal -100 at y = 140 + 8.
  EXPECT_EQ(paint->Canvas().Image().pixelColor(300, 148), QColor(Qt::red));

  // Straight to the paint box: the window system would hand a moved cursor to the main window
  // below the tool window.
  QMouseEvent move(QEvent::MouseMove, QPointF(200, 60), paint->mapToGlobal(QPointF(200, 60)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  // sendEvent returns after the event is handled, so the label can be read at once. Here x = 200
  // stands for sample 190.
  QApplication::sendEvent(paint, &move);
  EXPECT_EQ(form->findChild<QLabel*>("SampleLabel")->text(), " Sample nr: 190");
  auto* edit = form->findChild<QLineEdit*>("MinDiffValEdit1");
  edit->setText("-50");
  // The typed text is checked in the detector after Update1 is pressed, not after setText.
  QTest::mouseClick(form->findChild<QPushButton*>("Update1"), Qt::LeftButton);
  EXPECT_EQ(ws_->Detector.MinDiffVal[1], -50);
  QTest::mouseClick(form->findChild<QToolButton*>("UpDown1Right"), Qt::LeftButton);
  EXPECT_EQ(ws_->AutoMark.Analyse.AlyEle, 18);
  QTest::mouseClick(form->findChild<QPushButton*>("Quit1"), Qt::LeftButton);
  // Quit1 hides the window and must not destroy it, since the pointer is still used here.
  EXPECT_FALSE(form->isVisible());
}

}  // namespace
}  // namespace velmora
