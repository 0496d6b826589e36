#pragma once

#include "mainwindow/DisplayCommands.h"
#include "mainwindow/Ports.h"
#include "mainwindow/Workspace.h"

namespace velmora {

// File > "Print" and "Print dialog ...", and the buttons of the "Print Menu" window.
class PrintCommands {
 public:
  // Plugs the waves and the connections of the workspace into printing.
  PrintCommands(Workspace& ws, Dialogs& dialogs, Host& host, DisplayCommands& displays);

  // Shows the window with the panel group that suits the matrix, the last choices and the
  // recording's file information as caption.
  void Print1Click();
  // The printer dialog; once confirmed the window shows again as it was left (filled as by Print1Click
  // the first time).
  void Printersetup1Click();
  // Prints one page with the window's fields. A page printed to a file is never written over a
  // recording or its files, and the user is told where it went. When the printer cannot start or
  // the file cannot be written, the error goes to the caller and the window stays open with the
  // fields as they were entered.
  void OkClick(const PrintForm& fields);
  // Closes the window without printing; its fields stay as they were left for the printer dialog.
  void CancelClick(const PrintForm& fields);

 private:
  // The window's fields from the matrix, the last choices and the recording's file information.
  void FillPrintForm();

  Workspace& ws_;
  Dialogs& dialogs_;
  Host& host_;
  DisplayCommands& displays_;
};

}  // namespace velmora
