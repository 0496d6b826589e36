#pragma once

#include "mainwindow/DisplayCommands.h"
#include "mainwindow/Ports.h"
#include "mainwindow/Workspace.h"

namespace velmora {

// The wave maps and the "Waves" menu: the waves are calculated when a wave map is drawn while
// they are outdated, over the whole recording, for the mark type of the display being drawn.
class WaveCommands : public WaveMapView {
 public:
  WaveCommands(Workspace& ws, Dialogs& dialogs, Host& host, DisplayCommands& displays);
  WaveCommands(const WaveCommands&) = delete;
  WaveCommands& operator=(const WaveCommands&) = delete;
  ~WaveCommands() override;

  void MapWave(DisplayId id) override;

  void GotoWavePrompt();
  void NextWave();
  void PreviousWave();
  void ChangeWaveDifference();
  // The wave difference of the mark type under the mouse follows the rhythm of the marks, or
  // again the typed one.
  void SwitchAutomaticWaveDifference();
  void CalculateWaves();

 private:
  // The waves of the marks of `type` into the wave tables, with the panel and its counter shown.
  void CalcWaves(MarkType type);

  Workspace& ws_;
  Dialogs& dialogs_;
  Host& host_;
  DisplayCommands& displays_;
};

}  // namespace velmora
