#pragma once

#include <cstdint>
#include <vector>

#include "electrograms/MarkTable.h"
#include "maps/Waves.h"
#include "recording/ElectrodeMatrix.h"

namespace velmora::tools {

// Marks with known waves: a rhythm of slow waves crossing a grid of electrodes, as a plane wave or
// from a pacemaker, with timing noise, some marks taken away and stray marks added. Shared by the
// wave tests and the validation tools, which score a grouping of the marks against the truth.

enum class WavePattern { Plane, Pacemaker };

struct WaveMarksOptions {
  int Cols = 16;
  int Rows = 8;
  // Electrodes are numbered row by row from this one; those below 17 carry no marks, as the waves
  // never use them.
  int FirstElectrode = 17;
  double Spacing = 4;  // mm
  WavePattern Pattern = WavePattern::Plane;
  double Speed = 5;        // mm/s
  double Direction = 30;   // degrees, 0 along the rows to the right, 90 upward; plane waves
  double SourceCol = 5.3;  // grid position of the pacemaker
  double SourceRow = 3.6;
  double Cycle = 20000;      // ms between the starts of successive waves ...
  double CycleJitter = 0.1;  // ... each drawn within +-this share of it
  int Waves = 12;
  double FirstStart = 5000;  // ms, when the first wave starts
  double TimingNoise = 20;   // ms, standard deviation of each mark's time
  double Missing = 0.10;     // share of the marks taken away
  double Stray = 0.05;       // stray marks added, as a share of the marks of the waves ...
  double Refractory = 1000;  // ... each at least this many ms from the other marks of its electrode,
                             // as a detector with a refractory period leaves them
  int Rate = 1000;           // samples per second: every time is that of a sample, in whole ms
  unsigned Seed = 1;
};

struct TrueMark {
  int Electrode = 0;
  int32_t Time = 0;  // ms
  int Wave = -1;     // 0.. the wave it belongs to, -1 a stray mark
};

struct WaveMarks {
  ElectrodeMatrix Matrix;
  std::vector<TrueMark> Marks;  // by electrode, then time
  int NrWaves = 0;
  double End = 0;  // ms, after the last mark
};

WaveMarks GenerateWaveMarks(const WaveMarksOptions& options);

// The marks into the table as marks of `type`, in their order.
void AddWaveMarks(const std::vector<TrueMark>& marks, MarkTable& table, MarkType type);

// How the true waves came out of a grouping. A true wave is whole when one computed wave holds
// every one of its marks and no mark of another true wave (stray marks aside); split when its
// marks lie in two or more computed waves or some in none; merged when the computed wave that
// holds most of its marks also holds marks of another true wave. A wave can be split and merged.
struct WaveScore {
  int TrueWaves = 0;
  int Whole = 0;
  int Split = 0;
  int Merged = 0;
  WaveScore& operator+=(const WaveScore& o) {
    TrueWaves += o.TrueWaves;
    Whole += o.Whole;
    Split += o.Split;
    Merged += o.Merged;
    return *this;
  }
};

// Scores the waves 1..nrWaves of the tables, whose times are relative to refTime, against the
// marks (electrodes below 17 are left out, as the grouping leaves them).
WaveScore ScoreWaves(const std::vector<TrueMark>& marks, int nrTrueWaves, const WaveTables& tables,
                     int32_t nrWaves, int32_t refTime);

}  // namespace velmora::tools
