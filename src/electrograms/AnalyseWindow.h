#pragma once

#include <cstdint>
#include <string>

#include "electrograms/Canvas.h"
#include "electrograms/ElgSettings.h"
#include "electrograms/MarkTable.h"
#include "recording/Numeric.h"
#include "recording/RecordingStore.h"

namespace velmora {

inline constexpr int AlyPaintWidth = 745;
inline constexpr int AlyPaintHeight = 229;
// The ms of the recording that fill the paint box: 4000 rows at 1000 Hz.
inline constexpr int32_t AnalyseWindowMs = 4000;

// The Analyse Electrogram window: one electrogram with its differentiated signal, and the
// detector's slow-wave parameters in three edits.
struct AnalyseElgForm {
  bool Visible = false;
  int32_t AlyEle = 0;       // the electrode shown
  double PixPerSample = 0;  // the window's own scale
  std::string TypeLabel1 = "Slow Waves:";
  std::string MinDiffValEdit1, WidthEdit1, DiffDistEdit1;
  std::string SampleLabel, TimeLabel, AmplitudeLabel, VLabel;
  Canvas* AlyPaint = nullptr;  // the paint box, which the window owns
};

// What the window's drawing reads.
struct AnalysePanelInput {
  const RecordingStore& Store;
  const DetectorSettings& Detector;
  int32_t BegTime = 0;
  int32_t WinTime = 0;
  MarkType DisplayAType = MarkType::SlowWave;  // names the parameters in TypeLabel1
  MarkType ActiveType = MarkType::SlowWave;    // whose level the red line shows
  bool AverageOffset = true;
  bool PlotOnlyDots = false;
  NumberFormat Format{};
};

// The rows of 4000 ms at the recording's rate, which fill the paint box.
int32_t AnalyseWindowRows(const RecordingStore& store);

// The row before the first the window draws: the row of begTime.
int32_t AnalyseFirstRow(const RecordingStore& store, int32_t begTime);

// The last row the window draws: 4000 ms fill the paint box, and no row past the recording is
// drawn.
int32_t AnalyseLastRow(const RecordingStore& store, int32_t begTime);

// Opening the window: the paint box cleared, the electrode shown is curElectrode, the scale makes
// the rows of 4000 ms fill the paint box less 20 pixels; then the panel is drawn.
void InitialiseAnalyse(AnalyseElgForm& form, int32_t curElectrode, const AnalysePanelInput& in);

// The label of the parameters and the three edits from the settings, then the electrogram from
// the row after BegTime's with its differentiated signal and the red level line of the active
// type over WinTime.
void DrawAnalysePanel(AnalyseElgForm& form, const AnalysePanelInput& in);

// The up/down control: the electrode shown one up (direction +1) or down (-1), within 1..255.
// False, with nothing changed, at the ends.
bool StepAlyEle(AnalyseElgForm& form, int direction);

// The read-outs of the mouse at x over the paint box: sample, time (of the row under the mouse, in
// ms) and amplitude.
void AnalyseMouseMove(AnalyseElgForm& form, const RecordingStore& store, int32_t begTime, int x,
                      const NumberFormat& format);

}  // namespace velmora
