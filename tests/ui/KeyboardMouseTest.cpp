#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "UiTestSupport.h"
#include "mainwindow/Workspace.h"
#include "maps/CellGeometry.h"
#include "recording/Numeric.h"
#include "support/E00Fixture.h"
#include "support/TemporaryHome.h"
#include "ui/DisplayWidget.h"
#include "ui/MainWindow.h"

namespace velmora {
namespace {

// Scripted dialogs whose prompts, when asked to, open a real modal dialog that the user leaves with
// Esc, so that the main window loses and regains activation as it does in use.
class ModalPromptDialogs : public testing::ScriptedDialogs {
 public:
  bool RealPrompts = false;
  int ModalPrompts = 0;

  std::optional<std::string> Prompt(const std::string& title, const std::string& prompt,
                                    const std::string& text) override {
    if (!RealPrompts) return ScriptedDialogs::Prompt(title, prompt, text);
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setLabelText(QString::fromStdString(prompt));
    QTimer::singleShot(0, &dialog, [&dialog] { QTest::keyClick(dialog.windowHandle(), Qt::Key_Escape); });
    dialog.exec();
    ++ModalPrompts;
    return std::nullopt;
  }
};

// The main window on a loaded 32-channel recording with an 8 x 2 matrix, shown at 1200 x 800.
class KeyboardMouse : public ::testing::Test {
 protected:
  void SetUp() override {
    CommandLine args;
    args.Matrix = testing::WriteGridMatrix(home_, "grid.txt", 8, 2);
    args.Recording = testing::WriteE00File(home_, "rec.E00", testing::MakeRecording(32, 10000));
    window_ = std::make_unique<MainWindow>(*ws_, dialogs_);
    window_->resize(1200, 800);
    window_->show();
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    window_->OpenFromCommandLine(args);
    ASSERT_TRUE(ws_->Store.FileLoaded);
    displayA_ = window_->findChild<QWidget*>("PanelA")->findChild<DisplayWidget*>();
  }
  // The point of display A over time t (ms) on trace i.
  QPoint At(int t, int trace) const {
    const ElgLayout& layout = ws_->Display.A().Elg;
    return {layout.EleArea.Left + Round((t - ws_->Display.A().BegTime) * layout.PixPerSample),
            TraceBaseLine(layout, trace)};
  }
  // The cursor stays where the previous test left it, and moving it onto its own position sends
  // nothing: step beside the point first.
  void MoveTo(QPoint p) {
    QTest::mouseMove(displayA_, p + QPoint(1, 0));
    QTest::mouseMove(displayA_, p);
  }
  void Click(QPoint p) {
    MoveTo(p);
    QTest::mouseClick(displayA_, Qt::LeftButton, {}, p);
  }
  // Through the window system, which sends press, release, press and release and turns the second
  // press into a double click.
  void DoubleClick(QPoint p) {
    MoveTo(p);
    QTest::mouseDClick(window_->windowHandle(), Qt::LeftButton, {}, displayA_->mapTo(window_.get(), p));
  }
  // Display A shows the map; the point returned is the middle of electrode e's cell.
  QPoint ShowMapAt(int e) {
    QTest::mouseClick(testing::ButtonOf(window_->findChild<QWidget*>("PanelA"), "Map"), Qt::LeftButton);
    EXPECT_EQ(ws_->Display.A().Kind, DisplayKind::Map);
    const std::optional<CellRect> cell = CalcEleCell(ws_->Geometry, ws_->Matrix, e);
    EXPECT_TRUE(cell.has_value());
    return cell ? QPoint((cell->X1 + cell->X2) / 2, (cell->Y1 + cell->Y2) / 2) : QPoint();
  }

  const testing::TemporaryHome home_;
  std::unique_ptr<Workspace> ws_ = std::make_unique<Workspace>();
  ModalPromptDialogs dialogs_;
  std::unique_ptr<MainWindow> window_;
  DisplayWidget* displayA_ = nullptr;
};

TEST_F(KeyboardMouse, SecondClickMarksDeletesWithDAndUndoesWithCtrlV) {
  Click(At(4000, 2));
  EXPECT_EQ(ws_->Marks.NrMarks, 0);
  EXPECT_EQ(displayA_->cursor().shape(), Qt::IBeamCursor);
  Click(At(4000, 2));
  ASSERT_EQ(ws_->Marks.NrMarks, 1);
  EXPECT_EQ(ws_->Marks[1].EleNr, 18);
  EXPECT_NEAR(ws_->Marks[1].Time, 4000, 10);

  QTest::keyClick(window_.get(), Qt::Key_D);
  EXPECT_EQ(ws_->Marks[1].Type, NoValue);
  QTest::keyClick(window_.get(), Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(ws_->Marks.NrMarks, 2);
  EXPECT_EQ(ws_->Marks[2].EleNr, 18);
  EXPECT_EQ(ws_->Marks[2].Type, 1);
}

TEST_F(KeyboardMouse, LettersAndArrowsReachTheDisplaysWithTheFocusInACombo) {
  auto* combo = window_->findChild<QWidget*>("PanelA")->findChild<QComboBox*>();
  ASSERT_NE(combo, nullptr);
  combo->setFocus();
  ASSERT_TRUE(combo->hasFocus());
  MoveTo(At(3000, 3));
  QTest::keyClick(combo, Qt::Key_R);  // "r": a reference mark, and the box is not searched
  ASSERT_EQ(ws_->Marks.NrMarks, 1);
  EXPECT_EQ(ws_->Marks[1].Type, -1);
  EXPECT_EQ(ws_->Marks[1].EleNr, 19);
  EXPECT_EQ(combo->currentIndex(), 0);
  QTest::keyClick(combo, Qt::Key_D, Qt::ShiftModifier);  // "D" works as "d" does
  EXPECT_EQ(ws_->Marks[1].Type, NoValue);

  QTest::keyClick(combo, Qt::Key_Right);
  EXPECT_EQ(ws_->Traces.CurCol, 2);
  EXPECT_EQ(combo->currentIndex(), 0);
}

TEST_F(KeyboardMouse, TitleBarButtonsAndZoomMoveTheWindow) {
  QWidget* panelA = window_->findChild<QWidget*>("PanelA");
  dialogs_.Prompts = {"4000"};
  QTest::mouseClick(testing::ButtonOf(panelA, "W"), Qt::LeftButton);
  EXPECT_EQ(ws_->Display.A().WinTime, 4000);
  QTest::mouseClick(testing::ButtonOf(panelA, ">"), Qt::LeftButton);
  EXPECT_EQ(ws_->Display.A().BegTime, 4000);
  QTest::mouseClick(testing::ButtonOf(panelA, ">"), Qt::LeftButton);
  QTest::mouseClick(testing::ButtonOf(panelA, ">"), Qt::LeftButton);
  EXPECT_EQ(ws_->Display.A().BegTime, 6000);  // 10,000 - 4,000
  const int beeps = dialogs_.Beeps;
  QTest::mouseClick(testing::ButtonOf(panelA, ">"), Qt::LeftButton);
  EXPECT_EQ(dialogs_.Beeps, beeps + 1);  // no further

  MoveTo(At(7000, 1));
  EXPECT_NEAR(ws_->Display.A().CursorTime, 7000, 10);
  QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier);  // "- zoom"
  EXPECT_EQ(ws_->Display.A().WinTime, 8000);
  EXPECT_NEAR(ws_->Display.A().BegTime, 3000, 10);
  EXPECT_EQ(dialogs_.Beeps, beeps + 2);  // every zoom beeps
}

TEST_F(KeyboardMouse, PageKeysMoveTheFirstElectrodeByTheTraces) {
  ws_->Traces.NrTraces = 4;
  QTest::keyClick(window_.get(), Qt::Key_PageDown);
  EXPECT_EQ(ws_->Traces.CurElectrode, 17 + 3);
  QTest::keyClick(window_.get(), Qt::Key_Down);
  EXPECT_EQ(ws_->Traces.CurElectrode, 25);
  QTest::keyClick(window_.get(), Qt::Key_PageUp);
  EXPECT_EQ(ws_->Traces.CurElectrode, 22);
}

// Keys typed on the keyboard go to the window's focus widget, which Qt keeps even when that widget
// has been hidden since: here the "close" button of the help panel.
TEST_F(KeyboardMouse, ArrowsReachTheDisplaysAfterTheHelpPanelAndADialogClosed) {
  QWindow* keyboard = window_->windowHandle();
  QTest::keyClick(keyboard, Qt::Key_H, Qt::ControlModifier);
  auto* help = window_->findChild<QWidget*>("HelpPanel");
  ASSERT_TRUE(help->isVisible());
  QTest::mouseClick(testing::ButtonOf(help, "close"), Qt::LeftButton);
  ASSERT_FALSE(help->isVisible());
  dialogs_.RealPrompts = true;
  QTest::keyClick(keyboard, Qt::Key_B, Qt::ControlModifier);  // "Begin Time", left with Esc
  ASSERT_EQ(dialogs_.ModalPrompts, 1);
  window_->activateWindow();  // what the window manager does when the dialog closes
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));

  QTest::keyClick(keyboard, Qt::Key_Right);
  EXPECT_EQ(ws_->Traces.CurCol, 2);
  QTest::keyClick(keyboard, Qt::Key_Down);
  EXPECT_EQ(ws_->Traces.CurRow, 2);
  ws_->Traces.NrTraces = 4;
  QTest::keyClick(keyboard, Qt::Key_PageUp);
  EXPECT_EQ(ws_->Traces.CurElectrode, 26 - 3);
}

// The read-only memo takes no letters and passes them on to its parents: the key still acts once.
TEST_F(KeyboardMouse, AKeyPassedUpFromATextFieldActsOnce) {
  window_->MenuClick(MenuId::ShowMemoWindow);
  auto* memo = window_->findChild<QPlainTextEdit*>("Memo1");
  ASSERT_TRUE(memo->isVisible());
  memo->setFocus();
  MoveTo(At(5000, 3));  // beside the memo
  QTest::keyClick(window_->windowHandle(), Qt::Key_R);
  EXPECT_EQ(ws_->Marks.NrMarks, 1);
  QTest::keyClick(window_->windowHandle(), Qt::Key_R);
  EXPECT_EQ(ws_->Marks.NrMarks, 2);
}

// A double click delivers its first click and the double click, not a second click.
TEST_F(KeyboardMouse, ADoubleClickOnATracePlacesOneMark) {
  Click(At(4000, 2));  // arms
  DoubleClick(At(6000, 2));
  ASSERT_EQ(ws_->Marks.NrMarks, 1);
  EXPECT_NEAR(ws_->Marks[1].Time, 6000, 10);
}

TEST_F(KeyboardMouse, ADoubleClickOnAMapAddsTheElectrodeToTheFreeArrangement) {
  auto* combo = window_->findChild<QWidget*>("PanelA")->findChild<QComboBox*>();
  combo->setCurrentIndex(3);  // "Free"
  ASSERT_EQ(ws_->Traces.EleArrangement, EleArrangement::Free);
  DoubleClick(ShowMapAt(18));
  EXPECT_EQ(ws_->Traces.NrFree, 1);
  EXPECT_EQ(ws_->Traces.FreeList[1], 18);
}

TEST_F(KeyboardMouse, ADoubleClickOnAMapWithTilingOnLeavesTheCross) {
  QTest::keyClick(window_.get(), Qt::Key_T, Qt::ControlModifier);  // "Tile on"
  ASSERT_TRUE(ws_->Display.TileOn);
  const QPoint middle = ShowMapAt(18);
  const std::optional<CellRect> cell = CalcEleCell(ws_->Geometry, ws_->Matrix, 18);
  ASSERT_TRUE(cell.has_value());
  const QRect inside(QPoint(cell->X1, cell->Y1), QPoint(cell->X2, cell->Y2));
  const QImage plain = displayA_->Canvas().Image().copy(inside);
  DoubleClick(middle);
  EXPECT_EQ(ws_->Display.A().CursorCell, 18);
  EXPECT_NE(displayA_->Canvas().Image().copy(inside), plain);  // the cross is there
}

}  // namespace
}  // namespace velmora
