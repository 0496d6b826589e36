#include "mainwindow/SettingsCommands.h"

#include <string>
#include <vector>

#include "mainwindow/ExportFiles.h"
#include "mainwindow/Preferences.h"
#include "mainwindow/SettingsFile.h"

namespace velmora {
namespace {

const std::vector<FileFilter>& SettingsFileTypes() {
  static const std::vector<FileFilter> types = {{"Settings files", "*.toml"}, {"All files", "*"}};
  return types;
}

}  // namespace

void SettingsCommands::SaveSettings() {
  const auto path = dialogs_.SaveFile("Save settings", SettingsFileTypes(), filterIndex_,
                                      RecordingFolder(ws_), "velmora.toml");
  if (!path) return;
  // Like an export, a settings file never replaces a recording or a file that belongs to one.
  RefuseExportOverInputs(ws_, *path);
  WriteSettingsFile(*path, TakeSettings(ws_));
  dialogs_.Information("The settings have been saved to " + *path + ".");
}

void SettingsCommands::LoadSettings() {
  const auto path =
      dialogs_.OpenFile("Load settings", SettingsFileTypes(), filterIndex_, RecordingFolder(ws_));
  if (!path) return;
  Settings settings;
  try {
    // Keys the file leaves out keep the settings in use.
    settings = ReadSettingsFile(*path, TakeSettings(ws_));
  } catch (const VelmoraError& error) {
    dialogs_.Error(std::string(error.what()) + " No setting has been changed.");
    return;
  }
  ApplySettings(settings, ws_);
  PrefForm& form = ws_.Pref;
  if (form.Visible) {
    LoadPrefControls(ws_, form.Controls);
    form.FailedControl = 0;
    ++form.Loads;
  }
  displays_.UpdateDisplay();
}

}  // namespace velmora
