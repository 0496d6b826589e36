#pragma once

#include "electrograms/ElgLayout.h"
#include "mainwindow/DisplayCommands.h"
#include "mainwindow/Ports.h"
#include "mainwindow/Workspace.h"

namespace velmora {

// Connections between marks: the keys over the electrograms, the "Connections" menu, the
// selection of the traces the automatic builder starts from, and the import of a connections file.
class ConnectionCommands {
 public:
  ConnectionCommands(Workspace& ws, Dialogs& dialogs, DisplayCommands& displays)
      : ws_(ws), dialogs_(dialogs), displays_(displays) {}

  // Keys 1, 2, Y, F and Z at the mouse over display id, whose electrograms have `layout`; false
  // for any other key.
  bool Key(DisplayId id, char key, const ElgLayout& layout);
  // A click left of the plot area on a trace's electrode number selects the electrode or takes
  // the selection away; false when the click was elsewhere.
  bool ClickOnElectrodeNumber(DisplayId id, const ElgLayout& layout);

  void MakeConnections();
  void SelectShownTraces();
  void ClearSelection();
  void ImportConnections();

 private:
  // The electrode pair of keys Y and F: the cursor electrode and the one before it when the mouse
  // is in the upper half of the trace's band, else the one after it.
  void PickPair(const Display& under, const ElgLayout& layout);

  Workspace& ws_;
  Dialogs& dialogs_;
  DisplayCommands& displays_;
};

}  // namespace velmora
