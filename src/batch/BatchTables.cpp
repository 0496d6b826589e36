/*
 * Turns the marks, waves, arrows and interval statistics of a recording into CSV text, and reads a
 * result text back to tell whether the recording succeeded. Each table is built as one string, its
 * header line first, and nothing here opens a file. Values that may be missing pass through
 * CsvNumber or Whole, which leave the field empty. WavesCsv prints the arrow figures as it finds
 * them, so SummariseArrows has to fill a wave's row beforehand. ResultCsv and ResultFailures both
 * rely on ResultCsvHeader, so a result written under another header reads as a failure.
 */
#include "batch/BatchTables.h"

#include <charconv>
#include <cmath>
#include <numbers>

#include "output/BatchReport.h"
#include "output/CsvRows.h"
#include "recording/Errors.h"

namespace velmora {
namespace {

std::string Whole(int32_t value) {
  return value == NoValue ? std::string() : std::to_string(value);
}

// The grid position of an electrode, as two fields; empty when it has none.
std::string Position(const ElectrodeMatrix& matrix, int32_t e) {
  // The range test comes first, so the matrix is not indexed with an electrode outside 1..256. The
  // lone comma still makes two fields and keeps the later columns in place.
  if (e < 1 || e > 256 || matrix.MatrixCol[static_cast<std::size_t>(e)] < 1) return ",";
  return std::to_string(matrix.MatrixCol[static_cast<std::size_t>(e)]) + "," +
         std::to_string(matrix.MatrixRow[static_cast<std::size_t>(e)]);
}

}  // namespace

std::string CsvNumber(double value, int decimals) {
  if (value == NoValue || !std::isfinite(value)) return "";
  // to_chars writes the same digits in every locale, unlike printf once the toolkit has set one.
  char buffer[64];
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  // Fixed notation writes out every digit, so a value like 1e70 does not fit in the buffer; its
  // field stays empty.
  if (error != std::errc()) return "";
  std::string text(buffer, end);
  // With one decimal, -0.04 becomes "-0.0", which holds no other digit and loses its sign; -0.1
  // keeps it.
  if (text.find_first_not_of("-0.") == std::string::npos && text.front() == '-')
    text.erase(0, 1);  // no "-0.0"
  return text;
}

void SummariseArrows(const std::vector<ArrowRow>& arrows, WaveRow& row) {
  double sum = 0, sumSin = 0, sumCos = 0;
  int n = 0;
  for (const ArrowRow& a : arrows) {
    if (a.Poor) continue;
    ++n;
    sum += a.Speed;
    const double radians = a.Direction * std::numbers::pi / 180;
    // Directions are averaged as unit vectors because degrees wrap: for 350 and 10 the sines
    // cancel and the mean is 0, where a plain average would give 180.
    sumSin += std::sin(radians);
    sumCos += std::cos(radians);
  }
  row.Arrows = n;
  // Without an arrow that counts, the means and spreads keep what the row held, which in a new row
  // is NoValue.
  if (n == 0) return;
  row.MeanSpeed = sum / n;
  double squares = 0;
  for (const ArrowRow& a : arrows)
    if (!a.Poor) squares += (a.Speed - row.MeanSpeed) * (a.Speed - row.MeanSpeed);
  // Speeds 4 and 6 have mean 5 and squares 2, so the spread is sqrt(2 / 1) = 1.41. A single arrow
  // gets 0, since n - 1 would divide by zero.
  row.SpeedSpread = n > 1 ? std::sqrt(squares / (n - 1)) : 0;
  double direction = std::atan2(sumSin, sumCos) * 180 / std::numbers::pi;
  if (direction < 0) direction += 360;
  // Adding 360 to a tiny negative angle can round to exactly 360, which becomes 0 to stay in [0,
  // 360).
  row.MeanDirection = direction >= 360 ? 0 : direction;
  // The length of the mean unit vector: 1 when every arrow points the same way.
  const double length = std::min(std::hypot(sumSin, sumCos) / n, 1.0);
  // Arrows at 0 and 90 degrees give length 0.707 and a spread of about 47.7 degrees. The cap at 1
  // above keeps rounding from making the root's argument negative; length 0 has no logarithm.
  row.DirectionSpread = length > 0 ? std::sqrt(-2 * std::log(length)) * 180 / std::numbers::pi : NoValue;
}

std::string MarksCsv(const MarkTable& marks, const ElectrodeMatrix& matrix,
                     const std::vector<int32_t>& waveOfMark) {
  std::string text = "electrode,column,row,type,time_ms,attribute,wave\n";
  for (int k = 1; k <= marks.NrMarks; ++k) {
    const MarkRecord& m = marks[k];
    if (m.Type == NoValue || m.Time == NoValue) continue;
    const int32_t e = MarkEleNr(m);
    // waveOfMark is indexed by mark number, so entry 0 goes unused and skipped marks still hold
    // their place. A mark past its end counts as wave 0, written as an empty field.
    const int32_t wave =
        static_cast<std::size_t>(k) < waveOfMark.size() ? waveOfMark[static_cast<std::size_t>(k)] : 0;
    text += std::to_string(e) + ',' + Position(matrix, e) + ',' + std::to_string(m.Type) + ',' +
            std::to_string(m.Time) + ',' + std::to_string(m.Attribute) + ',' +
            (wave > 0 ? std::to_string(wave) : "") + '\n';
  }
  return text;
}

std::string WavesCsv(const std::vector<WaveRow>& waves) {
  std::string text =
      "wave,start_ms,end_ms,electrodes,area_mm2,width_mm,height_mm,arrows,mean_speed_cm_s,sd_speed_cm_s,"
      "mean_direction_deg,direction_spread_deg\n";
  for (const WaveRow& w : waves) {
    text += std::to_string(w.Wave) + ',' + std::to_string(w.StartMs) + ',' + std::to_string(w.EndMs) + ',' +
            std::to_string(w.Electrodes) + ',' + CsvNumber(w.AreaMm2, 2) + ',' + CsvNumber(w.WidthMm, 2) +
            ',' + CsvNumber(w.HeightMm, 2) + ',' + std::to_string(w.Arrows) + ',' +
            CsvNumber(w.MeanSpeed, 4) + ',' + CsvNumber(w.SpeedSpread, 4) + ',' +
            CsvNumber(w.MeanDirection, 2) + ',' + CsvNumber(w.DirectionSpread, 2) + '\n';
  }
  return text;
}

std::string VelocitiesCsv(const std::vector<ArrowRow>& arrows) {
  std::string text = "wave,electrode,column,row,speed_cm_s,direction_deg,quality\n";
  for (const ArrowRow& a : arrows) {
    text += std::to_string(a.Wave) + ',' + Whole(a.Electrode) + ',' + std::to_string(a.Column) + ',' +
            std::to_string(a.Row) + ',' + CsvNumber(a.Speed, 4) + ',' + CsvNumber(a.Direction, 2) + ',' +
            CsvNumber(a.Quality, 4) + '\n';
  }
  return text;
}

std::string IntervalsCsv(const EleStatsTable& stats, const ElectrodeMatrix& matrix) {
  std::string text = "electrode,column,row,intervals,mean_ms,sd_ms,min_ms,max_ms,range_ms\n";
  for (int e = 1; e <= 256; ++e) {
    const EleStatRecord& s = stats[static_cast<std::size_t>(e)];
    // Electrodes without statistics get no line, so the row's place in the table does not tell the
    // electrode.
    if (s.EleNr == NoValue) continue;
    text += std::to_string(e) + ',' + Position(matrix, e) + ',' + CsvNumber(s.Nr, 0) + ',' +
            CsvNumber(s.Avg, 3) + ',' + CsvNumber(s.StDev, 3) + ',' + CsvNumber(s.Min, 0) + ',' +
            CsvNumber(s.Max, 0) + ',' + CsvNumber(s.Range, 0) + '\n';
  }
  return text;
}

std::string ResultCsv(const ResultRow& row) {
  std::string failures;
  for (const std::string& f : row.Failures) {
    if (!failures.empty()) failures += " | ";
    // One line per recording: the line ends of a message become spaces.
    for (const char c : f)
      failures += c == '\n' || c == '\r' ? ' ' : c;
  }
  return std::string(ResultCsvHeader) + '\n' +
         CsvLine({row.Recording, CsvNumber(row.DurationS, 3), Whole(row.Electrodes), Whole(row.Marks),
                  Whole(row.Waves), CsvNumber(row.CycleIntervalS, 3), CsvNumber(row.MeanSpeed, 4), failures});
}

std::vector<std::string> ResultFailures(const std::string& text) {
  try {
    const std::vector<CsvRow> rows = ParseCsv(text, "result.csv");
    // CsvLine ends its text with a line feed, hence the one added to the header. The row count is
    // tested before rows[1] is touched, and the field count before the failures are read from
    // field 7, the last.
    if (rows.size() != 2 || CsvLine(rows[0]) != std::string(ResultCsvHeader) + '\n' || rows[1].size() != 8)
      return {"result.csv is not a result of this program"};
    if (rows[1][7].empty()) return {};
    return {rows[1][7]};
  } catch (const VelmoraError& e) {
    // A text that cannot be parsed becomes a failure too, so ResultComplete answers false for it
    // instead of throwing.
    return {e.what()};
  }
}

bool ResultComplete(const std::string& text) {
  return ResultFailures(text).empty();
}

}  // namespace velmora
