#include "mainwindow/MainF.h"
#include "mainwindow/ValuePrompt.h"

namespace velmora {

void MainF::ShowTimeMapA() {
  Display& a = ws_.Display.A();
  a.Map = MapKind::Time;
  a.Kind = DisplayKind::Map;
  a.Bar.PressedKind = DisplayKind::Map;
  UpdateDisplay();
}

// The display keeps its kind: a map kind chosen while it shows electrograms is drawn once it
// shows a map.
void MainF::SetMapKind(DisplayId id, MapKind kind) {
  ws_.Display.Of(id).Map = kind;
  UpdateDisplay();
}

void MainF::IsochronePrompt() {
  // The colour scale divides by the width, so it is at least 1.
  if (const auto v = PromptInteger(dialogs_, {"Change isochones", "Give new isochrone value:"},
                                   ws_.Maps.IsochroneWidth, 1))
    ws_.Maps.IsochroneWidth = *v;
  UpdateDisplay();
}

void MainF::RefTimePrompt() {
  if (const auto v = PromptInteger(dialogs_, {"Change RefTime", "Give new RefTime:"}, ws_.Marks.RefTime, 0))
    ws_.Marks.RefTime = *v;
  UpdateDisplay();
}

}  // namespace velmora
