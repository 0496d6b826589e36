#pragma once

#include <QIcon>

namespace velmora {

// The program's icon for its windows: the one the desktop's icon theme has for "velmora" (the
// installed one), else the drawing built into the program, so that a run from the build folder
// shows it too.
QIcon ProgramIcon();

}  // namespace velmora
