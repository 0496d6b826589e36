#pragma once

// The test program's QApplication (offscreen under CTest) is made by a global test environment in
// UiTestSupport.cpp; the scripted dialogs are those of tests/support.
#include "support/ScriptedDialogs.h"
