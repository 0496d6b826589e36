#pragma once

#include <functional>
#include <string>
#include <vector>

#include "mainwindow/Menu.h"

class QAction;
class QMenuBar;
class QWidget;

namespace velmora {

// The menu bar built once from the core's menu tree: one action per item, a menu per submenu.
// Sync copies captions, check marks, enabling and the hiding of empty recent-file entries.
class MenuView {
 public:
  using ClickHandler = std::function<void(MenuId)>;

  MenuView(QMenuBar& bar, const MenuModel& model, ClickHandler onClick);

  void Sync(const MenuModel& model);

 private:
  void Add(QWidget& parent, const MenuItem& item);
  void SyncItem(const MenuItem& item);

  // The text an action shows, as the core gave it.
  struct ShownText {
    std::string Caption;
    std::string ShortcutText;
  };

  std::vector<QAction*> actions_;    // by MenuId
  std::vector<ShownText> captions_;  // by MenuId
  ClickHandler onClick_;
};

}  // namespace velmora
