#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "batch/BatchRecording.h"
#include "mainwindow/BatchCommandLine.h"

namespace velmora {

// What the program adds to the batch from above the core: the figures, drawn with the toolkit.
// Without them the batch refuses --figures.
struct BatchHooks {
  FigureStep Figures;
};

// The folder names of the recordings: each one's file name, with "-2", "-3", ... after the names
// that an earlier recording already took.
std::vector<std::string> RecordingFolderNames(const std::vector<std::string>& recordings);

// Runs velmora batch with its options: the recordings in parallel, `Jobs` at a time, each in a
// process of its own; a progress line on `progress` (rewritten in place when `terminal`, else one
// line per step); then the summary and the report of the output folder. Returns the exit status:
// 0 when every recording succeeded, 1 when some failed, 2 for options that cannot run.
int RunBatch(const BatchOptions& options, const BatchHooks& hooks, std::ostream& progress, bool terminal);

// The whole command: the arguments after "batch", parsed, run, with usage errors on `progress`.
int BatchMain(const std::vector<std::string>& args, const BatchHooks& hooks);

}  // namespace velmora
