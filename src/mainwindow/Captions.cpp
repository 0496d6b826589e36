#include "mainwindow/Captions.h"

#include <string>

#include "mainwindow/Panels.h"
#include "recording/Constants.h"

namespace velmora {
namespace {

struct DisplayView {
  int32_t Kind;
  int32_t MapKind;
  int32_t MarkType;
  int32_t BegTime;
  int32_t WinTime;
  int32_t WaveNr;
  TitleBar& Bar;
};

std::string WindowText(const DisplayView& v) {
  return "(" + std::to_string(v.BegTime) + "-" + std::to_string(int64_t{v.BegTime} + v.WinTime) + ")";
}

std::string MapTypeText(const DisplayView& v) {
  if (v.MapKind == 2) return "Electrode Matrix";
  if (v.MarkType == 1) {
    if (v.MapKind == 3) return "Slow Wave Intervals";
    if (v.MapKind == 4) return "Slow Wave Amplitude";
    if (v.MapKind == 5) return "Slow Wave Slope";
  }
  switch (v.MarkType) {
    case 1:
      return "Slow Wave";
    case 2:
      return "Spikes";
    case 3:
      return "Peristaltic Wave";
    default:
      return "";
  }
}

std::string WaveTypeText(int32_t markType) {
  switch (markType) {
    case 1:
      return "(Slow Wave)";
    case 2:
      return "(Spikes)";
    case 3:
      return "(Peristaltic Wave)";
    default:
      return "";
  }
}

void UpdateMapCursor(Workspace& ws) {
  DisplayState& d = ws.Display;
  const MapCursor cursor =
      MapCursorAt(ws.Geometry, ws.Matrix, d.MouseX, d.MouseY, {d.CursorCol, d.CursorRow, d.CursorCell});
  d.CursorCol = cursor.CursorCol;
  d.CursorRow = cursor.CursorRow;
  d.CursorCell = cursor.CursorCell;
}

std::string CellText(const Workspace& ws) {
  const DisplayState& d = ws.Display;
  const std::optional<int32_t> value = MapValueAt(ws.Map, d.CursorCol, d.CursorRow);
  return value ? std::to_string(*value) : " ";
}

// The mouse handlers keep only positions inside a display (x and y above 0), so a position of 0
// means the mouse has not been over a display yet and there is nothing under it to read out.
bool MouseOverDisplaySeen(const DisplayState& d) {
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
std::string CellPart(const Workspace& ws) {
  const DisplayState& d = ws.Display;
  if (!MouseOverDisplaySeen(d) || ws.Geometry.CellWidth <= 0) return "";
  return " " + std::to_string(d.CursorCol) + "x" + std::to_string(d.CursorRow) +
         " (Cell = " + CellNumberText(d.CursorCell) + ")";
}

void DisplayCaption(Workspace& ws, const DisplayView& v) {
  DisplayState& d = ws.Display;
  if (ws.Store.FileLoaded && v.Kind == KindElectrograms) {
    // The read-out uses the window of the display under the mouse, so that with two displays of
    // different windows each shows its own times.
    const ElgWindow window{v.BegTime, v.WinTime, ws.Store.SigLength, ws.Store.SamplingF,
                           ws.Store.SamplingFNot1000};
    const ElgLayout layout =
        CalcElgLayout(PanelWidth(ws.Panels), PanelHeight(ws.Panels), window, ws.Traces.NrTraces);
    const ElgCursor cursor = ElgCursorAt(layout, window, ws.Traces, ws.Matrix, d.MouseX, d.MouseY);
    d.CursorTime = cursor.CursorTime;
    d.CursorTrace = cursor.CursorTrace;
    d.CursorEle = cursor.CursorEle;
    v.Bar.Caption = WindowText(v);
    if (MouseOverDisplaySeen(d)) {
      v.Bar.Caption +=
          " " + std::to_string(d.CursorTime) + " msec    " + " Elenr = " + ElectrodeNumberText(d.CursorEle);
    }
  } else if (v.Kind == KindMap) {
    UpdateMapCursor(ws);
    const std::string cell = CellPart(ws);
    v.Bar.Caption = MapTypeText(v) + " " + WindowText(v) + cell;
    if (!cell.empty()) v.Bar.Caption += " ( t = " + CellText(ws) + ")";
  } else if (v.Kind == KindWaveMap) {
    UpdateMapCursor(ws);
    v.Bar.Caption = "Wave Map nr: " + std::to_string(v.WaveNr) + " of " + std::to_string(ws.Waves.NrWaves) +
                    "   " + " " + WaveTypeText(v.MarkType) + CellPart(ws);
  }
  v.Bar.BarColor = v.MarkType == 2 ? clBlue : v.MarkType == 3 ? clFuchsia : clRed;
}

}  // namespace

void DisplayCaptionA(Workspace& ws) {
  const DisplayState& d = ws.Display;
  DisplayCaption(ws, {d.DisplayKindA, d.MapKindA, d.DspMarkType[1], d.BegTimeA, d.WinTimeA, ws.Waves.WaveNrA,
                      ws.Panels.TitleBarA});
}

void DisplayCaptionB(Workspace& ws) {
  const DisplayState& d = ws.Display;
  DisplayCaption(ws, {d.DisplayKindB, d.MapKindB, d.DspMarkType[2], d.BegTimeB, d.WinTimeB, ws.Waves.WaveNrB,
                      ws.Panels.TitleBarB});
}

}  // namespace velmora
