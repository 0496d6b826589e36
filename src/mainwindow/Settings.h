#pragma once

#include "electrograms/ElgSettings.h"
#include "maps/MapSettings.h"
#include "output/OutputSettings.h"

namespace velmora {

struct Workspace;

// The settings of the recording store that a settings file carries.
struct StoreSettings {
  bool SmoothElectrograms = false;
  double Amplification = 0;
};

// Every setting of the Preferences dialog and of the menus that the analysis and its figures
// use, apart from any recording. The members mirror the workspace's own (Settings::Maps holds
// what Workspace::Maps holds), so that one expression names a setting in both; only the fields
// the settings file has a key for are settings: the others of these structs (a map's ColorBase,
// the number of waves) stay at their start values here and are never taken or applied.
struct Settings {
  DetectorSettings Detector;
  ElgDisplaySettings Elg;
  StoreSettings Store;
  MapSettings Maps;
  WaveSettings Waves;
  AnimationSettings Animation;
};

// The values the program starts with.
Settings DefaultSettings();

// The workspace's current settings.
Settings TakeSettings(const Workspace& ws);

// Checks every value against what its readers accept and throws a FormatError naming the first
// one that is refused; the settings file's reader has already checked the values it read, this
// guards settings built in code.
void CheckSettings(const Settings& settings);

// Puts the settings into the workspace, all or nothing: they are checked first, and a refusal
// throws before anything changes. The waves are computed again at the next update, and a menu
// item that names its setting's state gets the caption of the new state.
void ApplySettings(const Settings& settings, Workspace& ws);

}  // namespace velmora
