#include "output/MacExport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "electrograms/ElgLayout.h"
#include "maps/CellGeometry.h"
#include "recording/Constants.h"
#include "recording/Errors.h"
#include "recording/Numeric.h"
#include "recording/SampleTime.h"

namespace velmora {
namespace {

void AppendLine(std::string& out, std::initializer_list<int64_t> numbers) {
  bool first = true;
  for (const int64_t n : numbers) {
    if (!first) out += ' ';
    out += std::to_string(n);
    first = false;
  }
  out += "\r\n";
}

// Collects the objects of one file; the count of line 1 is known only once all are added.
class ObjectFile {
 public:
  void Add(int type, int64_t lines, const std::string& body) {
    AppendLine(objects_, {type, lines});
    objects_ += body;
    ++count_;
  }
  std::string Text() const {
    std::string text;
    AppendLine(text, {count_});
    text.reserve(text.size() + objects_.size());
    return text + objects_;
  }

 private:
  std::string objects_;
  int64_t count_ = 0;
};

// The value of channel e at a row of the window. A row the recording does not hold (row 0 of a
// window from 0 ms, rows past its end) repeats the nearest one it holds, so that no value of an
// earlier recording, nor a made-up 0, enters the drawing.
int32_t RowValue(const RecordingStore& store, int32_t e, int64_t row) {
  const int32_t held = RowsHeld(store);
  if (held < 1) return 0;
  return store.Elg(static_cast<int>(std::clamp<int64_t>(row, 1, held)), e);
}

// A figure of the object file: the nearest whole number, halves to even, written exactly. The
// file holds 64-bit integers; a figure beyond them (only an absurd amplification makes one) is
// refused with its value rather than cut to fit.
int64_t MacInteger(double value, int32_t e) {
  const double r = std::nearbyint(value);
  // 2^63: the doubles below it convert exactly.
  constexpr double Limit = 9223372036854775808.0;
  if (!(r >= -Limit && r < Limit)) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6g", value);
    throw InputOutputError("Copy to Mac: electrode " + std::to_string(e) + " gives the figure " +
                           std::string(text) +
                           ", beyond the 64-bit whole numbers of the object file; nothing was written");
  }
  return static_cast<int64_t>(r);
}

}  // namespace

std::string CopyMaptoMac(const MacMapInput& in) {
  const MapGeometry& g = in.Geometry;
  double s = g.MapRight > 0 ? 490.0 / g.MapRight : 0.0;
  // The larger side decides the scale: a map 980 wide and 490 high gets 0.5, so the frame runs
  // from 10,10 to 500,255. An empty map keeps s at 0 and its frame shrinks to the point 10,10.
  if (g.MapBottom > g.MapRight) s = 490.0 / g.MapBottom;
  const int64_t wd = Round(g.MapRight * s);
  const int64_t ht = Round(g.MapBottom * s);
  ObjectFile file;
  std::string frame;
  AppendLine(frame, {10, 10, wd + 10, 10});
  AppendLine(frame, {wd + 10, 10, wd + 10, ht + 10});
  AppendLine(frame, {wd + 10, ht + 10, 10, ht + 10});
  AppendLine(frame, {10, ht + 10, 10, 10});
  file.Add(6, 4, frame);
  if (!in.ShowMapDigits) return file.Text();

  std::string digits;
  int64_t lines = 0;
  for (int e = 1; e <= MaxChannels; ++e) {
    if (!HasMapCell(in.Matrix, e)) continue;
    const int c = in.Matrix.MatrixCol[e];
    const int r = in.Matrix.MatrixRow[e];
    const int32_t v = in.Map.Cell(c, r).Value;
    if (v == NoValue || v == ExcludedValue) continue;
    const GridCell cell = CalcGridCell(g, c, r);
    const int64_t x = Round(cell.CenterX * s) + 10;
    const int64_t y = Round(cell.CenterY * s) + 10;
    if (in.PlotArrows) {
      const VelRecord& a = in.Vel.Cell(c, r);
      if (a.BaseX != 0) {
        AppendLine(digits, {a.BaseX, a.BaseY, a.TipX, a.TipY, a.HeadAX, a.HeadAY, a.HeadBX, a.HeadBY});
        ++lines;
      }
    } else if (in.DigitType == 0) {
      AppendLine(digits, {x, y, v});
      ++lines;
    }
    if (in.DigitType == 3) {
      AppendLine(digits, {x, y, Round(v / 100.0)});
      ++lines;
    }
  }
  // Added even when no cell gave a line; the object then has a count of 0.
  file.Add(in.PlotArrows ? 5 : 1, lines, digits);
  return file.Text();
}

std::string CopySignalsToMac(const RecordingStore& store, const ElectrodeMatrix& matrix,
                             const TraceSelection& traces, const MarkTable& marks, const MacWindow& window) {
  const int64_t b = window.BegTime;
  const int64_t w = window.WinTime;
  // The window's times taken to rows, as the display reads them: at 1000 Hz rows B + 1 .. B + W.
  const int64_t firstRow = RowOfTime(store, b);
  const int64_t rows = std::max<int64_t>(int64_t{RowOfTime(store, b + w)} - firstRow, 0);
  ObjectFile file;
  for (int n = 1; n <= traces.NrTraces; ++n) {
    const int32_t e = TraceElectrode(traces, matrix, n);
    if (e == NoValue) continue;
    // Sample s is row s: the rows after the window's first one are the samples it shows, and a
    // mark lies on the line of its row.
    std::string samples;
    for (int64_t row = firstRow + 1; row <= firstRow + rows; ++row)
      AppendLine(samples, {MacInteger(-RowValue(store, e, row) * store.Amplification * 20, e)});
    file.Add(2, rows, samples);
    std::string marked;
    int64_t lines = 0;
    for (int k = 1; k <= marks.NrMarks; ++k) {
      const MarkRecord& m = marks[k];
      if (m.EleNr != e || m.Time < b || m.Time > b + w) continue;
      AppendLine(marked, {RowOfTime(store, m.Time) - firstRow + 1, 50, -50,
                          static_cast<int64_t>(m.Time) - marks.RefTime});
      ++lines;
    }
    if (lines > 0) file.Add(4, lines, marked);
  }
  return file.Text();
}

std::string CopyEleMaptoMac(const RecordingStore& store, const ElectrodeMatrix& matrix,
                            const MacWindow& window, std::vector<std::string>& memo) {
  const int64_t b = window.BegTime;
  const int64_t w = window.WinTime;
  memo.push_back(" beginsig = " + std::to_string(b));
  memo.push_back(" windowsig = " + std::to_string(w));
  // The rows of B .. B + W, read as Copy Electrograms reads its samples; X spans 100 .. 10000 in
  // hundredths of the window whatever the rate.
  const int64_t firstRow = RowOfTime(store, b);
  const int64_t rows = std::max<int64_t>(int64_t{RowOfTime(store, b + w)} - firstRow, 0);
  ObjectFile file;
  for (int c = 1; c <= matrix.NrMatrixCols; ++c) {
    for (int r = 1; r <= matrix.NrMatrixRows; ++r) {
      const int32_t e = ElectrodeAtCell(matrix, c, r, NoValue);
      if (e == NoValue) continue;
      double sum = 0;
      for (int64_t k = 1; k <= rows + 1; ++k)
        sum += RowValue(store, e, firstRow + k - 1);
      const double mean = sum / static_cast<double>(rows + 1);
      std::string body;
      AppendLine(body, {e, c, r});
      for (int64_t k = 1; k <= rows + 1; ++k) {
        const int64_t x = Round(k * (100.0 / rows) * 100);
        const double scaled =
            std::nearbyint((RowValue(store, e, firstRow + k - 1) - mean) * store.Amplification * 20);
        AppendLine(body, {x, MacInteger(-100 * scaled, e)});
      }
      file.Add(8, rows + 2, body);
    }
  }
  return file.Text();
}

std::string SaveMarksToRealBasic(const MarkTable& marks, int32_t markType) {
  std::string text;
  for (int k = 1; k <= marks.NrMarks; ++k) {
    const MarkRecord& m = marks[k];
    if (m.EleNr == 4 && m.Type == TypeCode(MarkType::Reference))
      text += "4 " + std::to_string(m.Time) + " \r\n";
  }
  // A line is written even for an electrode without marks, so the number i stands for electrode 64
  // + i. Times 120 and 340 on electrode 65 give a line starting 1 120 340.
  for (int i = 1; i <= 32; ++i) {
    text += std::to_string(i) + " ";
    for (int k = 1; k <= marks.NrMarks; ++k) {
      const MarkRecord& m = marks[k];
      if (m.EleNr == 64 + i && m.Type == markType) text += std::to_string(m.Time) + " ";
    }
    text += " \r\n";
  }
  return text;
}

std::string MacFileNameOf(const std::string& elgFileName) {
  // The last 4 characters go whatever they are: rec.dat becomes rec.TXT, and a shorter name leaves
  // just .TXT.
  const std::size_t keep = elgFileName.size() >= 4 ? elgFileName.size() - 4 : 0;
  return elgFileName.substr(0, keep) + ".TXT";
}

}  // namespace velmora
