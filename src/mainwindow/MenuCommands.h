#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "mainwindow/Menu.h"

namespace velmora {

struct Commands;
struct Workspace;

// A bool setting switched by its item; the caption names what the next click does. Empty
// captions leave the item's caption as it is.
struct MenuToggle {
  bool& (*Setting)(Workspace&) = nullptr;
  std::string_view CaptionOn;   // shown once the setting is on
  std::string_view CaptionOff;  // shown once it is off
};

// One item of the menu: where it sits, what it shows and what it does. An item is enabled when it
// has something to do (a handler, a toggle or a submenu) and its enabling rule holds.
struct MenuCommand {
  MenuId Id = MenuId::Count;
  MenuId Parent = MenuId::Count;  // Count: the menu bar itself
  std::string_view Caption;
  std::string_view Shortcut;      // the key that triggers the item ("Ctrl+O", "F1")
  std::string_view ShortcutText;  // a key listed beside the caption that an earlier item receives
  MenuToggle Toggle;              // switched before Run
  void (*Run)(Commands&, MenuId) = nullptr;
  bool (*Checked)(const Workspace&) = nullptr;            // the item shows a check mark while this holds
  bool (*Enabled)(const Workspace&) = nullptr;            // the item is enabled only while this holds
  std::string (*CaptionNow)(const Workspace&) = nullptr;  // the caption, where it follows the state
};

// Every item of the menu bar, each menu's items in their order, parents before their children.
const std::vector<MenuCommand>& MenuCommands();
// The row of id; every id but Count has one.
const MenuCommand& MenuCommandOf(MenuId id);

// Switches the row's toggle, if it has one, and renames its item.
void SwitchToggle(const MenuCommand& row, Workspace& ws);
// Sets the check marks and the enabling that follow the state, from the rows' rules.
void ApplyMenuRules(const Workspace& ws, MenuModel& menu);

}  // namespace velmora
