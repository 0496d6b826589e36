// Whole displays rendered the way the window shows them, saved as PNG files for a person to look
// at (build/tests/render/), and checked at a few telling pixels.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "DemoRecording.h"
#include "DemoWindow.h"
#include "UiTestSupport.h"
#include "electrograms/MarkOps.h"
#include "mainwindow/Workspace.h"
#include "maps/CellGeometry.h"
#include "maps/MapColors.h"
#include "recording/Numeric.h"
#include "support/E00Fixture.h"
#include "support/TemporaryHome.h"
#include "ui/DisplayWidget.h"
#include "ui/Fonts.h"
#include "ui/MainWindow.h"
#include "ui/TitleBarView.h"

namespace velmora {
namespace {

using tools::DemoCols;
using tools::DemoRows;

// The first wave of the demo recording reaches grid position (x, y) then, in ms.
int32_t WaveTime(int x, int y) {
  return Round(tools::DemoActivationTime(0, x, y));
}

QColor ToQColor(Color c) {
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

class Render : public testing::DemoWindow {
 protected:
  const QImage& ImageA() { return ImageOf(DisplayId::A); }
};

TEST_F(Render, TimeMapWithIsochronesAndArrowsOfAWaveRunningRight) {
  ws_->Display.A().BegTime = 0;
  ws_->Display.A().WinTime = 12000;
  ws_->Maps.PlotIsochrones = true;
  ws_->Maps.PlotArrows = true;
  ws_->Display.A().Kind = DisplayKind::Map;
  window_->MenuClick(MenuId::UpdateDisplays);
  const QImage& image = ImageA();
  ASSERT_TRUE(image.save(VELMORA_RENDER_DIR "/time_map.png"));

  // Cells are square and coloured by the band of their value.
  const MapGeometry& g = ws_->Geometry;
  EXPECT_EQ(g.CellWidth, g.CellHeight);
  for (const auto& [x, y] : {std::pair{1, 1}, {8, 4}, {16, 8}}) {
    const int32_t value = ws_->Map.Cell(x, y).Value;
    EXPECT_EQ(value, WaveTime(x, y));
    const QColor expected = ToQColor(MapColor(CalcColorIndex(value, MapKind::Time, ws_->Maps)));
    const int px = g.MapX0 + (x - 1) * g.CellWidth + 3;
    const int py = g.MapY0 + (y - 1) * g.CellHeight + 3;
    EXPECT_EQ(image.pixelColor(px, py), expected) << x << "," << y;
  }
  // Every arrow points to the right and a little down, at about 8 mm/s = 0.8 cm/s.
  int arrows = 0;
  for (int x = 1; x < DemoCols; ++x) {
    for (int y = 1; y < DemoRows; ++y) {
      const VelRecord& v = ws_->Vel.Cell(x, y);
      if (v.Speed == NoValue) continue;
      ++arrows;
      EXPECT_GT(v.TipX, v.BaseX);
      EXPECT_GE(v.TipY, v.BaseY);
      EXPECT_NEAR(v.Speed, 0.8, 0.1);
    }
  }
  EXPECT_GT(arrows, 50);
}

TEST_F(Render, TimeMapRelativeToAReferenceTimeKeepsItsIsochronesAndArrows) {
  // The second wave, marked too, starts at 23,000 ms: with that reference time its map counts
  // from 0, in a window from 20,000 ms on.
  for (int y = 1; y <= DemoRows; ++y) {
    for (int x = 1; x <= DemoCols; ++x) {
      AddMarkRecord(ws_->Marks, tools::DemoFirstElectrode + (y - 1) * DemoCols + (x - 1),
                    Round(tools::DemoActivationTime(1, x, y)), 1);
    }
  }
  dialogs_.Prompts = {"23000"};
  window_->MenuClick(MenuId::ReferenceTime);
  ASSERT_EQ(ws_->Marks.RefTime, 23000);
  ws_->Display.A().BegTime = 20000;
  ws_->Display.A().WinTime = 15000;
  ws_->Display.A().Kind = DisplayKind::Map;
  ws_->Maps.PlotArrows = true;
  window_->MenuClick(MenuId::UpdateDisplays);
  const QImage withoutIsochrones = ImageA().copy();
  ws_->Maps.PlotIsochrones = true;
  window_->MenuClick(MenuId::UpdateDisplays);
  const QImage& image = ImageA();
  ASSERT_TRUE(image.save(VELMORA_RENDER_DIR "/map_reftime.png"));

  EXPECT_EQ(ws_->Map.Cell(1, 1).Value, 0);
  EXPECT_EQ(ws_->Map.Cell(DemoCols, DemoRows).Value, WaveTime(DemoCols, DemoRows) - 3000);
  // The isochrones cross the cells: black pixels where the map without them has none.
  int isochronePixels = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      isochronePixels +=
          image.pixelColor(x, y) == QColor(0, 0, 0) && withoutIsochrones.pixelColor(x, y) != QColor(0, 0, 0);
    }
  }
  EXPECT_GT(isochronePixels, 500);
  int arrows = 0;
  for (int x = 1; x < DemoCols; ++x) {
    for (int y = 1; y < DemoRows; ++y)
      arrows += ws_->Vel.Cell(x, y).Speed != NoValue;
  }
  EXPECT_EQ(arrows, (DemoCols - 1) * (DemoRows - 1));
}

// Median of |speed - true speed| / true speed over the arrows of the last computation.
double MedianSpeedError(const VelBuf& vel, double trueSpeed) {
  std::vector<double> errors;
  for (const VelRecord& r : vel.Records) {
    if (r.Speed != NoValue) errors.push_back(std::abs(r.Speed - trueSpeed) / trueSpeed);
  }
  if (errors.empty()) return 1e9;
  std::nth_element(errors.begin(), errors.begin() + static_cast<std::ptrdiff_t>(errors.size() / 2),
                   errors.end());
  return errors[errors.size() / 2];
}

TEST_F(Render, FittedArrowsOfANoisyWaveBesideTheArrowsOfTheSquares) {
  // The first wave marked with half a second of timing noise, as hand marks on slow waves have.
  ws_->Marks.NrMarks = 0;
  std::mt19937 random(18);
  std::normal_distribution<double> noise(0, 500);
  for (int y = 1; y <= DemoRows; ++y) {
    for (int x = 1; x <= DemoCols; ++x) {
      AddMarkRecord(ws_->Marks, tools::DemoFirstElectrode + (y - 1) * DemoCols + (x - 1),
                    std::max(0, WaveTime(x, y) + Round(noise(random))), 1);
    }
  }
  ws_->Display.A().BegTime = 0;
  ws_->Display.A().WinTime = 12000;
  ws_->Display.A().Kind = DisplayKind::Map;
  ws_->Maps.PlotArrows = true;
  // The demo wave runs 0.8 cm/s along the columns and a quarter of that down the rows.
  const double trueSpeed = 0.8 / std::hypot(1.0, 0.25);
  const double trueDirection = 360 - std::atan(0.25) * 180 / 3.14159265358979;

  window_->MenuClick(MenuId::UpdateDisplays);
  const QImage squares = ImageA().copy();
  ASSERT_TRUE(squares.save(VELMORA_RENDER_DIR "/velocities_noisy_squares.png"));
  const double squaresError = MedianSpeedError(ws_->Vel, trueSpeed);

  ws_->Maps.VelocityMethod = VelMethod::PlaneFit;
  window_->MenuClick(MenuId::UpdateDisplays);
  const QImage fitted = ImageA().copy();
  ASSERT_TRUE(fitted.save(VELMORA_RENDER_DIR "/velocities_noisy_fit.png"));
  QImage both(squares.width() * 2 + 8, squares.height(), QImage::Format_RGB32);
  both.fill(Qt::white);
  QPainter painter(&both);
  painter.drawImage(0, 0, squares);
  painter.drawImage(squares.width() + 8, 0, fitted);
  painter.end();
  ASSERT_TRUE(both.save(VELMORA_RENDER_DIR "/velocities_noisy_both.png"));

  // Arrows on most electrodes, each within 30 degrees of the wave's direction, and their
  // speeds far closer to the truth than those of the squares.
  int arrows = 0;
  for (int x = 1; x <= DemoCols; ++x) {
    for (int y = 1; y <= DemoRows; ++y) {
      const VelRecord& r = ws_->Vel.Cell(x, y);
      if (r.Speed == NoValue) continue;
      ++arrows;
      const double off = std::abs(std::remainder(r.Direction - trueDirection, 360.0));
      EXPECT_LT(off, 30) << x << "," << y;
    }
  }
  EXPECT_GT(arrows, DemoCols * DemoRows * 3 / 4);  // the poorest fits, at the edges, are left out
  const double fitError = MedianSpeedError(ws_->Vel, trueSpeed);
  EXPECT_LT(fitError, 0.15);
  EXPECT_GT(squaresError, 2 * fitError);
  // The arrows differ on screen: the two images are not the same.
  EXPECT_NE(squares, fitted);
}

TEST_F(Render, PoorFitsWhereTwoWavesMeetAreDrawnGrey) {
  // Two waves running towards each other meet between the columns 8 and 9.
  ws_->Marks.NrMarks = 0;
  for (int y = 1; y <= DemoRows; ++y) {
    for (int x = 1; x <= DemoCols; ++x) {
      AddMarkRecord(ws_->Marks, tools::DemoFirstElectrode + (y - 1) * DemoCols + (x - 1),
                    1000 + Round((8 - std::abs(x - 8.5)) * 500), 1);
    }
  }
  ws_->Display.A().BegTime = 0;
  ws_->Display.A().WinTime = 12000;
  ws_->Display.A().Kind = DisplayKind::Map;
  ws_->Maps.PlotArrows = true;
  ws_->Maps.VelocityMethod = VelMethod::PlaneFit;
  ws_->Maps.FitRadius = 1;
  ws_->Maps.FitMinNeighbours = 3;
  ws_->Maps.FitMinQuality = 90;
  ws_->Maps.FitPoorGrey = true;
  window_->MenuClick(MenuId::UpdateDisplays);
  const QImage& image = ImageA();
  ASSERT_TRUE(image.save(VELMORA_RENDER_DIR "/velocities_meeting_grey.png"));
  // The arrows of the two meeting columns are grey, all others black; the grid's last position
  // has no electrode. The grey arrows are long (their fits see hardly any slope) and cross the
  // cells beside them, so the shafts are looked at away from them.
  int arrows = 0;
  for (int x = 1; x <= DemoCols; ++x) {
    for (int y = 1; y <= DemoRows; ++y) {
      const VelRecord& r = ws_->Vel.Cell(x, y);
      if (r.Speed == NoValue) continue;
      ++arrows;
      EXPECT_EQ(r.Poor, x == 8 || x == 9) << x << "," << y;
      if (x > 4 && x < 13) continue;
      const QColor shaft = image.pixelColor(r.BaseX + (r.TipX > r.BaseX ? 2 : -2), r.BaseY);
      EXPECT_EQ(shaft, QColor(0, 0, 0)) << x << "," << y;
    }
  }
  int grey = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x)
      grey += image.pixelColor(x, y) == QColor(0xA0, 0xA0, 0xA0);
  }
  EXPECT_GT(grey, 16 * 10);
  EXPECT_GE(arrows, DemoCols * DemoRows - 2);
}

TEST_F(Render, TheAdaptiveFitRingsAPacemakerAndLeadsItsArrowsAwayFromIt) {
  // A wave starts at column 8, row 4, and spreads 2 s per electrode spacing.
  constexpr int StartX = 8, StartY = 4;
  ws_->Marks.NrMarks = 0;
  for (int y = 1; y <= DemoRows; ++y) {
    for (int x = 1; x <= DemoCols; ++x) {
      AddMarkRecord(ws_->Marks, tools::DemoFirstElectrode + (y - 1) * DemoCols + (x - 1),
                    1000 + Round(std::hypot(x - StartX, y - StartY) * 2000), 1);
    }
  }
  ws_->Display.A().BegTime = 0;
  ws_->Display.A().WinTime = 40000;
  ws_->Display.A().Kind = DisplayKind::Map;
  ws_->Maps.PlotArrows = true;
  // Arrows of about 45 pixels: the speed is the electrode spacing per 2 s, in mm/ms.
  ws_->Maps.ArrowSize = Round(45 / (ws_->Matrix.EleDistance / 2000));
  ws_->Maps.VelocityMethod = VelMethod::Adaptive;
  window_->MenuClick(MenuId::UpdateDisplays);
  const QImage& image = ImageA();
  ASSERT_TRUE(image.save(VELMORA_RENDER_DIR "/velocities_pacemaker_adaptive.png"));

  const VelRecord& start = ws_->Vel.Cell(StartX, StartY);
  EXPECT_EQ(start.Speed, NoValue);
  EXPECT_EQ(start.Gap, VelGap::Pacemaker);
  // The ring in the pacemaker's cell, white within black, and no white anywhere else on the grid.
  const MapGeometry& g = ws_->Geometry;
  const GridCell cell = CalcGridCell(g, StartX, StartY);
  int ringInside = 0, ringElsewhere = 0;
  for (int y = g.MapY0; y < g.MapBottom; ++y) {
    for (int x = g.MapX0; x < g.MapRight; ++x) {
      if (image.pixelColor(x, y) != QColor(255, 255, 255)) continue;
      const bool inside = x >= cell.X0 && x <= cell.X1 && y >= cell.Y0 && y <= cell.Y1;
      (inside ? ringInside : ringElsewhere)++;
    }
  }
  EXPECT_GT(ringInside, 12);
  EXPECT_EQ(ringElsewhere, 0);
  // Every other electrode has its arrow, pointing away from the pacemaker.
  int arrows = 0, timed = 0;
  for (int x = 1; x <= DemoCols; ++x) {
    for (int y = 1; y <= DemoRows; ++y) {
      timed += ws_->Map.Cell(x, y).Value >= 0;
      const VelRecord& r = ws_->Vel.Cell(x, y);
      if (r.Speed == NoValue) continue;
      ++arrows;
      double away = std::atan2(-(y - StartY), x - StartX) * 180 / 3.14159265358979;
      if (away < 0) away += 360;
      EXPECT_LT(std::abs(std::remainder(r.Direction - away, 360.0)), 20) << x << "," << y;
      EXPECT_EQ(r.Gap, VelGap::None);
    }
  }
  EXPECT_EQ(arrows, timed - 1);  // all but the pacemaker
}

TEST_F(Render, ElectrogramsWithMarksBesideTheirMap) {
  ws_->Store.Amplification = 0.04;
  window_->MenuClick(MenuId::TileOnOff);
  ws_->Display.B().Kind = DisplayKind::Map;
  ws_->Display.A().WinTime = 6000;
  ws_->Display.B().WinTime = 12000;
  window_->MenuClick(MenuId::UpdateDisplays);
  ASSERT_TRUE(ImageA().save(VELMORA_RENDER_DIR "/electrograms.png"));
  ASSERT_TRUE(window_->grab().save(VELMORA_RENDER_DIR "/window_tiled.png"));
  // The mark of electrode 17 is a red line two pixels wide on trace 1.
  const ElgLayout& layout = ws_->Display.A().Elg;
  const int x = layout.EleArea.Left + Round(WaveTime(1, 1) * layout.PixPerSample);
  const int y = TraceBaseLine(layout, 1) - layout.TraceSpacing / 2 + 2;
  EXPECT_EQ(ImageA().pixelColor(x, y), QColor(255, 0, 0));
}

TEST_F(Render, At2000HzTheWholeRecordingFillsTheWindow) {
  // The 12,000 samples taken as 2000 Hz last 6000 ms; each downstroke of the first grid row is
  // marked at its time at that rate, so the marks sit on the downstrokes across the whole window.
  ws_->Store.Amplification = 0.04;
  dialogs_.Prompts = {"2000"};
  window_->MenuClick(MenuId::SamplingFrequency);
  ASSERT_EQ(ws_->Store.SigLength, 6000);
  ASSERT_EQ(ws_->Display.A().WinTime, 6000);
  ws_->Marks.NrMarks = 0;
  for (int x = 1; x <= DemoCols; ++x)
    AddMarkRecord(ws_->Marks, tools::DemoFirstElectrode + x - 1, WaveTime(x, 1) / 2, 1);
  window_->MenuClick(MenuId::UpdateDisplays);
  const QImage& image = ImageA();
  ASSERT_TRUE(image.save(VELMORA_RENDER_DIR "/elg_2000hz.png"));

  const ElgLayout& layout = ws_->Display.A().Elg;
  const int right = layout.EleArea.Left + layout.EleArea.Width;
  for (int trace = 1; trace <= DemoCols; ++trace) {
    // The trace is drawn up to the plot's right edge: black pixels in its band there.
    const int y0 = TraceBaseLine(layout, trace);
    bool black = false;
    for (int y = y0 - layout.TraceSpacing / 2; y < y0 + layout.TraceSpacing / 2 && !black; ++y)
      black = image.pixelColor(right - 2, y) == QColor(0, 0, 0);
    EXPECT_TRUE(black) << trace;
    // Its mark, a red line at the sample of its time.
    const int x = layout.EleArea.Left + Round(WaveTime(trace, 1) * layout.PixPerSample);
    EXPECT_EQ(image.pixelColor(x, y0 - layout.TraceSpacing / 2 + 2), QColor(255, 0, 0)) << trace;
  }
}

// The label under the amplitude scale bar starts 60 px left of the display's right edge and
// 45 px above its bottom edge: it fits in the displays' face.
TEST_F(Render, ScaleBarLabelFitsInTheDisplay) {
  window_->MenuClick(MenuId::UpdateDisplays);
  const ElgLayout& layout = ws_->Display.A().Elg;
  QtCanvas& canvas = window_->findChild<QWidget*>("PanelA")->findChild<DisplayWidget*>()->Canvas();
  const std::string label = FormatFixed(1.0, 3, false, ws_->Format) + " mV";
  const int left = layout.EleArea.Width + 50 - 40;
  const int top = layout.EleArea.Height + 5;
  EXPECT_LE(left + canvas.TextWidth(label), canvas.Width());
  EXPECT_LE(top + canvas.TextHeight(label), canvas.Height());
}

// Side by side at common window widths the captions are longer than the room between the buttons:
// each is cut to its own area and never shows between or under the right-hand buttons.
TEST_F(Render, TitleCaptionsStayClearOfTheRightHandButtons) {
  window_->MenuClick(MenuId::TileOnOff);
  window_->MenuClick(MenuId::TileSquare);
  ws_->Display.B().Kind = DisplayKind::Map;
  int cut = 0;
  for (const int width : {1100, 1366}) {
    window_->resize(width, 800);
    QCoreApplication::processEvents();
    window_->MenuClick(MenuId::UpdateDisplays);
    // With the mouse over both displays the captions carry their read-outs.
    for (const char* panel : {"PanelB", "PanelA"})
      QTest::mouseMove(window_->findChild<QWidget*>(panel)->findChild<DisplayWidget*>(), QPoint(60, 40));
    ASSERT_TRUE(window_->grab().save(QString(VELMORA_RENDER_DIR "/window_side_by_side_%1.png").arg(width)));
    for (const char* panel : {"PanelA", "PanelB"}) {
      auto* bar = window_->findChild<QWidget*>(panel)->findChild<TitleBarView*>();
      const QRect area = bar->CaptionArea();
      for (const QPushButton* button : bar->findChildren<QPushButton*>()) {
        if (button->isVisibleTo(bar) && button->geometry().left() > area.left()) {
          EXPECT_FALSE(area.intersects(button->geometry())) << width << " " << panel;
        }
      }
      const TitleBar& state = std::string(panel) == "PanelA" ? ws_->Display.A().Bar : ws_->Display.B().Bar;
      cut += QFontMetrics(DisplayFont(15, true)).horizontalAdvance(QString::fromStdString(state.Caption)) >
             area.width();
      // The bar's own painting, without its buttons: nothing but the bar colour outside the area.
      QImage image(bar->size(), QImage::Format_RGB32);
      bar->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
      for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
          if (area.contains(x, y)) continue;
          ASSERT_EQ(image.pixelColor(x, y), ToQColor(state.BarColor))
              << width << " " << panel << " " << x << "," << y;
        }
      }
    }
  }
  EXPECT_GT(cut, 0);
}

TEST_F(Render, ClickedMapCellsFillTheFreeArrangementWithTheLast24) {
  auto* combo = window_->findChild<QWidget*>("PanelA")->findChild<QComboBox*>();
  combo->setCurrentIndex(3);  // "Free"
  ASSERT_EQ(ws_->Traces.EleArrangement, EleArrangement::Free);
  dialogs_.Prompts = {"24"};
  window_->MenuClick(MenuId::NumberChannels);
  window_->MenuClick(MenuId::ATimeMap);
  DisplayWidget* display = window_->findChild<QWidget*>("PanelA")->findChild<DisplayWidget*>();
  const MapGeometry& g = ws_->Geometry;
  // Display A follows the mouse only within the screen (800 x 600 offscreen): the first ten columns.
  auto electrodeOf = [](int i) { return tools::DemoFirstElectrode + (i / 10) * DemoCols + i % 10; };
  for (int i = 0; i < 25; ++i) {
    const QPoint cell(g.MapX0 + (i % 10) * g.CellWidth + g.CellWidth / 2,
                      g.MapY0 + (i / 10) * g.CellHeight + g.CellHeight / 2);
    QTest::mouseMove(display, cell);
    QTest::mouseClick(display, Qt::LeftButton, {}, cell);
    ASSERT_EQ(ws_->Display.A().CursorCell, electrodeOf(i));
  }
  EXPECT_EQ(ws_->Traces.NrFree, 24);
  for (int slot = 1; slot <= 24; ++slot)
    EXPECT_EQ(ws_->Traces.FreeList[slot], electrodeOf(slot)) << slot;
}

}  // namespace
}  // namespace velmora
