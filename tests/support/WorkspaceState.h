#pragma once

#include <map>
#include <string>

#include "mainwindow/Workspace.h"

namespace velmora::testing {

// Everything an open, an import or a matrix change could replace, as text by name, so that a test
// can tell that a refused command left the program exactly as it was.
std::map<std::string, std::string> StateOf(const Workspace& ws);

}  // namespace velmora::testing
