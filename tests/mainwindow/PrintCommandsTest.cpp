#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "electrograms/MarkOps.h"
#include "mainwindow/FigureCommands.h"
#include "mainwindow/PrintPorts.h"
#include "maps/MapTestSupport.h"
#include "recording/Errors.h"
#include "recording/Numeric.h"
#include "recording/SampleTime.h"
#include "support/OpenedGridRecording.h"
#include "support/RecordingCanvas.h"

namespace velmora::testing {
namespace {

using Kind = RecordingCanvas::Kind;

// A printer whose page is a recording canvas 3000 x 4000, and a picture writer that records the
// picture it is asked for.
class FakePrinter : public PagePrinter, public FigureWriter {
 public:
  // The answer PrinterDialog gives, where false stands for a cancelled dialog.
  bool Confirm = true;
  // Makes PrintPage throw before it changes anything, so Page, Orientation and Pages keep the
  // values of the print before.
  bool FailToStart = false;
  // Counted after the painter returns, so a page whose painting throws is not included.
  int Pages = 0;
  PrintOrientation Orientation = PrintOrientation::Landscape;
  RecordingCanvas Page{3000, 4000};
  std::string FigurePath;
  FigureFormat Format = FigureFormat::Png;
  // The size is a placeholder; WriteFigure replaces the canvas with one of the size asked for.
  RecordingCanvas Figure{1, 1};

  bool PrinterDialog() override { return Confirm; }
  void PrintPage(PrintOrientation orientation, const std::function<void(Canvas&)>& paint) override {
    if (FailToStart) throw InputOutputError("Printing: the printer cannot start a document");
    Orientation = orientation;
    // Each print starts from an empty list, so tests that print twice count only the primitives of
    // the last page.
    Page.Drawn.clear();
    paint(Page);
    ++Pages;
  }
  void WriteFigure(const std::string& path, FigureFormat format, int width, int height,
                   const std::function<void(Canvas&)>& paint) override {
    FigurePath = path;
    Format = format;
    Figure = RecordingCanvas(width, height);
    paint(Figure);
  }
};

// Sets up a recording with a grid of 16 columns and 8 rows and connects one fake to both the
// printer and the picture port.
class PrintCommandsTest : public OpenedGridRecording {
 protected:
  PrintCommandsTest() : OpenedGridRecording({16, 8, 160, 3000}) {}

  void SetUp() override {
    OpenedGridRecording::SetUp();
    host.PrinterPort = &printer;
    host.FigurePort = &printer;
    // The print form shows this text as its caption, and it is printed as the page title.
    ws->MarkFile.FileInfo = "gut 12, fundus";
  }

  // OK in the window opened with File > Print, with the panel and orientation chosen.
  void PrintWith(int panel, int orientation = 0, bool onlyMarks = false) {
    // The menu click has to come first, because it fills the form that is copied below; the copy
    // then gets the choices of the test. Panel 0 is display A, 1 is display B and 2 is both.
    main.MenuClick(MenuId::Print);
    PrintForm fields = ws->Printing.Form;
    fields.PanelIndex = panel;
    fields.OrientationIndex = orientation;
    fields.OnlyMarks = onlyMarks;
    main.PrintOkClick(fields);
  }

  // Frames and bars are drawn as closed polylines: four corners and the first one again make five
  // points. A longer curve is not taken for a frame.
  std::vector<RecordingCanvas::Primitive> Outlines() const {
    std::vector<RecordingCanvas::Primitive> found;
    for (const auto& p : printer.Page.Drawn) {
      if (p.What == Kind::Polyline && p.Points.size() == 5) found.push_back(p);
    }
    return found;
  }
  // Note the order left, top, bottom, right. The points must match exactly, clockwise from the top
  // left corner: (200, 400, 500, 2800) is a bar 2600 wide and 100 high.
  bool HasOutline(int left, int top, int bottom, int right) const {
    const std::vector<Point> outline = {
        {left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
    for (const auto& p : Outlines()) {
      if (p.Points == outline) return true;
    }
    return false;
  }
  // Finds a text by its exact anchor and gives null if there is none. The pointer refers into
  // Page.Drawn, so it must not be used after the next print, which clears that list.
  const RecordingCanvas::Primitive* TextAt(int x, int y) const {
    for (const auto& p : printer.Page.Drawn) {
      if (p.What == Kind::Text && p.X1 == x && p.Y1 == y) return &p;
    }
    return nullptr;
  }
  int Count(Kind kind) const {
    int n = 0;
    for (const auto& p : printer.Page.Drawn)
      n += p.What == kind ? 1 : 0;
    return n;
  }

  FakePrinter printer;
};

TEST_F(PrintCommandsTest, PrintShowsTheWindowWithTheGroupOfTheMatrixAndTheFileInformation) {
  // Both matrix shapes are tried, because the form shows its rectangle group only for the wide
  // matrix. The panel and orientation of ws->Printing come back as the indexes 2 and 1.
  for (const bool wide : {true, false}) {
    ws->Matrix.WideMatrix = wide;
    ws->Printing.Panel = PrintPanel::Both;
    ws->Printing.Orientation = PrintOrientation::Portrait;
    main.MenuClick(MenuId::Print);
    const PrintForm& form = ws->Printing.Form;
    EXPECT_TRUE(form.Visible);
    EXPECT_EQ(form.RectangleShown, wide);
    EXPECT_EQ(form.PanelIndex, 2);
    EXPECT_EQ(form.OrientationIndex, 1);
    EXPECT_EQ(form.Caption, "gut 12, fundus");
  }
}

TEST_F(PrintCommandsTest, BothPanelsPrintAMapAboveElectrogramsWithBarsStatusAndTitle) {
  // Tiling shows both displays; the click on the next line then gives display A the map while B
  // keeps its electrograms.
  main.MenuClick(MenuId::TileOnOff);
  main.TitleBarClick(DisplayId::A, TitleControl::Map);
  PrintWith(2);
  ASSERT_TRUE(dialogs.Errors.empty()) << dialogs.Errors[0];
  EXPECT_EQ(printer.Pages, 1);
  EXPECT_FALSE(ws->Printing.Form.Visible);
  // From top to bottom the page holds A's bar at 400 to 500, A's panel to 2000, B's bar to 2100,
  // B's panel and the status frame from 3640.
  EXPECT_TRUE(HasOutline(200, 400, 500, 2800));    // display A's bar
  EXPECT_TRUE(HasOutline(200, 2000, 2100, 2800));  // display B's bar
  EXPECT_TRUE(HasOutline(200, 3640, 3900, 2800));  // the status frame
  // A caption starts 50 pixels right of and 20 below the corner of its bar.
  EXPECT_EQ(TextAt(250, 420)->Text, ws->Display.A().Bar.Caption);
  EXPECT_EQ(TextAt(250, 2020)->Text, ws->Display.B().Bar.Caption);
  // A 16 x 8 map on a panel 2600 wide and 1500 high: cells of 162.5, to the even neighbour.
  EXPECT_TRUE(HasOutline(200, 500, 500 + 8 * 162, 200 + 16 * 162));
  // The electrograms fill the width of the page under B's bar.
  bool elgFrame = false;
  // Only the top edge of the frame is compared, from (200, 2100) to (2800, 2100), so its height is
  // left open.
  for (const auto& p : Outlines())
    elgFrame = elgFrame || (p.Points[0] == Point{200, 2100} && p.Points[1] == Point{2800, 2100});
  EXPECT_TRUE(elgFrame);
  // Each trace B shows is circled on the map.
  EXPECT_EQ(Count(Kind::Ellipse), ws->Traces.NrTraces);
  // The status line is the map description followed directly by the file name; the blank between
  // them belongs to the description.
  EXPECT_EQ(TextAt(250, 3660)->Text, "Time Map: gut12.E00");
  EXPECT_EQ(ws->Printing.MapDescription, "Time Map: ");
  // The title is centred on the page, at x = 1500. Its 14 characters at 7 pixels each are 98 wide,
  // so it starts 49 to the left, at 1451.
  const auto* title = TextAt(200 + 1300 - 7 * 14 / 2, 200);
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->Text, "gut 12, fundus");
}

TEST_F(PrintCommandsTest, DisplayBAloneHasItsBarUnderTheTitleAndKeepsTheLastMapDescription) {
  main.MenuClick(MenuId::TileOnOff);
  PrintWith(1);
  EXPECT_TRUE(HasOutline(200, 400, 500, 2800));
  EXPECT_EQ(TextAt(250, 420)->Text, ws->Display.B().Bar.Caption);
  EXPECT_EQ(Outlines().size(), 3u);  // bar, electrogram frame, status
  // With one panel there is no second bar, so the status frame is 100 pixels higher than in a
  // print of both.
  EXPECT_TRUE(HasOutline(200, 3540, 3800, 2800));
  // No map has been printed yet, so the description is empty and only the file name appears.
  EXPECT_EQ(TextAt(250, 3560)->Text, "gut12.E00");

  main.TitleBarClick(DisplayId::A, TitleControl::Map);
  main.MenuClick(MenuId::ACountMap);
  // Printing a map stores its description in ws->Printing.
  PrintWith(0);
  EXPECT_EQ(ws->Printing.MapDescription, "Count Map: ");
  main.TitleBarClick(DisplayId::A, TitleControl::Ele);
  // This print has only electrograms, yet its status line still carries the count map's
  // description, since nothing has replaced it.
  PrintWith(1);
  EXPECT_EQ(TextAt(250, 3560)->Text, "Count Map: gut12.E00");
}

TEST_F(PrintCommandsTest, TheWaveformViewOfDisplayAPrintsAWaveformInEveryCellOfItsWindowsLength) {
  // View 2 shows a waveform per electrode in place of traces.
  ws->Display.A().EleView = 2;
  ws->Display.A().BegTime = 100;
  ws->Display.A().WinTime = 500;
  ws->Waveform.WaveMarkAlign = false;
  PrintWith(0);
  ASSERT_TRUE(dialogs.Errors.empty()) << dialogs.Errors[0];
  // Printing takes the length from the window of display A, which is 500 here.
  EXPECT_EQ(ws->Waveform.WaveSignalLength, 500);
  // Cells of rnd(2600 / 16) = 162 by 3000 / 8 = 375 pixels, without room for labels below.
  EXPECT_TRUE(HasOutline(200, 500, 500 + 8 * 375, 200 + 16 * 162));
  int waveforms = 0;
  for (const auto& p : printer.Page.Drawn) {
    // A waveform is recognised by its 500 points, one for each step of the 500 ms window. Frames
    // have only 5 and are skipped.
    if (p.What != Kind::Polyline || p.Points.size() != 500) continue;
    ++waveforms;
    EXPECT_LE(p.Points.back().X - p.Points.front().X, 162);  // the window fits its cell
  }
  EXPECT_EQ(waveforms, 16 * 8);
}

TEST_F(PrintCommandsTest, AlignedWaveformsCentreOnTheActivationTimesAsTheScreenDoes) {
  // Electrode 17 is the first cell of the grid and 18 the one beside it, so the two marks belong
  // to columns 1 and 2.
  AddMarkRecord(ws->Marks, 17, 400, 1);
  AddMarkRecord(ws->Marks, 18, 700, 1);  // after the window: its cell stays empty
  ws->Marks.RefTime = 300;               // would take the first mark out of the window if subtracted
  ws->Display.A().EleView = 2;
  ws->Display.A().BegTime = 100;
  ws->Display.A().WinTime = 500;
  ws->Waveform.WaveMarkAlign = true;
  PrintWith(0);
  ASSERT_TRUE(dialogs.Errors.empty()) << dialogs.Errors[0];
  std::vector<RecordingCanvas::Primitive> waveforms;
  for (const auto& p : printer.Page.Drawn) {
    if (p.What == Kind::Polyline && p.Points.size() == 500) waveforms.push_back(p);
  }
  // Of the 128 cells, only the one with a mark inside the window from 100 to 600 gets a waveform.
  ASSERT_EQ(waveforms.size(), 1u);
  // The first point lies 2 of 500 steps into a cell 162 wide: 2 * 162 / 500 = 0.648, rounded to 1,
  // so x is 201.
  EXPECT_EQ(waveforms[0].Points.front().X, 200 + Round(2 * 162 / 500.0));  // in the cell of column 1
}

TEST_F(PrintCommandsTest, TheChosenOrientationIsThePrintersAndIsOfferedNextTime) {
  PrintWith(0, 1);
  EXPECT_EQ(printer.Orientation, PrintOrientation::Portrait);
  main.MenuClick(MenuId::Print);
  EXPECT_EQ(ws->Printing.Form.OrientationIndex, 1);
  // Only index 1 has given portrait. Values outside the list fall back to landscape, even though
  // portrait was the choice stored before.
  for (const int outside : {-1, 2, 7}) {
    PrintWith(0, outside);
    EXPECT_EQ(printer.Orientation, PrintOrientation::Landscape) << outside;
  }
}

TEST_F(PrintCommandsTest, AFailingPrinterShowsItsMessageKeepsTheWindowAndChangesNoMarks) {
  AddMark(ws->Marks, 17, 1, 120);
  ws->Marks.MarksChanged = false;
  // Marks are counted from 1, so the first two records are the unused slot 0 and the mark just
  // added.
  std::vector<MarkRecord> before(ws->Marks.Marks->begin(), ws->Marks.Marks->begin() + 2);
  ws->History.Commit(ws->Marks, ws->Connections);  // the mark above is the step of a command before
  // Taken after the commit, so that any step more at the end can only come from printing.
  const std::size_t steps = ws->History.NrSteps();
  printer.FailToStart = true;
  main.MenuClick(MenuId::Print);
  PrintForm fields = ws->Printing.Form;
  // A changed caption shows that the failed print keeps the fields as they were handed in, instead
  // of filling the form again.
  fields.Caption = "typed";
  main.PrintOkClick(fields);
  ASSERT_EQ(dialogs.Errors.size(), 1u);
  EXPECT_EQ(dialogs.Errors[0], "Printing: the printer cannot start a document");
  EXPECT_TRUE(ws->Printing.Form.Visible);
  EXPECT_EQ(ws->Printing.Form.Caption, "typed");

  // The same form can be printed once the printer works, and the failed attempt is not counted in
  // Pages.
  printer.FailToStart = false;
  main.TitleBarClick(DisplayId::A, TitleControl::Map);
  PrintWith(0);
  EXPECT_EQ(printer.Pages, 1);
  EXPECT_EQ(ws->Marks.NrMarks, 1);
  EXPECT_FALSE(ws->Marks.MarksChanged);
  // Comparing the bytes covers each field of the two records, not just time and type.
  EXPECT_EQ(std::memcmp(before.data(), ws->Marks.Marks->data(), before.size() * sizeof(MarkRecord)), 0);
  EXPECT_EQ(ws->History.NrSteps(), steps);  // no edit step to undo
}

TEST_F(PrintCommandsTest, TheStatisticsBarIsPrintedOnlyWithWaveStatistics) {
  main.TitleBarClick(DisplayId::A, TitleControl::Map);
  for (const bool shown : {false, true}) {
    ws->Waves.WaveStatsShown = shown;
    PrintWith(0);
    // The statistics bar takes the lowest 100 pixels of the single panel, which runs from 500 to
    // 3500.
    EXPECT_EQ(HasOutline(200, 3400, 3500, 2800), shown);
    EXPECT_EQ(TextAt(300, 3430) != nullptr, shown);
  }
}

TEST_F(PrintCommandsTest, AnAmplitudeMapPrintsItsOutlineButNoNumbers) {
  ws->Matrix.MatrixCol[20] = -1;  // one grid position without electrode
  ws->Matrix.MatrixRow[20] = -1;
  AddMark(ws->Marks, 17, 1, 120);
  main.TitleBarClick(DisplayId::A, TitleControl::Map);
  PrintWith(0);
  const int timeTexts = Count(Kind::Text);
  // A cell the expansion filled keeps its time through the maps computed after it.
  ws->Map.Cell(2, 1).Value = 2055;
  ws->Map.Cell(2, 1).Expanded = true;
  main.MenuClick(MenuId::AAmplitude);
  PrintWith(0);
  ASSERT_EQ(ws->Map.Cell(2, 1).Value, 2055);
  // Map labels (16 + 8), bar, status (8) and title stay; the time map's one value goes, and the
  // expanded cell's time is not printed on the amplitude map.
  EXPECT_EQ(Count(Kind::Text), timeTexts - 1);
  EXPECT_EQ(Count(Kind::Line) > 0, true);
}

TEST_F(PrintCommandsTest, TheWaveTimeDifferenceIsTheActiveDisplaysMarkType) {
  ws->Waves.WaveDiff[1] = 60;
  ws->Waves.WaveDiff[2] = 80;
  ws->Printing.Steps.LoadMapBuf = [](int32_t, MapBuf&) {};
  main.MenuClick(MenuId::TileOnOff);
  main.TitleBarClick(DisplayId::A, TitleControl::Wav);
  ws->Display.B().MarkType = MarkType::Spike;
  struct Case {
    DisplayId Active;
    const char* Description;
    const char* TimDiff;
  };
  const Case cases[] = {
      {DisplayId::B, "Wave Map[1]:  T = 80", "Tim Diff:  80 msec"},
      {DisplayId::A, "Wave Map[1]:  T = 60", "Tim Diff:  60 msec"},
  };
  for (const Case& c : cases) {
    main.PaintMouseMove(c.Active, 100, 100, 4000, 4000);
    PrintWith(2);
    ASSERT_TRUE(dialogs.Errors.empty()) << dialogs.Errors[0];
    EXPECT_EQ(ws->Printing.MapDescription, c.Description);
    bool timDiff = false;
    for (const auto& p : printer.Page.Drawn)
      timDiff = timDiff || (p.What == Kind::Text && p.Text == c.TimDiff);
    EXPECT_TRUE(timDiff) << c.TimDiff;
  }
}

TEST_F(PrintCommandsTest, AWaveMapGroupedByTheRhythmPrintsTheDifferenceItWasGroupedWith) {
  // Slow waves every 4 s on two electrodes: the automatic difference is 2000 ms.
  for (const int e : {17, 18}) {
    for (int32_t t = 1000; t < 20000; t += 4000)
      AddMarkRecord(ws->Marks, e, t + (e - 17) * 100, 1);
  }
  ws->Waves.WaveDiff[1] = 60;
  ws->Printing.Steps.LoadMapBuf = [](int32_t, MapBuf&) {};
  main.MenuClick(MenuId::AutomaticWaveDifference);
  main.TitleBarClick(DisplayId::A, TitleControl::Wav);
  ASSERT_EQ(ws->Waves.UsedWaveDiff, 2000);
  PrintWith(0);
  ASSERT_TRUE(dialogs.Errors.empty()) << dialogs.Errors[0];
  EXPECT_EQ(ws->Printing.MapDescription, "Wave Map[1]:  T = 2000");
  bool timDiff = false;
  for (const auto& p : printer.Page.Drawn)
    timDiff = timDiff || (p.What == Kind::Text && p.Text == "Tim Diff:  2000 msec (automatic)");
  EXPECT_TRUE(timDiff);
}

TEST_F(PrintCommandsTest, TheFirstPrintDialogFillsTheWindowAsPrintDoes) {
  ws->Matrix.WideMatrix = false;  // side by side: the "Left/Right" group
  ws->Printing.Panel = PrintPanel::Both;
  main.MenuClick(MenuId::PrintDialog);
  const PrintForm& form = ws->Printing.Form;
  ASSERT_TRUE(form.Visible);
  EXPECT_FALSE(form.RectangleShown);
  EXPECT_EQ(form.PanelIndex, 2);
  EXPECT_EQ(form.Caption, "gut 12, fundus");
  // Left as it was, the window comes back with the group of the matrix now in use.
  PrintForm left = form;
  left.Caption = "typed";
  main.PrintCancelClick(left);
  ws->Matrix.WideMatrix = true;
  main.MenuClick(MenuId::PrintDialog);
  EXPECT_TRUE(form.RectangleShown);
  EXPECT_EQ(form.Caption, "typed");
}

// This item asks the printer dialog first and shows the form only if it is confirmed.
TEST_F(PrintCommandsTest, PrintDialogShowsTheWindowOnlyWhenConfirmed) {
  printer.Confirm = false;
  main.MenuClick(MenuId::PrintDialog);
  EXPECT_FALSE(ws->Printing.Form.Visible);
  printer.Confirm = true;
  main.MenuClick(MenuId::PrintDialog);
  EXPECT_TRUE(ws->Printing.Form.Visible);
  // Stands for the fields as the user left them; PrintCancelClick receives them just as
  // PrintOkClick would.
  PrintForm left = ws->Printing.Form;
  left.PanelIndex = 2;
  left.Caption = "second try";
  main.PrintCancelClick(left);
  EXPECT_FALSE(ws->Printing.Form.Visible);
  EXPECT_EQ(printer.Pages, 0);
  // Cancel prints nothing and keeps the settings, but the window comes back as it was left.
  EXPECT_EQ(ws->Printing.Panel, PrintPanel::A);
  // Unlike the Print item, which fills the form from ws->Printing, this one shows it as it was
  // left. The index is therefore 2 although the stored panel is still A.
  main.MenuClick(MenuId::PrintDialog);
  EXPECT_TRUE(ws->Printing.Form.Visible);
  EXPECT_EQ(ws->Printing.Form.PanelIndex, 2);
  EXPECT_EQ(ws->Printing.Form.Caption, "second try");
}

TEST_F(PrintCommandsTest, WaveMapsAndConnectionsPrintThroughTheStepsTheirPartsPlugIn) {
  ws->Waves.WaveDiff[1] = 60;
  ws->Display.A().WaveNr = 2;
  int loadedWave = 0;
  ws->Printing.Steps.LoadMapBuf = [&](int32_t waveNr, MapBuf& map) {
    loadedWave = waveNr;
    map.Cell(1, 1).Value = 4321;
  };
  ws->Printing.Steps.Connections = [] { return std::vector<PrintedConnection>{{17, 100, 18, 200}}; };
  ws->Elg.ShowConnections = true;
  main.MenuClick(MenuId::TileOnOff);
  main.TitleBarClick(DisplayId::A, TitleControl::Wav);
  PrintWith(2);
  ASSERT_TRUE(dialogs.Errors.empty()) << dialogs.Errors[0];
  EXPECT_EQ(loadedWave, 2);
  bool value = false;
  for (const auto& p : printer.Page.Drawn)
    value = value || (p.What == Kind::Text && p.Text == "4321");
  EXPECT_TRUE(value);
  EXPECT_EQ(ws->Printing.MapDescription, "Wave Map[2]:  T = 60");
  EXPECT_EQ(TextAt(250, 3660)->Text, "Wave Map[2]:  T = 60gut12.E00");
  // The column of the time difference lies past the right edge of this 3000-pixel page: the text
  // ends 50 pixels inside the status frame on the first line.
  ASSERT_NE(TextAt(2800 - 50 - 18 * 7, 3660), nullptr);
  EXPECT_EQ(TextAt(2800 - 50 - 18 * 7, 3660)->Text, "Tim Diff:  60 msec");
  // The connection from trace 1 to trace 2 of display B ends in a circle of radius 10.
  int connectionCircles = 0;
  for (const auto& p : printer.Page.Drawn)
    connectionCircles += p.What == Kind::Ellipse && p.X2 - p.X1 == 20 ? 1 : 0;
  EXPECT_EQ(connectionCircles, 1);
}

TEST_F(PrintCommandsTest, TheWavesAndConnectionsOfTheProgramArePrinted) {
  // Two slow waves running along the rows, 100 ms from column to column, one at 1000 and one at
  // 2000 ms; display A shows the second as a wave map, display B the electrograms with a connection.
  for (const int32_t start : {1000, 2000}) {
    // Electrodes run along the rows from 17, so (e - 17) % 16 is the column counted from 0. Times
    // rise by 40 ms per column: the second wave goes from 2000 in the first column to 2000 + 15 *
    // 40 = 2600 in the last.
    for (int e = 17; e < 17 + 16 * 8; ++e)
      AddMarkRecord(ws->Marks, e, start + ((e - 17) % 16) * 40, 1);
  }
  main.MenuClick(MenuId::TileOnOff);
  // The area text checked further down belongs to the statistics, so they have to be switched on
  // before printing.
  main.MenuClick(MenuId::ShowWaveStatistics);
  main.TitleBarClick(DisplayId::A, TitleControl::Wav);
  // Asserted, because the wave number chosen next exists only if the marks were grouped into two
  // waves.
  ASSERT_EQ(ws->Waves.NrWaves, 2);
  main.MenuClick(MenuId::NextWave);
  ASSERT_EQ(ws->Display.A().WaveNr, 2);
  // Joins the marks of the second wave in the first two columns of row 1, at 2000 and 2040.
  ws->Connections.Append({17, 2000, 18, 2040, 1});
  ws->Elg.ShowConnections = true;
  ws->Maps.PlotIsochrones = true;
  ws->Maps.IsochroneWidth = 100;
  PrintWith(2);
  ASSERT_TRUE(dialogs.Errors.empty()) << dialogs.Errors[0];
  // Texts on display A's panel, above display B's bar.
  auto onMap = [&](const std::string& text) {
    // The range ends before 2000, where display B's bar begins, so a number printed with the
    // electrograms cannot be mistaken for a map value.
    for (const auto& p : printer.Page.Drawn) {
      if (p.What == Kind::Text && p.Text == text && p.Y1 >= 500 && p.Y1 < 2000) return true;
    }
    return false;
  };
  EXPECT_TRUE(onMap("2000"));  // the wave's first column
  EXPECT_TRUE(onMap("2600"));  // and its last
  EXPECT_FALSE(onMap("1000"));
  const double d = ws->Matrix.EleDistance;
  // All 128 electrodes carry a mark of this wave, and each stands for a square of one electrode
  // distance. The text is built with the program's own number format, so it matches under any
  // separator.
  const std::string area = "Area    : 128  (" + FormatFixed(128 * d * d, 1, true, ws->Format) + " mm2)";
  bool areaShown = false;
  for (const auto& p : printer.Page.Drawn)
    areaShown = areaShown || (p.What == Kind::Text && p.Text == area);
  EXPECT_TRUE(areaShown) << area;
  int isochrones = 0, connectionCircles = 0;
  for (const auto& p : printer.Page.Drawn) {
    // The pen width of 3 separates isochrones from other lines. Each level counts 7 of them, one
    // fewer than the 8 rows.
    isochrones += p.What == Kind::Line && p.PenWidth == 3 ? 1 : 0;
    connectionCircles += p.What == Kind::Ellipse && p.X2 - p.X1 == 20 ? 1 : 0;
  }
  // One vertical line per row for each of the six levels 2100 ... 2600 the wave passes.
  EXPECT_EQ(isochrones, 6 * 7);
  EXPECT_EQ(connectionCircles, 1);
}

// The extension decides first and its case does not matter. The chosen type only selects between
// normal and double size for PNG, so "b.svg" with type 1 is still SVG.
TEST(FigureFormat, FollowsTheExtensionAndTheChosenType) {
  EXPECT_EQ(FigureFormatOf("/a/b.png", 0), FigureFormat::Png);
  EXPECT_EQ(FigureFormatOf("/a/b.PNG", 1), FigureFormat::Png2x);
  EXPECT_EQ(FigureFormatOf("b.svg", 1), FigureFormat::Svg);
  EXPECT_EQ(FigureFormatOf("b.Svg", 0), FigureFormat::Svg);
  // Only the end of the file name counts: a further extension or a dot in a directory name does
  // not make a picture name.
  for (const char* refused : {"b.jpg", "b", "b.png.txt", "/a.png/b"}) {
    EXPECT_THROW(FigureFormatOf(refused, 0), InputOutputError) << refused;
  }
}

TEST_F(PrintCommandsTest, APictureOfADisplayIsDrawnByItsPainterAndTheDisplayKeepsItsCanvas) {
  main.TitleBarClick(DisplayId::A, TitleControl::Map);
  // The answer that the save dialog will give to the export command.
  dialogs.SaveFiles = {home.Path() + "/fig.svg"};
  main.MenuClick(MenuId::ExportDisplayAImage);
  ASSERT_TRUE(dialogs.Errors.empty()) << dialogs.Errors[0];
  ASSERT_EQ(dialogs.SaveRequests.size(), 1u);
  EXPECT_EQ(dialogs.SaveRequests[0].Title, "Display A as image");
  EXPECT_EQ(dialogs.SaveRequests[0].ProposedName, home.Path() + "/gut12_A.png");
  EXPECT_EQ(printer.FigurePath, home.Path() + "/fig.svg");
  EXPECT_EQ(printer.Format, FigureFormat::Svg);
  // The picture takes the size of the display's canvas on the screen.
  EXPECT_EQ(printer.Figure.Width(), canvasA.Width());
  EXPECT_EQ(printer.Figure.Height(), canvasA.Height());
  int cells = 0;
  for (const auto& p : printer.Figure.Drawn)
    cells += p.What == Kind::Rectangle ? 1 : 0;
  EXPECT_GE(cells, 1);
  // The painter drew on the figure's canvas for the export. Were the displays not set back to
  // their own, later screen updates would miss them.
  EXPECT_EQ(ws->Dsp.CanvasA(), &canvasA);
  EXPECT_EQ(ws->Dsp.CanvasB(), &canvasB);

  // Display B is not shown: nothing to take a picture of.
  main.MenuClick(MenuId::ExportDisplayBImage);
  // The command for a hidden display beeps and stops before asking for a file name, so the number
  // of save requests stays at 1.
  EXPECT_EQ(dialogs.Beeps, 1);
  EXPECT_EQ(dialogs.SaveRequests.size(), 1u);

  // A name with an unknown extension is accepted by the dialog but refused by the command, with a
  // message that names the file.
  dialogs.SaveFiles = {home.Path() + "/fig.gif"};
  main.MenuClick(MenuId::ExportDisplayAImage);
  ASSERT_EQ(dialogs.Errors.size(), 1u);
  EXPECT_NE(dialogs.Errors[0].find("fig.gif"), std::string::npos);
}

// The picture of display A's electrograms of the same signal in ms at 250, 1000 and 2000 Hz: the
// traces end, fall and are marked at the same pixels.
TEST_F(PrintCommandsTest, APictureOfTheElectrogramsShowsTheSameMillisecondsAtEveryRate) {
  struct Seen {
    int End = -1;
    int Fall = -1;
    std::vector<int> Marks;
  };
  const auto pictureAt = [&](int32_t rate) {
    RecordingStore& store = ws->Store;
    store.SigLength = 3000;
    store.SamplingF = rate;
    store.SamplingFNot1000 = rate != 1000;
    std::fill_n(store.ElgBlockSums.get(), MaxChannels, int64_t{0});
    store.ElgSummedRows = 0;
    store.ElgGeneration = 0;  // nothing summed: no trace is drawn from what the load left
    // Electrode 17 is high until 1500 ms, then low.
    for (int32_t r = 1; r <= MaxElgRows; ++r) {
      const double ms = r * 1000.0 / rate;
      store.Elg(r, 17) = r > RowsHeld(store) ? 0 : (ms < 1500 ? 2000 : -2000);
    }
    ws->Marks.NrMarks = 0;
    AddMarkRecord(ws->Marks, 17, 1500, 1);
    AddMarkRecord(ws->Marks, 17, 2750, 1);
    main.TitleBarClick(DisplayId::A, TitleControl::Ele);
    ws->Display.A().BegTime = 0;
    ws->Display.A().WinTime = 3000;
    dialogs.SaveFiles = {home.Path() + "/fig.png"};
    main.MenuClick(MenuId::ExportDisplayAImage);
    EXPECT_TRUE(dialogs.Errors.empty()) << dialogs.Errors[0];
    Seen seen;
    for (const auto& p : printer.Figure.Drawn) {
      if (p.What == Kind::Polyline && seen.End < 0) {
        seen.End = p.Points.back().X;
        for (std::size_t j = 1; j < p.Points.size() && seen.Fall < 0; ++j) {
          if (p.Points[j].Y - p.Points[j - 1].Y > 20) seen.Fall = p.Points[j].X;
        }
      }
      if (p.What == Kind::Line && p.Pen == clRed && p.X1 == p.X2) seen.Marks.push_back(p.X1);
    }
    return seen;
  };
  const Seen at1000 = pictureAt(1000);
  ASSERT_GE(at1000.Fall, 0);
  ASSERT_EQ(at1000.Marks.size(), 2u);
  for (const int32_t rate : {250, 2000}) {
    SCOPED_TRACE(std::to_string(rate) + " Hz");
    const Seen seen = pictureAt(rate);
    EXPECT_NEAR(seen.End, at1000.End, 2);
    EXPECT_NEAR(seen.Fall, at1000.Fall, 2);
    ASSERT_EQ(seen.Marks.size(), at1000.Marks.size());
    for (std::size_t k = 0; k < seen.Marks.size(); ++k)
      EXPECT_NEAR(seen.Marks[k], at1000.Marks[k], 2);
  }
}

}  // namespace
}  // namespace velmora::testing
