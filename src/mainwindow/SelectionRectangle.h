#pragma once

#include <optional>

#include "electrograms/AutoMarking.h"
#include "mainwindow/DisplayState.h"

namespace velmora {

// The selection rectangle over an electrogram display. Ctrl going down releases a free rectangle
// and, while Ctrl is not held already, fixes the anchor at the mouse; moving the mouse with Ctrl
// held drags the rubber band from the anchor; the release of a key after a drag leaves the
// rectangle as the free rectangle, which a click inside marks and D inside deletes, until Shift or
// Ctrl releases it.

// Ctrl alone went down.
void RectangleCtrlDown(DisplayState& d);
// Shift alone went down.
void RectangleShiftDown(DisplayState& d);
// The mouse moved over display id, showing `kind`, to its MouseX, MouseY.
void DragRectangle(DisplayState& d, DisplayId id, DisplayKind kind);
// A key went up.
void RectangleKeyUp(DisplayState& d);
void ReleaseFreeRectangle(DisplayState& d);

// The rectangle being dragged or left over display id, if there is one.
std::optional<PixelRect> RectangleOf(const DisplayState& d, DisplayId id);
// The free rectangle of display id when the mouse is inside it.
std::optional<PixelRect> FreeRectangleUnderMouse(const DisplayState& d, DisplayId id);

}  // namespace velmora
