#pragma once

#include <string>
#include <vector>

#include "mainwindow/Workspace.h"
#include "maps/MapKind.h"

namespace velmora {

// Which figures of an analysed recording are written, and how.
struct FigureRequest {
  bool Svg = true;
  bool Png = true;
  // One wave map per wave of display A's mark type (the waves are calculated first when outdated).
  bool WaveMaps = true;
  // The maps of display A's window, each drawn as display A draws it.
  std::vector<MapKind> Maps = {MapKind::Time, MapKind::Interval, MapKind::Amplitude, MapKind::Velocity};
  // The printed page of the view the displays show, as File > Print prints it with the choices of
  // the print window, as PDF.
  bool PrintedPage = false;
  // The main window's client area the displays are laid out in when the workspace has none (a run
  // without a window); a workspace shown in a window keeps its own.
  int ClientWidth = 1200;
  int ClientHeight = 800;
};

// Writes the figures of the recording open in ws into dir (made when missing), named as
// output/FigureNames.h says, each drawn by the painter and at the size of display A, so a PNG holds
// the pixels display A shows for the same map. Each file is written whole or not at all and never
// over the recording or its files. With PNG figures, an overview picture of them all and its index
// are written as well, for pages that show many recordings. The displays show what they showed before
// afterwards. False, with the reason in error, when a figure could not be written; the figures written before
// it stay. Needs a QApplication; the offscreen platform will do, so no display is needed.
bool WriteRecordingFigures(Workspace& ws, const std::string& dir, const FigureRequest& request,
                           std::string& error);

}  // namespace velmora
