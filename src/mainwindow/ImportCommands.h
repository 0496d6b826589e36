#pragma once

#include <optional>
#include <string>

#include "mainwindow/DisplayCommands.h"
#include "mainwindow/ImportForm.h"
#include "mainwindow/Ports.h"
#include "mainwindow/Workspace.h"

namespace velmora {

// The text recordings before their data are read: the two prompts of an NI file, the import
// window with its three panels, and the smoothing of NI recordings. What they prepare is read by
// FileCommands::OpenTextRecording.
class ImportCommands {
 public:
  ImportCommands(Workspace& ws, Dialogs& dialogs, Host& host, DisplayCommands& displays)
      : ws_(ws), dialogs_(dialogs), host_(host), displays_(displays) {}

  // The two prompts of ReadNITextFile: the number of samples and the signal length. Nothing on
  // Cancel, and then nothing has changed.
  std::optional<TextImport> AskNIText(const std::string& path);

  // Stores the path as the file of its kind (4, 5, 6) and shows the import window for it.
  void LoadImportFile(int32_t importType, const std::string& path);
  // File > Import > "Electrogram file": the window as it was left.
  void ShowImportWindowAsLeft();
  void FieldEdited(ImportField field, const std::string& text);
  // "Ok" of the visible panel: the window is hidden and the import to read is given. A field that
  // is not a valid number stops with its message and leaves the window up.
  std::optional<TextImport> OkClick();
  // "Cancel": the window is hidden, display A redrawn; the recording in use stays as it was.
  void CancelClick();

  // General > "smoothing (only NI files!)".
  void SmoothingClick();

 private:
  void ShowImportWindow();
  void InitNashvillePanel();
  void InitManchesterPanel();
  void ReadAucklandHeader();
  // The panel's edit fields as an import of its kind.
  TextImport TakePanelFields(InputKind kind);
  // Holds the samples to MaxNrSamples, with the panel's two warnings and a beep when it cuts.
  int32_t Truncated(int32_t nrSamples, ImportPanel& panel);

  Workspace& ws_;
  Dialogs& dialogs_;
  Host& host_;
  DisplayCommands& displays_;
};

}  // namespace velmora
