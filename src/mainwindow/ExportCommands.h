#pragma once

#include <string>

#include "mainwindow/DisplayCommands.h"
#include "mainwindow/Ports.h"
#include "mainwindow/Workspace.h"

namespace velmora {

// The text exports of the File menu and the import of marks from text. Every file is written
// whole or not at all: a failed write leaves the old file as it was and says why.
class ExportCommands {
 public:
  ExportCommands(Workspace& ws, Dialogs& dialogs, DisplayCommands& displays)
      : ws_(ws), dialogs_(dialogs), displays_(displays) {}

  // "Electrogram to .txt": the traces of the electrogram window, into the recording's folder.
  void SaveTracesText();
  void SaveMarksToText();
  void SaveMarksToAnimationFile();
  void SaveSingleEleMarks();
  void SaveDataInMatrixFormat();
  // "All Marks in One Electrogram" shows the electrode panel; its "Ok" exports the marks of the
  // electrode typed (17..255), its "Cancel" hides it.
  void AllMarksInOneElectrogram();
  void ElectrodePanelOk(const std::string& typed);
  void ElectrodePanelCancel();
  // "Tavrel File": the raw signals of the 24 x 10 grid, into the recording's folder.
  void SaveTavrelFile();
  // "Marks from .txt": the marks of a "Marks to .txt" file, added to the table or in its place.
  void ReadMarksFromText();

 private:
  // Beeps when no recording is open: the exports have nothing to write then.
  bool RecordingOpen();
  // Asks for the file and writes the text built for it, then redraws; Cancel writes nothing.
  template <typename BuildText>
  void ExportWithDialog(const std::string& title, const std::string& proposedName, BuildText build);
  // Writes a file of fixed name into the recording's folder and says where.
  void WriteBesideRecording(const std::string& name, const std::string& text, const std::string& what);

  Workspace& ws_;
  Dialogs& dialogs_;
  DisplayCommands& displays_;
  int marksFilterIndex_ = 0;
};

}  // namespace velmora
