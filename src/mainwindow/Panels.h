#pragma once

#include "mainwindow/Workspace.h"

namespace velmora {

// Sizes of the two display panels from the client area: stacked when WideMatrix, else side by side.
void SetPanels(Workspace& ws);

// Places the right-hand buttons of both title bars and shows the controls each display kind uses.
void SetTitleBars(Workspace& ws);

// Makes the display the one being drawn: the drawing layer targets it alone.
void FocusDisplay(Workspace& ws, DisplayId id);

// Paint-box size of a display panel (the panel between its title bar and its time scroll bar);
// display B is drawn with display A's size.
int PaintWidth(const PanelState& panels);
int PaintHeight(const PanelState& panels);

// Size of display A's panel above its time scroll bar, title bar included: the electrograms of
// both displays are laid out in it (their plot area ends 50 px above its bottom), and their
// clearing rectangle covers it.
int PanelWidth(const PanelState& panels);
int PanelHeight(const PanelState& panels);

}  // namespace velmora
