#include "electrograms/MarkOps.h"
#include "mainwindow/ExportCommands.h"
#include "mainwindow/ExportFiles.h"
#include "output/MarksFromText.h"
#include "recording/Errors.h"

namespace velmora {
namespace {

// Empties the table for marks that replace it: their slots get no amplitudes of the marks before,
// and the connections between those marks go with them.
void ClearMarks(Workspace& ws) {
  for (int k = 1; k <= ws.Marks.NrMarks; ++k)
    (*ws.Marks.AmplSlope)[static_cast<std::size_t>(k)] = AmplSlopeRecord{};
  ws.Marks.NrMarks = 0;
  if (ws.Connections.NrConnections > 0) ws.Connections.ConnectionsChanged = true;
  ws.Connections.NrConnections = 0;
}

// Appends the marks as hand marks of the given type.
void AddTextMarks(Workspace& ws, const std::vector<TextMark>& read, MarkType type) {
  MarkTable& marks = ws.Marks;
  const int32_t attribute = marks.MarkAttribute;
  marks.MarkAttribute = 1;
  for (const TextMark& m : read) {
    AddMarkRecord(marks, m.EleNr, m.Time, TypeCode(type));
    (*marks.AmplSlope)[static_cast<std::size_t>(marks.NrMarks)] = AmplSlopeRecord{};
  }
  marks.MarkAttribute = attribute;
  marks.MarksChanged = true;
  marks.WavesOutdated = true;
}

}  // namespace

void ExportCommands::ReadMarksFromText() {
  if (!RecordingOpen()) return;
  const std::optional<std::string> path = dialogs_.OpenFile("Marks from .txt", {{"Text files", "*.txt"}},
                                                            marksFilterIndex_, RecordingFolder(ws_));
  if (!path) return;
  // Read whole before anything changes: a refused file leaves the table as it was.
  const std::vector<TextMark> read = ReadMarksText(*path);
  const Answer answer = dialogs_.Warning(
      std::to_string(read.size()) + " marks were read from " + *path +
      ".\nAdd them to the marks of the recording?\nYes: add them. No: replace the marks of the recording "
      "with them. Cancel: leave the marks as they are.");
  if (answer == Answer::Cancel) return;
  const bool replace = answer == Answer::No;
  const std::size_t room = static_cast<std::size_t>(MaxMarks - (replace ? 0 : ws_.Marks.NrMarks));
  if (read.size() > room) {
    throw FormatError(*path + ": holds " + std::to_string(read.size()) +
                      " marks, but the mark table has room for " + std::to_string(room) +
                      "; no mark was read");
  }
  if (replace) ClearMarks(ws_);
  AddTextMarks(ws_, read, ws_.Display.Mouse().MarkType);
  displays_.UpdateDisplay();
}

}  // namespace velmora
