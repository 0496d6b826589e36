/*
 * Turns the marks, traces, matrix and map values of the workspace into files. Exports whose name
 * the user picks go through ExportWithDialog, which asks for the path, builds the text and writes
 * it; those with a fixed name go through WriteBesideRecording into the recording's folder. The
 * EDF+ export runs its own dialog in the same order. On each route RefuseExportOverInputs comes
 * before the write and stops it by throwing, so neither a message nor a redraw follows a refusal.
 */
#include "mainwindow/ExportCommands.h"

#include "electrograms/ElgLayout.h"
#include "electrograms/TraceText.h"
#include "mainwindow/ExportFiles.h"
#include "mainwindow/ValuePrompt.h"
#include "output/EdfMarks.h"
#include "output/TextExports.h"
#include "recording/ClockTime.h"
#include "recording/Files.h"

namespace velmora {

bool ExportCommands::RecordingOpen() {
  if (ws_.Store.FileLoaded) return true;
  dialogs_.Beep();
  return false;
}

// The text is built only once a path has been chosen and has passed the check in ChooseTextFile,
// so Cancel costs no work. The redraw follows Cancel as well, but not an exception. build runs
// before this returns, which lets callers capture by reference.
template <typename BuildText>
void ExportCommands::ExportWithDialog(const std::string& title, const std::string& proposedName,
                                      BuildText build) {
  if (!RecordingOpen()) return;
  if (const std::optional<std::string> path = ChooseTextFile(ws_, dialogs_, title, proposedName))
    WriteFileAtomic(*path, build());
  displays_.UpdateDisplay();
}

// No dialog asks here, so a file left by an earlier export is replaced. The check still matters,
// because the recording itself may bear the fixed name.
void ExportCommands::WriteBesideRecording(const std::string& name, const std::string& text,
                                          const std::string& what) {
  const std::string path = JoinPath(RecordingFolder(ws_), name);
  RefuseExportOverInputs(ws_, path);
  WriteFileAtomic(path, text);
  dialogs_.Information(what + " written to " + path);
}

void ExportCommands::SaveTracesText() {
  if (!RecordingOpen()) return;
  const DisplayState& d = ws_.Display;
  WriteBesideRecording(TraceTextFileName, TracesText(ws_.Store, ws_.Traces, ws_.Matrix, d.BegTime, d.WinTime),
                       "The electrograms were");
}

void ExportCommands::SaveMarksToText() {
  ExportWithDialog("Marks to .txt", "",
                   [&] { return MarksToText(ws_.Store.ElgFileName, ws_.Store.SigLength, ws_.Marks); });
}

void ExportCommands::SaveMarksToAnimationFile() {
  ExportWithDialog("Marks to Animation", "", [&] {
    return MarksToAnimation(ws_.Store.ElgFileName, ws_.Store.MatrixFileName, ws_.Marks, ws_.Display.BegTime,
                            ws_.Display.WinTime);
  });
}

void ExportCommands::SaveSingleEleMarks() {
  ExportWithDialog("Single Electrogram Marks", "", [&] {
    return SingleEleMarks(ws_.Store.ElgFileName, TraceElectrode(ws_.Traces, ws_.Matrix, 1), ws_.Marks);
  });
}

void ExportCommands::SaveDataInMatrixFormat() {
  ExportWithDialog("Data in Matrix Text File", FileNamePart(ws_.Store.ElgFileName), [&] {
    const MatrixTextInput in{
        ws_.Map, ws_.Matrix, ws_.Display.MapKind, ws_.Maps.DigitType, ws_.Maps.DigitTypeReal, ws_.Format};
    return DataInMatrixText(ws_.Store.ElgFileName, in);
  });
}

// The panel shows without a recording too; that check comes when Ok reaches ExportWithDialog.
void ExportCommands::AllMarksInOneElectrogram() {
  ws_.Stats.ElectrodePanel.Visible = true;
}

void ExportCommands::ElectrodePanelOk(const std::string& typed) {
  ElectrodePanelState& panel = ws_.Stats.ElectrodePanel;
  panel.AllMarksEle = ParseInteger(typed);
  // With the limits 17 and 255, typing 16 or 256 only redraws: no dialog opens and the panel stays
  // up.
  if (panel.AllMarksEle < FirstWorkingElectrode || panel.AllMarksEle > MaxChannels - 1)
    return displays_.UpdateDisplay();
  // The panel stays up for the next electrode: one export per electrode of interest follows
  // another without the menu; Cancel closes it.
  ExportWithDialog("All Marks in One Electrogram", "", [&] {
    return AllMarksInOneEle(ws_.Store.ElgFileName, panel.AllMarksEle, ws_.Marks, ws_.Format);
  });
}

void ExportCommands::ElectrodePanelCancel() {
  ws_.Stats.ElectrodePanel.Visible = false;
  displays_.UpdateDisplay();
}

void ExportCommands::SaveMarksToEdfAnnotations() {
  if (!RecordingOpen()) return;
  const std::string& recording = ws_.Store.ElgFileName;
  std::string proposed = FileNamePart(recording);
  // Only the last extension goes: a.b.edf gives a.b-marks.edf. A name without a dot is kept whole,
  // since find_last_of then returns npos and substr takes everything.
  proposed = proposed.substr(0, proposed.find_last_of('.')) + "-marks.edf";
  const std::optional<std::string> path =
      dialogs_.SaveFile("Marks to EDF+ annotations", {{"EDF+ files", "*.edf"}}, edfFilterIndex_,
                        RecordingFolder(ws_), proposed);
  if (!path) return;
  RefuseExportOverInputs(ws_, *path);
  // A recording that does not say when it was made is given the moment of the export.
  WriteMarksAsEdfAnnotations(*path, ws_.Marks, ws_.Store.StartClock.value_or(LocalClockNow()),
                             ws_.Store.SigLength);
  displays_.UpdateDisplay();
}

void ExportCommands::SaveTavrelFile() {
  if (!RecordingOpen()) return;
  WriteBesideRecording(TavrelFileName, TavrelText(ws_.Store, ws_.Matrix), "The Tavrel file was");
  displays_.UpdateDisplay();
}

}  // namespace velmora
