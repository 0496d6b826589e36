#include "mainwindow/Settings.h"

#include <vector>

#include "mainwindow/MenuCommands.h"
#include "mainwindow/SettingsKeys.h"
#include "mainwindow/Workspace.h"
#include "recording/Errors.h"

namespace velmora {

Settings TakeSettings(const Workspace& ws) {
  Settings settings = DefaultSettings();
  for (const SettingKey& key : SettingKeys())
    key.Take(ws, settings);
  return settings;
}

void CheckSettings(const Settings& settings) {
  for (const SettingKey& key : SettingKeys()) {
    if (!key.Accepts(key.Get(settings)))
      throw FormatError("The setting " + key.FullName() + " (" + key.Caption + ") must be " +
                        key.AcceptedText() + ".");
  }
}

void ApplySettings(const Settings& settings, Workspace& ws) {
  CheckSettings(settings);
  // The toggles of the menu name what their next click does: those whose setting changes are
  // renamed as a click would rename them; the others keep their captions.
  std::vector<const MenuCommand*> toggles;
  std::vector<bool> before;
  for (const MenuCommand& row : MenuCommands()) {
    if (row.Toggle.Setting == nullptr || row.Toggle.CaptionOn.empty()) continue;
    toggles.push_back(&row);
    before.push_back(row.Toggle.Setting(ws));
  }
  for (const SettingKey& key : SettingKeys())
    key.Apply(settings, ws);
  for (std::size_t i = 0; i < toggles.size(); ++i) {
    const MenuCommand& row = *toggles[i];
    const bool on = row.Toggle.Setting(ws);
    if (on != before[i]) ws.Menu.Item(row.Id).Caption = on ? row.Toggle.CaptionOn : row.Toggle.CaptionOff;
  }
  // The grouping of marks into waves depends on the wave differences.
  ws.Marks.WavesOutdated = true;
}

}  // namespace velmora
