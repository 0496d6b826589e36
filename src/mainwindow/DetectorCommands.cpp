/*
 * Runs the automatic marking commands: each takes the detector settings and mark types from the
 * shared workspace, hands them to free functions that do the marking, and redraws the displays
 * where the command itself calls for it. Detection parameters follow the display a command is
 * given, while the slow-wave pass and the rectangle and spread commands take the mark type to
 * store from display A. The analyse window keeps its state in the workspace form, and its update
 * and step commands redraw only that panel. The displays catch up when the window is closed.
 */
#include "mainwindow/DetectorCommands.h"

#include <chrono>

#include "electrograms/AdaptivePass.h"
#include "electrograms/AnalyseView.h"
#include "electrograms/AutoMarkSW.h"
#include "mainwindow/ValuePrompt.h"
#include "maps/SpreadMarks.h"

namespace velmora {
namespace {

// Shows the slow-wave pass's panel while it lives. The caption follows the electrode at most once
// a screen frame, and at the last one; pending events run on every electrode.
class SWPanelShown {
 public:
  SWPanelShown(SWAutoMarkPanel& panel, Host& host) : panel_(panel), host_(host), shown_(host.Now()) {
    panel_.Visible = true;
  }
  // A copy's destructor would hide the panel while the pass is still running, so one object owns
  // its visibility.
  SWPanelShown(const SWPanelShown&) = delete;
  SWPanelShown& operator=(const SWPanelShown&) = delete;
  ~SWPanelShown() { panel_.Visible = false; }

  void Electrode(int32_t e, bool last) {
    const auto now = host_.Now();
    // first_ is needed because shown_ starts at the construction time: without it a first
    // electrode reached within 16 ms would leave the old caption standing. With electrodes at 0,
    // 5, 10 and 20 ms, the captions change at 0 and 20.
    if (first_ || last || now - shown_ >= Frame) {
      panel_.Caption = " auto marking SW in ele nr = " + std::to_string(e);
      shown_ = now;
      first_ = false;
    }
    host_.ProcessEvents();
  }

 private:
  static constexpr std::chrono::milliseconds Frame{16};

  SWAutoMarkPanel& panel_;
  Host& host_;
  std::chrono::steady_clock::time_point shown_;
  bool first_ = true;
};

bool OnElectrode(int32_t e) {
  return e >= 1 && e <= MaxChannels;
}

}  // namespace

// The result points into the workspace and its beep captures this object, so it is built for one
// call and must not outlive either.
Detection DetectorCommands::DetectionFor(DisplayId id) const {
  return {
      ws_.Store,           ws_.Detector,          ws_.Display.Of(id).MarkType, [this] { dialogs_.Beep(); },
      &ws_.AutoMark.Noise, ws_.Matrix.EleDistance};
}

void DetectorCommands::AutoMarkAtCursor(DisplayId id, const MarkingContext& at) {
  // The namespace qualifier is required: inside the class the plain name finds this member first,
  // not the free function.
  velmora::AutoMarkAtCursor(ws_.Dsp, ws_.Marks, at, DetectionFor(id));
}

void DetectorCommands::SpreadMarks(DisplayId id) {
  const Display& under = ws_.Display.Of(id);
  // A trace of -1 or an electrode outside 1 to MaxChannels gives no starting point for the spread,
  // so the key does nothing, without a beep.
  if (under.CursorTrace == -1 || !OnElectrode(under.CursorEle)) return;
  const Detection detection = DetectionFor(id);
  // Kept apart from the detection: with the displays on different types, the mouse over B searches
  // with B's parameters but passes A's type as the one to store.
  const MarkType stored = ws_.Display.A().MarkType;
  const bool seeded = velmora::SpreadMarks(
      ws_.Matrix, under.CursorEle, under.CursorTime,
      [&](int32_t e, int32_t time) { return MarkNear(ws_.Marks, detection, e, time, stored); });
  if (seeded) displays_.UpdateDisplay();
}

void DetectorCommands::MarkRectangle(DisplayId id, const MarkingContext& at, const PixelRect& rect) {
  AutoMarkInRect(ws_.Dsp, ws_.Marks, at, ws_.Traces, ws_.Matrix, DetectionFor(id), ws_.Display.A().MarkType,
                 rect);
}

void DetectorCommands::DeleteMarksInRectangle(const MarkingContext& at, const PixelRect& rect) {
  const int traces = DeleteMarksinRect(ws_.Dsp, ws_.Marks, at, ws_.Traces, ws_.Matrix, ws_.Store, rect);
  for (int i = 0; i < traces; ++i)
    dialogs_.Beep();
}

void DetectorCommands::AutoMarkAllSW() {
  const DisplayState& d = ws_.Display;
  // The highest electrode of the recording, below 1 when none is open. It also tells the progress
  // callback which electrode is the last one.
  const int32_t last = RecordingChannels(ws_.Store);
  if (last < FirstWorkingElectrode) {
    // Electrodes 1..16 are never marked by the pass: say so rather than leave the user guessing.
    dialogs_.Information(last < 1
                             ? std::string("Automatic SW marking: no recording is open; nothing was marked")
                             : "Automatic SW marking marks electrodes 17 to 256; the channels of this "
                               "recording lie on electrodes 1 to " +
                                   std::to_string(last) + ", so nothing was marked");
    return;
  }
  {
    // The inner block ends the panel's life before the displays are redrawn, and hides it too if
    // the pass throws.
    SWPanelShown panel(ws_.AutoMark.SWAutoMarkPanel, host_);
    SWPassProgress progress;
    progress.Electrode = [&](int32_t e) { panel.Electrode(e, e == last); };
    if (ws_.Detector.Method == DetectorMethod::Adaptive) {
      AutoMarkAllSWAdaptive(ws_.Marks,
                            {.Store = ws_.Store,
                             .Settings = ws_.Detector.Adaptive,
                             .StoredType = d.A().MarkType,
                             .AvoidDoubles = ws_.Detector.DoubleMarks,
                             .DoubleWidth = ws_.Detector.DoubleWidth},
                            progress);
    } else {
      // Called by this pass with an electrode's deviation: ElgSD keeps the latest value only,
      // while the memo gains a line per call.
      progress.StandardDeviation = [&](int32_t e, double sd) {
        ws_.AutoMark.ElgSD = sd;
        ws_.Texts.Memo1.push_back(EleSDLine(e, sd, ws_.Format));
      };
      velmora::AutoMarkAllSW(ws_.Marks, {ws_.Store, d.BegTime, d.WinTime, d.A().MarkType}, progress);
    }
  }
  displays_.UpdateDisplay();
}

void DetectorCommands::ShowAnalyseView() {
  DisplayState& d = ws_.Display;
  d.AnalyseOn = !d.AnalyseOn;
  d.A().Kind = DisplayKind::Electrograms;
  d.A().EleView = 1;
  displays_.UpdateDisplay();
}

ElgLayout DrawAnalyseDisplay(Workspace& ws, const ElgPaintInput& in) {
  // Set before drawing and not restored afterwards, so later users of the trace settings see this
  // count too.
  ws.Traces.NrTraces = AnalyseTraces;
  AnalyseViewResult drawn = DrawAnalyseView(ws.Dsp, in, ws.Detector, ws.Marks);
  ws.AutoMark.ElgSD = drawn.ElgSD;
  for (std::string& line : drawn.MemoLines)
    ws.Texts.Memo1.push_back(std::move(line));
  return drawn.Layout;
}

AnalysePanelInput DetectorCommands::PanelInput() const {
  const DisplayState& d = ws_.Display;
  return {ws_.Store,
          ws_.Detector,
          d.BegTime,
          d.WinTime,
          d.A().MarkType,
          d.Mouse().MarkType,
          ws_.Elg.AverageOffset,
          ws_.Elg.PlotOnlyDots,
          ws_.Format};
}

void DetectorCommands::AnalyseElg() {
  AnalyseElgForm& form = ws_.AutoMark.Analyse;
  form.Visible = true;
  InitialiseAnalyse(form, ws_.Traces.CurElectrode, PanelInput());
}

// The edits are read in their order: one that holds no whole number stops the update there, and
// the values read before it stay.
void DetectorCommands::AnalyseUpdate(const std::string& minDiffVal, const std::string& width,
                                     const std::string& diffDist) {
  DetectorSettings& det = ws_.Detector;
  AnalyseElgForm& form = ws_.AutoMark.Analyse;
  // The form takes all three texts before any is parsed, so a rejected edit stays visible as
  // typed. With "5", "x" and "7", MinDiffVal becomes 5, then the exception leaves the other two
  // settings alone and skips the panel redraw.
  form.MinDiffValEdit1 = minDiffVal;
  form.WidthEdit1 = width;
  form.DiffDistEdit1 = diffDist;
  det.MinDiffVal[1] = ParseInteger(minDiffVal);
  det.SearchWidth[1] = ParseInteger(width);
  det.DiffDist[1] = ParseInteger(diffDist);
  DrawAnalysePanel(form, PanelInput());
}

void DetectorCommands::AnalyseUpDown(int direction) {
  AnalyseElgForm& form = ws_.AutoMark.Analyse;
  // A step that cannot be made only beeps; the panel is redrawn either way.
  if (!StepAlyEle(form, direction)) dialogs_.Beep();
  DrawAnalysePanel(form, PanelInput());
}

void DetectorCommands::AnalyseMouseMove(int x) {
  velmora::AnalyseMouseMove(ws_.AutoMark.Analyse, ws_.Store, ws_.Display.BegTime, x, ws_.Format);
}

void DetectorCommands::AnalyseQuit() {
  ws_.AutoMark.Analyse.Visible = false;
  displays_.UpdateDisplay();
}

}  // namespace velmora
