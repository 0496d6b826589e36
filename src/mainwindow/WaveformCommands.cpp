#include "mainwindow/WaveformCommands.h"

#include "electrograms/WaveformView.h"
#include "mainwindow/Panels.h"
#include "mainwindow/ValuePrompt.h"
#include "maps/MapCalc.h"

namespace velmora {
namespace {

// The cells of the grid with their electrodes and the time map in MapBuf.
class MapWaveCells final : public WaveCells {
 public:
  MapWaveCells(const ElectrodeMatrix& matrix, const MapBuf& map) : matrix_(matrix), map_(map) {}
  int32_t ElectrodeAt(int col, int row) const override { return ElectrodeAtCell(matrix_, col, row, NoValue); }
  // A cell without a map value gives NoValue as its align time.
  int32_t AlignTime(int col, int row) const override { return MapValueAt(map_, col, row).value_or(NoValue); }

 private:
  // Held by reference, so this object must not outlive the matrix and the map.
  const ElectrodeMatrix& matrix_;
  const MapBuf& map_;
};

}  // namespace

// The cells are centred on the activation times themselves: the time map is computed without the
// reference time, which would otherwise move every cell that many ms off its activation.
void CalcAlignTimes(Workspace& ws, int32_t begTime, int32_t winTime) {
  const MapInput input{begTime,
                       winTime,
                       MapKind::Time,
                       ws.Display.A().MarkType,
                       0,
                       ws.Maps.ShowSWandSpikes,
                       ws.Elg.LimitIntervals,
                       ws.Elg.MaxIntervalVal};
  // CalcMap takes the marks together with their index, so the index is rebuilt from the present
  // marks first.
  ws.MarkIndex.Build(ws.Marks);
  CalcMap(ws.Marks, ws.MarkIndex, ws.Matrix, ws.Vel, input, ws.Map);
}

void WaveformCommands::ShowWaveforms() {
  Display& a = ws_.Display.A();
  a.Kind = DisplayKind::Electrograms;
  a.EleView = 2;
  a.Bar.PressedKind = DisplayKind::Electrograms;
  displays_.UpdateDisplay();
}

WaveFormFields FillWaveSettings(const WaveformSettings& settings) {
  return {std::to_string(settings.WaveSignalLength), settings.WaveGrid, settings.WaveMarkAlign,
          settings.WavePlotElgNr, settings.WaveGridLabel};
}

void WaveformCommands::ShowWaveSettings() {
  ws_.WaveF.Visible = true;
  // Refilled on each opening, so text left from a cancelled edit does not come back.
  ws_.WaveF.Fields = FillWaveSettings(ws_.Waveform);
}

void WaveformCommands::OKButtonClick(const WaveFormFields& fields) {
  ws_.WaveF.Fields = fields;
  // Parsed before the first setting is assigned: if this throws, the old settings stay whole,
  // while the typed text is already kept in the window's fields.
  const int32_t length = ParseInteger(fields.SignalLength);
  WaveformSettings& s = ws_.Waveform;
  s.WaveSignalLength = length;
  s.WaveGrid = fields.Grid;
  s.WaveMarkAlign = fields.MarkAlign;
  s.WavePlotElgNr = fields.ElgNr;
  s.WaveGridLabel = fields.GridLabel;
  ws_.WaveF.Visible = false;
  displays_.UpdateDisplay();
}

void WaveformCommands::CancelButtonClick() {
  ws_.WaveF.Visible = false;
  displays_.UpdateDisplay();
}

void DrawWaveformView(Workspace& ws) {
  const bool hasGrid = ws.Matrix.NrMatrixCols >= 1 && ws.Matrix.NrMatrixRows >= 1;
  if (ws.Waveform.WaveMarkAlign && hasGrid) {
    ws.Display.MapKind = MapKind::Time;
    CalcAlignTimes(ws, ws.Display.BegTime, ws.Display.WinTime);
  }
  const MapWaveCells cells(ws.Matrix, ws.Map);
  WavePaintInput in{ws.Store, ws.Matrix, cells};
  in.AverageOffset = ws.Elg.AverageOffset;
  in.PlotOnlyDots = ws.Elg.PlotOnlyDots;
  in.BegTime = ws.Display.BegTime;
  in.WinTime = ws.Display.WinTime;
  // Laid out in the paint box under the title bar and above the time bar, so that the grid and
  // its lower labels stay in sight.
  in.Width = PaintWidth(ws.Panels);
  in.Height = PaintHeight(ws.Panels);
  const WaveGeometry g = DrawWaveforms(ws.Dsp, in, ws.Waveform);
  Area& area = ws.Display.A().Elg.EleArea;
  area.Left = g.Left;
  area.Top = g.Top;
}

}  // namespace velmora
