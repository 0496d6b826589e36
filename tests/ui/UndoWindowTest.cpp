// Undo and Redo of an automatic pass through the real window: the menu's keys take the marks off
// the traces and bring them back, pixel for pixel.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTest>
#include <memory>

#include "UiTestSupport.h"
#include "mainwindow/Workspace.h"
#include "support/TemporaryHome.h"
#include "ui/DisplayWidget.h"
#include "ui/MainWindow.h"

namespace velmora {
namespace {

// Runs the automatic marking on the demo recording and compares pictures of one display taken
// before the pass, after it and after each of the two keys. The pictures are compared whole, so
// the view of 2000 to 6000 ms must stay as set from start to end. The mark count, the changed flag
// and the menu captions are checked beside them.
TEST(UndoWindow, CtrlAltZTakesAnAutomaticPassBackAndCtrlAltYRedoesIt) {
  QDir().mkpath(VELMORA_RENDER_DIR);
  const testing::TemporaryHome home;
  auto ws = std::make_unique<Workspace>();
  testing::ScriptedDialogs dialogs;
  const std::unique_ptr<MainWindow> window = testing::OpenDemoWindow(home, *ws, dialogs);
  ASSERT_TRUE(ws->Store.FileLoaded);
  ws->Display.A().BegTime = 2000;
  ws->Display.A().WinTime = 4000;
  window->MenuClick(MenuId::UpdateDisplays);
  DisplayWidget* display = window->findChild<QWidget*>("PanelA")->findChild<DisplayWidget*>();
  // A deep copy: the canvas is drawn again below, and the reference picture must not follow it.
  const QImage unmarked = display->Canvas().Image().copy();

  window->MenuClick(MenuId::AutomaticSW);
  const int marked = ws->Marks.NrMarks;
  // The first wave reaches all 128 electrodes by 11375 ms, inside the 12 s opened; with few marks
  // the comparisons below would prove little.
  ASSERT_GT(marked, 100);
  window->MenuClick(MenuId::UpdateDisplays);
  const QImage withMarks = display->Canvas().Image().copy();
  ASSERT_NE(withMarks, unmarked);
  ASSERT_TRUE(withMarks.save(VELMORA_RENDER_DIR "/undo_pass_done.png"));
  EXPECT_EQ(ws->Menu.Item(MenuId::Undo).Caption, "Undo Automatic SW marking");

  // No UpdateDisplays follows either key, so the pictures match only if Undo and Redo redraw the
  // display themselves.
  QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(ws->Marks.NrMarks, 0);
  EXPECT_FALSE(ws->Marks.MarksChanged);
  EXPECT_EQ(display->Canvas().Image(), unmarked);
  ASSERT_TRUE(display->Canvas().Image().save(VELMORA_RENDER_DIR "/undo_pass_undone.png"));
  EXPECT_EQ(ws->Display.A().WinTime, 4000) << "the zoom keys are left alone";
  EXPECT_EQ(ws->Menu.Item(MenuId::Redo).Caption, "Redo Automatic SW marking");

  QTest::keyClick(window.get(), Qt::Key_Y, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(ws->Marks.NrMarks, marked);
  EXPECT_TRUE(ws->Marks.MarksChanged);
  EXPECT_EQ(display->Canvas().Image(), withMarks);
}

}  // namespace
}  // namespace velmora
