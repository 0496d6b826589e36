#include "ui/MenuView.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <utility>

namespace velmora {
namespace {

// The items the core checks and unchecks; the others never show a check mark.
bool IsCheckable(MenuId id) {
  switch (id) {
    case MenuId::ATimeMap:
    case MenuId::AIntervalMap:
    case MenuId::AElectrodeMap:
    case MenuId::ACountMap:
    case MenuId::AAmplitude:
    case MenuId::ASlope:
    case MenuId::BTimeMap:
    case MenuId::BIntervalMap:
    case MenuId::BElectrodeMap:
    case MenuId::BCountMap:
    case MenuId::BAmplitude:
    case MenuId::BSlope:
    case MenuId::ASlowWave:
    case MenuId::ASpike:
    case MenuId::AMarkType3:
    case MenuId::BSlowWave:
    case MenuId::BSpike:
    case MenuId::BMarkType3:
    case MenuId::TileRectangle:
    case MenuId::TileSquare:
    case MenuId::ShowWaveStatistics:
    case MenuId::ShowAmplitudeSlope:
    case MenuId::AAnalyse:
    case MenuId::ShowSWandSpikes:
    case MenuId::ShowMiniMap:
    case MenuId::ExpandMap:
    case MenuId::PlotOnlyDots:
    case MenuId::PlotLocalTimes:
    case MenuId::AutomaticPositioning:
      return true;
    default:
      return false;
  }
}

// The caption as Qt shows it: '&' is not a mnemonic here (file names may hold one), and a key
// listed after a tab appears in the shortcut column without being registered.
QString ActionText(const MenuItem& item) {
  QString text = QString::fromStdString(item.Caption).replace('&', "&&");
  if (!item.ShortcutText.empty()) text += '\t' + QString::fromStdString(item.ShortcutText);
  return text;
}

}  // namespace

MenuView::MenuView(QMenuBar& bar, const MenuModel& model, ClickHandler onClick)
    : actions_(static_cast<std::size_t>(MenuId::Count), nullptr), onClick_(std::move(onClick)) {
  for (const MenuItem& item : model.Bar())
    Add(bar, item);
  Sync(model);
}

void MenuView::Add(QWidget& parent, const MenuItem& item) {
  QAction* action = nullptr;
  if (item.Items.empty()) {
    action = new QAction(&parent);
    action->setCheckable(IsCheckable(item.Id));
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

void MenuView::SyncItem(const MenuItem& item) {
  QAction* action = actions_[static_cast<std::size_t>(item.Id)];
  action->setText(ActionText(item));
  action->setEnabled(item.Enabled);
  if (action->isCheckable()) action->setChecked(item.Checked);
  action->setVisible(RecentIndex(item.Id) == 0 || !item.Caption.empty());
  for (const MenuItem& child : item.Items)
    SyncItem(child);
}

}  // namespace velmora
