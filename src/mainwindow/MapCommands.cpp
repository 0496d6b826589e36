#include "mainwindow/MapCommands.h"
#include "mainwindow/ValuePrompt.h"

namespace velmora {

void MapCommands::IsochronePrompt() {
  // The colour scale divides by the width, so it is at least 1.
  if (const auto v = PromptInteger(dialogs_, {"Change isochones", "Give new isochrone value:"},
                                   ws_.Maps.IsochroneWidth, 1))
    ws_.Maps.IsochroneWidth = *v;
  displays_.UpdateDisplay();
}

void MapCommands::RefTimePrompt() {
  if (const auto v = PromptInteger(dialogs_, {"Change RefTime", "Give new RefTime:"}, ws_.Marks.RefTime, 0))
    ws_.Marks.RefTime = *v;
  displays_.UpdateDisplay();
}

}  // namespace velmora
