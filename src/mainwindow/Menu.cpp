/*
 * Turns the flat rows of MenuCommands into the tree the window shows, and keeps an index from id
 * to item so that state changes reach an item without a search.
 */
#include "mainwindow/Menu.h"

#include "mainwindow/MenuCommands.h"

namespace velmora {
namespace {

// The item of a row with its submenu, built from the rows whose parent it is.
MenuItem Build(const MenuCommand& row, const std::vector<MenuCommand>& rows) {
  MenuItem item;
  item.Id = row.Id;
  item.Caption = row.Caption;
  item.Shortcut = row.Shortcut;
  item.ShortcutText = row.ShortcutText;
  item.Checkable = row.Checked != nullptr;
  for (const MenuCommand& child : rows) {
    if (child.Parent == row.Id) item.Items.push_back(Build(child, rows));
  }
  // A row with no action, no toggle and no children starts grey, as "composite wave map" does.
  item.Enabled = row.Run != nullptr || row.Toggle.Setting != nullptr || !item.Items.empty();
  return item;
}

}  // namespace

MenuModel::MenuModel() : index_(static_cast<std::size_t>(MenuId::Count), nullptr) {
  const std::vector<MenuCommand>& rows = MenuCommands();
  for (const MenuCommand& row : rows) {
    if (row.Parent == MenuId::Count) bar_.push_back(Build(row, rows));
  }
  // Indexing waits until bar_ is complete: a later push_back could move the items and leave the
  // stored pointers dangling.
  for (MenuItem& item : bar_)
    Index(item);
}

void MenuModel::Index(MenuItem& item) {
  index_[static_cast<std::size_t>(item.Id)] = &item;
  for (MenuItem& child : item.Items)
    Index(child);
}

const MenuItem* MenuModel::ItemForShortcut(const std::string& key) const {
  // ShortcutText is not compared, so "F1" finds the first recent file and not "Slow Wave".
  for (const MenuItem* item : index_) {
    if (item != nullptr && !item->Shortcut.empty() && item->Shortcut == key) return item;
  }
  return nullptr;
}

MenuId RecentEntry(int i) {
  return static_cast<MenuId>(static_cast<int>(MenuId::Recent1) + i - 1);
}

int RecentIndex(MenuId id) {
  const int i = static_cast<int>(id) - static_cast<int>(MenuId::Recent1) + 1;
  return i >= 1 && i <= 10 ? i : 0;
}

}  // namespace velmora
