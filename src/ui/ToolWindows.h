#pragma once

class QWidget;

namespace velmora {

// The program's secondary windows (mini map, preferences, statistics, print, ...), created hidden
// and owned by the main window. They are empty until their commands are built.
void CreateToolWindows(QWidget& owner);

}  // namespace velmora
