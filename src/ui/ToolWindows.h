#pragma once

#include <functional>

class QWidget;

namespace velmora {

// The program's secondary windows (mini map, preferences, statistics, print, ...), created hidden
// and owned by the main window. They are empty until their commands are built.
void CreateToolWindows(QWidget& owner);

// Closing `window` by its title bar runs `cancel` instead, as its Cancel button does: the core hides
// the window, so that what it shows and what the core holds stay the same.
void CloseAsCancel(QWidget& window, std::function<void()> cancel);

}  // namespace velmora
