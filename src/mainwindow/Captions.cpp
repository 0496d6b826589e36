#include "mainwindow/Captions.h"

#include <string>

#include "mainwindow/Panels.h"
#include "recording/Constants.h"

namespace velmora {
namespace {

std::string WindowText(const Display& v) {
  return "(" + std::to_string(v.BegTime) + "-" + std::to_string(int64_t{v.BegTime} + v.WinTime) + ")";
}

std::string MapTypeText(const Display& v) {
  if (v.Map == MapKind::Electrode) return "Electrode Matrix";
  if (v.MarkType == MarkType::SlowWave) {
    if (v.Map == MapKind::Interval) return "Slow Wave Intervals";
    if (v.Map == MapKind::Amplitude) return "Slow Wave Amplitude";
    if (v.Map == MapKind::Slope) return "Slow Wave Slope";
  }
  switch (v.MarkType) {
    case MarkType::SlowWave:
      return "Slow Wave";
    case MarkType::Spike:
      return "Spikes";
    case MarkType::Type3:
      return "Peristaltic Wave";
    default:
      return "";
  }
}

std::string WaveTypeText(MarkType markType) {
  switch (markType) {
    case MarkType::SlowWave:
      return "(Slow Wave)";
    case MarkType::Spike:
      return "(Spikes)";
    case MarkType::Type3:
      return "(Peristaltic Wave)";
    default:
      return "";
  }
}

void UpdateMapCursor(const Workspace& ws, Display& d) {
  const MapCursor cursor =
      MapCursorAt(ws.Geometry, ws.Matrix, d.MouseX, d.MouseY, {d.CursorCol, d.CursorRow, d.CursorCell});
  d.CursorCol = cursor.CursorCol;
  d.CursorRow = cursor.CursorRow;
  d.CursorCell = cursor.CursorCell;
}

std::string CellText(const Workspace& ws, const Display& d) {
  const std::optional<int32_t> value = MapValueAt(ws.Map, d.CursorCol, d.CursorRow);
  return value ? std::to_string(*value) : " ";
}

// The mouse handlers keep only positions inside a display (x and y above 0), so a position of 0
// means the mouse has not been over a display yet and there is nothing under it to read out.
bool MouseOverDisplaySeen(const Display& d) {
  return d.MouseX > 0 && d.MouseY > 0;
}

// Cell numbers 1..256 name an electrode; 0 (no cell read yet) and NoValue (a grid position without
// an electrode) read out blank, as the value of an empty cell does.
std::string CellNumberText(int32_t cell) {
  return cell >= 1 && cell <= MaxChannels ? std::to_string(cell) : " ";
}

// 0 is the read-out off the traces; NoValue is a trace that shows no electrode.
std::string ElectrodeNumberText(int32_t electrode) {
  return electrode == NoValue ? " " : std::to_string(electrode);
}

// The cursor read-outs of a map or wave map, with the space before them; nothing before the mouse
// has been over a map.
std::string CellPart(const Workspace& ws, const Display& d) {
  if (!MouseOverDisplaySeen(d) || ws.Geometry.CellWidth <= 0) return "";
  return " " + std::to_string(d.CursorCol) + "x" + std::to_string(d.CursorRow) +
         " (Cell = " + CellNumberText(d.CursorCell) + ")";
}

}  // namespace

void DisplayCaption(Workspace& ws, DisplayId id) {
  Display& d = ws.Display.Of(id);
  if (ws.Store.FileLoaded && d.Kind == DisplayKind::Electrograms) {
    // Each display reads out with its own window, so that two displays of different windows each
    // show their own times.
    const ElgWindow window{d.BegTime, d.WinTime, ws.Store.SigLength, ws.Store.SamplingF,
                           ws.Store.SamplingFNot1000};
    const ElgLayout layout =
        CalcElgLayout(PanelWidth(ws.Panels), PanelHeight(ws.Panels), window, ws.Traces.NrTraces);
    const ElgCursor cursor = ElgCursorAt(layout, window, ws.Traces, ws.Matrix, d.MouseX, d.MouseY);
    d.CursorTime = cursor.CursorTime;
    d.CursorTrace = cursor.CursorTrace;
    d.CursorEle = cursor.CursorEle;
    d.Bar.Caption = WindowText(d);
    if (MouseOverDisplaySeen(d)) {
      d.Bar.Caption +=
          " " + std::to_string(d.CursorTime) + " msec    " + " Elenr = " + ElectrodeNumberText(d.CursorEle);
    }
  } else if (d.Kind == DisplayKind::Map) {
    UpdateMapCursor(ws, d);
    const std::string cell = CellPart(ws, d);
    d.Bar.Caption = MapTypeText(d) + " " + WindowText(d) + cell;
    if (!cell.empty()) d.Bar.Caption += " ( t = " + CellText(ws, d) + ")";
  } else if (d.Kind == DisplayKind::WaveMap) {
    UpdateMapCursor(ws, d);
    // Waves grouped by the rhythm say which difference that gave.
    const std::string automatic =
        ws.Waves.UsedAutoWaveDiff ? " (automatic: " + std::to_string(ws.Waves.UsedWaveDiff) + " ms)" : "";
    d.Bar.Caption = "Wave Map nr: " + std::to_string(d.WaveNr) + " of " + std::to_string(ws.Waves.NrWaves) +
                    automatic + "   " + " " + WaveTypeText(d.MarkType) + CellPart(ws, d);
  }
  d.Bar.BarColor = d.MarkType == MarkType::Spike ? clBlue : d.MarkType == MarkType::Type3 ? clFuchsia : clRed;
}

}  // namespace velmora
