/*
 * Gives the program its starting values by two routes. DefaultSettings returns them as a Settings
 * value and touches no workspace; SetDefaults writes them into a live workspace, together with
 * state that DefaultSettings leaves out, such as the displays, the trace selection and the panels.
 * Both go through the same helpers for each settings group, so a default changed in a helper
 * changes for both. SetDefaults lays out the window last, once the recording and display values
 * are in place.
 */
#include "mainwindow/Defaults.h"

#include "mainwindow/Panels.h"
#include "mainwindow/Refresh.h"
#include "mainwindow/Settings.h"
#include "recording/Constants.h"

namespace velmora {
namespace {

// The settings of the program, as a settings file holds them; SetDefaults assigns the same.
void StoreSettingDefaults(StoreSettings& s) {
  s.SmoothElectrograms = true;
  s.Amplification = 0.01;
}

void DetectorDefaults(DetectorSettings& det) {
  // Slot 0 of these three lists is zero and the values start at slot 1, as they do in WaveDiff
  // below.
  det.MinDiffVal = {0, -100, -200, -1};
  det.SearchWidth = {0, 300, 100, 300};
  det.DiffDist = {0, 100, 10, 50};
  det.SearchFirstBelow = true;
  det.DoubleMarks = true;
  det.DoubleWidth = 5;
  det.IntervalRange = true;
  det.MinIntervalRange = 2000;
  det.MaxIntervalRange = 6000;
  det.Method = DetectorMethod::Specified;
  // Replaces the whole Adaptive group, though the method starts as Specified, so its values are
  // known if the method is changed later.
  det.Adaptive = {.SlopeSpan = 40, .WanderSpan = 600, .Threshold = 5, .Refractory = 0, .SlowestSpeed = 1};
}

void ElgDisplayDefaults(ElgDisplaySettings& e) {
  e.ShowElgMarks = true;
  e.ShowElgTimes = true;
  e.ShowElgIntervals = false;
  e.ShowSpikeIntervals = false;
  e.ShowAmplitudes = false;
  e.AverageOffset = true;
  e.PlotOnlyDots = false;
  e.ShowConnections = true;
  e.ShowBackgroundColor = true;
  e.ShowTraceLines = true;
  e.ShowTimeAxis = true;
  e.LimitIntervals = false;
  // Has a value although LimitIntervals starts off, so that switching the limit on finds one
  // ready.
  e.MaxIntervalVal = 6000;
}

// Several values belong to options that start switched off, such as MaxCondVel beside
// SetMaxCondVel; they are set all the same so that turning the option on never meets an unset
// number.
void MapSettingDefaults(MapSettings& m) {
  m.DigitType = 0;
  m.DigitTypeReal = 2;
  m.ShowMapDigits = true;
  m.ShowMapColors = true;
  m.ShowMapGrid = true;
  m.IsochroneWidth = 500;
  m.NrColors = 10;
  m.PlotIsochrones = false;
  m.PlotArrows = false;
  m.ColorBase = 0;
  m.ShowMapStats = false;
  m.ExpandMap = false;
  m.NrExpCycles = 10;
  m.NrNeighbours = 3;
  m.MaxCondVel = 20;
  m.SetMaxCondVel = false;
  m.ArrowSize = 5000;
  m.IncVel = 1;
  m.ShowSWandSpikes = false;
  m.VelocityMethod = VelMethod::Squares;
  m.FitRadius = 3;
  m.FitMinNeighbours = 8;
  m.FitMinQuality = 50;
  m.FitPoorGrey = false;
}

// Slot 0 of WaveDiff is not written and keeps what it held, while the loop clears every slot of
// AutoWaveDiff. The used difference and the wave count start at zero because no waves have been
// computed yet.
void WaveSettingDefaults(WaveSettings& w) {
  w.WaveDiff[1] = 500;
  w.WaveDiff[2] = 150;
  w.WaveDiff[3] = 500;
  for (bool& automatic : w.AutoWaveDiff)
    automatic = false;
  w.UsedWaveDiff = 0;
  w.UsedAutoWaveDiff = false;
  w.NrWaves = 0;
  w.WaveStatsShown = false;
  w.AutoPosition = false;
  w.LocalTimes = false;
  w.WaveChanged = false;
}

void AnimationDefaults(AnimationSettings& a) {
  a.StepTime = 100;
  a.SWDuration = 2000;
  a.BegSim = 0;
  // NoValue stands for no end time, where 0 would be a real time.
  a.EndSim = NoValue;
}

// The store keeps these two settings as fields of its own, so they pass through a temporary
// StoreSettings; that way their values are written in one place only.
void RecordingDefaults(RecordingStore& s) {
  StoreSettings settings;
  StoreSettingDefaults(settings);
  s.SmoothElectrograms = settings.SmoothElectrograms;
  s.Amplification = settings.Amplification;
  s.SamplingF = 1000;
  // Goes with the rate of 1000 set just above; a different default rate would need this flag
  // changed too.
  s.SamplingFNot1000 = false;
  s.MaxNrSamples = 65500;
  s.NINrChannels = 16;
  s.NINrSamples = 15000;
  s.FileLoaded = false;
}

void DisplayDefaults(Workspace& ws) {
  FocusDisplay(ws, DisplayId::A);
  DisplayState& d = ws.Display;
  d.TileOn = false;
  ws.Matrix.WideMatrix = true;
  for (Display& one : d.Displays) {
    one.Kind = DisplayKind::Electrograms;
    one.Map = MapKind::Time;
    one.EleView = 0;
    one.MarkType = MarkType::SlowWave;
    one.BegTime = 0;
    one.WinTime = 4000;
    one.WaveNr = 1;
  }
  // The same window, 0 to 4000, is held for each display, for the All pair and for the view drawn
  // last, so a new default has to be entered in all three places.
  d.BegTimeAll = 0;
  d.WinTimeAll = 4000;
  d.BegTime = 0;
  d.WinTime = 4000;
  d.StepIncrement = 100;
  d.ShowMemo = false;
  d.ShowMiniMap = false;
  d.ShowMiniGrid = false;
  d.AnalyseOn = false;
  d.ShowMarkStats = false;
  d.TrackMouseA = false;
  d.ShiftDown = false;
  d.CtrlDown = false;
  d.RectDragging = false;
  d.FreeRectangle = false;
  d.CtrlRect = false;
  d.CtrlAnchorFree = true;

  TraceSelection& t = ws.Traces;
  t.NrTraces = 24;
  t.EleArrangement = EleArrangement::Horizontal;
  t.Bipolar = false;
  t.CurElectrode = FirstWorkingElectrode;
  t.CurCol = 1;
  t.CurRow = 1;
  t.NrFree = 0;
  t.FreeList.fill(NoValue);
  // With nothing selected, Make Connections shows its hint until a trace is chosen.
  t.EleSelected.fill(NoValue);

  ws.Geometry.MapX0 = 10;
  ws.Geometry.MapY0 = 10;
}

void MarkDefaults(Workspace& ws) {
  ws.Marks.MarkAttribute = 1;
  ws.Marks.MarksChanged = false;
  ws.Marks.NrUndoMarks = 0;
  ws.Marks.RefTime = 0;

  DetectorDefaults(ws.Detector);
}

void ElectrogramDefaults(Workspace& ws) {
  ElgDisplayDefaults(ws.Elg);

  WaveformSettings& w = ws.Waveform;
  w.WaveGrid = true;
  w.WaveGridLabel = true;
  w.WaveMarkAlign = false;
  w.WavePlotElgNr = false;
  w.WaveSignalLength = 1000;
  w.WaveStart = 1;
}

void MapDefaults(Workspace& ws) {
  MapSettingDefaults(ws.Maps);
  WaveSettingDefaults(ws.Waves);
  // This flag lives with the marks and not with the wave settings, so it is set here and
  // DefaultSettings has no part in it.
  ws.Marks.WavesOutdated = true;

  ws.Connections.NrConnections = 0;
  ws.Connections.ConnectionsChanged = false;
  ws.Connections.MaxConnDiff = 3000;
}

void OutputDefaults(Workspace& ws) {
  AnimationDefaults(ws.Animation);

  ws.Print.PrintOnlyMarks = false;
  ws.Print.PrintSpikeNr = 1;
  ws.Print.CompositeWaveMap = false;
  ws.Print.SkipZeroCells = false;
}

// Panel A takes the whole client area, so ClientWidth and ClientHeight must be known before
// SetDefaults is called. The panel fields are filled in first, since SetPanels and SetTitleBars
// then work from the workspace. The caption offers to switch tiling on, which fits TileOn starting
// as false.
void MainWindowSetUp(Workspace& ws) {
  ws.Panels.TileTypeRectangle = true;
  ws.Panels.PanelA = {0, 0, ws.Panels.ClientWidth, ws.Panels.ClientHeight};
  for (Display& one : ws.Display.Displays) {
    one.Bar.ComboIndex = 0;
    one.Bar.PressedKind = DisplayKind::Electrograms;
  }
  SetSamplingFrequencyCaption(ws);
  ws.Panels.BEnabled = false;
  ws.Panels.BVisible = false;
  ws.Panels.AFillsClient = true;
  SetPanels(ws);
  SetTitleBars(ws);
  ws.Menu.Item(MenuId::TileOnOff).Caption = "Tile on";
}

}  // namespace

Settings DefaultSettings() {
  Settings s;
  StoreSettingDefaults(s.Store);
  DetectorDefaults(s.Detector);
  ElgDisplayDefaults(s.Elg);
  MapSettingDefaults(s.Maps);
  WaveSettingDefaults(s.Waves);
  AnimationDefaults(s.Animation);
  return s;
}

// Meant for a fresh start: it also marks the recording as not loaded and sets the connection, wave
// and undo counts to zero.
void SetDefaults(Workspace& ws) {
  RecordingDefaults(ws.Store);
  DisplayDefaults(ws);
  MarkDefaults(ws);
  ElectrogramDefaults(ws);
  MapDefaults(ws);
  OutputDefaults(ws);
  MainWindowSetUp(ws);
}

}  // namespace velmora
