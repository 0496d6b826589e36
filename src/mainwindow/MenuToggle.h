#pragma once

#include "mainwindow/Menu.h"

namespace velmora {

// A bool setting switched from the menu; the item's caption names what the next click does.
template <typename Settings>
struct MenuToggle {
  MenuId Id;
  bool Settings::*Setting;
  const char* CaptionOn;   // shown while the setting is on
  const char* CaptionOff;  // shown while it is off
};

// Switches the setting of the toggle of id, if one of toggles has it, and renames its item.
template <typename Settings, std::size_t N>
bool SwitchToggle(const MenuToggle<Settings> (&toggles)[N], MenuId id, Settings& settings, MenuModel& menu) {
  for (const MenuToggle<Settings>& toggle : toggles) {
    if (toggle.Id != id) continue;
    bool& on = settings.*toggle.Setting;
    on = !on;
    menu.Item(id).Caption = on ? toggle.CaptionOn : toggle.CaptionOff;
    return true;
  }
  return false;
}

}  // namespace velmora
