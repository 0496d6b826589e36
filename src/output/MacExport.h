#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "electrograms/ElgSettings.h"
#include "electrograms/MarkTable.h"
#include "maps/MapBuf.h"
#include "maps/MapSettings.h"
#include "maps/VelBuf.h"
#include "recording/ElectrodeMatrix.h"
#include "recording/RecordingStore.h"

namespace velmora {

// The object files for the drawing program on the Mac: line 1 the number of objects, then each
// object as a header line "type count" and its data lines. Every line ends in CR LF; numbers are
// separated by single blanks.

// What the map object file reads: the map of display A as it is laid out in its paint box.
struct MacMapInput {
  const MapBuf& Map;
  const VelBuf& Vel;
  const MapGeometry& Geometry;
  const ElectrodeMatrix& Matrix;
  bool ShowMapDigits = true;
  bool PlotArrows = false;
  int32_t DigitType = 0;
};
// The frame (type 6) and, with digits shown, the cell values or arrows (type 1 or 5), scaled so
// that the larger side of the map is 490 units, 10 units from the edges.
std::string CopyMaptoMac(const MacMapInput& in);

// The window of display A: begTime (B) and winTime (W) in ms.
struct MacWindow {
  int32_t BegTime = 0;
  int32_t WinTime = 0;
};
// Both exports read sample s as row s of the electrogram array, as the display does: B and B + W
// are taken to their rows at the recording's rate (at 1000 Hz a row is a ms). A row the recording
// does not hold repeats the nearest one it holds. A figure beyond 64-bit integers is
// refused with an InputOutputError naming it.

// Per trace shown, the samples after row(B) up to row(B + W) (type 2) and, when it has marks in
// the window, the marks on the lines of their rows (type 4).
std::string CopySignalsToMac(const RecordingStore& store, const ElectrodeMatrix& matrix,
                             const TraceSelection& traces, const MarkTable& marks, const MacWindow& window);

// Per grid position with an electrode, the samples of rows row(B) .. row(B + W) about their mean
// (type 8). The
// window goes to the memo as " beginsig = " and " windowsig = ".
std::string CopyEleMaptoMac(const RecordingStore& store, const ElectrodeMatrix& matrix,
                            const MacWindow& window, std::vector<std::string>& memo);

// The reference marks of electrode 4, then one line per electrode 65..96 with the times of its
// marks of markType.
std::string SaveMarksToRealBasic(const MarkTable& marks, int32_t markType);

// The name the save dialogs propose: the recording's name with ".TXT" for its last 4 characters.
std::string MacFileNameOf(const std::string& elgFileName);

}  // namespace velmora
