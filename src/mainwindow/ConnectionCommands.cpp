/*
 * Turns keys, clicks and menu choices into changes of the connection table and of the trace
 * selection, then redraws through the display commands. The table, the picked electrode pair and
 * the selection live in the workspace, so one command's result is the next one's input: clicks or
 * SelectShownTraces fill the selection that MakeConnections starts from. Each path that adds
 * connections drops duplicates before it redraws.
 */
#include "mainwindow/ConnectionCommands.h"

#include <string>
#include <vector>

#include "maps/ConnectionFile.h"
#include "maps/Connections.h"
#include "recording/Numeric.h"

namespace velmora {
namespace {

// A connection entered again takes the place of the one before, as the connections file keeps
// only the last of equal entries: the table never holds two, so that saving it changes nothing in
// it and undo and redo lead to the tables as they were.
void KeepOnlyTheLast(ConnectionState& c) {
  RemoveDuplicateConnections(c);
}

}  // namespace

// The border is the middle of the trace's band, counted from trace 1 at the top of the plot area.
// With a spacing of 40 and a top of 10, trace 3 gives 3 * 40 + 10 - 20 = 110: over electrode 7, a
// mouse at 109 picks 6 and 7, and one at 110 picks 7 and 8.
void ConnectionCommands::PickPair(const Display& under, const ElgLayout& layout) {
  ConnectionState& c = ws_.Connections;
  const int32_t middle =
      under.CursorTrace * layout.TraceSpacing + layout.EleArea.Top - Round(layout.TraceSpacing / 2.0);
  if (under.MouseY < middle) {
    c.ConnEle1 = under.CursorEle - 1;
    c.ConnEle2 = under.CursorEle;
  } else {
    c.ConnEle1 = under.CursorEle;
    c.ConnEle2 = under.CursorEle + 1;
  }
}

// Letters match in upper case only, so a caller has to pass 'Y' and not 'y'.
bool ConnectionCommands::Key(DisplayId id, char key, const ElgLayout& layout) {
  const Display& under = ws_.Display.Of(id);
  ConnectionState& c = ws_.Connections;
  switch (key) {
    case '1':
      displays_.UpdateDisplay();
      PickFirstMark(c, ws_.Marks, under.CursorEle, under.CursorTime);
      return true;
    case '2': {
      bool full = false;
      const int appended = PickSecondMark(c, ws_.Marks, under.CursorEle, under.CursorTime, full);
      KeepOnlyTheLast(c);
      // The beep and the redraw are decided apart: full comes back through the reference, while a
      // press that appended nothing leaves the picture as it is.
      if (full) dialogs_.Beep();
      if (appended > 0) displays_.UpdateDisplay();
      return true;
    }
    case 'Y':
      // The pair goes into the shared connection state, so it has to be picked before the call
      // below, which is given that state and no electrodes of its own.
      PickPair(under, layout);
      if (ConnectNearestMarks(c, ws_.Marks, under.CursorTime) != PairResult::Appended) dialogs_.Beep();
      KeepOnlyTheLast(c);
      displays_.UpdateDisplay();
      return true;
    case 'F':
      PickPair(under, layout);
      DeleteConnectionsBetween(c, c.ConnEle1, c.ConnEle2);
      displays_.UpdateDisplay();
      return true;
    case 'Z':
      DeleteSpanningConnections(c, under.CursorEle, under.CursorTime);
      displays_.UpdateDisplay();
      return true;
    default:
      return false;
  }
}

bool ConnectionCommands::ClickOnElectrodeNumber(DisplayId id, const ElgLayout& layout) {
  const Display& shown = ws_.Display.Of(id);
  if (shown.Kind != DisplayKind::Electrograms || !ws_.Store.FileLoaded) return false;
  if (shown.MouseX > layout.EleArea.Left || shown.CursorTrace < 1) return false;
  const int32_t e = shown.CursorEle;
  // The electrode number is used as an index next, so anything outside 1 to MaxChannels has to be
  // turned away here.
  if (e < 1 || e > MaxChannels) return false;
  int32_t& selected = ws_.Traces.EleSelected[static_cast<std::size_t>(e)];
  // A selected electrode's slot holds its own number, any other slot NoValue: slot 12 goes from
  // NoValue to 12 on one click and back on the next.
  selected = selected == NoValue ? e : NoValue;
  displays_.UpdateDisplay();
  return true;
}

void ConnectionCommands::MakeConnections() {
  if (!HasSelectedStartTrace(ws_.Traces, ws_.Matrix)) {
    // Nothing to start from: say how to select rather than do nothing without a word.
    dialogs_.Information(
        "Make Connections joins the marks of each selected trace to those of the trace below it, but "
        "no trace with one below it is selected: click a trace's electrode number to select it, or "
        "choose Connections > \"select shown traces\".");
    return;
  }
  // Over the window of the electrogram view drawn last.
  BuildConnections(ws_.Connections, ws_.Marks, ws_.Traces, ws_.Matrix, ws_.Display.BegTime,
                   ws_.Display.WinTime);
  KeepOnlyTheLast(ws_.Connections);
  displays_.UpdateDisplay();
}

// Adds to the selection without clearing it first, so electrodes selected earlier stay selected
// even when no trace shows them now. Traces count from 1, and one without an electrode is skipped
// because NoValue is no index.
void ConnectionCommands::SelectShownTraces() {
  for (int i = 1; i <= ws_.Traces.NrTraces; ++i) {
    const int32_t e = TraceElectrode(ws_.Traces, ws_.Matrix, i);
    if (e != NoValue) ws_.Traces.EleSelected[static_cast<std::size_t>(e)] = e;
  }
  displays_.UpdateDisplay();
}

void ConnectionCommands::ClearSelection() {
  ws_.Traces.EleSelected.fill(NoValue);
  displays_.UpdateDisplay();
}

void ConnectionCommands::ImportConnections() {
  static const std::vector<FileFilter> filters = {{"Connection files", "*.C*"}, {"All files", "*"}};
  int filterIndex = 0;
  const std::optional<std::string> path =
      dialogs_.OpenFile("Open connections file", filters, filterIndex, "");
  // A cancelled dialog leaves the memo and the table untouched.
  if (!path) return;
  // The whole file is read and checked before the table changes.
  const ConnectionRead read = ReadConnectionsFile(*path);
  std::vector<std::string>& memo = ws_.Texts.Memo1;
  memo.push_back(ws_.Store.ElgFileName);
  memo.push_back(std::to_string(read.SigLength));
  memo.push_back(std::to_string(read.Announced));
  AdoptConnections(ws_.Connections, read);
  KeepOnlyTheLast(ws_.Connections);
  // Counted after the duplicates are gone, so this can be lower than the number the file
  // announced, which is noted just above it.
  memo.push_back("new nr connect: " + std::to_string(ws_.Connections.NrConnections));
  if (read.NotTaken > 0) {
    dialogs_.Information(std::to_string(read.NotTaken) + " connection(s) of " + *path +
                         " could not be taken: the table holds " + std::to_string(MaxConnections) + ".");
  }
  displays_.UpdateDisplay();
}

}  // namespace velmora
