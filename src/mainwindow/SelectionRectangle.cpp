/*
 * Turns key and mouse events into a selection rectangle held in DisplayState. The corners stay in
 * the state after a rectangle is gone, so RectDragging and FreeRectangle tell whether they count.
 */
#include "mainwindow/SelectionRectangle.h"

#include <algorithm>

namespace velmora {

void ReleaseFreeRectangle(DisplayState& d) {
  d.FreeRectangle = false;
}

void RectangleCtrlDown(DisplayState& d) {
  ReleaseFreeRectangle(d);
  d.CtrlRect = true;
  // Ctrl going down again while held must not move the anchor; RectangleKeyUp makes it free again.
  if (!d.CtrlAnchorFree) return;
  d.CtrlAnchorFree = false;
  d.RectDisplay = d.UnderMouse;
  d.AnchorX = d.Mouse().MouseX;
  d.AnchorY = d.Mouse().MouseY;
}

void RectangleShiftDown(DisplayState& d) {
  ReleaseFreeRectangle(d);
  d.CtrlRect = false;
}

void DragRectangle(DisplayState& d, DisplayId id, DisplayKind kind) {
  // Mouse positions belong to one display, so a drag is followed only over the display that holds
  // the anchor.
  if (!d.CtrlRect || d.CtrlAnchorFree || id != d.RectDisplay || kind != DisplayKind::Electrograms) return;
  const Display& over = d.Of(id);
  // Sorting allows a drag in any direction: anchor (50, 40) and mouse (20, 70) give X 20 to 50 and
  // Y 40 to 70.
  d.RectX1 = std::min(d.AnchorX, over.MouseX);
  d.RectX2 = std::max(d.AnchorX, over.MouseX);
  d.RectY1 = std::min(d.AnchorY, over.MouseY);
  d.RectY2 = std::max(d.AnchorY, over.MouseY);
  // Without both width and height there is no drag, so merely tapping Ctrl leaves no rectangle.
  d.RectDragging = d.RectX1 < d.RectX2 && d.RectY1 < d.RectY2;
}

void RectangleKeyUp(DisplayState& d) {
  if (d.RectDragging) d.FreeRectangle = true;
  d.CtrlAnchorFree = true;
  d.RectDragging = false;
  d.CtrlRect = false;
}

std::optional<PixelRect> RectangleOf(const DisplayState& d, DisplayId id) {
  if (!(d.RectDragging || d.FreeRectangle) || id != d.RectDisplay) return std::nullopt;
  return PixelRect{d.RectX1, d.RectY1, d.RectX2, d.RectY2};
}

std::optional<PixelRect> FreeRectangleUnderMouse(const DisplayState& d, DisplayId id) {
  if (!d.FreeRectangle) return std::nullopt;
  const std::optional<PixelRect> rect = RectangleOf(d, id);
  if (!rect || !rect->Contains(d.Of(id).MouseX, d.Of(id).MouseY)) return std::nullopt;
  return rect;
}

}  // namespace velmora
