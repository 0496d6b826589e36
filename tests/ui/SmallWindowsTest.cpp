// The waveform view, the MiniMap, the WaveF and CopyToMac windows driven through the real main
// window, with renders in build/tests/render/ for a person to look at.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "DemoRecording.h"
#include "UiTestSupport.h"
#include "electrograms/MarkOps.h"
#include "mainwindow/Workspace.h"
#include "recording/Files.h"
#include "recording/Numeric.h"
#include "support/E00Fixture.h"
#include "support/TemporaryHome.h"
#include "ui/DisplayWidget.h"
#include "ui/MainWindow.h"

namespace velmora {
namespace {

using tools::DemoCols;
using tools::DemoRows;

// The demo recording of one minute with its second wave marked, between 20 and 30 s.
class SmallWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    // QImage::save does not create folders. mkpath also succeeds when the folder is already there.
    QDir().mkpath(VELMORA_RENDER_DIR);
    CommandLine args;
    args.Matrix = testing::WriteTextFile(home_, "demo_matrix.txt", tools::DemoMatrixText());
    args.Recording = testing::WriteE00File(home_, "demo.E00", tools::DemoRecording(60000));
    window_ = testing::OpenedWindow(*ws_, dialogs_, args);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can rely on a
    // loaded recording.
    ASSERT_TRUE(ws_->Store.FileLoaded);
    for (int y = 1; y <= DemoRows; ++y) {
      for (int x = 1; x <= DemoCols; ++x)
        AddMarkRecord(ws_->Marks, Electrode(x, y), Round(tools::DemoActivationTime(1, x, y)), 1);
    }
    ws_->Store.Amplification = 0.04;
    dialogs_.Errors.clear();  // a first start has no recent-files list
  }
  // Numbers run along a row and then on to the next one. With 16 columns and 17 as the first
  // electrode, (3, 2) is 17 + 16 + 2 = 35.
  static int Electrode(int x, int y) { return tools::DemoFirstElectrode + (y - 1) * DemoCols + (x - 1); }
  // Returns a reference to the canvas image, not a snapshot. A picture needed after the next
  // redraw has to be copied first.
  const QImage& ImageA() {
    return window_->findChild<QWidget*>("PanelA")->findChild<DisplayWidget*>()->Canvas().Image();
  }
  QWidget* Tool(const char* name) { return window_->findChild<QWidget*>(name); }

  // Members are destroyed in reverse order, so the window goes before the dialogs and the
  // workspace it was built on, and the temporary home is there before all of them and goes last.
  const testing::TemporaryHome home_;
  std::unique_ptr<Workspace> ws_ = std::make_unique<Workspace>();
  testing::ScriptedDialogs dialogs_;
  std::unique_ptr<MainWindow> window_;
};

// Green pixels in each waveform cell of display A.
int CellsWithGreen(const QImage& image, const Workspace& ws) {
  const Area& area = ws.Display.A().Elg.EleArea;
  const int w = ws.Waveform.WaveSignalLength > 0 ? (image.width() - 50) / DemoCols : 0;
  const int h = (image.height() - 50) / DemoRows;
  int cells = 0;
  for (int c = 0; c < DemoCols; ++c) {
    for (int r = 0; r < DemoRows; ++r) {
      bool green = false;
      for (int y = area.Top + r * h + 1; y < area.Top + (r + 1) * h && !green; ++y)
        for (int x = area.Left + c * w + 1; x < area.Left + (c + 1) * w && !green; ++x)
          green = image.pixelColor(x, y) == QColor(0, 128, 0);
      cells += green;
    }
  }
  return cells;
}

TEST_F(SmallWindows, WaveformViewAlignedAndNot) {
  ws_->Display.A().BegTime = 18000;
  ws_->Display.A().WinTime = 16000;
  window_->MenuClick(MenuId::AElgWaveforms);
  ASSERT_EQ(ws_->Display.A().EleView, 2);
  const QImage plain = ImageA().copy();
  ASSERT_TRUE(plain.save(VELMORA_RENDER_DIR "/waveforms.png"));
  EXPECT_EQ(CellsWithGreen(plain, *ws_), DemoCols * DemoRows);
  // The grid's bottom line and the column numbers under it lie inside the picture, above the time
  // bar: black digits in the band from 8 pixels below the grid to the picture's bottom edge.
  const int bottom = ws_->Display.A().Elg.EleArea.Top + DemoRows * ((plain.height() - 50) / DemoRows);
  ASSERT_LT(bottom + 8, plain.height());
  int black = 0;
  for (int y = bottom + 8; y < plain.height(); ++y)
    for (int x = 0; x < plain.width(); ++x)
      black += plain.pixelColor(x, y) == QColor(Qt::black) ? 1 : 0;
  EXPECT_GT(black, DemoCols * 5);
  EXPECT_EQ(ws_->Waveform.WaveStart, 18000);

  ws_->Waveform.WaveMarkAlign = true;
  window_->MenuClick(MenuId::UpdateDisplays);
  const QImage& aligned = ImageA();
  ASSERT_TRUE(aligned.save(VELMORA_RENDER_DIR "/waveforms_aligned.png"));
  EXPECT_EQ(CellsWithGreen(aligned, *ws_), DemoCols * DemoRows);
  // The last cell drawn, (16, 8), starts half a window before its activation.
  EXPECT_EQ(ws_->Waveform.WaveStart, Round(tools::DemoActivationTime(1, DemoCols, DemoRows)) - 8000);
  EXPECT_NE(aligned, plain);
}

TEST_F(SmallWindows, MiniMapBesideTheElectrograms) {
  window_->MenuClick(MenuId::ShowMiniMap);
  QWidget* mini = Tool("MiniMap");
  ASSERT_TRUE(mini->isVisible());
  QWidget* paint = mini->findChild<QWidget*>("MiniPaint");
  ASSERT_NE(paint, nullptr);
  // Ten pixels for each electrode plus a margin: 16 * 10 + 11 = 171 wide and 8 * 10 + 21 = 101
  // high.
  EXPECT_EQ(paint->size(), QSize(DemoCols * 10 + 11, DemoRows * 10 + 21));
  window_->MenuClick(MenuId::UpdateDisplays);

  const QImage box = paint->grab().toImage();
  const QImage& a = ImageA();
  QImage both(a.width() + box.width() + 20, std::max(a.height(), box.height()), QImage::Format_RGB32);
  // A new QImage has undefined pixels. The grey covers the 20 pixel gap and the strip under the
  // shorter picture.
  both.fill(Qt::gray);
  QPainter painter(&both);
  painter.drawImage(0, 0, a);
  painter.drawImage(a.width() + 20, 0, box);
  // The painter must be finished with the image before it is saved.
  painter.end();
  ASSERT_TRUE(both.save(VELMORA_RENDER_DIR "/minimap_beside_electrograms.png"));

  // The first trace shows electrode 17 at (1, 1): its dot is framed.
  EXPECT_EQ(box.pixelColor(13, 13), QColor(0, 0, 0));
  // This point lies on the frame of (1, 1). Grid rows are 10 pixels apart, so (8, 22) below is the
  // same spot on the second row.
  EXPECT_EQ(box.pixelColor(8, 12), QColor(0, 0, 0));
  EXPECT_EQ(box.pixelColor(3, 3), mini->palette().color(QPalette::Button));
  // The 16 traces shown are the first grid row: the second row is not framed.
  EXPECT_NE(box.pixelColor(8, 22), QColor(0, 0, 0));
}

// The mouse over a widget of a tool window, which the offscreen platform may not place under
// the cursor.
void MoveMouse(QWidget* widget, QPoint at) {
  // Carries both the local and the global position, as a real move would. sendEvent delivers it
  // before returning and does not take ownership, so the event can live on the stack.
  QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(widget, &move);
}

TEST_F(SmallWindows, MiniMapClicksAndKeysMoveTheTraces) {
  window_->MenuClick(MenuId::ShowMiniMap);
  QWidget* mini = Tool("MiniMap");
  QWidget* paint = mini->findChild<QWidget*>("MiniPaint");
  // At ten pixels for each electrode, (35, 25) falls on column 3 and row 2, which is electrode 35.
  MoveMouse(paint, QPoint(35, 25));
  EXPECT_EQ(mini->windowTitle(), QString("  X = 3     Y = 2   Ele = %1").arg(Electrode(3, 2)));
  QTest::mouseClick(paint, Qt::LeftButton, {}, QPoint(35, 25));
  EXPECT_EQ(ws_->Traces.CurElectrode, Electrode(3, 2));
  // The grid has 8 rows, and a height of 95 is below the last of them. The title then shows -1,
  // and the click that follows must leave the current electrode as it was.
  MoveMouse(paint, QPoint(35, 95));
  EXPECT_TRUE(mini->windowTitle().endsWith("   Ele = -1"));
  QTest::mouseClick(paint, Qt::LeftButton, {}, QPoint(35, 95));
  EXPECT_EQ(ws_->Traces.CurElectrode, Electrode(3, 2));

  const int32_t row = ws_->Traces.CurRow;
  // The key goes to the MiniMap and not to the main window, yet it has to scroll the traces by one
  // row.
  QTest::keyClick(mini, Qt::Key_Down);
  EXPECT_EQ(ws_->Traces.CurRow, row + 1);

  // Closed from its title bar it stays closed through the commands that follow.
  mini->close();
  window_->MenuClick(MenuId::UpdateDisplays);
  EXPECT_FALSE(mini->isVisible());
}

TEST_F(SmallWindows, WaveSettingsWindowRefusesTextAndStoresNumbers) {
  window_->MenuClick(MenuId::ElgWaveSettings);
  QWidget* waveF = Tool("WaveF");
  ASSERT_TRUE(waveF->isVisible());
  EXPECT_EQ(waveF->size(), QSize(457, 405));
  auto* edit = waveF->findChild<QLineEdit*>("EditSignalLength");
  EXPECT_EQ(edit->text(), "1000");
  auto* grid = waveF->findChild<QCheckBox*>("CheckGrid");
  EXPECT_TRUE(grid->isChecked());
  auto* ok = waveF->findChild<QPushButton*>("OKButton");
  ASSERT_TRUE(waveF->grab().save(VELMORA_RENDER_DIR "/wavef_window.png"));

  // The bad number is entered together with a valid change of the check box. WaveGrid staying true
  // shows that a refused OK stores nothing at all, not just that it skips the bad field.
  edit->setText("long");
  grid->setChecked(false);
  QTest::mouseClick(ok, Qt::LeftButton);
  ASSERT_EQ(dialogs_.Errors.size(), 1u);
  EXPECT_TRUE(waveF->isVisible());
  EXPECT_TRUE(ws_->Waveform.WaveGrid);

  // The window was never closed, so the grid box is still unchecked from the refused attempt. That
  // is why WaveGrid turns false below without another click on it.
  edit->setText("3000");
  waveF->findChild<QCheckBox*>("CheckMarkAlign")->setChecked(true);
  QTest::mouseClick(ok, Qt::LeftButton);
  EXPECT_FALSE(waveF->isVisible());
  EXPECT_FALSE(ws_->Waveform.WaveGrid);
  EXPECT_TRUE(ws_->Waveform.WaveMarkAlign);
  EXPECT_EQ(ws_->Waveform.WaveSignalLength, 3000);

  window_->MenuClick(MenuId::ElgWaveSettings);
  waveF->close();  // as Cancel
  EXPECT_FALSE(ws_->WaveF.Visible);
  // A later update must not show the window again from a stale Visible flag.
  window_->MenuClick(MenuId::UpdateDisplays);
  EXPECT_FALSE(waveF->isVisible());
}

TEST_F(SmallWindows, CopyToMacWritesTheChosenItem) {
  window_->MenuClick(MenuId::ExportMac);
  QWidget* copy = Tool("CopyToMac");
  ASSERT_TRUE(copy->isVisible());
  EXPECT_TRUE(copy->windowFlags() & Qt::WindowStaysOnTopHint);
  for (QRadioButton* item : copy->findChildren<QRadioButton*>())
    if (item->text() == "Copy EleMap") item->setChecked(true);
  ASSERT_TRUE(copy->grab().save(VELMORA_RENDER_DIR "/copytomac_window.png"));
  const std::string out = home_.File("demo_elemap.TXT");
  // The scripted answer has to be in place before the click, because the save dialog is asked for
  // while the click is handled.
  dialogs_.SaveFiles = {out};
  QTest::mouseClick(copy->findChild<QPushButton*>("OKbutton"), Qt::LeftButton);
  EXPECT_FALSE(copy->isVisible());
  // The proposal is the recording's own path with the extension TXT. The answer given differs from
  // it, so the test also shows that the file goes where the dialog said.
  EXPECT_EQ(dialogs_.SaveRequests.back().ProposedName, home_.File("demo.TXT"));
  const std::vector<uint8_t> bytes = ReadWholeFile(out);
  // The first line is 128, the electrode count of the 16 by 8 grid, ended by a carriage return and
  // a line feed.
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 5), "128\r\n");
}

}  // namespace
}  // namespace velmora
