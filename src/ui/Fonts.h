#pragma once

#include <QColor>
#include <QFont>

#include "electrograms/Canvas.h"

namespace velmora {

// The face the displays, their title bars and the main window's panels are laid out for,
// "Liberation Sans", at a size in pixels: narrow enough that labels fit the places the pixel
// layout gives them.
QFont DisplayFont(int pixelSize, bool bold = false);

// Whether the system really has the displays' face, rather than a substitute of other widths.
bool DisplayFontInstalled();

// The face of the small windows, "DejaVu Sans", at a size in pixels.
QFont PixelFont(int pixelSize, bool bold = false);

// The main window's font: the displays' face at 14 pixels, the size every text width of the core
// is measured in.
QFont StandardFont();

// A core colour (0x00BBGGRR) as a Qt colour.
QColor ToQColor(Color color);

}  // namespace velmora
