#pragma once

#include <optional>

#include "mainwindow/MainF.h"

class QKeyEvent;
class QWidget;

namespace velmora {

// The key of a Qt key event as the core knows it.
KeyCode ToKeyCode(int qtKey);
KeyModifiers ToModifiers(const QKeyEvent& event);
// The character a key press types when it is one the displays react to: a printable ASCII
// character typed without Ctrl or Alt.
std::optional<char> TypedCharacter(const QKeyEvent& event);
// Text fields keep their keys; every other control of the window leaves them to the displays.
bool TakesText(const QWidget* widget);

}  // namespace velmora
