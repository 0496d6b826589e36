#include "mainwindow/MainF.h"
#include "mainwindow/MenuToggle.h"
#include "mainwindow/ValuePrompt.h"

namespace velmora {
namespace {

struct MapKindItem {
  MenuId Id;
  int Display;
  int32_t Kind;
};

constexpr MapKindItem kMapKindItems[] = {
    {MenuId::ATimeMap, 1, 0},      {MenuId::AIntervalMap, 1, 3}, {MenuId::AElectrodeMap, 1, 2},
    {MenuId::ACountMap, 1, 1},     {MenuId::AAmplitude, 1, 4},   {MenuId::ASlope, 1, 5},
    {MenuId::AVelocities, 1, 6},   {MenuId::BTimeMap, 2, 0},     {MenuId::BIntervalMap, 2, 3},
    {MenuId::BElectrodeMap, 2, 2}, {MenuId::BCountMap, 2, 1},    {MenuId::BAmplitude, 2, 4},
    {MenuId::BSlope, 2, 5},
};

constexpr MenuToggle<MapSettings> kMapToggles[] = {
    {MenuId::HideGrid, &MapSettings::ShowMapGrid, "hide Grid", "show Grid"},
    {MenuId::HideColors, &MapSettings::ShowMapColors, "hide map colors", "show map colors"},
    {MenuId::HideDigits, &MapSettings::ShowMapDigits, "hide map digits", "show map digits"},
    {MenuId::PlotIsochrones, &MapSettings::PlotIsochrones, "hide Isochrones", "show Isochrones"},
    {MenuId::PlotArrows, &MapSettings::PlotArrows, "hide Arrows", "plot Arrows"},
};

}  // namespace

bool MainF::MapMenuClick(MenuId id) {
  DisplayState& d = ws_.Display;
  for (const MapKindItem& item : kMapKindItems) {
    if (item.Id != id) continue;
    (item.Display == 1 ? d.MapKindA : d.MapKindB) = item.Kind;
    if (id == MenuId::ATimeMap) {
      d.DisplayKindA = KindMap;
      ws_.Panels.TitleBarA.PressedKind = KindMap;
    }
    UpdateDisplay();
    return true;
  }
  if (SwitchToggle(kMapToggles, id, ws_.Maps, ws_.Menu)) {
    UpdateDisplay();
    return true;
  }
  switch (id) {
    case MenuId::ChangeIsochrones:
      // The colour scale divides by the width, so it is at least 1.
      if (const auto v = PromptInteger(dialogs_, {"Change isochones", "Give new isochrone value:"},
                                       ws_.Maps.IsochroneWidth, 1))
        ws_.Maps.IsochroneWidth = *v;
      break;
    case MenuId::ReferenceTime:
      if (const auto v =
              PromptInteger(dialogs_, {"Change RefTime", "Give new RefTime:"}, ws_.Marks.RefTime, 0))
        ws_.Marks.RefTime = *v;
      break;
    case MenuId::ShowSWandSpikes:
      ws_.Maps.ShowSWandSpikes = !ws_.Maps.ShowSWandSpikes;
      break;
    default:
      return false;
  }
  UpdateDisplay();
  return true;
}

}  // namespace velmora
