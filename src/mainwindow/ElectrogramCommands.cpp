#include "mainwindow/MainF.h"
#include "mainwindow/ValuePrompt.h"

namespace velmora {

void MainF::AmplificationPrompt() {
  RecordingStore& s = ws_.Store;
  if (const auto v = PromptPositiveReal(dialogs_, {"Amplification Electrograms ", "Give new value:"},
                                        FormatFixed(s.Amplification, 2, true, ws_.Format), ws_.Format))
    s.Amplification = *v;
  UpdateDisplay();
}

void MainF::NumberChannelsPrompt() {
  if (const auto v = PromptInteger(dialogs_, {"Number of Traces to display", "Give new number of traces:"},
                                   ws_.Traces.NrTraces, 1, MaxChannels))
    ws_.Traces.NrTraces = *v;
  UpdateDisplay();
}

void MainF::GotoChannelPrompt() {
  if (const auto v = PromptInteger(dialogs_, {"Go To Signal Nr", "Give new channel number:"},
                                   ws_.Traces.CurElectrode, 1, MaxChannels))
    ws_.Traces.CurElectrode = *v;
  UpdateDisplay();
}

}  // namespace velmora
