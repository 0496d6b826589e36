#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "electrograms/ElgStatistics.h"
#include "electrograms/MarkTable.h"
#include "output/BatchReport.h"
#include "recording/ElectrodeMatrix.h"

namespace velmora {

// The tables a batch writes for each recording, comma-separated with a point as the decimal
// separator whatever the locale, lines ending in LF. An empty field is a value that does not exist.

// A number with `decimals` decimals; empty for NoValue or a value that is not finite.
std::string CsvNumber(double value, int decimals);

// One wave of the marks of one type.
struct WaveRow {
  int32_t Wave = 0;
  int32_t StartMs = 0;  // the earliest and the latest time of the wave
  int32_t EndMs = 0;
  int32_t Electrodes = 0;
  double AreaMm2 = 0;  // the electrodes' cells, each the square of the electrode distance
  double WidthMm = 0;  // the size of the box around them
  double HeightMm = 0;
  int32_t Arrows = 0;  // arrows of the velocity method that count (not a poor fit)
  double MeanSpeed = NoValue;
  double SpeedSpread = NoValue;      // standard deviation of the speeds
  double MeanDirection = NoValue;    // the direction of the mean unit vector, [0, 360)
  double DirectionSpread = NoValue;  // circular standard deviation in degrees
};

// One arrow of the velocity method.
struct ArrowRow {
  int32_t Wave = 0;
  int32_t Electrode = NoValue;  // the electrode of the arrow's grid position; NoValue: none there
  int32_t Column = 0;
  int32_t Row = 0;
  double Speed = 0;
  double Direction = 0;
  double Quality = NoValue;  // R^2 of a fitted arrow; NoValue for a grid square's
  bool Poor = false;         // a fit below the quality threshold
};

// The mean, spread and circular mean and spread of the arrows that count, into the row.
void SummariseArrows(const std::vector<ArrowRow>& arrows, WaveRow& row);

// wave(e, time): the wave a mark belongs to, 0 for none.
std::string MarksCsv(const MarkTable& marks, const ElectrodeMatrix& matrix,
                     const std::vector<int32_t>& waveOfMark);
std::string WavesCsv(const std::vector<WaveRow>& waves);
std::string VelocitiesCsv(const std::vector<ArrowRow>& arrows);
std::string IntervalsCsv(const EleStatsTable& stats, const ElectrodeMatrix& matrix);

// The one line of a recording's result (the columns of ResultCsvHeader): the header and its row. failures
// empty: all went well.
struct ResultRow {
  std::string Recording;
  double DurationS = NoValue;
  int32_t Electrodes = NoValue;
  int32_t Marks = NoValue;
  int32_t Waves = NoValue;
  double CycleIntervalS = NoValue;
  double MeanSpeed = NoValue;
  std::vector<std::string> Failures;
};
std::string ResultCsv(const ResultRow& row);
// The failures a result file's text names, joined into one; a text that is not a result is a
// failure of its own.
std::vector<std::string> ResultFailures(const std::string& text);
// Whether a result file's text says the folder is complete: a result without failures.
bool ResultComplete(const std::string& text);

}  // namespace velmora
