#include "ui/MenuView.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <utility>

namespace velmora {
namespace {

// The caption as Qt shows it: '&' is not a mnemonic here (file names may hold one), and a key
// listed after a tab appears in the shortcut column without being registered.
QString ActionText(const MenuItem& item) {
  QString text = QString::fromStdString(item.Caption).replace('&', "&&");
  if (!item.ShortcutText.empty()) text += '\t' + QString::fromStdString(item.ShortcutText);
  return text;
}

}  // namespace

MenuView::MenuView(QMenuBar& bar, const MenuModel& model, ClickHandler onClick)
    : actions_(static_cast<std::size_t>(MenuId::Count), nullptr),
      captions_(static_cast<std::size_t>(MenuId::Count)),
      onClick_(std::move(onClick)) {
  for (const MenuItem& item : model.Bar())
    Add(bar, item);
  Sync(model);
}

void MenuView::Add(QWidget& parent, const MenuItem& item) {
  QAction* action = nullptr;
  if (item.Items.empty()) {
    action = new QAction(&parent);
    action->setCheckable(item.Checkable);
    if (!item.Shortcut.empty()) action->setShortcut(QKeySequence(QString::fromStdString(item.Shortcut)));
    const MenuId id = item.Id;
    QObject::connect(action, &QAction::triggered, action, [this, id] { onClick_(id); });
  } else {
    auto* menu = new QMenu(&parent);
    for (const MenuItem& child : item.Items)
      Add(*menu, child);
    action = menu->menuAction();
  }
  parent.addAction(action);
  actions_[static_cast<std::size_t>(item.Id)] = action;
}

void MenuView::Sync(const MenuModel& model) {
  for (const MenuItem& item : model.Bar())
    SyncItem(item);
}

// Sync runs after every command, mouse moves included: an action is told only what changed, so an
// unchanged menu costs no conversions and no repaints.
void MenuView::SyncItem(const MenuItem& item) {
  const auto index = static_cast<std::size_t>(item.Id);
  QAction* action = actions_[index];
  ShownText& shown = captions_[index];
  if (item.Caption != shown.Caption || item.ShortcutText != shown.ShortcutText) {
    shown = {item.Caption, item.ShortcutText};
    action->setText(ActionText(item));
  }
  if (action->isEnabled() != item.Enabled) action->setEnabled(item.Enabled);
  if (action->isCheckable() && action->isChecked() != item.Checked) action->setChecked(item.Checked);
  const bool visible = RecentIndex(item.Id) == 0 || !item.Caption.empty();
  if (action->isVisible() != visible) action->setVisible(visible);
  for (const MenuItem& child : item.Items)
    SyncItem(child);
}

}  // namespace velmora
