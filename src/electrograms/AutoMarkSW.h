#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "electrograms/MarkTable.h"
#include "recording/Numeric.h"
#include "recording/RecordingStore.h"

namespace velmora {

// The last channel that holds samples of the open recording; the ones above hold zeros or what an
// earlier recording left there.
int32_t RecordingChannels(const RecordingStore& store);

// Standard deviation of electrode e over the first winTime rows of the recording (not the
// displayed window): the mean is the sum over rows 5..W divided by W, the deviations are taken over
// rows 1..W and divided by W - 1. W is cut to the rows the recording holds; 0 below two rows.
double CalcEleSD(const RecordingStore& store, int32_t e, int32_t winTime);

// The memo line of a standard deviation: "elesub=17 Stdev= 12.34".
std::string EleSDLine(int32_t e, double sd, const NumberFormat& format);

// What the slow-wave pass reads.
struct SWPassInput {
  const RecordingStore& Store;
  int32_t BegTime = 0;  // ms; the mean each electrode is compared with runs from its row + 5
  int32_t WinTime = 0;  // ms from the start that the standard deviation is taken over
  MarkType StoredType = MarkType::SlowWave;
};

// What the pass tells while it goes: the electrode it marks now, and that electrode's standard
// deviation.
struct SWPassProgress {
  std::function<void(int32_t e)> Electrode;
  std::function<void(int32_t e, double sd)> StandardDeviation;
};

// Automatic slow-wave marking of electrodes 17..256 that the recording holds: on each, every row
// from 5 to the last row the load wrote where the sample lies more than round(3 x standard
// deviation) below the electrode's mean is marked, unless a mark of this pass lies at most 1000 ms
// before it. The time stored is the row's time in ms. The marks are added electrode after
// electrode, each in time order, with attribute 2.
void AutoMarkAllSW(MarkTable& marks, const SWPassInput& in, const SWPassProgress& progress);

}  // namespace velmora
