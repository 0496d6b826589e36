/*
 * Drives the import of a BDF file from the open dialog to the drawn recording. A synthetic file
 * with known waves and annotations is written, scripted dialogs choose it, and the panel's fields
 * are then typed into as a user would. Row counts, annotation types and the resulting marks are
 * checked against numbers that follow from the file's rate, length and annotations.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "EdfWriter.h"
#include "mainwindow/Workspace.h"
#include "support/ScriptedDialogs.h"
#include "support/TemporaryHome.h"
#include "ui/MainWindow.h"

namespace velmora {
namespace {

// The 0-based position of the EDF/BDF type among the open dialog's file types.
constexpr int EdfType = 6;

// Sixteen 512 Hz channels of 20 s, a slow wave every 4 s reaching channel k k * 40 ms later, with
// two kinds of annotation.
std::string WriteBdf(const std::string& path) {
  tools::EdfFileContent content;
  content.Bdf = true;
  content.Seconds = 20;
  for (int k = 1; k <= 16; ++k) {
    // k is captured by value because the samples are computed after the loop has moved on.
    content.Signals.push_back(tools::BdfMicrovoltChannel("E" + std::to_string(k), 512, [k](int64_t n) {
      const double t = n / 512.0 - k * 0.04;
      // The delay makes t negative at the start, down to -0.64 s for k = 16, and fmod would keep
      // that sign. Adding 40, a multiple of the 4 s period, avoids it without shifting the phase.
      const double phase = std::fmod(t + 40, 4.0) / 4.0;
      // A bell-shaped dip, deepest at phase 0.5, thus at 2.04 s on channel 1, over a small ripple
      // that differs by channel.
      return -3000 * std::exp(-std::pow((phase - 0.5) * 12, 2)) + 150 * std::sin(t * 7 + k);
    }));
  }
  // Times count tenths of a millisecond: 20000 is 2 s and 140000 is 14 s.
  content.Annotations = {
      {20000, "contraction"}, {60000, "contraction"}, {100000, "cough"}, {140000, "SW e3 hand"}};
  tools::WriteEdfFile(path, content);
  return path;
}

class EdfImportWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    QDir().mkpath(VELMORA_RENDER_DIR);
    window_ = std::make_unique<MainWindow>(*ws_, dialogs_);
    window_->resize(1200, 800);
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    // Drops anything reported while starting, so later checks see errors of the import alone.
    dialogs_.Errors.clear();
  }
  QWidget* Panel() { return window_->findChild<QWidget*>("ImportF")->findChild<QWidget*>("EdfInfoPanel"); }
  // Real key strokes over a selected text replace it and emit textEdited, which setText would not.
  // A failed ASSERT leaves this helper, not the test calling it.
  void Type(const char* edit, const QString& text) {
    auto* field = Panel()->findChild<QLineEdit*>(edit);
    ASSERT_NE(field, nullptr) << edit;
    field->selectAll();
    QTest::keyClicks(field, text);
  }
  // A missing label yields a text that fails the comparison readably instead of a null
  // dereference.
  QString Label(const char* name) {
    const auto* label = Panel()->findChild<QLabel*>(name);
    return label != nullptr ? label->text() : QString("<none>");
  }

  const testing::TemporaryHome home_;
  std::unique_ptr<Workspace> ws_ = std::make_unique<Workspace>();
  testing::ScriptedDialogs dialogs_;
  std::unique_ptr<MainWindow> window_;
};

TEST_F(EdfImportWindow, ABdfFileIsTakenThroughItsPanelAndDrawn) {
  const std::string path = WriteBdf(home_.File("gut.bdf"));
  // Type and file are queued first because the menu command asks for them before it returns.
  dialogs_.FileTypes.push_back(EdfType);
  dialogs_.Files.push_back(path);
  window_->MenuClick(MenuId::OpenFile);
  // Errors[0] is evaluated just when the assertion fails, so an empty list isn't indexed.
  ASSERT_TRUE(dialogs_.Errors.empty()) << dialogs_.Errors[0];
  ASSERT_NE(Panel(), nullptr);
  ASSERT_TRUE(Panel()->isVisible());
  for (const char* other : {"NashvilleInfoPanel", "AucklandInfoPanel", "ManchesterInfoPanel"})
    EXPECT_FALSE(window_->findChild<QWidget*>(other)->isVisible()) << other;
  EXPECT_EQ(Label("EdfDurationLabel"), "BDF+, 16 channels, 20.000 s, 4 annotations");
  EXPECT_TRUE(Panel()
                  ->findChild<QPlainTextEdit*>("EdfChannelList")
                  ->toPlainText()
                  .startsWith("1.  E1   512 Hz   uV\n"));
  EXPECT_EQ(Panel()->findChild<QLineEdit*>("EdfEditTargetRate")->text(), "512");
  // 20 s at 512 Hz make 10240 rows.
  EXPECT_EQ(Label("EdfRowsLabel"), "Rows: 10240 of 16 channels");

  // Too high a rate is shown in red at once; a lower one brings the rows back.
  Type("EdfEditTargetRate", "4000");
  EXPECT_EQ(Label("EdfRowsLabel"), "Rows: 80000 of 16 channels - more than 65500 fit");
  Type("EdfEditTargetRate", "100");
  Type("EdfEditChannels", "1-8");
  Type("EdfEditFromMs", "2000");
  // Starting at 2 s leaves 18 s, at 100 Hz 1800 rows.
  EXPECT_EQ(Label("EdfRowsLabel"), "Rows: 1800 of 8 channels");
  auto* table = Panel()->findChild<QTableWidget*>("EdfAnnotations");
  // Equal texts share a row with their count, so "contraction" shows 2 and "cough" has the other
  // row. The named slow wave needs no type chosen and isn't listed.
  ASSERT_EQ(table->rowCount(), 2);
  EXPECT_EQ(table->item(0, 0)->text(), "contraction");
  EXPECT_EQ(table->item(0, 1)->text(), "2");
  auto* types = static_cast<QComboBox*>(table->cellWidget(0, 2));
  EXPECT_EQ(types->currentText(), "none");
  // Emits the signal a user's choice would send, which is what passes the type on to the import
  // settings.
  types->activated(1);
  ASSERT_TRUE(
      window_->findChild<QWidget*>("ImportF")->grab().save(VELMORA_RENDER_DIR "/import_edf_panel.png"));
  EXPECT_EQ(ws_->Import.Edf.Annotations[0].Type, 1);

  QTest::mouseClick(Panel()->findChild<QPushButton*>("Ok"), Qt::LeftButton);
  ASSERT_TRUE(dialogs_.Errors.empty()) << dialogs_.Errors[0];
  EXPECT_FALSE(window_->findChild<QWidget*>("ImportF")->isVisible());
  EXPECT_TRUE(ws_->Store.FileLoaded);
  EXPECT_EQ(ws_->Store.SamplingF, 100);
  // In milliseconds: 1800 rows of 10 ms each.
  EXPECT_EQ(ws_->Store.SigLength, 18000);
  // "contraction" at 2 s and 6 s on the 8 channels, the named slow wave at 14 s on e3.
  EXPECT_EQ(ws_->Marks.NrMarks, 17);
  ASSERT_TRUE(window_->grab().save(VELMORA_RENDER_DIR "/window_edf.png"));
}

}  // namespace
}  // namespace velmora
