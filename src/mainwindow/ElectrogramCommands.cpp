#include "mainwindow/MainF.h"
#include "mainwindow/MenuToggle.h"
#include "mainwindow/ValuePrompt.h"

namespace velmora {
namespace {

constexpr MenuToggle<ElgDisplaySettings> kElgToggles[] = {
    {MenuId::HideMarks, &ElgDisplaySettings::ShowElgMarks, "hide marks", "show marks"},
    {MenuId::HideTimes, &ElgDisplaySettings::ShowElgTimes, "hide mark times", "show mark times"},
    {MenuId::ShowSWIntervals, &ElgDisplaySettings::ShowElgIntervals, "hide SW intervals",
     "show SW intervals"},
    {MenuId::ShowSpikeIntervals, &ElgDisplaySettings::ShowSpikeIntervals, "hide Spike intervals",
     "show Spike intervals"},
    {MenuId::HideBackgroundColor, &ElgDisplaySettings::ShowBackgroundColor, "hide background color",
     "show background color"},
    {MenuId::AverageOffset, &ElgDisplaySettings::AverageOffset, "Average Offset Off", "Average Offset On"},
};

}  // namespace

bool MainF::ElectrogramMenuClick(MenuId id) {
  if (SwitchToggle(kElgToggles, id, ws_.Elg, ws_.Menu)) {
    UpdateDisplay();
    return true;
  }
  switch (id) {
    case MenuId::PlotOnlyDots:
      ws_.Elg.PlotOnlyDots = !ws_.Elg.PlotOnlyDots;
      ws_.Menu.Item(id).Checked = ws_.Elg.PlotOnlyDots;
      break;
    case MenuId::ShowAmplitudeSlope:
      ws_.Elg.ShowAmplitudes = !ws_.Elg.ShowAmplitudes;
      break;
    case MenuId::Amplification: {
      RecordingStore& s = ws_.Store;
      if (const auto v = PromptPositiveReal(dialogs_, {"Amplification Electrograms ", "Give new value:"},
                                            FormatFixed(s.Amplification, 2, true, ws_.Format), ws_.Format))
        s.Amplification = *v;
      break;
    }
    case MenuId::NumberChannels:
      if (const auto v =
              PromptInteger(dialogs_, {"Number of Traces to display", "Give new number of traces:"},
                            ws_.Traces.NrTraces, 1, MaxChannels))
        ws_.Traces.NrTraces = *v;
      break;
    case MenuId::GotoChannel:
      if (const auto v = PromptInteger(dialogs_, {"Go To Signal Nr", "Give new channel number:"},
                                       ws_.Traces.CurElectrode, 1, MaxChannels))
        ws_.Traces.CurElectrode = *v;
      break;
    default:
      return false;
  }
  UpdateDisplay();
  return true;
}

}  // namespace velmora
