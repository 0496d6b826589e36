#pragma once

#include <cstdint>
#include <string>

#include "electrograms/MarkTable.h"
#include "maps/MapBuf.h"
#include "maps/MapKind.h"
#include "recording/ElectrodeMatrix.h"
#include "recording/Numeric.h"
#include "recording/RecordingStore.h"

namespace velmora {

// The text exports of marks, maps and signals, each the whole file as it is written. Lines end in
// CR LF; records are visited in table order.

// The recording's path, its length, an empty line, then per electrode with any record (deleted
// ones count) its number and, after a TAB each, the times of its marks with Time > 0 and
// Type > 0. The last line has no line end.
std::string MarksToText(const std::string& elgFileName, int32_t sigLength, const MarkTable& marks);

// The recording's and the matrix's paths, the window's length, then "EleNr TAB Type TAB Time" for
// every record on electrodes 1..255 with begTime <= Time <= begTime + winTime.
std::string MarksToAnimation(const std::string& elgFileName, const std::string& matrixFileName,
                             const MarkTable& marks, int32_t begTime, int32_t winTime);

// The recording's path, "Ele nr: " and the electrode (NoValue when trace 1 shows none), then one
// line of the times of its records, each followed by a TAB.
std::string SingleEleMarks(const std::string& elgFileName, int32_t electrode, const MarkTable& marks);

// How the cells of a map are written.
struct MatrixTextInput {
  const MapBuf& Map;
  const ElectrodeMatrix& Matrix;
  velmora::MapKind MapKind = velmora::MapKind::Time;
  int32_t DigitType = 0;
  int32_t DigitTypeReal = 0;
  NumberFormat Format{};
};

// The recording's path, an empty line, then one line per grid row with a TAB and the cell's text
// for each grid column; a cell without a value is the TAB alone. The last line has no line end.
std::string DataInMatrixText(const std::string& elgFileName, const MatrixTextInput& in);

// The marks of one electrode as times, intervals and rates (events per minute), with the mean and
// the standard deviation of the rates. Two marks at the same time have no rate: the rate field of
// their line stays empty and the mean and SD are those of the other rates; without any rate the
// line of figures after "Avg:" TAB "StDev" is left out.
std::string AllMarksInOneEle(const std::string& elgFileName, int32_t electrode, const MarkTable& marks,
                             const NumberFormat& format);

// The file the raw signals of the 24 x 10 grid are written to, in the folder of the open recording.
inline constexpr const char* TavrelFileName = "Tavrel1.txt";
inline constexpr int TavrelCols = 24;
inline constexpr int TavrelRows = 10;
inline constexpr int TavrelSamples = 4000;

// For grid rows 1..10, 4000 lines of the samples 0..3999 of the electrodes at grid columns 1..24,
// each followed by a TAB, then a line "END". A position without electrode, and a sample past the
// end of the recording, are written as 0.
std::string TavrelText(const RecordingStore& store, const ElectrodeMatrix& matrix);

}  // namespace velmora
