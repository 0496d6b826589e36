#include <algorithm>
#include <string>
#include <vector>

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

// Names the marks after the end of the recording (sigLength ms). They are taken all the same, so
// that nothing of the file is lost: a file of a longer recording keeps every mark it holds.
std::string AfterTheEnd(const std::vector<TextMark>& read, int32_t sigLength) {
  std::size_t n = 0;
  int32_t first = 0;
  int32_t last = 0;
  for (const TextMark& m : read) {
    if (m.Time <= sigLength) continue;
    first = n == 0 ? m.Time : std::min(first, m.Time);
    last = n == 0 ? m.Time : std::max(last, m.Time);
    ++n;
  }
  const std::string end = " after the end of the recording (" + std::to_string(sigLength) + " ms), ";
  if (n == 0) return "";
  if (n == 1)
    return "\n1 of them lies" + end + "at " + std::to_string(first) + " ms; it is read all the same.";
  return "\n" + std::to_string(n) + " of them lie" + end + "from " + std::to_string(first) + " to " +
         std::to_string(last) + " ms; they are read all the same.";
}

}  // namespace

void ExportCommands::ReadMarksFromText() {
  if (!RecordingOpen()) return;
  const std::optional<std::string> path = dialogs_.OpenFile("Marks from .txt", {{"Text files", "*.txt"}},
                                                            marksFilterIndex_, RecordingFolder(ws_));
  if (!path) return;
  // Read whole before anything changes: a refused file leaves the table as it was.
  const std::vector<TextMark> read = ReadMarksText(*path);
  if (read.empty()) {
    dialogs_.Information(*path + " holds no marks; the marks of the recording are unchanged.");
    return;
  }
  // What cannot be taken is refused before anything is asked.
  if (read.size() > static_cast<std::size_t>(MaxMarks)) {
    throw FormatError(*path + ": holds " + std::to_string(read.size()) + " marks, but the mark table holds " +
                      std::to_string(MaxMarks) + "; no mark was read");
  }
  const std::size_t room = static_cast<std::size_t>(MaxMarks - ws_.Marks.NrMarks);
  const bool canAdd = read.size() <= room;
  std::string question = (read.size() == 1 ? std::string("1 mark was read from ")
                                           : std::to_string(read.size()) + " marks were read from ") +
                         *path + "." + AfterTheEnd(read, ws_.Store.SigLength);
  if (canAdd) {
    question +=
        "\nAdd them to the marks of the recording?\nYes: add them. No: replace the marks of the recording "
        "with them. Cancel: leave the marks as they are.";
  } else {
    question += "\nThe mark table has room for " + std::to_string(room) +
                " more, so they can only replace the marks of the recording.\nReplace the marks of the "
                "recording with them?\nYes: replace them. No or Cancel: leave the marks as they are.";
  }
  const Answer answer = dialogs_.Warning(question);
  if (answer == Answer::Cancel || (!canAdd && answer != Answer::Yes)) return;
  if (!canAdd || answer == Answer::No) ClearMarks(ws_);
  AddTextMarks(ws_, read, ws_.Display.Mouse().MarkType);
  displays_.UpdateDisplay();
}

}  // namespace velmora
