/*
 * Drives the main window by menu ids and by the OK and Cancel calls of the waveform settings
 * window, on a recording that the fixture has already opened. Each test then reads the outcome
 * from the workspace `ws`, from the drawing calls recorded by `canvasA`, or from the collected
 * error dialogs. Recorded calls pile up, so a test that counts or measures them clears the list
 * just before the command it examines. Settings that a redraw depends on are put into `ws` before
 * that command.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "electrograms/MarkOps.h"
#include "support/OpenedGridRecording.h"

namespace velmora {
namespace {

using Kind = testing::RecordingCanvas::Kind;

// The 8 x 2 grid of electrodes 17..32 over 3000 ms.
struct Waveforms : testing::OpenedGridRecording {
  std::size_t Polylines() const {
    std::size_t n = 0;
    for (const auto& p : canvasA.Drawn)
      if (p.What == Kind::Polyline) ++n;
    return n;
  }
};

TEST_F(Waveforms, DisplayAShowsOneWaveformPerCell) {
  canvasA.Drawn.clear();
  main.MenuClick(MenuId::AElgWaveforms);
  const Display& a = ws->Display.A();
  EXPECT_EQ(a.Kind, DisplayKind::Electrograms);
  EXPECT_EQ(a.EleView, 2);
  EXPECT_EQ(a.Bar.PressedKind, DisplayKind::Electrograms);
  EXPECT_EQ(Polylines(), 16u);
  EXPECT_EQ(ws->Waveform.WaveSignalLength, a.WinTime);
  // The plain electrograms come back with their own item.
  main.MenuClick(MenuId::AElectrograms);
  EXPECT_EQ(ws->Display.A().EleView, 0);
}

TEST_F(Waveforms, TheGridAndItsLabelsLieInThePaintBoxUnderTheTitleBarAndAboveTheTimeBar) {
  struct Case {
    int ClientWidth, ClientHeight, TimeBarHeight;
  };
  const Case cases[] = {{1000, 625, 0}, {1000, 625, 17}, {1200, 775, 16}, {700, 525, 0}, {640, 181, 17}};
  main.MenuClick(MenuId::AElgWaveforms);
  for (const Case& c : cases) {
    main.SetClientSize(c.ClientWidth, c.ClientHeight, c.TimeBarHeight);
    // Cleared after the resize, so that only the redraw by UpdateDisplays is measured.
    canvasA.Drawn.clear();
    main.MenuClick(MenuId::UpdateDisplays);
    // The paint box: the panel less the 25-pixel title bar and the time bar.
    const int paintHeight = c.ClientHeight - TitleBarHeight - c.TimeBarHeight;
    // For 625 and 17 the paint height is 625 - 25 - 17 = 583, so the lowest line must end up in
    // rows 552 to 582.
    int lowestLine = 0, lowestLabel = 0, labels = 0;
    for (const auto& p : canvasA.Drawn) {
      if (p.What == Kind::Line) lowestLine = std::max({lowestLine, p.Y1, p.Y2});
      if (p.What == Kind::Text) {
        lowestLabel = std::max(lowestLabel, p.Y1 + canvasA.TextHeight(p.Text));
        ++labels;
      }
    }
    const std::string size = std::to_string(c.ClientWidth) + " x " + std::to_string(c.ClientHeight);
    EXPECT_EQ(labels, 2 * (8 + 2)) << size;
    // A line's Y is a pixel row and must stay below the height, while a label's bottom is its top
    // plus the text height, one past its last row, and may equal it.
    EXPECT_LT(lowestLine, paintHeight) << size;
    EXPECT_LE(lowestLabel, paintHeight) << size;
    // The cells fill the paint box less its border: 20 above, 30 below for the labels.
    EXPECT_GT(lowestLine, paintHeight - 30 - 2) << size;
  }
}

TEST_F(Waveforms, MarkAlignDrawsOnlyTheCellsWithAMarkInTheWindow) {
  AddMarkRecord(ws->Marks, 18, 1500, 1);
  AddMarkRecord(ws->Marks, 30, 2500, 1);
  AddMarkRecord(ws->Marks, 31, 2500, 2);  // another mark type
  ws->Waveform.WaveMarkAlign = true;
  main.MenuClick(MenuId::AElgWaveforms);
  canvasA.Drawn.clear();
  main.MenuClick(MenuId::UpdateDisplays);
  // Electrodes 18 and 30 count; 31 has only a mark of type 2 and stays empty.
  EXPECT_EQ(Polylines(), 2u);
  EXPECT_EQ(ws->Display.MapKind, MapKind::Time);
  EXPECT_EQ(ws->Map.Cell(2, 1).Value, 1500);
}

TEST_F(Waveforms, AlignedCellsAreCentredOnTheActivationWhateverTheReferenceTime) {
  AddMarkRecord(ws->Marks, 18, 1800, 1);
  ws->Marks.RefTime = 2000;
  ws->Waveform.WaveMarkAlign = true;
  ws->Display.A().BegTime = 1000;
  ws->Display.A().WinTime = 2000;
  canvasA.Drawn.clear();
  main.MenuClick(MenuId::AElgWaveforms);
  EXPECT_EQ(ws->Waveform.WaveSignalLength, 2000);
  // The mark at 1800 less half the 2000 ms window gives 800. Counted from the reference time the
  // mark would be at -200, which must not shift the start.
  EXPECT_EQ(ws->Waveform.WaveStart, 1800 - 1000);
  EXPECT_EQ(Polylines(), 1u);
}

TEST_F(Waveforms, TheSettingsWindowOpensWithTheSettings) {
  main.MenuClick(MenuId::ElgWaveSettings);
  EXPECT_TRUE(ws->WaveF.Visible);
  EXPECT_EQ(ws->WaveF.Fields, (WaveFormFields{"1000", true, false, false, true}));
}

TEST_F(Waveforms, OkStoresTheFieldsAndClosesTheWindow) {
  main.MenuClick(MenuId::ElgWaveSettings);
  // Each flag is the opposite of its opening value, so one left unstored would show. The blanks
  // around 2500 must not stop the conversion.
  main.WaveFormOk({" 2500 ", false, true, true, false});
  const WaveformSettings& s = ws->Waveform;
  EXPECT_FALSE(ws->WaveF.Visible);
  EXPECT_EQ(s.WaveSignalLength, 2500);  // display A shows plain electrograms: nothing replaced it
  EXPECT_FALSE(s.WaveGrid);
  EXPECT_TRUE(s.WaveMarkAlign);
  EXPECT_TRUE(s.WavePlotElgNr);
  EXPECT_FALSE(s.WaveGridLabel);
}

TEST_F(Waveforms, TextThatIsNoNumberStopsOkAndKeepsTheWindowAndTheFlags) {
  main.MenuClick(MenuId::ElgWaveSettings);
  // The second character is a letter O. The flags differ from the stored ones, so storing them
  // before the number is checked would fail the test.
  main.WaveFormOk({"1O00", false, true, true, false});
  ASSERT_EQ(dialogs.Errors.size(), 1u);
  EXPECT_NE(dialogs.Errors[0].find("\"1O00\""), std::string::npos) << dialogs.Errors[0];
  EXPECT_TRUE(ws->WaveF.Visible);
  EXPECT_EQ(ws->Waveform.WaveSignalLength, 1000);
  EXPECT_TRUE(ws->Waveform.WaveGrid);
  EXPECT_FALSE(ws->Waveform.WaveMarkAlign);
}

TEST_F(Waveforms, CancelClosesTheWindowAndRedraws) {
  main.MenuClick(MenuId::ElgWaveSettings);
  canvasA.Drawn.clear();
  main.WaveFormCancel();
  EXPECT_FALSE(ws->WaveF.Visible);
  EXPECT_FALSE(canvasA.Drawn.empty());
  EXPECT_TRUE(ws->Waveform.WaveGrid);
}

}  // namespace
}  // namespace velmora
