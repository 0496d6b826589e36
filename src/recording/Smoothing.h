#pragma once

#include <cstdint>

#include "recording/Progress.h"
#include "recording/RecordingStore.h"

namespace velmora {

// The smoothing of a loaded recording in place: sample s of each channel 1..channels becomes the
// mean of the 20 samples after it, s + 1 .. s + 20 (not s itself), rounded with halves to even;
// the last 20 samples keep their values, so a recording of 20 samples or fewer stays as it is.
// Samples 0 .. samples - 1, held to the rows of ElgData. Reports one step per channel, captioned
// "smoothing ele nr = " c.
void SmoothChannels(RecordingStore& store, int channels, int32_t samples, Progress& progress);

}  // namespace velmora
