#pragma once

#include <cstdint>
#include <vector>

#include "electrograms/AutoMarkSW.h"
#include "electrograms/ElgSettings.h"
#include "electrograms/MarkTable.h"
#include "recording/RecordingStore.h"

namespace velmora {

// A downstroke the adaptive detector found on one electrode: the row of its steepest slope and
// that slope (negative).
struct SlopeEvent {
  int32_t Row = 0;
  float Slope = 0;
  bool operator==(const SlopeEvent&) const = default;
};

// How an electrode's downstrokes become its marks.
struct EventRules {
  int32_t MergeRows = 1;       // downstrokes closer than this are one (the deepest)
  int32_t RefractoryRows = 0;  // 0: half the electrode's own cycle
};

// Out of the downstrokes that reached the threshold (in time order), the ones to mark, in time
// order:
//  - downstrokes closer than MergeRows are one, the deepest;
//  - one shallower than a third of the electrode's typical deep downstroke (the 90th percentile of
//    their depths) is noise;
//  - of downstrokes closer than the refractory period only the deepest stays. Without a refractory
//    period set, it is half the electrode's cycle: the median interval between its downstrokes at
//    least half as deep as the typical one;
//  - an electrode with fewer than two downstrokes left carries no activity and gets no marks.
std::vector<SlopeEvent> SelectEvents(const std::vector<SlopeEvent>& found, const EventRules& rules);

// What the adaptive slow-wave pass reads.
struct AdaptivePassInput {
  const RecordingStore& Store;
  const AdaptiveDetectorSettings& Settings;
  MarkType StoredType = MarkType::SlowWave;
  // When set, a find within +-(DoubleWidth div 2) ms of a mark of StoredType already on its
  // electrode is that mark and is not added again, so a second pass adds nothing.
  bool AvoidDoubles = false;
  int32_t DoubleWidth = 0;
};

// Automatic slow-wave marking with the adaptive detector on electrodes 17..256 that the recording
// holds, over the whole recording: each electrode's downstrokes that reach the threshold times its
// own noise level are selected by SelectEvents and marked at their steepest point, with attribute
// 2, electrode after electrode, each in time order. The progress tells each electrode.
void AutoMarkAllSWAdaptive(MarkTable& marks, const AdaptivePassInput& in, const SWPassProgress& progress);

}  // namespace velmora
