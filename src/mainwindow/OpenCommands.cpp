#include "mainwindow/MainF.h"

#include <algorithm>

#include "mainwindow/Panels.h"
#include "mainwindow/Refresh.h"
#include "mainwindow/ValuePrompt.h"
#include "recording/E00Reader.h"
#include "recording/Errors.h"
#include "recording/MatrixFile.h"

namespace velmora {
namespace {

const std::vector<FileFilter>& OpenFileFilters() {
  static const std::vector<FileFilter> filters = {
      {"E00 files", "*.E**"},           {"M00 files", "*.M**"},
      {"NI-txt files", "*.txt"},        {"Nashville text files", "*.txt"},
      {"Auckland text files", "*.txt"}, {"Manchester text files", "*.txt"},
  };
  return filters;
}

// Shows the loading panel and lets the window repaint it on every step.
class LoadingPanel : public Progress {
 public:
  LoadingPanel(MessagePanel& panel, Host& host) : panel_(panel), host_(host) {}
  ~LoadingPanel() override { panel_.Visible = false; }

  void Begin(const std::string& caption, int maximum) override {
    panel_.Caption = caption;
    panel_.ProgressMax = maximum;
    panel_.ProgressPosition = 0;
    host_.ProcessEvents();
  }
  void Step(const std::string& caption) override {
    panel_.Caption = caption;
    ++panel_.ProgressPosition;
    host_.ProcessEvents();
  }

 private:
  MessagePanel& panel_;
  Host& host_;
};

}  // namespace

void MainF::OpenFile1Click() {
  const std::optional<std::string> path =
      dialogs_.OpenFile("Open electrogram file", OpenFileFilters(), openFilterIndex_, "");
  if (!path) return;
  openFilterIndex_ = std::clamp(openFilterIndex_, 0, static_cast<int>(OpenFileFilters().size()) - 1);
  const int kind = openFilterIndex_ + 1;
  if (kind >= 3) {
    dialogs_.Information("Reading " + OpenFileFilters()[static_cast<std::size_t>(kind - 1)].Name +
                         " is not available in this version.");
    return;
  }
  // Opening another recording empties the mark table: changed marks are offered for saving first.
  if (kind == 1 && ws_.Marks.MarksChanged && !SaveAlert()) return;
  ws_.Store.InputKind = kind;
  if (kind == 1) OpenRecordingByDialog(*path);
  // Reading an E00 header leaves InputKind at 2, so an E00 open ends with this beep too.
  if (ws_.Store.InputKind == 2) dialogs_.Beep();
}

void MainF::OpenFromCommandLine(const CommandLine& args) {
  if (!args.Matrix.empty()) OpenMatrixFromCommandLine(args.Matrix);
  if (args.Recording.empty()) return;
  if (IsE00Recording(args.Recording)) return OpenRecordingFromCommandLine(args.Recording);
  dialogs_.Information(args.Recording + ": only E00 recordings can be opened from the command line");
}

void MainF::OpenRecordingFromCommandLine(const std::string& path) {
  Guard([&] {
    if (ws_.Marks.MarksChanged && !SaveAlert()) return;
    ws_.Store.InputKind = 1;
    OpenRecordingByDialog(path);
  });
}

void MainF::OpenMatrixFromCommandLine(const std::string& path) {
  Guard([&] {
    ws_.Store.MatrixFileName = path;
    if (!FileExists(path)) throw InputOutputError(path + " is not found!");
    LoadNewMatrix(path, ws_.Matrix);
    ws_.Traces.NrTraces = ws_.Matrix.NrMatrixCols;
    ws_.Store.LastMatrixName = path;
    UpdateDisplay();
  });
}

void MainF::OpenRecordingByDialog(const std::string& path) {
  CheckRecording(path);
  ws_.Marks.NrMarks = 0;
  ws_.Marks.MarksChanged = false;
  ws_.Display.TrackMouseA = false;
  ws_.Connections.NrConnections = 0;
  ws_.Display.ClickArmed = false;
  ws_.Store.ElgFileName = path;
  LoadRecording();
}

void MainF::CheckRecording(const std::string& path) {
  // A recording that is refused changes nothing: the one on screen stays with its marks.
  RecordingStore& s = ws_.Store;
  const std::string previous = s.ElgFileName;
  s.ElgFileName = path;
  try {
    ReadHeader(s);
  } catch (...) {
    s.ElgFileName = previous;
    throw;
  }
}

void MainF::LoadRecording() {
  try {
    OpenNewElgFile();
    LoadAllElectrograms();
  } catch (...) {
    // Half loaded: whatever is marked now must not be saved over the previous recording's marks.
    ws_.MarkFile.MarkFile.clear();
    throw;
  }
  AfterRecordingOpened();
}

void MainF::OpenRecordingFromList(int entry) {
  RecordingStore& s = ws_.Store;
  const std::string path = ws_.Recent.RecentName[static_cast<std::size_t>(entry)];
  const int32_t kind = ParseInteger(ws_.Recent.RecentKind[static_cast<std::size_t>(entry)]);
  if (kind == 1) {
    if (ws_.Marks.MarksChanged && !SaveAlert()) return;
    CheckRecording(path);
    s.ElgFileName = path;
    ws_.Texts.Memo1.push_back(s.ElgFileName);
    ws_.Marks.NrMarks = 0;
    ws_.Marks.MarksChanged = false;
    ws_.Connections.NrConnections = 0;
    LoadRecording();
    ws_.Display.DisplayKindA = KindElectrograms;
    ws_.Traces.EleArrangement = 1;
    ws_.Traces.CurElectrode = 65;
    // Show what the entry just chose rather than leaving the previous picture up.
    UpdateDisplay();
  } else if (entry == 1 && kind >= 4 && kind <= 6) {
    dialogs_.Information("Importing " + OpenFileFilters()[static_cast<std::size_t>(kind - 1)].Name +
                         " is not available in this version.");
  }
}

void MainF::OpenNewElgFile() {
  RecordingStore& s = ws_.Store;
  ReadHeader(s);
  s.MatrixFileName = s.LastMatrixName;
  SetHeaderMatrixName(s, s.LastMatrixName);
  if (FileExists(s.MatrixFileName)) {
    LoadNewMatrix(s.MatrixFileName, ws_.Matrix);
    ws_.Traces.NrTraces = ws_.Matrix.NrMatrixCols;
  } else {
    dialogs_.Beep();
    dialogs_.Information(s.MatrixFileName + " is not found! (newE00)");
    ChangeNewMatrixFile(false);
  }
  s.ElgFileExt = FileExtension(s.ElgFileName);
  s.FileLoaded = true;
  ReadDataBlockFromElectrogramFile(s);
  ws_.Texts.Memo1.push_back("NrOfFramesinFile=" + std::to_string(s.NrOfFramesinFile));
  s.MarkFileName = DeriveMarkFileName(s.ElgFileName);
  ReadOrCreateMarkFile();
  AddRecentFile(ws_.Recent, "1", s.ElgFileName);
  try {
    WriteFileList(JoinPath(ws_.Folders.NewMatrixFolder, "FileList.Txt"), ws_.Recent);
  } catch (const VelmoraError& e) {
    // The recording itself is fine: say why the list could not be kept and go on loading.
    dialogs_.Error(e.what());
  }
}

void MainF::LoadAllElectrograms() {
  MessagePanel& panel = ws_.Message;
  panel.Visible = true;
  panel.InputFileName1 = FileNamePart(ws_.Store.ElgFileName);
  panel.InputMatrixName1 = FileNamePart(ws_.Store.MatrixFileName);
  const int w = host_.MainFontTextWidth(panel.InputFileName1);
  if (w > panel.Width) panel.Width = w + 30;
  panel.FileNameLeft = panel.Width / 2 - w / 2;
  LoadingPanel progress(panel, host_);
  velmora::LoadAllElectrograms(ws_.Store, progress);
}

void MainF::AfterRecordingOpened() {
  DisplayState& d = ws_.Display;
  d.WinTimeAll = ws_.Store.SigLength;
  d.WinTimeA = ws_.Store.SigLength;
  ws_.Panels.TitleBarA.PressedKind = KindElectrograms;
  d.DspMarkType[1] = 1;
  d.DspMarkType[2] = 1;
  d.ActiveDisplay = 1;
  d.MapKindA = 0;
  d.MapKindB = 0;
  d.RectDragging = false;
  d.FreeRectangle = false;
  d.TrackMouseA = true;
  UpdateDisplay();
}

void MainF::ChangeMatrixFile() {
  const std::optional<std::string> path = dialogs_.OpenFile("Open Matrix File", {{"Matrix files", "*"}},
                                                            matrixFilterIndex_, ws_.Folders.MatrixFolder);
  if (!path) return UpdateDisplay();
  ws_.Store.MatrixFileName = *path;
  if (!FileExists(*path)) {
    dialogs_.Beep();
    dialogs_.Information(*path + " is not found!");
    return;
  }
  LoadMatrix(*path, ws_.Matrix);
  ws_.Traces.NrTraces = ws_.Matrix.NrMatrixCols;
  ws_.Store.LastMatrixName = *path;
  WriteMatrixHistory(JoinPath(ws_.Folders.MatrixFolder, "FileList.Txt"), *path);
  UpdateDisplay();
}

void MainF::ChangeNewMatrixFile(bool fromMenu) {
  const std::optional<std::string> path = dialogs_.OpenFile("Open New Matrix File", {{"Matrix files", "*"}},
                                                            matrixFilterIndex_, ws_.Folders.NewMatrixFolder);
  if (path) {
    ws_.Store.MatrixFileName = *path;
    if (!FileExists(*path)) {
      dialogs_.Beep();
      dialogs_.Information(*path + " is not found!");
    } else {
      LoadNewMatrix(*path, ws_.Matrix);
      ws_.Traces.NrTraces = ws_.Matrix.NrMatrixCols;
      ws_.Store.LastMatrixName = *path;
    }
  }
  if (fromMenu) UpdateDisplay();
}

void MainF::SamplingFrequencyClick() {
  RecordingStore& s = ws_.Store;
  // 0 Hz would divide by zero below, so the prompt asks again from 1 Hz down.
  const auto value =
      PromptInteger(dialogs_, {"Sampling Frequency (Hz)", "Give sampling frequency:"}, s.SamplingF, 1);
  if (!value) return;
  s.SamplingF = *value;
  SetSamplingFrequencyCaption(ws_);
  s.SigLength = Round(static_cast<double>(s.SigLength) * 1000 / s.SamplingF);
  s.SamplingFNot1000 = s.SamplingF != 1000;
  ws_.Display.WinTimeA = s.SigLength;
  ws_.Display.WinTimeAll = s.SigLength;
  UpdateDisplay();
}

}  // namespace velmora
