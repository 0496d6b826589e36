#pragma once

#include <string>

#include "mainwindow/DisplayCommands.h"
#include "mainwindow/Ports.h"
#include "mainwindow/Workspace.h"

namespace velmora {

// The Reference Table window: listing the reference marks, picking one as the origin of map times,
// inserting and deleting reference marks.
class ReferenceCommands {
 public:
  ReferenceCommands(Workspace& ws, Dialogs& dialogs, DisplayCommands& displays)
      : ws_(ws), dialogs_(dialogs), displays_(displays) {}

  void ShowReferenceTable();
  void UpdateReferenceTable();
  // A click on grid row `row`, counted from 0.
  void RefGridSelectCell(int row);
  // The texts of the window's edits after each change by the user.
  void InsertRefNrChange(const std::string& text);
  void InsertRefEleChange(const std::string& text);
  void InsertRefTimeChange(const std::string& text);
  void InsertButtonClick();
  void DeleteButtonClick();
  void OkbuttonClick();
  void CancelButtonClick();

 private:
  Workspace& ws_;
  Dialogs& dialogs_;
  DisplayCommands& displays_;
};

}  // namespace velmora
