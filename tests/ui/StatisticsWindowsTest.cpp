// The statistics window, the Data Pad and the electrode panel of the exports, driven through the
// real window; renders of them are left for a person to look at.

#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <memory>

#include "DemoRecording.h"
#include "UiTestSupport.h"
#include "electrograms/MarkOps.h"
#include "mainwindow/Workspace.h"
#include "recording/Numeric.h"
#include "support/E00Fixture.h"
#include "support/TemporaryHome.h"
#include "ui/MainWindow.h"

namespace velmora {
namespace {

// The item of a menu of the menu bar, by the captions on the way to it.
QAction* MenuItem(QMenuBar* bar, const QStringList& path) {
  // Starts with the top-level menus, and each caption found replaces the list by the actions of
  // its own submenu. For {"File", "Export", "All Marks in One Electrogram"} that is two descents
  // and a final item. A caption that is not found gives nullptr.
  QList<QAction*> actions = bar->actions();
  QAction* found = nullptr;
  for (const QString& caption : path) {
    found = nullptr;
    for (QAction* action : actions) {
      if (action->text() == caption) found = action;
    }
    if (found == nullptr) return nullptr;
    // An item without a submenu leaves the list as it is, which is the normal case for the last
    // caption.
    if (found->menu() != nullptr) actions = found->menu()->actions();
  }
  return found;
}

// Every test gets its own workspace and a window with the demo matrix and recording already opened
// and two waves of marks in place, so the statistics and exports have something to work on.
class StatisticsWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    QDir().mkpath(VELMORA_RENDER_DIR);
    CommandLine args;
    args.Matrix = testing::WriteTextFile(dir_, "demo_matrix.txt", tools::DemoMatrixText());
    args.Recording = testing::WriteE00File(dir_, "demo.E00", tools::DemoRecording(30000));
    window_ = testing::OpenedWindow(*ws_, dialogs_, args);
    ASSERT_TRUE(ws_->Store.FileLoaded);
    dialogs_.Errors.clear();  // the first start has no recent-files list
    // The first two waves marked at their downstrokes.
    for (int wave = 0; wave < 2; ++wave) {
      for (int y = 1; y <= tools::DemoRows; ++y) {
        for (int x = 1; x <= tools::DemoCols; ++x) {
          // Electrodes are numbered row by row: x = 1, y = 1 is DemoFirstElectrode itself, and
          // each further row begins DemoCols higher.
          AddMarkRecord(ws_->Marks, tools::DemoFirstElectrode + (y - 1) * tools::DemoCols + (x - 1),
                        Round(tools::DemoActivationTime(wave, x, y)), 1);
        }
      }
    }
  }
  // Triggers the action directly, without popping up the menus. A failed assertion leaves only
  // this helper, and the message names the path that was not found.
  void Choose(const QStringList& path) {
    QAction* item = MenuItem(window_->menuBar(), path);
    ASSERT_NE(item, nullptr) << path.join(" > ").toStdString();
    item->trigger();
  }
  // Searches all descendants by object name, hidden ones included, and gives nullptr if there is
  // none; the tests check isVisible() separately for that reason.
  QWidget* Window(const char* name) { return window_->findChild<QWidget*>(name); }
  void Save(QWidget* widget, const char* name) {
    ASSERT_TRUE(widget->grab().save(QString(VELMORA_RENDER_DIR "/") + name));
  }

  // Members are destroyed in reverse order: the window goes first, while the dialogs and the
  // workspace it refers to still exist, and the temporary home goes last.
  const testing::TemporaryHome home_;
  testing::TempDir dir_;
  std::unique_ptr<Workspace> ws_ = std::make_unique<Workspace>();
  testing::ScriptedDialogs dialogs_;
  std::unique_ptr<MainWindow> window_;
};

TEST_F(StatisticsWindows, SpikeStatsFillsTheMemoAndSaveAsTextWritesItsFigures) {
  QTest::keyClick(window_.get(), Qt::Key_F10);
  QWidget* eleF = Window("EleF");
  ASSERT_TRUE(eleF->isVisible());
  EXPECT_EQ(eleF->windowTitle(), "EleF");
  const auto* memo = eleF->findChild<QPlainTextEdit*>("StatsMemo");
  const QStringList lines = memo->toPlainText().split('\n');
  // One header line and one line per trace. A newline at the end of the memo would add an empty
  // entry to the split and fail this count.
  ASSERT_EQ(lines.size(), 1 + ws_->Traces.NrTraces);
  EXPECT_EQ(lines[0].toStdString(), IntervalStatsHeader);
  EXPECT_TRUE(lines[1].startsWith("17      1    ")) << lines[1].toStdString();
  Save(eleF, "statistics_window.png");

  const std::string file = dir_.File("stats.txt");
  // The answer must be queued before the click, because the click runs the whole save, including
  // the file dialog, before it returns.
  dialogs_.SaveFiles.push_back(file);
  QTest::mouseClick(eleF->findChild<QPushButton*>("SaveAsText"), Qt::LeftButton);
  // The message is evaluated only on failure, so Errors[0] is not read while the list is empty.
  EXPECT_TRUE(dialogs_.Errors.empty()) << dialogs_.Errors[0];
  EXPECT_TRUE(FileExists(file));
  for (QPushButton* button : eleF->findChildren<QPushButton*>()) {
    if (button->text() == "Ok") QTest::mouseClick(button, Qt::LeftButton);
  }
  EXPECT_FALSE(eleF->isVisible());
}

TEST_F(StatisticsWindows, AmplitudesShowOnTheTracesAndInTheDataPad) {
  // The amplitudes are calculated first; the display option and the Data Pad after it show those
  // figures.
  Choose({"General", "Calc Amplitudes + Slopes"});
  Choose({"Electrograms", "show amplitude + slope"});
  ASSERT_TRUE(Window("PanelA")->grab().save(VELMORA_RENDER_DIR "/amplitude_marks.png"));
  Choose({"General", "show Datapad"});
  QWidget* pad = Window("DataPad");
  ASSERT_TRUE(pad->isVisible());
  EXPECT_EQ(pad->windowTitle(), "Data Pad");
  auto* grid = pad->findChild<QTableWidget*>("DataGrid");
  EXPECT_EQ(grid->rowCount(), 300);
  EXPECT_EQ(grid->columnCount(), 7);
  // Row 0 holds the file name and the column captions; the electrodes follow from row 1.
  EXPECT_EQ(grid->item(0, 0)->text().toStdString(), ws_->Store.ElgFileName);
  EXPECT_EQ(grid->item(0, 2)->text(), "Ampl");
  EXPECT_EQ(grid->item(1, 1)->text(), QString::number(tools::DemoFirstElectrode));
  EXPECT_NE(grid->item(1, 2)->text(), "0.00");  // the demo's slow waves have an amplitude
  Save(pad, "data_pad.png");
  QTest::mouseClick(pad->findChild<QPushButton*>("Button1"), Qt::LeftButton);
  EXPECT_FALSE(pad->isVisible());
}

TEST_F(StatisticsWindows, TheElectrodePanelTakesTheElectrodeTyped) {
  Choose({"File", "Export", "All Marks in One Electrogram"});
  QWidget* panel = Window("WhichElectrodePanel");
  ASSERT_TRUE(panel->isVisible());
  EXPECT_EQ(panel->pos(), QPoint(400, 300));
  Save(window_.get(), "electrode_panel.png");
  auto* edit = panel->findChild<QLineEdit*>("EditWhichEle");
  QPushButton* ok = nullptr;
  for (QPushButton* button : panel->findChildren<QPushButton*>()) {
    if (button->text() == "Ok") ok = button;
  }
  ASSERT_NE(ok, nullptr);
  // Electrode 16 is turned down: the panel stays up and no file name is asked for, whereas 17 and
  // 18 below are exported.
  QTest::keyClicks(edit, "16");
  QTest::mouseClick(ok, Qt::LeftButton);
  EXPECT_TRUE(panel->isVisible());
  EXPECT_TRUE(dialogs_.SaveRequests.empty());
  // keyClicks adds to the text already there, so without clearing the field would read 1617.
  edit->clear();
  QTest::keyClicks(edit, "17");
  const std::string file = dir_.File("ele17.txt");
  dialogs_.SaveFiles.push_back(file);
  QTest::mouseClick(ok, Qt::LeftButton);
  EXPECT_TRUE(FileExists(file));
  // The panel stays up after the export, ready for the next electrode; Cancel closes it.
  EXPECT_TRUE(panel->isVisible());
  edit->clear();
  QTest::keyClicks(edit, "18");
  const std::string next = dir_.File("ele18.txt");
  dialogs_.SaveFiles.push_back(next);
  QTest::mouseClick(ok, Qt::LeftButton);
  EXPECT_TRUE(FileExists(next));
  EXPECT_TRUE(panel->isVisible());
  QPushButton* cancel = nullptr;
  for (QPushButton* button : panel->findChildren<QPushButton*>()) {
    if (button->text() == "Cancel") cancel = button;
  }
  ASSERT_NE(cancel, nullptr);
  QTest::mouseClick(cancel, Qt::LeftButton);
  EXPECT_FALSE(panel->isVisible());
}

}  // namespace
}  // namespace velmora
