#pragma once

#include <cstdint>
#include <optional>

#include "electrograms/Detector.h"
#include "electrograms/DrawingLayer.h"
#include "electrograms/ElgSettings.h"
#include "electrograms/MarkTable.h"
#include "electrograms/MarkingCommands.h"
#include "recording/ElectrodeMatrix.h"

namespace velmora {

// Automatic marks carry attribute 2; MarkAttribute stays 2 until the next hand mark.
inline constexpr int32_t AutomaticAttribute = 2;

// Shift-click: the detector searches SearchWidth around the time under the mouse on the trace under
// it, with the parameters of the display's mark type, and marks its find with a preview line
// centred half a spacing below the trace; the next display update draws the mark on the trace.
// `detection.Type` is the display's mark type.
void AutoMarkAtCursor(DrawingLayer& dsp, MarkTable& marks, const MarkingContext& at,
                      const Detection& detection);

// One detector run on electrode eleNr over NearHalfWidth either side of `time`, storing a find as
// `storedType`; nothing is drawn. The time of the mark added, or nothing.
std::optional<int32_t> MarkNear(MarkTable& marks, const Detection& detection, int32_t eleNr, int32_t time,
                                MarkType storedType);

// The selection rectangle (x1, y1)-(x2, y2), in pixels of the display the layout is of.
struct PixelRect {
  int32_t X1 = 0;
  int32_t Y1 = 0;
  int32_t X2 = 0;
  int32_t Y2 = 0;
  bool Contains(int32_t x, int32_t y) const { return X1 < x && x < X2 && Y1 < y && y < Y2; }
  bool operator==(const PixelRect&) const = default;
};

// Marks with the detector every trace whose centre lies strictly inside the rectangle, searching
// its whole time span; the finds are stored as `storedType` (display A's mark type) and
// previewed. Beeps once at the start, and once per trace without a find.
void AutoMarkInRect(DrawingLayer& dsp, MarkTable& marks, const MarkingContext& at,
                    const TraceSelection& traces, const ElectrodeMatrix& matrix, const Detection& detection,
                    MarkType storedType, const PixelRect& rect);

// Deletes the marks of `at.MarkType` (and the reference and untyped marks) inside the rectangle's
// time span on the traces whose line half a spacing below their centre lies strictly inside it,
// painting over each. Not undoable. Returns the number of traces where something was deleted (one
// beep each).
int DeleteMarksinRect(DrawingLayer& dsp, MarkTable& marks, const MarkingContext& at,
                      const TraceSelection& traces, const ElectrodeMatrix& matrix,
                      const RecordingStore& store, const PixelRect& rect);

}  // namespace velmora
