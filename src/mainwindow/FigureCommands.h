#pragma once

#include <string>

#include "mainwindow/DisplayCommands.h"
#include "mainwindow/Ports.h"
#include "mainwindow/PrintPorts.h"
#include "mainwindow/Workspace.h"

namespace velmora {

// The format a picture's file name asks for: ".svg" a drawing, ".png" an image at the scale the
// chosen file type gives (filter 1 twice the screen size). Throws InputOutputError for any other
// name.
FigureFormat FigureFormatOf(const std::string& path, int filterIndex);

// File > Export > "Display A as image ..." and "Display B as image ...": what a display shows,
// drawn again by its own painter onto a picture.
class FigureCommands {
 public:
  FigureCommands(Workspace& ws, Dialogs& dialogs, Host& host, DisplayCommands& displays)
      : ws_(ws), dialogs_(dialogs), host_(host), displays_(displays) {}

  // Asks for the file in a save dialog; a display that is not shown is answered with the beep.
  void ExportDisplayImage(DisplayId id);
  // Writes the picture of the display to path.
  void WriteDisplayImage(DisplayId id, const std::string& path, FigureFormat format);

 private:
  Workspace& ws_;
  Dialogs& dialogs_;
  Host& host_;
  DisplayCommands& displays_;
};

}  // namespace velmora
