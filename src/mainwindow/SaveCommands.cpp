#include "mainwindow/FileCommands.h"
#include "maps/ConnectionFile.h"
#include "recording/Errors.h"

namespace velmora {

// A save is no edit: what it tidies in the tables on the way is not a step to undo.
void FileCommands::WriteMarks() {
  WriteMarkFile(ws_.MarkFile, ws_.Marks, ws_.Store.MatrixFileName, ws_.Texts.Memo1);
  ws_.History.Saved(ws_.Marks, ws_.Connections);
}

void FileCommands::WriteConnections() {
  SaveConnections(ws_.Connections, ws_.Store.ElgFileName, ws_.Store.SigLength);
  ws_.History.Saved(ws_.Marks, ws_.Connections);
}

void FileCommands::SaveMarksQuietly() {
  WriteMarks();
  ws_.Marks.MarksChanged = false;
}

void FileCommands::SaveMarksClick() {
  for (int i = 0; i < 20; ++i)
    dialogs_.Beep();
  if (ws_.Marks.MarksChanged) {
    WriteMarks();
    dialogs_.Information("Marks have been saved ");
  }
  if (ws_.Connections.ConnectionsChanged) {
    WriteConnections();
    dialogs_.Information("Connections have been saved ");
  }
  ws_.Marks.MarksChanged = false;
  ws_.Connections.ConnectionsChanged = false;
  displays_.UpdateDisplay();
}

bool FileCommands::SaveAlert() {
  dialogs_.Beep();
  const Answer answer =
      dialogs_.Warning("Some of the marks have been changed? Do you want to update these marks ?");
  if (answer == Answer::Cancel) return false;
  if (answer == Answer::No) return true;
  try {
    WriteMarks();
  } catch (const VelmoraError& e) {
    // The marks are still only in memory: say why and stay, rather than lose them.
    dialogs_.Error(e.what());
    return false;
  }
  return true;
}

// Losing the connections made since the last save would lose work as surely as losing marks.
bool FileCommands::ConnectionsSaveAlert() {
  dialogs_.Beep();
  const Answer answer = dialogs_.Warning(
      "Some of the connections have been changed? Do you want to update these connections ?");
  if (answer == Answer::Cancel) return false;
  if (answer == Answer::No) return true;
  try {
    WriteConnections();
  } catch (const VelmoraError& e) {
    dialogs_.Error(e.what());
    return false;
  }
  return true;
}

bool FileCommands::OfferToSaveChanges() {
  // Marks come first. Cancel or a failed write there ends the sequence, and the connections are
  // not asked about. With nothing changed the result is true without a question.
  if (ws_.Marks.MarksChanged && !SaveAlert()) return false;
  return !ws_.Connections.ConnectionsChanged || ConnectionsSaveAlert();
}

void FileCommands::QuitClick() {
  if (!OfferToSaveChanges()) return;
  host_.CloseMainWindow();
}

bool FileCommands::FormCloseQuery() {
  return OfferToSaveChanges();
}

}  // namespace velmora
