#pragma once

#include <QColor>
#include <QFont>

#include "electrograms/Canvas.h"

namespace velmora {

// The program's standard face, "DejaVu Sans", at a size in pixels.
QFont PixelFont(int pixelSize, bool bold = false);

// The main window's font: 14 pixels, the size every text width of the core is measured in.
QFont StandardFont();

// A core colour (0x00BBGGRR) as a Qt colour.
QColor ToQColor(Color color);

}  // namespace velmora
