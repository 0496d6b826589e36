/*
 * Takes text recordings through the import window of the real main window. Each test writes a
 * generated file, queues the file type and path as dialog answers and sends the open command,
 * which shows the panel for that format. Pressing Ok must load the recording into the workspace.
 * Cancel and the title bar must leave nothing loaded but keep the chosen file, so that the import
 * command can show its panel again.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <memory>
#include <string>

#include "TextRecordingWriter.h"
#include "UiTestSupport.h"
#include "mainwindow/Workspace.h"
#include "support/E00Fixture.h"
#include "support/TemporaryHome.h"
#include "ui/MainWindow.h"

namespace velmora {
namespace {

// A slow wave every 4 s that reaches channel k k * 40 ms later, about 3000 units deep.
double SlowWave(int n, int k) {
  // The 40000 is ten whole periods, so it shifts nothing, but it keeps the argument of fmod from
  // going negative for channels up to 1000. The trough is at phase 0.5: for k = 1 and n = 2040 the
  // remainder is 2000, the exponential is 1 and the wave is at -3000, before a ripple of up to
  // 200.
  const double phase = std::fmod(n - k * 40.0 + 40000.0, 4000.0) / 4000.0;
  // Rounded to whole numbers, so that a value read back from the store can be compared exactly.
  return std::round(-3000.0 * std::exp(-std::pow((phase - 0.5) * 12, 2)) + 200 * std::sin(n / 90.0 + k));
}

// Starts with an empty main window, unlike a fixture that opens a recording from the command line,
// because loading is what is tested here.
class TextImportWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    QDir().mkpath(VELMORA_RENDER_DIR);
    window_ = std::make_unique<MainWindow>(*ws_, dialogs_);
    window_->resize(1200, 800);
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    dialogs_.Errors.clear();  // the first start has no recent-files list
  }
  // Both answers must be queued before the command, which asks for them while it runs. In these
  // tests type 3 leads to the Nashville panel, 4 to Auckland and 6 to Manchester.
  void Open(int type, const std::string& path) {
    dialogs_.FileTypes.push_back(type);
    dialogs_.Files.push_back(path);
    window_->MenuClick(MenuId::OpenFile);
  }
  QWidget* ImportWindow() { return window_->findChild<QWidget*>("ImportF"); }
  QWidget* Panel(const char* name) { return ImportWindow()->findChild<QWidget*>(name); }
  void Type(QWidget* panel, const char* edit, const QString& text) {
    auto* field = panel->findChild<QLineEdit*>(edit);
    ASSERT_NE(field, nullptr) << edit;
    // The fields open with default values. Selecting the text makes the typing replace it, so 48
    // becomes 16 and not 4816.
    field->selectAll();
    QTest::keyClicks(field, text);
  }
  void Click(QWidget* panel, const char* button) {
    auto* b = panel->findChild<QPushButton*>(button);
    ASSERT_NE(b, nullptr) << button;
    QTest::mouseClick(b, Qt::LeftButton);
  }
  QString Label(QWidget* panel, const char* name) {
    const auto* label = panel->findChild<QLabel*>(name);
    // A missing label then shows up as a failed comparison and not as a crash on a null pointer.
    return label != nullptr ? label->text() : QString("<none>");
  }

  const testing::TemporaryHome home_;
  std::unique_ptr<Workspace> ws_ = std::make_unique<Workspace>();
  testing::ScriptedDialogs dialogs_;
  std::unique_ptr<MainWindow> window_;
};

TEST_F(TextImportWindow, ANashvilleFileIsTakenThroughItsPanelAndDrawn) {
  const std::string path =
      testing::WriteTextFile(home_, "gut_nash.txt", tools::NashvilleText(8000, 16, SlowWave));
  Open(3, path);
  ASSERT_TRUE(ImportWindow()->isVisible());
  QWidget* nashville = Panel("NashvilleInfoPanel");
  EXPECT_TRUE(nashville->isVisible());
  EXPECT_FALSE(Panel("AucklandInfoPanel")->isVisible());
  EXPECT_FALSE(Panel("ManchesterInfoPanel")->isVisible());
  EXPECT_EQ(nashville->findChild<QLineEdit*>("NashEditNrChannels")->text(), "48");
  EXPECT_EQ(nashville->findChild<QLineEdit*>("NashEditMatrixName")->text(), "NewE48.txt");
  Type(nashville, "NashEditNrChannels", "16");
  Type(nashville, "NashEditNrSamples", "8000");
  Type(nashville, "NashEditSamplingRate", "1000");
  ASSERT_TRUE(ImportWindow()->grab().save(VELMORA_RENDER_DIR "/import_nashville_panel.png"));
  Click(nashville, "Ok");
  ASSERT_TRUE(dialogs_.Errors.empty()) << dialogs_.Errors[0];
  EXPECT_FALSE(ImportWindow()->isVisible());
  EXPECT_TRUE(ws_->Store.FileLoaded);
  EXPECT_EQ(ws_->Store.SigLength, 8000);
  // Samples count from 0, so 7999 is the last of 8000, taken here in the last channel. A shift by
  // one sample or channel would show.
  EXPECT_EQ(ws_->Store.Value(16, 7999), static_cast<int32_t>(SlowWave(7999, 16)));
  ASSERT_TRUE(window_->grab().save(VELMORA_RENDER_DIR "/window_nashville.png"));
}

TEST_F(TextImportWindow, AnAucklandFileAnnouncingTooManySamplesShowsTheWarningsUntilTheEnd) {
  const std::string path = testing::WriteTextFile(
      home_, "auck.txt", tools::AucklandText(200, 4, 500, "NewE48.txt", 3, SlowWave, 70000));
  Open(4, path);
  QWidget* auckland = Panel("AucklandInfoPanel");
  ASSERT_TRUE(auckland->isVisible());
  EXPECT_EQ(Label(auckland, "NrSamplesLabel"), "70000");
  EXPECT_EQ(Label(auckland, "SamplingRateLabel"), "500");
  EXPECT_EQ(Label(auckland, "WarningLabel1"), "WARNING *** There are too many samples in this file ***");
  // isVisible is true only if every parent is visible too, so this also depends on the panel and
  // its window being shown.
  EXPECT_TRUE(auckland->findChild<QLabel*>("WarningLabel2")->isVisible());
  ASSERT_TRUE(ImportWindow()->grab().save(VELMORA_RENDER_DIR "/import_auckland_panel.png"));
  Click(auckland, "Cancel");
  EXPECT_FALSE(ImportWindow()->isVisible());
  EXPECT_FALSE(ws_->Store.FileLoaded);
  // No new answers are queued: the command has to come back to the file chosen before the Cancel,
  // with its warnings.
  window_->MenuClick(MenuId::ImportElectrogram);
  EXPECT_TRUE(ImportWindow()->isVisible());
  EXPECT_TRUE(auckland->findChild<QLabel*>("WarningLabel1")->isVisible());
  Click(auckland, "Ok");
  EXPECT_TRUE(ws_->Store.FileLoaded);
  // The announced 70000 samples are cut to 65500, and the store holds 1000 a second, so each
  // sample counts twice: 65500 * 1000 / 500 = 131000.
  EXPECT_EQ(ws_->Store.SigLength, 131000);  // 65500 samples at 500 Hz
}

TEST_F(TextImportWindow, ClosingTheImportWindowByItsTitleBarIsCancel) {
  const std::string path = testing::WriteTextFile(home_, "man.txt", tools::ManchesterText(30, 2, SlowWave));
  Open(6, path);
  ASSERT_TRUE(ImportWindow()->isVisible());
  ImportWindow()->close();
  EXPECT_FALSE(ImportWindow()->isVisible());
  // The workspace keeps its own flag for the window, which has to follow when the widget is closed
  // directly.
  EXPECT_FALSE(ws_->Import.Visible);
  EXPECT_FALSE(ws_->Store.FileLoaded);
  window_->MenuClick(MenuId::ImportElectrogram);
  EXPECT_TRUE(Panel("ManchesterInfoPanel")->isVisible());
}

}  // namespace
}  // namespace velmora
