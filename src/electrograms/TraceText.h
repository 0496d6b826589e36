#pragma once

#include <cstdint>
#include <string>

#include "electrograms/ElgSettings.h"
#include "recording/ElectrodeMatrix.h"
#include "recording/RecordingStore.h"

namespace velmora {

// How many traces the text dump holds, however many are shown.
inline constexpr int TraceTextColumns = 12;

// The file the text dump is written to, in the folder of the open recording.
inline constexpr const char* TraceTextFileName = "Ele12Col.txt";

// The electrograms of traces 1..12 as text columns: one line per row of the window (at 1000 Hz the
// rows begTime + 1 .. begTime + winTime) that lies in the recording, each value followed by a TAB. A
// trace without electrode leaves its column empty (the TAB alone).
std::string TracesText(const RecordingStore& store, const TraceSelection& traces,
                       const ElectrodeMatrix& matrix, int32_t begTime, int32_t winTime);

}  // namespace velmora
