#pragma once

#include <cstdint>

#include "recording/Progress.h"
#include "recording/RecordingStore.h"

namespace velmora {

// The channels and rows of ElgData that a smoothing pass works on.
struct SmoothedPart {
  int FirstChannel = 1;
  int LastChannel = 0;
  int32_t Rows = 0;
};

// What the smoothing command smooths in the recording in memory. An imported recording (an NI, a
// Nashville, Auckland or Manchester text file, an EDF or BDF file) is smoothed on the channels its
// load filled and on the rows it filled, as many as its length holds at its rate, so that the mean
// never takes in the zeros past its end or channels it left empty. An E00 recording is smoothed on
// channels 1..NINrChannels and on the rows its load wrote: the last 20 rows of its length were not
// written and hold zeros or what an earlier recording left there.
SmoothedPart PartToSmooth(const RecordingStore& store);

// The smoothing of a loaded recording in place: sample s of each channel of the part becomes the
// mean of the 20 samples after it, s + 1 .. s + 20 (not s itself), rounded with halves to even;
// the last 20 samples keep their values, so a recording of 20 samples or fewer stays as it is.
// Samples 0 .. part.Rows - 1, held to the rows and channels of ElgData. Reports one step per
// channel, captioned "smoothing ele nr = " c.
void SmoothChannels(RecordingStore& store, const SmoothedPart& part, Progress& progress);

// The same on channels 1..channels and samples 0 .. samples - 1.
void SmoothChannels(RecordingStore& store, int channels, int32_t samples, Progress& progress);

}  // namespace velmora
