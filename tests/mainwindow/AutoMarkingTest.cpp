#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <vector>

#include "DemoRecording.h"
#include "electrograms/MarkOps.h"
#include "support/MainFixture.h"

namespace velmora {
namespace {

using tools::DemoCols;
using tools::DemoFirstElectrode;
using tools::DemoRows;

// The demo recording's first 12 s (one wave crossing the 16 x 8 grid) with its matrix, display A
// showing 4000 ms from 2000 on; trace i shows the electrode of column i in the first row.
struct AutoMarking : testing::MainFixture {
  void SetUp() override {
    Start();
    dialogs.Files = {testing::WriteTextFile(home, "demo_matrix.txt", tools::DemoMatrixText())};
    main.MenuClick(MenuId::ChangeNewMatrix);
    OpenE00(testing::WriteE00File(home, "demo.E00", tools::DemoRecording(12000)));
    ASSERT_TRUE(ws->Store.FileLoaded);
    ws->Display.A().BegTime = 2000;
    main.UpdateDisplay();
    dialogs.Beeps = 0;
    dialogs.Errors.clear();
  }
  const ElgLayout& Layout() const { return ws->Display.A().Elg; }
  void MoveTo(int time, int trace) {
    main.PaintMouseMove(DisplayId::A, Layout().EleArea.Left + Round((time - 2000) * Layout().PixPerSample),
                        TraceBaseLine(Layout(), trace), 4000, 4000);
  }
  void ShiftClick() {
    main.FormKeyDown(KeyCode::Shift, {.Shift = true});
    main.PaintClick(DisplayId::A);
    main.FormKeyUp();
  }
  // When the wave reaches electrode e of the demo grid.
  static int32_t TrueTime(int32_t e) {
    const int index = e - DemoFirstElectrode;
    return Round(tools::DemoActivationTime(0, index % DemoCols + 1, index / DemoCols + 1));
  }
};

TEST_F(AutoMarking, AShiftClickMarksTheDownstrokeNearItOnceAsAnAutomaticMark) {
  MoveTo(3100, 1);
  main.PaintClick(DisplayId::A);  // arms
  ShiftClick();
  ASSERT_EQ(ws->Marks.NrMarks, 1);
  const MarkRecord first = ws->Marks[1];
  EXPECT_EQ(first.EleNr, 17);
  EXPECT_EQ(first.Type, 1);
  EXPECT_EQ(first.Attribute, 2);
  EXPECT_LE(std::abs(first.Time - TrueTime(17)), 50) << first.Time;
  EXPECT_EQ(ws->Marks.MarkAttribute, 2);
  EXPECT_TRUE(ws->Marks.WavesOutdated);
  EXPECT_EQ(dialogs.Beeps, 0);
  // The preview: a red line one spacing high, centred half a spacing below the trace's centre.
  const auto& drawn = canvasA.Drawn;
  const auto line = std::find_if(drawn.rbegin(), drawn.rend(), [](const auto& p) {
    return p.What == testing::RecordingCanvas::Kind::Line;
  });
  ASSERT_NE(line, drawn.rend());
  EXPECT_EQ(line->Pen, clRed);
  EXPECT_EQ(line->PenWidth, 1);
  const int32_t centre = Layout().EleArea.Top + Layout().TraceSpacing;
  EXPECT_EQ(line->Y1, Round(centre - Layout().TraceSpacing / 2.0)) << Layout().TraceSpacing;
  EXPECT_EQ(line->Y2, Round(centre + Layout().TraceSpacing / 2.0));

  // 10 ms beside the mark the search finds it again: nothing is added, and nothing beeps.
  MoveTo(first.Time + 10, 1);
  ShiftClick();
  EXPECT_EQ(ws->Marks.NrMarks, 1);
  EXPECT_EQ(dialogs.Beeps, 0);
  // Far from any downstroke the search finds nothing and beeps.
  MoveTo(5800, 1);
  ShiftClick();
  EXPECT_EQ(ws->Marks.NrMarks, 1);
  EXPECT_EQ(dialogs.Beeps, 1);
}

// The wave needs 500 ms from one column to the next: the search width takes in a neighbour's.
TEST_F(AutoMarking, WSpreadsTheMarkOverTheGrid) {
  ws->Detector.SearchWidth[1] = 1200;
  MoveTo(3000, 1);
  main.FormKeyPress('w');
  std::map<int32_t, int32_t> byElectrode;
  for (int k = 1; k <= ws->Marks.NrMarks; ++k) {
    const MarkRecord& m = ws->Marks[k];
    EXPECT_EQ(m.Type, 1);
    EXPECT_EQ(m.Attribute, 2);
    EXPECT_TRUE(byElectrode.emplace(m.EleNr, m.Time).second) << "twice on " << m.EleNr;
    EXPECT_LE(std::abs(m.Time - TrueTime(m.EleNr)), 50) << m.EleNr << " at " << m.Time;
  }
  // A cell whose last try found only its own mark again counts as unmarked and spreads no further,
  // so a spread leaves some cells of even a clean wave empty.
  EXPECT_GE(byElectrode.size(), 90u);
  EXPECT_EQ(ws->Marks[1].EleNr, 17);  // the seed first
}

TEST_F(AutoMarking, AutomaticSWMarkingMarksTheDownstrokesAndTheMarksComeBackFromTheFile) {
  int panelShown = 0;
  host.OnEventRun = [&] {
    if (ws->AutoMark.SWAutoMarkPanel.Visible) ++panelShown;
  };
  main.MenuClick(MenuId::AutomaticSW);
  EXPECT_EQ(panelShown, 240);
  EXPECT_FALSE(ws->AutoMark.SWAutoMarkPanel.Visible);
  EXPECT_EQ(ws->AutoMark.SWAutoMarkPanel.Caption, " auto marking SW in ele nr = 256");
  std::map<int32_t, int> hits;
  for (int k = 1; k <= ws->Marks.NrMarks; ++k) {
    const MarkRecord& m = ws->Marks[k];
    EXPECT_GE(m.EleNr, 17);
    EXPECT_EQ(m.Attribute, 2);
    if (m.EleNr < DemoFirstElectrode + DemoCols * DemoRows && std::abs(m.Time - TrueTime(m.EleNr)) <= 50)
      ++hits[m.EleNr];
  }
  EXPECT_EQ(hits.size(), static_cast<std::size_t>(DemoCols * DemoRows));

  main.MenuClick(MenuId::SaveMarks);
  ASSERT_TRUE(dialogs.Errors.empty()) << dialogs.Errors[0];
  std::vector<MarkRecord> saved(ws->Marks.Marks->begin() + 1,
                                ws->Marks.Marks->begin() + 1 + ws->Marks.NrMarks);
  main.MenuClick(MenuId::Recent1);  // the same recording again
  ASSERT_EQ(ws->Marks.NrMarks, static_cast<int32_t>(saved.size()));
  for (int k = 1; k <= ws->Marks.NrMarks; ++k) {
    EXPECT_EQ(ws->Marks[k].EleNr, saved[k - 1].EleNr) << k;
    EXPECT_EQ(ws->Marks[k].Time, saved[k - 1].Time) << k;
    EXPECT_EQ(ws->Marks[k].Type, saved[k - 1].Type) << k;
    EXPECT_EQ(ws->Marks[k].Attribute, saved[k - 1].Attribute) << k;
  }
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

// The selection rectangle over the bands of traces 2 and 3 from 2900 to 4300 ms: the downstrokes of
// electrodes 18 (3500) and 19 (4000) lie inside it, that of 17 (3000) on trace 1 outside. Marking
// takes the traces whose centre lies inside, deleting those whose band's lower edge does.
struct Rectangle : AutoMarking {
  void DragRectangle() {
    MoveTo(2900, 2);
    const int32_t half = Layout().TraceSpacing / 2;
    main.PaintMouseMove(DisplayId::A, ws->Display.A().MouseX, ws->Display.A().MouseY - half + 2, 4000, 4000);
    main.FormKeyDown(KeyCode::Control, {.Ctrl = true});
    MoveTo(4300, 3);
    main.PaintMouseMove(DisplayId::A, ws->Display.A().MouseX, ws->Display.A().MouseY + half + 2, 4000, 4000);
    EXPECT_TRUE(ws->Display.RectDragging);
    main.FormKeyUp();
  }
};

TEST_F(Rectangle, AClickInsideMarksItsTracesAndDInsideDeletesTheirMarks) {
  DragRectangle();
  ASSERT_TRUE(ws->Display.FreeRectangle);
  MoveTo(3600, 2);
  main.PaintClick(DisplayId::A);  // inside: marks at once, without arming
  ASSERT_EQ(ws->Marks.NrMarks, 2);
  EXPECT_EQ(ws->Marks[1].EleNr, 18);
  EXPECT_EQ(ws->Marks[2].EleNr, 19);
  for (int k = 1; k <= 2; ++k) {
    EXPECT_LE(std::abs(ws->Marks[k].Time - TrueTime(ws->Marks[k].EleNr)), 50);
    EXPECT_EQ(ws->Marks[k].Attribute, 2);
  }
  EXPECT_EQ(dialogs.Beeps, 1);  // once at the start
  EXPECT_TRUE(ws->Display.FreeRectangle);

  AddMarkRecord(ws->Marks, 17, 3000, 1);  // trace 1, outside
  main.FormKeyPress('d');
  EXPECT_EQ(ws->Marks[1].Type, NoValue);
  EXPECT_EQ(ws->Marks[2].Type, NoValue);
  EXPECT_EQ(ws->Marks[3].Type, 1);
  EXPECT_EQ(dialogs.Beeps, 3);  // once per trace with a deletion
  EXPECT_EQ(ws->Marks.NrUndoMarks, 0);

  main.FormKeyDown(KeyCode::Shift, {.Shift = true});
  EXPECT_FALSE(ws->Display.FreeRectangle);
  main.FormKeyUp();
  main.FormKeyPress('d');  // an ordinary deletion at the mouse now
  EXPECT_EQ(ws->Marks.NrUndoMarks, 0);
}

TEST_F(Rectangle, CtrlReleasesItAndAClickOutsideIsAnOrdinaryClick) {
  DragRectangle();
  MoveTo(5000, 8);
  main.PaintClick(DisplayId::A);
  EXPECT_EQ(ws->Marks.NrMarks, 0);  // arms
  EXPECT_TRUE(ws->Display.FreeRectangle);
  main.FormKeyDown(KeyCode::Control, {.Ctrl = true});
  EXPECT_FALSE(ws->Display.FreeRectangle);
  main.FormKeyUp();
  EXPECT_FALSE(ws->Display.FreeRectangle);  // no drag this time
}

}  // namespace
}  // namespace velmora
