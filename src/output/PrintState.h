#pragma once

#include <functional>
#include <string>
#include <vector>

#include "maps/MapBuf.h"
#include "output/PrintBars.h"
#include "output/PrintElgPanel.h"
#include "output/PrintLayout.h"

namespace velmora {

// The fields of the "Print Menu" window, as the window shows them.
struct PrintForm {
  bool Visible = false;
  bool RectangleShown = true;  // the "Top/Bottom" group; otherwise the "Left/Right" one
  int32_t PanelIndex = 0;      // selected item of the shown panel group
  int32_t OrientationIndex = 0;
  std::string Caption;  // EditCaption
  bool OnlyMarks = false;
};

// What printing takes from the parts of the program that build waves and connections; the print
// commands plug in the workspace's. An empty step leaves its part out: a wave map then prints its
// outline without values, the electrograms without connections and the statistics bar with zeros.
struct PrintSteps {
  // Loads wave waveNr into the map (LoadMapBuf), for a display that shows a wave map.
  std::function<void(int32_t waveNr, MapBuf&)> LoadMapBuf;
  std::function<std::vector<PrintedConnection>()> Connections;
  std::function<PrintWaveStatistics()> WaveStatistics;
};

// The print settings kept between print commands.
struct PrintState {
  PrintPanel Panel = PrintPanel::A;
  PrintOrientation Orientation = PrintOrientation::Landscape;
  std::string PrintTitle;
  std::string MapDescription;  // put before the file name in the status bar
  PrintForm Form;
  bool FormFilled = false;  // the window has had its fields filled once
  PrintSteps Steps;
};

}  // namespace velmora
