/*
 * Builds text files in memory from marks, map cells and raw samples; each function returns the
 * complete text and writes nothing to disk itself. The mark exports walk the mark table but differ
 * in which records they accept, so a filter in one cannot be assumed for another. The map export
 * takes its cell texts from the same formatter the map display uses. The signal export has no head
 * line and fills a fixed grid of numbers, with zeros wherever the recording has nothing.
 */
#include "output/TextExports.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "electrograms/ElgLayout.h"
#include "maps/MapCellPainter.h"
#include "recording/SampleTime.h"
#include "recording/TextOut.h"

namespace velmora {
namespace {

// The head line of every export: the recording's path.
std::string HeadLine(const std::string& elgFileName) {
  return elgFileName + LineEnd;
}

// The cell's text as the map shows it, so that the file and the screen round alike.
void AppendCell(std::string& text, const MatrixTextInput& in, int col, int row) {
  // A grid position the map buffer cannot hold adds nothing, which leaves its column empty in the
  // file.
  if (!MapBuf::Holds(col, row)) return;
  const MapCell& cell = in.Map.Cell(col, row);
  if (IsRealKind(in.MapKind)) {
    const double d = in.MapKind == MapKind::Amplitude ? cell.Amplitude
                     : in.MapKind == MapKind::Slope   ? cell.Slope
                                                      : cell.Velocity;
    // The reserved values are recognised after rounding, so a real -12345.0 counts as NoValue. The
    // rounded and the exact value both go to CellText.
    const int32_t nearest = Round(d);
    if (nearest == NoValue || nearest == ExcludedValue || !std::isfinite(d)) return;
    text += CellText(in.DigitTypeReal, in.Format, nearest, d, true);
    return;
  }
  const int32_t v = cell.Value;
  if (v == NoValue || v == ExcludedValue) return;
  text += CellText(in.DigitType, in.Format, v, v, false);
}

// The times of the electrode's marks with Time > 0 and Type > 0, ascending.
std::vector<int32_t> SortedMarkTimes(const MarkTable& marks, int32_t electrode) {
  // Sorting matters to AllMarksInOneEle, which subtracts neighbouring times and relies on
  // intervals that are never negative.
  std::vector<int32_t> times;
  for (int k = 1; k <= marks.NrMarks; ++k) {
    const MarkRecord& m = marks[k];
    if (MarkEleNr(m) == electrode && m.Time > 0 && m.Type > 0) times.push_back(m.Time);
  }
  std::sort(times.begin(), times.end());
  return times;
}

}  // namespace

std::string MarksToText(const std::string& elgFileName, int32_t sigLength, const MarkTable& marks) {
  // One pass over the table fills a list per electrode, indexed by its number. The output then
  // runs by ascending electrode, while the times within a line keep their table order.
  std::array<std::vector<int32_t>, MaxChannels + 1> times;  // [1..256]
  std::array<bool, MaxChannels + 1> hasRecord{};
  for (int k = 1; k <= marks.NrMarks; ++k) {
    const MarkRecord& m = marks[k];
    const int32_t e = MarkEleNr(m);
    if (e < 1 || e > MaxChannels) continue;
    // Set before the time and type are tested, so an electrode whose records all fail that test
    // still gets a line with its number alone.
    hasRecord[static_cast<std::size_t>(e)] = true;
    if (m.Time > 0 && m.Type > 0) times[static_cast<std::size_t>(e)].push_back(m.Time);
  }
  std::string text = HeadLine(elgFileName);
  AppendInt(text, sigLength);
  text += LineEnd;
  for (int e = 1; e <= MaxChannels; ++e) {
    if (!hasRecord[static_cast<std::size_t>(e)]) continue;
    // The line end goes before each electrode, not after it: the first one yields the empty line
    // under the length, and the last line stays open.
    text += LineEnd;
    AppendInt(text, e);
    for (const int32_t t : times[static_cast<std::size_t>(e)]) {
      text += '\t';
      AppendInt(text, t);
    }
  }
  return text;
}

std::string MarksToAnimation(const std::string& elgFileName, const std::string& matrixFileName,
                             const MarkTable& marks, int32_t begTime, int32_t winTime) {
  std::string text = HeadLine(elgFileName) + matrixFileName + LineEnd;
  AppendInt(text, winTime);
  text += LineEnd;
  // Summed in 64 bits, so a window near the top of the int32 range does not overflow.
  const int64_t end = int64_t{begTime} + winTime;
  for (int k = 1; k <= marks.NrMarks; ++k) {
    const MarkRecord& m = marks[k];
    const int32_t e = MarkEleNr(m);
    // Both ends belong to the window: begTime 1000 and winTime 500 accept 1000 through 1500. Type
    // is not tested, so records of any type are written.
    if (e < 1 || e > MaxChannels - 1 || m.Time < begTime || m.Time > end) continue;
    AppendInt(text, e);
    text += '\t';
    AppendInt(text, m.Type);
    text += '\t';
    AppendInt(text, m.Time);
    text += LineEnd;
  }
  return text;
}

std::string SingleEleMarks(const std::string& elgFileName, int32_t electrode, const MarkTable& marks) {
  std::string text = HeadLine(elgFileName) + "Ele nr: ";
  AppendInt(text, electrode);
  text += LineEnd;
  // The electrode test in the condition keeps NoValue from matching records that carry no
  // electrode. Only a missing time is skipped below; the type plays no part.
  for (int k = 1; k <= marks.NrMarks && electrode != NoValue; ++k) {
    const MarkRecord& m = marks[k];
    if (MarkEleNr(m) != electrode || m.Time == NoValue) continue;
    AppendInt(text, m.Time);
    text += '\t';
  }
  text += LineEnd;
  return text;
}

std::string DataInMatrixText(const std::string& elgFileName, const MatrixTextInput& in) {
  std::string text = HeadLine(elgFileName);
  for (int row = 1; row <= in.Matrix.NrMatrixRows; ++row) {
    text += LineEnd;
    for (int col = 1; col <= in.Matrix.NrMatrixCols; ++col) {
      // Written before the cell even when the cell is empty, so later columns keep their place.
      text += '\t';
      AppendCell(text, in, col, row);
    }
  }
  return text;
}

std::string AllMarksInOneEle(const std::string& elgFileName, int32_t electrode, const MarkTable& marks,
                             const NumberFormat& format) {
  std::string text = HeadLine(elgFileName) + "Ele: ";
  AppendInt(text, electrode);
  text += LineEnd;
  text += LineEnd;
  const std::vector<int32_t> times = SortedMarkTimes(marks, electrode);
  if (!times.empty()) {
    AppendInt(text, times.front());
    text += LineEnd;
  }
  std::vector<double> rates;
  for (std::size_t k = 1; k < times.size(); ++k) {
    // Zero for two marks at the same time; the test below then avoids dividing by it.
    const int64_t interval = int64_t{times[k]} - times[k - 1];
    AppendInt(text, times[k]);
    text += '\t';
    AppendInt(text, interval);
    text += '\t';
    if (interval > 0) {
      // Milliseconds to events per minute: an interval of 800 gives 60 / 0.8 = 75.
      rates.push_back(60.0 / (static_cast<double>(interval) / 1000.0));
      AppendFixed7(text, rates.back(), 2, format);
    }
    text += LineEnd;
  }
  text += LineEnd;
  text += "Avg:\tStDev";
  text += LineEnd;
  // Without a rate the divisions by the count below would divide by zero.
  if (rates.empty()) return text;
  double sum = 0;
  for (const double f : rates)
    sum += f;
  // Times 1000, 1800 and 2400 give the rates 75 and 100, so the mean is 87.5. The deviation
  // divides by the number of rates, not by one less: sqrt((156.25 + 156.25) / 2) = 12.5.
  const double mean = sum / static_cast<double>(rates.size());
  double squares = 0;
  for (const double f : rates)
    squares += (f - mean) * (f - mean);
  AppendFixed7(text, mean, 2, format);
  text += '\t';
  AppendFixed7(text, std::sqrt(squares / static_cast<double>(rates.size())), 2, format);
  text += LineEnd;
  return text;
}

std::string TavrelText(const RecordingStore& store, const ElectrodeMatrix& matrix) {
  const int32_t lastRow = RowsHeld(store);
  std::string text;
  // Room for the longest numbers, so that no block moves the text written before it.
  text.reserve(std::size_t{TavrelRows} * (std::size_t{TavrelSamples} * (TavrelCols * 12 + 2) + 5));
  for (int row = 1; row <= TavrelRows; ++row) {
    std::array<int32_t, TavrelCols> electrodes;
    // Looked up once per grid row, as the same 24 electrodes serve all 4000 lines of the block.
    for (int col = 1; col <= TavrelCols; ++col)
      electrodes[static_cast<std::size_t>(col - 1)] = EleAtGrid(matrix, col, row);
    {
      // The inner scope ends the writer's life before "END" is appended to the same string.
      NumberTableWriter lines(text, std::size_t{TavrelSamples} * TavrelCols, TavrelSamples);
      for (int s = 0; s < TavrelSamples; ++s) {
        // s counts from 0 and rows from 1: with 3000 rows held, s = 2999 is the last line of
        // samples and the other 1000 lines are zeros. The test also keeps the pointer below inside
        // the rows held.
        if (s + 1 > lastRow) {
          for (int col = 0; col < TavrelCols; ++col)
            lines.Value(0);
        } else {
          // Row s + 1 of ElgData: electrode e's sample at e - 1.
          const int32_t* samples = store.ElgData.get() + static_cast<std::size_t>(s) * MaxChannels;
          for (const int32_t e : electrodes)
            lines.Value(e != NoValue ? samples[e - 1] : 0);
        }
        lines.EndLine();
      }
    }
    text += "END";
    text += LineEnd;
  }
  return text;
}

}  // namespace velmora
