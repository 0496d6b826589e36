#pragma once

#include <cstdint>
#include <string>

#include "mainwindow/DisplayCommands.h"
#include "mainwindow/Ports.h"
#include "mainwindow/Workspace.h"

namespace velmora {

// File > Export > "to Mac" with its "CopyToMac" window, and "to RealBasic". Each file is built
// whole in memory and then written in one atomic save, so a failed save leaves the old file.
class MacExportCommands {
 public:
  MacExportCommands(Workspace& ws, Dialogs& dialogs, DisplayCommands& displays)
      : ws_(ws), dialogs_(dialogs), displays_(displays) {}

  void ShowCopyToMac();
  // OK with the item chosen in "Copy to Mac facility" (0 "Copy Map", 1 "Copy Electrograms",
  // 2 "Copy EleMap", -1 none).
  void OKbuttonClick(int32_t itemIndex);
  void CancelButtonClick();
  void SaveMarksToRealBasicClick();

 private:
  // The object file of display A for the item.
  std::string MacObjects(int32_t itemIndex);
  // Display A's map, computed and laid out in its paint box as its display shows it.
  std::string CopyMapOfDisplayA();

  Workspace& ws_;
  Dialogs& dialogs_;
  DisplayCommands& displays_;
};

}  // namespace velmora
