/*
 * Steps through the waves and draws wave maps. The menu commands change only the wave number, the
 * wave differences or the WavesOutdated flag, then ask for a display update; the work is done in
 * MapWave, which this object offers to the displays as their wave map view. MapWave recalculates
 * outdated waves first, then loads the chosen wave into ws_.Map and paints it.
 */
#include "mainwindow/WaveCommands.h"

#include <algorithm>
#include <string>

#include "mainwindow/ValuePrompt.h"
#include "maps/RhythmWaves.h"
#include "maps/WaveMap.h"
#include "maps/Waves.h"

namespace velmora {

WaveCommands::WaveCommands(Workspace& ws, Dialogs& dialogs, Host& host, DisplayCommands& displays)
    : ws_(ws), dialogs_(dialogs), host_(host), displays_(displays) {
  displays_.SetWaveMapView(this);
}

WaveCommands::~WaveCommands() {
  // Takes back the pointer set in the constructor, so that the displays keep no view that is gone.
  displays_.SetWaveMapView(nullptr);
}

void WaveCommands::CalcWaves(MarkType type) {
  WavesPanel& panel = ws_.WavePanel;
  panel.Visible = true;
  // The wave settings are kept in slots 1 to 3, so a type code of 0 uses slot 1 and one of 5 uses
  // slot 3. The calculation itself gets the unclamped type.
  const int t = std::clamp<int>(TypeCode(type), 1, 3);
  const auto counter = [&](int n) {
    // A running count for the panel; the final number replaces it when the calculation is done.
    ws_.Waves.NrWaves = n;
    panel.LabelWaveNr = std::to_string(n);
    host_.ProcessEvents();
  };
  int32_t found = 0;
  if (ws_.Waves.AutoWaveDiff[t]) {
    const RhythmWavesResult r =
        CalculateRhythmWaves(ws_.WaveMaps.Tables, ws_.Matrix, ws_.Marks, type, ws_.Marks.RefTime, counter);
    found = r.NrWaves;
    ws_.Waves.UsedWaveDiff = r.Difference;
  } else {
    const int32_t waveDiff = ws_.Waves.WaveDiff[t];
    // The namespace must be written out: inside the class, the plain name finds the member
    // CalculateWaves(), which takes no arguments.
    found = velmora::CalculateWaves(ws_.WaveMaps.Tables, ws_.Matrix, ws_.Marks, type, ws_.Marks.RefTime,
                                    waveDiff, counter);
    ws_.Waves.UsedWaveDiff = waveDiff;
  }
  ws_.Waves.UsedAutoWaveDiff = ws_.Waves.AutoWaveDiff[t];
  dialogs_.Beep();
  ws_.Marks.WavesOutdated = false;
  panel.Visible = false;
  ws_.Waves.NrWaves = found;
}

void WaveCommands::MapWave(DisplayId id) {
  WaveMapState& w = ws_.WaveMaps;
  const Display& shown = ws_.Display.Of(id);
  w.CurWaveNr = shown.WaveNr;
  // Compared with the wave drawn last, so a redraw of the same wave does not position the
  // electrograms again.
  ws_.Waves.WaveChanged = w.PrevWaveNr != w.CurWaveNr;
  // Has to come before LoadMapBuf, which reads the tables that CalcWaves fills.
  if (ws_.Marks.WavesOutdated) CalcWaves(shown.MarkType);
  LoadMapBuf(w.Tables, ws_.Matrix, w.CurWaveNr, ws_.Waves.LocalTimes, ws_.Map);
  if (ws_.Waves.AutoPosition && ws_.Waves.WaveChanged) {
    AutomaticPositionElectrograms(ws_.Map, ws_.Matrix, ws_.Display.TileOn, ws_.Traces, w.Stats);
  }
  const DisplayState& d = ws_.Display;
  WavePaint paint;
  paint.MapKind = d.MapKind;
  paint.RefTime = ws_.Marks.RefTime;
  paint.WaveStatsShown = ws_.Waves.WaveStatsShown;
  paint.Displays = {d.TileOn, d.A().Kind != DisplayKind::Electrograms,
                    d.B().Kind != DisplayKind::Electrograms};
  const MapSources sources{ws_.Marks, ws_.Matrix, ws_.Traces, ws_.Format};
  MapTables tables{ws_.Maps, ws_.Geometry, ws_.Map, ws_.Vel, ws_.MarkIndex};
  // MapUpdateSteps carries the hook by which StatsCommands computes the statistics of a map.
  DisplayWave(ws_.Dsp, sources, paint, ws_.MapUpdateSteps, tables, w.Stats);
  ws_.Waves.WaveChanged = false;
  w.PrevWaveNr = w.CurWaveNr;
}

void WaveCommands::GotoWavePrompt() {
  // Any wave from 1 on: one past the last wave found shows an empty map.
  Display& a = ws_.Display.A();
  if (const auto v = PromptInteger(dialogs_, {"Go to wave nr", "Give nr:"}, a.WaveNr, 1)) a.WaveNr = *v;
  displays_.UpdateDisplay();
}

void WaveCommands::NextWave() {
  Display& a = ws_.Display.A();
  // With 12 waves found, 11 goes to 12 and 12 stays. A number typed beyond the last wave, such as
  // 15, stays too.
  if (a.WaveNr < ws_.Waves.NrWaves) ++a.WaveNr;
  displays_.UpdateDisplay();
}

void WaveCommands::PreviousWave() {
  Display& a = ws_.Display.A();
  a.WaveNr = std::max(a.WaveNr - 1, 1);
  displays_.UpdateDisplay();
}

void WaveCommands::ChangeWaveDifference() {
  const int t = std::clamp<int>(TypeCode(ws_.Display.Mouse().MarkType), 1, 3);
  const std::string type = std::to_string(t);
  int32_t& diff = ws_.Waves.WaveDiff[t];
  // Text that is not a number throws here, before the difference or any flag has changed.
  if (const auto v = PromptInteger(dialogs_,
                                   {"Minimum differente in time for type " + type + " wave separation",
                                    "Give new wave time difference for type" + type},
                                   diff, 1)) {
    diff = *v;
    // A typed difference is the one to group with.
    ws_.Waves.AutoWaveDiff[t] = false;
  }
  ws_.Marks.WavesOutdated = true;
  displays_.UpdateDisplay();
}

void WaveCommands::SwitchAutomaticWaveDifference() {
  const int t = std::clamp<int>(TypeCode(ws_.Display.Mouse().MarkType), 1, 3);
  ws_.Waves.AutoWaveDiff[t] = !ws_.Waves.AutoWaveDiff[t];
  ws_.Marks.WavesOutdated = true;
  displays_.UpdateDisplay();
}

void WaveCommands::CalculateWaves() {
  // Setting the flag is enough: the update recalculates if it draws a wave map, otherwise the flag
  // waits for the next one drawn.
  ws_.Marks.WavesOutdated = true;
  displays_.UpdateDisplay();
}

}  // namespace velmora
