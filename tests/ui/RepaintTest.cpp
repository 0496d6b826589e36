#include <gtest/gtest.h>

#include <QLabel>
#include <QPaintEvent>
#include <QPushButton>
#include <QRegion>
#include <QScrollBar>
#include <QTest>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "UiTestSupport.h"
#include "mainwindow/Workspace.h"
#include "support/E00Fixture.h"
#include "ui/DisplayWidget.h"
#include "ui/MainWindow.h"
#include "ui/QtCanvas.h"
#include "ui/TitleBarView.h"

namespace velmora {
namespace {

// Counts the paint events a widget receives and collects the regions they cover.
class PaintCounter : public QObject {
 public:
  // The filter only observes the widget and does not own it. Qt drops the link when either object
  // is destroyed, so the two may go in any order.
  explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }

  int Paints = 0;
  QRegion Painted;

  void Reset() {
    Paints = 0;
    Painted = QRegion();
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++Paints;
      // The region is in the widget's own coordinates, and the union over several paints can be
      // compared directly with areas such as the caption's.
      Painted += static_cast<QPaintEvent*>(event)->region();
    }
    // False passes the event on to the widget. True would swallow it, and the widget would never
    // paint.
    return false;
  }
};

// Every pixel a primitive changes lies in the area the canvas reports as drawn, and a small
// primitive does not report the whole image.
TEST(QtCanvasDrawnArea, HoldsEveryPixelAPrimitiveChanged) {
  struct Case {
    const char* Name;
    std::function<void(QtCanvas&)> Draw;
  };
  const std::vector<Case> cases = {
      {"thin line", [](QtCanvas& c) { c.Line(90, 40, 110, 60); }},
      {"wide diagonal line",
       [](QtCanvas& c) {
         // A wide stroke can colour pixels outside the box of its two end points, so an area taken
         // from the points alone would be too small.
         c.SetPenWidth(7);
         c.Line(90, 40, 110, 60);
       }},
      {"wide mark line",
       [](QtCanvas& c) {
         c.SetPenWidth(2);
         c.Line(100, 30, 100, 70);
       }},
      {"rectangle", [](QtCanvas& c) { c.Rectangle(80, 30, 120, 70); }},
      {"wide ellipse",
       [](QtCanvas& c) {
         c.SetPenWidth(6);
         c.Ellipse(80, 30, 120, 70);
       }},
      {"sharp wide polyline",
       [](QtCanvas& c) {
         // The path turns sharply at (100, 30), where the join of a wide pen can reach beyond the
         // point itself.
         c.SetPenWidth(6);
         const std::vector<Point> points = {{80, 70}, {100, 30}, {120, 70}};
         c.Polyline(points);
       }},
      {"thin polyline",
       [](QtCanvas& c) {
         const std::vector<Point> points = {{80, 70}, {100, 30}, {120, 70}, {85, 50}};
         c.Polyline(points);
       }},
      {"italic text on a brush",
       [](QtCanvas& c) {
         // Slanted glyphs can lean out of the width measured for the text, which the reported area
         // has to include.
         c.SetFontStyle({true, true, true, false});
         c.TextOut(90, 40, "Wgj 123");
       }},
      {"clipped text",
       [](QtCanvas& c) {
         c.SetBrushStyle(BrushStyle::Clear);
         // The text starts at x = 90, left of the clip's edge at 95, so its beginning is cut off.
         // With the clear brush only glyph pixels change.
         c.TextRect(95, 35, 140, 60, 90, 40, "Wgj 123");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    QtCanvas canvas;
    canvas.Resize(200, 100);
    canvas.SetBrushColor(clLime);
    // A resize counts as drawing the whole image. Taking the area also empties it, as the next
    // line checks, so the later call reports the primitive alone.
    EXPECT_EQ(canvas.TakeDrawnArea(), QRect(0, 0, 200, 100));
    EXPECT_TRUE(canvas.TakeDrawnArea().isEmpty());
    c.Draw(canvas);
    const QRect drawn = canvas.TakeDrawnArea();
    QRect changed;
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 200; ++x) {
        // The image starts white and the cases draw in other colours, so a pixel that is not white
        // was changed. The union grows to the smallest rectangle around all such pixels.
        if (canvas.Image().pixel(x, y) != qRgb(255, 255, 255)) changed |= QRect(x, y, 1, 1);
      }
    }
    // Catches a case that drew nothing, which would leave nothing to compare with the reported
    // area.
    EXPECT_FALSE(changed.isEmpty());
    EXPECT_TRUE(drawn.contains(changed)) << "changed " << changed.x() << "," << changed.y() << " "
                                         << changed.width() << "x" << changed.height();
    // The shapes lie around the middle of the image, so a report as wide as the image means the
    // area was not narrowed to the primitive.
    EXPECT_LT(drawn.width(), 200);
  }
}

// The main window, tiled, on a loaded 32-channel recording with an 8 x 2 matrix, with the paints
// of both displays, display A's title bar and the status labels counted.
class Repaint : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* home = std::getenv("HOME")) oldHome_ = home;
    ::setenv("HOME", home_.Path().c_str(), 1);
    std::string grid = "-2\n16 8 2 2.5\ntitle\n";
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 8; ++x)
        grid += std::to_string(17 + y * 8 + x) + " ";
      grid += "\n";
    }
    CommandLine args;
    args.Matrix = testing::WriteTextFile(home_, "grid.txt", grid);
    args.Recording = testing::WriteE00File(home_, "rec.E00", testing::MakeRecording(32, 10000));
    window_ = testing::OpenedWindow(*ws_, dialogs_, args);
    ASSERT_TRUE(ws_->Store.FileLoaded);
    panelA_ = window_->findChild<QWidget*>("PanelA");
    panelB_ = window_->findChild<QWidget*>("PanelB");
    QTest::mouseClick(testing::ButtonOf(panelA_, "T"), Qt::LeftButton);
    ASSERT_TRUE(ws_->Display.TileOn);
    displayA_ = panelA_->findChild<DisplayWidget*>();
    displayB_ = panelB_->findChild<DisplayWidget*>();
    barA_ = panelA_->findChild<TitleBarView*>();
    paintsA_ = std::make_unique<PaintCounter>(*displayA_);
    paintsB_ = std::make_unique<PaintCounter>(*displayB_);
    paintsBarA_ = std::make_unique<PaintCounter>(*barA_);
    timeBarA_ = panelA_->findChild<QScrollBar*>("TimeBarA");
    timeBarB_ = panelB_->findChild<QScrollBar*>("TimeBarB");
    ASSERT_NE(timeBarA_, nullptr);
    ASSERT_NE(timeBarB_, nullptr);
    paintsTimeBarA_ = std::make_unique<PaintCounter>(*timeBarA_);
    paintsTimeBarB_ = std::make_unique<PaintCounter>(*timeBarB_);
    for (QLabel* label : window_->findChildren<QLabel*>()) {
      if (label->objectName() == "FileNameLabel" || label->objectName() == "AmplitudeLabel")
        statusPaints_.push_back(std::make_unique<PaintCounter>(*label));
    }
    ASSERT_EQ(statusPaints_.size(), 2u);
    Flush();
  }
  void TearDown() override {
    window_.reset();
    ::setenv("HOME", oldHome_.c_str(), 1);
  }

  // Lets the window paint what it has to, then forgets the paints so far.
  void Flush() {
    QTest::qWait(50);
    for (PaintCounter* counter :
         {paintsA_.get(), paintsB_.get(), paintsBarA_.get(), paintsTimeBarA_.get(), paintsTimeBarB_.get()})
      counter->Reset();
    for (const auto& counter : statusPaints_)
      counter->Reset();
  }
  // Runs an update of both displays, as the amplification buttons do, and lets the window paint.
  void UpdateBoth() {
    QTest::mouseClick(testing::ButtonOf(panelA_, "A"), Qt::LeftButton);
    QTest::qWait(50);
  }

  testing::TempDir home_;
  std::string oldHome_;
  std::unique_ptr<Workspace> ws_ = std::make_unique<Workspace>();
  testing::ScriptedDialogs dialogs_;
  std::unique_ptr<MainWindow> window_;
  QWidget* panelA_ = nullptr;
  QWidget* panelB_ = nullptr;
  DisplayWidget* displayA_ = nullptr;
  DisplayWidget* displayB_ = nullptr;
  TitleBarView* barA_ = nullptr;
  std::unique_ptr<PaintCounter> paintsA_;
  std::unique_ptr<PaintCounter> paintsB_;
  std::unique_ptr<PaintCounter> paintsBarA_;
  QScrollBar* timeBarA_ = nullptr;
  QScrollBar* timeBarB_ = nullptr;
  std::unique_ptr<PaintCounter> paintsTimeBarA_;
  std::unique_ptr<PaintCounter> paintsTimeBarB_;
  std::vector<std::unique_ptr<PaintCounter>> statusPaints_;
};

TEST_F(Repaint, AMouseMoveThatChangesTheCaptionRepaintsOnlyTheCaptionStrip) {
  const QPoint middle = displayA_->rect().center();
  QTest::mouseMove(displayA_, middle);
  Flush();
  const std::string before = ws_->Display.A().Bar.Caption;
  QTest::mouseMove(displayA_, middle + QPoint(40, 0));
  QTest::qWait(50);
  ASSERT_NE(ws_->Display.A().Bar.Caption, before);

  EXPECT_EQ(paintsA_->Paints, 0);
  EXPECT_EQ(paintsB_->Paints, 0);
  EXPECT_GE(paintsBarA_->Paints, 1);
  EXPECT_TRUE(paintsBarA_->Painted.subtracted(barA_->CaptionArea()).isEmpty())
      << "painted " << paintsBarA_->Painted.boundingRect().width() << " pixels wide";
  // Only the read-out's digits changed: the start of the caption and its end stay as they were.
  EXPECT_LT(paintsBarA_->Painted.boundingRect().width(), barA_->CaptionArea().width() / 4);
  EXPECT_EQ(paintsTimeBarA_->Paints, 0);
  EXPECT_EQ(paintsTimeBarB_->Paints, 0);
  for (const auto& label : statusPaints_)
    EXPECT_EQ(label->Paints, 0);
}

// A caption change repaints the part of the caption strip that holds every pixel it changes, and
// no more than the changed characters with their neighbours when what follows them kept its
// place; where it moved, the rest of the strip.
TEST(CaptionRepaint, RepaintsThePixelsTheChangedCharactersAlter) {
  struct Case {
    const char* Before;
    const char* After;
    int MostWidth;  // of the repainted part; 0: to the end of the strip; -1: either
  };
  const std::vector<Case> cases = {
      {"(0-10000) 5035 msec     Elenr = 21", "(0-10000) 5389 msec     Elenr = 21", 60},
      {"(0-10000) 999 msec     Elenr = 21", "(0-10000) 1000 msec     Elenr = 21", 0},
      {"(0-10000) 11 msec     Elenr = 1", "(0-10000) 17 msec     Elenr = 1", -1},
      {"(0-10000) 4711 msec     Elenr = 9", "(0-10000) 4711 msec     Elenr = 11", 0},
      {"Time Map (0-4000) 3x4 (Cell = 12) ( t = 1234.5)", "Time Map (0-4000) 13x4 (Cell = 28) ( t = 98.5)",
       0},
      {"AVo Wave Map nr: 3 of 12", "To Wave Map nr: 3 of 12", 0},
      {"(0-10000) 5035 msec     Elenr = 21", "(0-10000) 5035 msec", 0},
  };
  TitleBarView bar(nullptr, true);
  bar.resize(1200, TitleBarHeight);
  TitleBar state;
  for (TitleButton* b : {&state.WaveDec, &state.WaveInc, &state.Win, &state.Beg, &state.IncAmplf,
                         &state.DecAmplf, &state.Next, &state.Prev})
    b->Visible = false;
  bar.Sync(state, {});
  bar.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
  PaintCounter paints(bar);
  const QRect area = bar.CaptionArea();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.After);
    state.Caption = c.Before;
    bar.Sync(state, {});
    QTest::qWait(20);
    const QImage before = bar.grab().toImage();
    paints.Reset();
    state.Caption = c.After;
    bar.Sync(state, {});
    QTest::qWait(20);
    const QRegion painted = paints.Painted;
    const QImage after = bar.grab().toImage();
    ASSERT_EQ(before.size(), after.size());
    EXPECT_TRUE(painted.subtracted(area).isEmpty());
    QRect changed;
    for (int y = 0; y < after.height(); ++y) {
      for (int x = 0; x < after.width(); ++x) {
        if (before.pixel(x, y) != after.pixel(x, y)) changed |= QRect(x, y, 1, 1);
      }
    }
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_TRUE(QRegion(changed).subtracted(painted).isEmpty())
        << "changed " << changed.left() << ".." << changed.right() << ", painted "
        << painted.boundingRect().left() << ".." << painted.boundingRect().right();
    if (c.MostWidth > 0)
      EXPECT_LE(painted.boundingRect().width(), c.MostWidth);
    else if (c.MostWidth == 0)
      EXPECT_EQ(painted.boundingRect().right(), area.right());
  }
}

TEST_F(Repaint, APlainUpdateRepaintsEachShownDisplayOnce) {
  UpdateBoth();
  EXPECT_EQ(paintsA_->Paints, 1);
  EXPECT_EQ(paintsB_->Paints, 1);
  // Neither window moved, so neither time scroll bar has anything new to show.
  EXPECT_EQ(paintsTimeBarA_->Paints, 0);
  EXPECT_EQ(paintsTimeBarB_->Paints, 0);
}

// A step of display A's window repaints display A's time scroll bar once, as the bar moved, and
// leaves display B's, whose value and range stay, alone; a step back does the same.
TEST_F(Repaint, AWindowStepRepaintsOnlyTheTimeScrollBarThatMoved) {
  ws_->Display.A().WinTime = 2000;
  UpdateBoth();
  for (const char* button : {">", "<"}) {
    SCOPED_TRACE(button);
    Flush();
    const int before = timeBarA_->value();
    const int beforeB = timeBarB_->value();
    QTest::mouseClick(testing::ButtonOf(panelA_, button), Qt::LeftButton);
    QTest::qWait(50);
    ASSERT_NE(timeBarA_->value(), before);
    ASSERT_EQ(timeBarB_->value(), beforeB);
    EXPECT_EQ(paintsTimeBarA_->Paints, 1);
    EXPECT_EQ(paintsTimeBarB_->Paints, 0);
    EXPECT_EQ(paintsA_->Paints, 1);
  }
}

// Both displays show a time map: the same one over the same window, or each over its own.
TEST_F(Repaint, ATiledUpdateComputesEachMapOnce) {
  QTest::mouseClick(testing::ButtonOf(panelA_, "Map"), Qt::LeftButton);
  QTest::mouseClick(testing::ButtonOf(panelB_, "Map"), Qt::LeftButton);
  ASSERT_EQ(ws_->Display.A().Kind, DisplayKind::Map);
  ASSERT_EQ(ws_->Display.B().Kind, DisplayKind::Map);
  int computed = 0;
  // Set after the clicks on the Map buttons, so maps computed for those are not counted.
  ws_->MapUpdateSteps.MapComputed = [&computed](const MapBuf&) { ++computed; };

  struct Case {
    const char* Name;
    int32_t WinTimeB;
    int Computed;
  };
  const int32_t winTimeA = ws_->Display.A().WinTime;
  // With equal windows one computation has to serve both displays. Halving B's window makes its
  // map a different one, so two are expected.
  for (const Case& c : {Case{"same map", winTimeA, 1}, Case{"own window on B", winTimeA / 2, 2}}) {
    SCOPED_TRACE(c.Name);
    ws_->Display.B().BegTime = ws_->Display.A().BegTime;
    ws_->Display.B().WinTime = c.WinTimeB;
    computed = 0;
    UpdateBoth();
    EXPECT_EQ(computed, c.Computed);
    // Display B shows what its own update draws.
    const QImage shared = displayB_->Canvas().Image().copy();
    // This click updates display B by itself. An equal image shows that the map taken over in the
    // tiled update was the right one for B.
    QTest::mouseClick(testing::ButtonOf(panelB_, "Map"), Qt::LeftButton);
    EXPECT_EQ(displayB_->Canvas().Image(), shared);
  }
}

}  // namespace
}  // namespace velmora
