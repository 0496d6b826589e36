// The demo recording with its three slow waves marked, by the test or by the automatic marking,
// shown as wave maps and as electrograms with connections in the real window; the renders are
// saved in build/tests/render/.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "DemoRecording.h"
#include "UiTestSupport.h"
#include "electrograms/MarkOps.h"
#include "mainwindow/Workspace.h"
#include "maps/MapColors.h"
#include "support/E00Fixture.h"
#include "support/TemporaryHome.h"
#include "ui/DisplayWidget.h"
#include "ui/Fonts.h"
#include "ui/MainWindow.h"

namespace velmora {
namespace {

using tools::DemoCols;
using tools::DemoRows;

// Runs the demo recording through marking, wave grouping and display in the real window. Tests set
// the marks themselves when they need exact times, or let the automatic marking find them, and
// then read the results from both the workspace and the pixels of display A.
class WaveWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    QDir().mkpath(VELMORA_RENDER_DIR);
    CommandLine args;
    args.Matrix = testing::WriteTextFile(home_, "demo_matrix.txt", tools::DemoMatrixText());
    args.Recording = testing::WriteE00File(home_, "demo.E00", tools::DemoRecording(60000));
    window_ = std::make_unique<MainWindow>(*ws_, dialogs_);
    window_->resize(1200, 800);
    window_->show();
    window_->activateWindow();
    // The tests send keys to the window, and shortcuts such as Ctrl+D need it to be active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    window_->OpenFromCommandLine(args);
    ASSERT_TRUE(ws_->Store.FileLoaded);
    // Owned by the window; the pointer is valid only as long as window_ is.
    panelA_ = window_->findChild<QWidget*>("PanelA");
  }
  // The demo's slow waves as marks at their true activation times.
  void MarkSlowWaves() {
    // DemoActivationTime counts waves from 0, while WaveNr in the display counts from 1; the
    // comparisons in the tests therefore subtract 1.
    for (int wave = 0; wave < tools::DemoWaves; ++wave) {
      for (int y = 1; y <= DemoRows; ++y) {
        for (int x = 1; x <= DemoCols; ++x)
          AddMarkRecord(ws_->Marks, Electrode(x, y), Round(tools::DemoActivationTime(wave, x, y)), 1);
      }
    }
  }
  // Row by row from the first electrode, with x and y counted from 1: Electrode(2, 1) is one above
  // DemoFirstElectrode, and Electrode(1, 2) is DemoCols above it.
  static int Electrode(int x, int y) { return tools::DemoFirstElectrode + (y - 1) * DemoCols + (x - 1); }
  // Clicks the first visible button with the caption and returns. Hidden buttons are skipped, and
  // a missing one is recorded as a failure without stopping the test.
  void Press(const QString& caption) {
    for (QPushButton* button : panelA_->findChildren<QPushButton*>()) {
      if (button->text() == caption && button->isVisible()) return QTest::mouseClick(button, Qt::LeftButton);
    }
    ADD_FAILURE() << "no button " << caption.toStdString();
  }
  // Hands on a reference and not a copy, so the tests call it after the last step that redraws the
  // display.
  const QImage& ImageA() { return panelA_->findChild<DisplayWidget*>()->Canvas().Image(); }
  // Counts exact colour matches only, so blended edge pixels do not count. Both ends of the area
  // are included: QRect(4, 4, 400, 14) covers x from 4 to 403 and y from 4 to 17.
  int PixelsOf(const QImage& image, const QColor& color, const QRect& area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x)
        n += image.pixelColor(x, y) == color;
    }
    return n;
  }

  // The order matters at the end of a test: the window is destroyed before the dialogs and the
  // workspace it refers to, and the temporary home last.
  const testing::TemporaryHome home_;
  std::unique_ptr<Workspace> ws_ = std::make_unique<Workspace>();
  testing::ScriptedDialogs dialogs_;
  std::unique_ptr<MainWindow> window_;
  QWidget* panelA_ = nullptr;
};

TEST_F(WaveWindow, EachSlowWaveIsOneWaveMapSteppedWithTheTitleBarButtons) {
  MarkSlowWaves();
  // Neighbouring columns are activated 500 ms apart: the wave difference must be wider.
  dialogs_.Prompts = {"600"};
  // Ctrl+D asks for the wave difference and takes the 600 queued above, so the prompt has to be
  // filled in before the key is sent.
  QTest::keyClick(window_.get(), Qt::Key_D, Qt::ControlModifier);
  ASSERT_EQ(ws_->Waves.WaveDiff[1], 600);
  window_->MenuClick(MenuId::ShowWaveStatistics);
  Press("Wav");
  ASSERT_EQ(ws_->Display.A().Kind, DisplayKind::WaveMap);
  EXPECT_EQ(ws_->Waves.NrWaves, tools::DemoWaves);
  const struct {
    const char* Button;
    int Wave;
  } steps[] = {{"W+", 2}, {"W+", 3}, {"W+", 3}, {"W-", 2}, {"W-", 1}, {"W-", 1}};
  // Starting from wave 1, the repeated W+ at wave 3 and the repeated W- at wave 1 check that
  // stepping stops at the ends and does not wrap round.
  for (const auto& step : steps) {
    Press(step.Button);
    ASSERT_EQ(ws_->Display.A().WaveNr, step.Wave) << step.Button;
    for (int y = 1; y <= DemoRows; ++y) {
      for (int x = 1; x <= DemoCols; ++x) {
        // The cells hold the activation times themselves, not times relative to the start of the
        // wave, so they must equal the marks exactly.
        EXPECT_EQ(ws_->Map.Cell(x, y).Value, Round(tools::DemoActivationTime(step.Wave - 1, x, y)))
            << step.Wave << ": " << x << "," << y;
      }
    }
  }
  EXPECT_EQ(ws_->WaveMaps.Stats.NrSites, DemoCols * DemoRows);
  const QImage& image = ImageA();
  ASSERT_TRUE(image.save(VELMORA_RENDER_DIR "/wave_map.png"));
  // The statistics line stands above the map, which starts 20 px down.
  const MapGeometry& g = ws_->Geometry;
  EXPECT_EQ(g.MapY0, 20);
  // The area ends at y = 17, above the map at y = 20, so black pixels in it come from the
  // statistics line and not from the map.
  EXPECT_GT(PixelsOf(image, QColor(0, 0, 0), QRect(4, 4, 400, 14)), 100);
  const int32_t first = ws_->Map.Cell(1, 1).Value;
  const QColor expected = ToQColor(MapColor(CalcColorIndex(first, MapKind::Time, ws_->Maps)));
  // Taken 3 px inside the first cell, clear of its corner. The steps above ended on wave 1, so
  // this is that wave's colour for site (1, 1).
  EXPECT_EQ(image.pixelColor(g.MapX0 + 3, g.MapY0 + 3), expected);
}

TEST_F(WaveWindow, TheAutomaticDifferenceGroupsOneWavePerCycleThroughStrayAndMissingMarks) {
  // The demo's slow waves without the mark of one electrode in the second, and stray marks
  // between the waves.
  for (int wave = 0; wave < tools::DemoWaves; ++wave) {
    for (int y = 1; y <= DemoRows; ++y) {
      for (int x = 1; x <= DemoCols; ++x) {
        // Leaves out site (6, 4) in the second wave only; the other waves remain complete.
        if (wave != 1 || x != 6 || y != 4)
          AddMarkRecord(ws_->Marks, Electrode(x, y), Round(tools::DemoActivationTime(wave, x, y)), 1);
      }
    }
  }
  // Each stray goes on an electrode that also has its regular marks, 9000 ms after its mark of the
  // first wave.
  const int strays[][2] = {{3, 2}, {9, 5}, {14, 7}};
  for (const auto& [x, y] : strays)
    AddMarkRecord(ws_->Marks, Electrode(x, y), Round(tools::DemoActivationTime(0, x, y)) + 9000, 1);
  // Chosen after all marks are in place, with no prompt to answer: the difference is worked out
  // from the marks, and the checks below expect 10000 ms.
  window_->MenuClick(MenuId::AutomaticWaveDifference);
  window_->MenuClick(MenuId::ShowWaveStatistics);
  Press("Wav");
  ASSERT_EQ(ws_->Waves.NrWaves, tools::DemoWaves);
  EXPECT_EQ(ws_->Waves.UsedWaveDiff, 10000);
  EXPECT_TRUE(ws_->Display.A().Bar.Caption.starts_with("Wave Map nr: 1 of 3 (automatic: 10000 ms)"))
      << ws_->Display.A().Bar.Caption;
  // Steps to the second wave, the one with the missing mark.
  Press("W+");
  for (int y = 1; y <= DemoRows; ++y) {
    for (int x = 1; x <= DemoCols; ++x) {
      const int32_t expected = x == 6 && y == 4 ? NoValue : Round(tools::DemoActivationTime(1, x, y));
      EXPECT_EQ(ws_->Map.Cell(x, y).Value, expected) << x << "," << y;
    }
  }
  EXPECT_EQ(ws_->WaveMaps.Stats.NrSites, DemoCols * DemoRows - 1);
  const QImage& image = ImageA();
  ASSERT_TRUE(image.save(VELMORA_RENDER_DIR "/wave_map_automatic_difference.png"));
  // The cell without a mark stays the background, its neighbours are painted.
  const MapGeometry& g = ws_->Geometry;
  // Cells count from 1, so column 6 starts five cell widths and row 4 three cell heights from the
  // map's origin; half a cell more gives the centre.
  const QPoint hole(g.MapX0 + 5 * g.CellWidth + g.CellWidth / 2,
                    g.MapY0 + 3 * g.CellHeight + g.CellHeight / 2);
  // One cell to the right is site (7, 4), which has a mark and must show its colour.
  const QPoint beside = hole + QPoint(g.CellWidth, 0);
  EXPECT_NE(image.pixelColor(hole), image.pixelColor(beside));
  const QColor expected =
      ToQColor(MapColor(CalcColorIndex(ws_->Map.Cell(7, 4).Value, MapKind::Time, ws_->Maps)));
  EXPECT_EQ(image.pixelColor(beside), expected);
}

TEST_F(WaveWindow, ElectrogramsShowTheConnectionsMadeBetweenSelectedTraces) {
  MarkSlowWaves();
  ws_->Store.Amplification = 0.04;
  // The window runs from 2000 to 12000 ms, so the marks of the first wave, from 3000 ms on and 500
  // ms apart, fall inside it.
  ws_->Display.A().BegTime = 2000;
  ws_->Display.A().WinTime = 10000;
  ws_->Traces.NrTraces = 16;
  window_->MenuClick(MenuId::SelectShownTraces);
  window_->MenuClick(MenuId::MakeConnections);
  // Connections join neighbouring traces, so a row of DemoCols traces gives one fewer.
  EXPECT_EQ(ws_->Connections.NrConnections, DemoCols - 1);
  const QImage& image = ImageA();
  ASSERT_TRUE(image.save(VELMORA_RENDER_DIR "/elg_connections.png"));
  // An arrow joins the mark of each trace to the mark of the next, half a second later.
  const ElgLayout& layout = ws_->Display.A().Elg;
  for (int trace = 1; trace < DemoCols; ++trace) {
    // Turns the mark time into a pixel column: a mark at 3000 ms lies 1000 ms past the left edge,
    // times PixPerSample.
    const int x0 = layout.EleArea.Left +
                   Round((Round(tools::DemoActivationTime(0, trace, 1)) - 2000) * layout.PixPerSample);
    const int y0 = TraceBaseLine(layout, trace);
    // Spans from this mark to the next one, 500 ms on and one trace down, drawn in by 2 px on
    // every side so that the marks' own positions stay out of the count.
    const QRect between(x0 + 2, y0 + 2, Round(500 * layout.PixPerSample) - 4, layout.TraceSpacing - 4);
    EXPECT_GT(PixelsOf(image, QColor(255, 0, 255), between), 10) << trace;
  }
}

TEST_F(WaveWindow, Keys1And2OverTheTracesJoinTheMarksUnderTheMouse) {
  MarkSlowWaves();
  ws_->Display.A().BegTime = 2000;
  ws_->Display.A().WinTime = 4000;
  // The new time window must be drawn before the mouse positions are computed, because they rely
  // on PixPerSample of the layout.
  window_->MenuClick(MenuId::UpdateDisplays);
  QWidget* display = panelA_->findChild<DisplayWidget*>();
  const ElgLayout& layout = ws_->Display.A().Elg;
  // Gives the point on a trace's base line at time t; the 2000 is the BegTime set above and has to
  // change with it.
  auto at = [&](int t, int trace) {
    return QPoint(layout.EleArea.Left + Round((t - 2000) * layout.PixPerSample),
                  TraceBaseLine(layout, trace));
  };
  // The mouse is placed 100 ms beside the mark on purpose: the connection must take the mark's
  // time, 3000, and not the mouse's 3100.
  QTest::mouseMove(display, at(3100, 1));
  QTest::keyClick(window_.get(), Qt::Key_1);
  EXPECT_EQ(ws_->Connections.ConnTime1, 3000);
  // Here the mouse stands before the mark, at 3400 for a mark at 3500, so marks on either side of
  // the mouse are found.
  QTest::mouseMove(display, at(3400, 2));
  QTest::keyClick(window_.get(), Qt::Key_2);
  ASSERT_EQ(ws_->Connections.NrConnections, 1);
  EXPECT_EQ(ws_->Connections.Entry(1), (ConnEntry{17, 3000, 18, 3500, 1}));
  // The arrow is in the display at once: fuchsia between the two marks.
  EXPECT_GT(PixelsOf(ImageA(), QColor(255, 0, 255), QRect(at(3000, 1), at(3500, 2))), 10);
}

TEST_F(WaveWindow, AutomaticMarkingGivesOneWaveMapPerSlowWave) {
  // The marks have to exist before the wave map is asked for, since the waves are grouped from
  // them.
  window_->MenuClick(MenuId::AutomaticSW);
  dialogs_.Prompts = {"600"};
  QTest::keyClick(window_.get(), Qt::Key_D, Qt::ControlModifier);
  Press("Wav");
  ASSERT_EQ(ws_->Waves.NrWaves, tools::DemoWaves);
  for (int wave = 1; wave <= tools::DemoWaves; ++wave) {
    // The map opens on wave 1, and the W+ at the end of each pass moves it on for the next.
    ASSERT_EQ(ws_->Display.A().WaveNr, wave);
    // Every site of the grid, each near its true activation time.
    for (int y = 1; y <= DemoRows; ++y) {
      for (int x = 1; x <= DemoCols; ++x) {
        const int32_t v = ws_->Map.Cell(x, y).Value;
        // Stops at a site without a mark, so that NoValue is not compared as if it were a time.
        ASSERT_NE(v, NoValue) << wave << ": " << x << "," << y;
        // Detected marks may differ from the true times by up to 50 ms, unlike the marks set by
        // MarkSlowWaves, which are compared exactly.
        EXPECT_NEAR(v, tools::DemoActivationTime(wave - 1, x, y), 50) << wave << ": " << x << "," << y;
      }
    }
    Press("W+");
  }
  ASSERT_TRUE(ImageA().save(VELMORA_RENDER_DIR "/wave_map_automatic_marks.png"));
}

}  // namespace
}  // namespace velmora
