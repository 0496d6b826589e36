/*
 * Asks for one display setting at a time, stores an accepted answer in the shared workspace and
 * redraws. A prompt that gives no value leaves the setting as it was.
 */
#include "mainwindow/ElectrogramCommands.h"
#include "mainwindow/ValuePrompt.h"

namespace velmora {

void ElectrogramCommands::AmplificationPrompt() {
  RecordingStore& s = ws_.Store;
  if (const auto v = PromptPositiveReal(dialogs_, {"Amplification Electrograms ", "Give new value:"},
                                        FormatFixed(s.Amplification, 2, true, ws_.Format), ws_.Format))
    s.Amplification = *v;
  // Runs after a cancelled prompt too, so the displays are redrawn whether or not the value
  // changed.
  displays_.UpdateDisplay();
}

void ElectrogramCommands::NumberChannelsPrompt() {
  if (const auto v = PromptInteger(dialogs_, {"Number of Traces to display", "Give new number of traces:"},
                                   ws_.Traces.NrTraces, 1, MaxChannels))
    ws_.Traces.NrTraces = *v;
  displays_.UpdateDisplay();
}

void ElectrogramCommands::GotoChannelPrompt() {
  if (const auto v = PromptInteger(dialogs_, {"Go To Signal Nr", "Give new channel number:"},
                                   ws_.Traces.CurElectrode, 1, MaxChannels))
    ws_.Traces.CurElectrode = *v;
  displays_.UpdateDisplay();
}

}  // namespace velmora
