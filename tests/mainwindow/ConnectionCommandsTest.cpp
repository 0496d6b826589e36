/*
 * Drives the main window with simulated keys, mouse moves, clicks and menu commands on a loaded
 * recording, then checks the connection table, the drawn lines, the dialogs and the saved file.
 * The fixture fixes the shown time window, so a test can name a time and a trace and have them
 * turned into the pixel a command acts on. Marks and connections are often put straight into the
 * workspace first, so a test exercises just the command it is about. Results are mostly compared
 * through a list that leaves out deleted entries.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "electrograms/MarkOps.h"
#include "maps/ConnectionFile.h"
#include "recording/Files.h"
#include "support/OpenedGridRecording.h"

namespace velmora {
namespace {

using ::testing::HasSubstr;
using Kind = testing::RecordingCanvas::Kind;

// A loaded 10 s recording on an 8 x 2 grid (traces 1..8 show electrodes 17..24), display A
// showing 1000 ms from 2000 ms on.
struct ConnectionCommands : testing::OpenedGridRecording {
  ConnectionCommands() : OpenedGridRecording({.Frames = 10000}) {}
  void SetUp() override {
    OpenedGridRecording::SetUp();
    ws->Display.A().BegTime = 2000;
    ws->Display.A().WinTime = 1000;
    // XOf and MoveTo read the layout of display A, so the new time window has to be applied before
    // a test places the mouse.
    main.UpdateDisplay();
  }
  const ElgLayout& Layout() const { return ws->Display.A().Elg; }
  // The 2000 repeats the BegTime set in SetUp, and the two must change together. With 10000 frames
  // in 10 s a sample lasts 1 ms, so a time difference serves directly as a number of samples: 2400
  // lies 400 samples right of the left edge.
  int XOf(int time) const { return Layout().EleArea.Left + Round((time - 2000) * Layout().PixPerSample); }
  // The mouse at a time on a trace, `dy` pixels below its base line.
  void MoveTo(int time, int trace, int dy = 0) {
    main.PaintMouseMove(DisplayId::A, XOf(time), TraceBaseLine(Layout(), trace) + dy, 4000, 4000);
  }
  // The key event carries no position. The command uses the last mouse position, so the move must
  // come first.
  void Press(char key, int time, int trace, int dy = 0) {
    MoveTo(time, trace, dy);
    main.FormKeyPress(key);
  }
  // Entries count from 1, and a deleted entry can still lie within NrConnections. Tests that
  // delete therefore compare this list and not the counter.
  std::vector<ConnEntry> InUse() const {
    std::vector<ConnEntry> entries;
    for (int k = 1; k <= ws->Connections.NrConnections; ++k) {
      if (!IsDeleted(ws->Connections.Entry(k))) entries.push_back(ws->Connections.Entry(k));
    }
    return entries;
  }
  // Counts everything recorded since Drawn was last cleared, so callers clear it just before the
  // drawing they want to measure. One connection arrow adds three lines.
  int FuchsiaLines() const {
    int n = 0;
    for (const auto& p : canvasA.Drawn)
      n += p.What == Kind::Line && p.Pen == clFuchsia;
    return n;
  }
  // Reads raw bytes so that the CR LF line ends stay visible to the comparisons.
  std::string ConnectionsFile() const {
    const std::vector<uint8_t> bytes = ReadWholeFile(home.File("gut12.C00"));
    return std::string(bytes.begin(), bytes.end());
  }
};

using Entries = std::vector<ConnEntry>;

TEST_F(ConnectionCommands, Keys1And2JoinTwoMarksAndTheArrowIsDrawn) {
  AddMarkRecord(ws->Marks, 18, 2400, 1);
  AddMarkRecord(ws->Marks, 19, 2600, 1);
  Press('2', 2600, 3);  // without key 1: nothing
  EXPECT_EQ(ws->Connections.NrConnections, 0);
  // The mouse is 50 ms off the mark on purpose: the connection must take the mark's time, 2400,
  // and not the mouse's 2450. Key 2 below does the same with 2550 and 2600.
  Press('1', 2450, 2);
  EXPECT_EQ(ws->Connections.ConnTime1, 2400);
  canvasA.Drawn.clear();
  Press('2', 2550, 3);
  EXPECT_EQ(InUse(), (Entries{{18, 2400, 19, 2600, 1}}));
  EXPECT_TRUE(ws->Connections.ConnectionsChanged);
  EXPECT_EQ(FuchsiaLines(), 3);
  // Hidden connections are not drawn; the caption names what the next click does.
  main.MenuClick(MenuId::HideConnections);
  EXPECT_EQ(ws->Menu.Item(MenuId::HideConnections).Caption, "show connections");
  canvasA.Drawn.clear();
  main.UpdateDisplay();
  EXPECT_EQ(FuchsiaLines(), 0);
}

TEST_F(ConnectionCommands, AConnectionIsDrawnOnlyFromAShownTraceThatIsNotTheLast) {
  // Traces 1 to 4 now show electrodes 17 to 20, which makes electrode 20 the last shown one and
  // leaves 30 outside.
  ws->Traces.NrTraces = 4;
  ws->Connections.Append({18, 2400, 19, 2600, 1});  // trace 2 to 3: drawn
  ws->Connections.Append({20, 2400, 21, 2600, 1});  // starts on the last trace
  ws->Connections.Append({30, 2400, 31, 2600, 1});  // its A electrode is not shown
  canvasA.Drawn.clear();
  main.UpdateDisplay();
  EXPECT_EQ(FuchsiaLines(), 3);
}

TEST_F(ConnectionCommands, KeyYJoinsTheNearestMarksOfThePairAtTheMouse) {
  AddMarkRecord(ws->Marks, 18, 2400, 1);
  AddMarkRecord(ws->Marks, 19, 2300, 1);
  AddMarkRecord(ws->Marks, 20, 2900, 1);
  Press('y', 2500, 3, -3);  // the upper half of trace 3: electrodes 18 and 19
  // The last field is -1 because the mark on the second electrode is earlier, 2300 against 2400.
  // In the next pair 2900 follows 2300, so it is 1.
  EXPECT_EQ(InUse(), (Entries{{18, 2400, 19, 2300, -1}}));
  Press('Y', 2500, 3, 3);  // the lower half: 19 and 20
  EXPECT_EQ(InUse().back(), (ConnEntry{19, 2300, 20, 2900, 1}));
  const int beeps = dialogs.Beeps;
  Press('Y', 2500, 5, 3);  // 21 and 22 have no marks
  EXPECT_EQ(dialogs.Beeps, beeps + 1);
  EXPECT_EQ(InUse().size(), 2u);
}

TEST_F(ConnectionCommands, KeysFAndZDeleteAtTheMouse) {
  ws->Connections.Append({18, 2400, 19, 2600, 1});
  ws->Connections.Append({19, 2400, 20, 2600, 1});
  ws->Connections.Append({20, 2400, 21, 2600, 1});
  // All three connections span 2500, so the electrode pair under the mouse alone decides which one
  // goes.
  Press('f', 2500, 3, 3);  // 19 and 20
  EXPECT_EQ(InUse(), (Entries{{18, 2400, 19, 2600, 1}, {20, 2400, 21, 2600, 1}}));
  Press('z', 2400, 2);  // on TimeA: spanned not strictly
  EXPECT_EQ(InUse().size(), 2u);
  // 2500 lies strictly between 2400 and 2600, so the connection starting on electrode 18 goes. The
  // one from electrode 20 spans the same time but starts on another trace.
  Press('Z', 2500, 2);
  EXPECT_EQ(InUse(), (Entries{{20, 2400, 21, 2600, 1}}));
}

TEST_F(ConnectionCommands, AClickOnAnElectrodeNumberSelectsTheTraceForMakeConnections) {
  AddMarkRecord(ws->Marks, 18, 2400, 1);
  AddMarkRecord(ws->Marks, 19, 2500, 1);
  AddMarkRecord(ws->Marks, 20, 2600, 1);
  main.MenuClick(MenuId::MakeConnections);
  EXPECT_EQ(ws->Connections.NrConnections, 0);
  main.PaintMouseMove(DisplayId::A, 10, TraceBaseLine(Layout(), 2), 4000, 4000);
  canvasA.Drawn.clear();
  main.PaintClick(DisplayId::A);
  // A selected electrode holds its own number at its index, an unselected one NoValue.
  EXPECT_EQ(ws->Traces.EleSelected[18], 18);
  EXPECT_FALSE(ws->Display.ClickArmed);
  // The selected trace is drawn green.
  bool green = false;
  for (const auto& p : canvasA.Drawn)
    green = green || (p.What == Kind::Polyline && p.Pen == clGreen);
  EXPECT_TRUE(green);
  main.MenuClick(MenuId::MakeConnections);
  // Marks on 19 and 20 could be joined too, but only 18 is selected as a start.
  EXPECT_EQ(InUse(), (Entries{{18, 2400, 19, 2500, 1}}));
  main.MenuClick(MenuId::SelectShownTraces);
  for (int e = 17; e <= 24; ++e)
    EXPECT_EQ(ws->Traces.EleSelected[e], e);
  EXPECT_EQ(ws->Traces.EleSelected[25], NoValue);
  main.MenuClick(MenuId::MakeConnections);
  EXPECT_EQ(InUse().back(), (ConnEntry{19, 2500, 20, 2600, 1}));
  main.MenuClick(MenuId::ClearSelection);
  EXPECT_EQ(ws->Traces.EleSelected[18], NoValue);
  // The mouse still rests on the number of electrode 18, so the first click selects it and the
  // second takes the selection back.
  main.PaintClick(DisplayId::A);
  main.PaintClick(DisplayId::A);
  EXPECT_EQ(ws->Traces.EleSelected[18], NoValue);
}

// With no selected trace to start from, "Make Connections" says what to select instead of doing
// nothing without a word.
TEST_F(ConnectionCommands, MakeConnectionsWithoutASelectedTraceSaysWhatToSelect) {
  struct Case {
    std::vector<int> Selected;
    bool Told;
  };
  // Electrode 24 is on the last shown trace and 25 is not shown, so neither can start a
  // connection. One usable start is enough to suppress the message, as 17 does beside 24.
  const Case cases[] = {{{}, true}, {{24}, true}, {{25}, true}, {{18}, false}, {{24, 17}, false}};
  AddMarkRecord(ws->Marks, 18, 2400, 1);
  AddMarkRecord(ws->Marks, 19, 2500, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.Selected));
    ws->Traces.EleSelected.fill(NoValue);
    for (const int e : c.Selected)
      ws->Traces.EleSelected[static_cast<std::size_t>(e)] = e;
    dialogs.Informations.clear();
    main.MenuClick(MenuId::MakeConnections);
    if (c.Told) {
      ASSERT_EQ(dialogs.Informations.size(), 1u);
      EXPECT_THAT(dialogs.Informations[0], HasSubstr("click a trace's electrode number to select it"));
      EXPECT_THAT(dialogs.Informations[0], HasSubstr("\"select shown traces\""));
    } else {
      EXPECT_TRUE(dialogs.Informations.empty());
    }
  }
  // Electrode 17 has no mark, so the last case adds nothing although it gives no message.
  EXPECT_EQ(InUse(), (Entries{{18, 2400, 19, 2500, 1}}));
}

TEST_F(ConnectionCommands, SaveWritesTheConnectionsAfterTheMarksEachOnce) {
  AddMarkRecord(ws->Marks, 18, 2400, 1);
  AddMarkRecord(ws->Marks, 19, 2600, 1);
  for (int twice = 0; twice < 2; ++twice) {
    Press('1', 2400, 2);
    Press('2', 2600, 3);
  }
  main.MenuClick(MenuId::SaveMarks);
  EXPECT_EQ(dialogs.Informations,
            (std::vector<std::string>{"Marks have been saved ", "Connections have been saved "}));
  EXPECT_FALSE(ws->Connections.ConnectionsChanged);
  EXPECT_THAT(ConnectionsFile(), HasSubstr("\r\n2\r\n"));
  // The blank line directly before the row shows that it is the only one: a second copy would
  // stand between them.
  EXPECT_THAT(ConnectionsFile(), ::testing::EndsWith("\r\n\r\n18\t2400\t19\t2600\t1\r\n"));
  // Nothing changed: nothing is written or told.
  dialogs.Informations.clear();
  main.MenuClick(MenuId::SaveMarks);
  EXPECT_TRUE(dialogs.Informations.empty());
}

TEST_F(ConnectionCommands, QuitAndOpeningAnotherRecordingOfferToSaveChangedConnections) {
  // No mark is touched here, so the question on closing comes from the connections alone.
  ws->Connections.Append({18, 2400, 19, 2600, 1});
  dialogs.Warnings = {Answer::Cancel};
  main.MenuClick(MenuId::Quit);
  EXPECT_FALSE(host.Closed);
  EXPECT_THAT(dialogs.Errors, ::testing::IsEmpty());
  dialogs.Warnings = {Answer::Cancel};
  EXPECT_FALSE(main.FormCloseQuery());
  // Yes saves them, and the other recording opens with an empty table.
  dialogs.Warnings = {Answer::Yes};
  // Saving has to happen before the table is emptied for the newly opened recording, or the file
  // would lack this entry.
  OpenE00(recording);
  EXPECT_THAT(ConnectionsFile(), HasSubstr("18\t2400\t19\t2600\t1"));
  EXPECT_EQ(ws->Connections.NrConnections, 0);
  EXPECT_FALSE(ws->Connections.ConnectionsChanged);
  dialogs.Warnings = {};
  main.MenuClick(MenuId::Quit);
  EXPECT_TRUE(host.Closed);
}

TEST_F(ConnectionCommands, ImportReadsAFileAndRefusesAMalformedOneLeavingTheTable) {
  const std::string good =
      testing::WriteTextFile(home, "other.C00",
                             "other.C00\r\n9000\r\n5\r\n\r\n\r\n0\r\n0\r\n0\r\n\r\n18\t2400\t19\t2600\t1\r\n"
                             "19\t2400\t20\t2300\t-1\r\n");
  ws->Texts.Memo1.clear();
  dialogs.Files = {good};
  main.MenuClick(MenuId::ImportConnections);
  EXPECT_EQ(InUse(), (Entries{{18, 2400, 19, 2600, 1}, {19, 2400, 20, 2300, -1}}));
  // The 5 is echoed from the file's third line, while the 2 is the number of entries really read.
  EXPECT_EQ(ws->Texts.Memo1,
            (std::vector<std::string>{ws->Store.ElgFileName, "9000", "5", "new nr connect: 2"}));
  EXPECT_FALSE(ws->Connections.ConnectionsChanged);
  EXPECT_EQ(ws->Connections.ConnFileName, "other.C00");
  const std::string bad =
      testing::WriteTextFile(home, "bad.C00", "bad\n1\n1\n\n\n\n\n\n\n300\t1\t18\t2\t1\n");
  dialogs.Files = {bad};
  main.MenuClick(MenuId::ImportConnections);
  ASSERT_EQ(dialogs.Errors.size(), 1u);
  EXPECT_THAT(dialogs.Errors[0], HasSubstr("line 10: EleA 300"));
  EXPECT_EQ(InUse().size(), 2u);
  EXPECT_EQ(ws->Connections.ConnFileName, "other.C00");
  // Cancel reads nothing.
  main.MenuClick(MenuId::ImportConnections);
  EXPECT_EQ(InUse().size(), 2u);
}

TEST_F(ConnectionCommands, ImportSaysHowManyEntriesTheTableCouldNotTake) {
  std::string text = "big.C00\n10000\n3002\n\n\n\n\n\n\n";
  // Each entry has its own times, so none repeats another and exactly 3002 - 3000 = 2 are left
  // over.
  for (int k = 0; k < 3002; ++k)
    text += "18\t" + std::to_string(k) + "\t19\t" + std::to_string(k + 100) + "\t1\n";
  dialogs.Files = {testing::WriteTextFile(home, "big.C00", text)};
  main.MenuClick(MenuId::ImportConnections);
  EXPECT_EQ(ws->Connections.NrConnections, MaxConnections);
  ASSERT_EQ(dialogs.Informations.size(), 1u);
  EXPECT_THAT(dialogs.Informations[0], HasSubstr("2 connection(s) of "));
  EXPECT_THAT(dialogs.Informations[0], HasSubstr("could not be taken: the table holds 3000."));
  // Key 2 at the full table appends nothing and beeps.
  AddMarkRecord(ws->Marks, 18, 2400, 1);
  AddMarkRecord(ws->Marks, 19, 2600, 1);
  Press('1', 2400, 2);
  const int beeps = dialogs.Beeps;
  Press('2', 2600, 3);
  EXPECT_EQ(ws->Connections.NrConnections, MaxConnections);
  EXPECT_EQ(dialogs.Beeps, beeps + 1);
}

}  // namespace
}  // namespace velmora
