#include "mainwindow/CommandLine.h"
#include "mainwindow/FileCommands.h"

#include <algorithm>
#include <filesystem>
#include <future>
#include <system_error>

#include "mainwindow/IncomingRecording.h"
#include "mainwindow/LoadingProgress.h"
#include "mainwindow/Panels.h"
#include "mainwindow/Refresh.h"
#include "mainwindow/ValuePrompt.h"
#include "recording/E00Reader.h"
#include "recording/Errors.h"
#include "recording/MatrixFile.h"
#include "recording/RecordingKind.h"

namespace velmora {
namespace {

const std::vector<FileFilter>& OpenFileFilters() {
  static const std::vector<FileFilter> filters = {
      {"E00 files", "*.E**"},
      {"M00 files", "*.M**"},
      {"NI-txt files", "*.txt"},
      {"Nashville text files", "*.txt"},
      {"Auckland text files", "*.txt"},
      {"Manchester text files", "*.txt"},
      {"EDF / BDF files", "*.edf *.bdf *.EDF *.BDF"},
  };
  return filters;
}

}  // namespace

void FileCommands::OpenFile1Click() {
  const std::optional<std::string> path =
      dialogs_.OpenFile("Open electrogram file", OpenFileFilters(), openFilterIndex_, "");
  if (!path) return;
  OpenChosenFile(*path);
}

void FileCommands::OpenDroppedFile(const std::string& path) {
  // A mark file stands for its recording, which opens with it.
  OpenChosenFile(KindOfFileName(path) == InputKind::M00 ? RecordingOfMarkFile(path) : path);
}

void FileCommands::OpenChosenFile(const std::string& path) {
  openFilterIndex_ = std::clamp(openFilterIndex_, 0, static_cast<int>(OpenFileFilters().size()) - 1);
  // The chosen type only filtered the listing: a file whose extension names its kind is read by
  // that kind's reader whichever type is shown (a typed .edf path under a text type too), and the
  // type picks the reader only where the extension does not tell (the text formats all use .txt).
  const InputKind kind = KindOfFileName(path).value_or(static_cast<InputKind>(openFilterIndex_ + 1));
  if (kind >= InputKind::NIText) return OpenTextFile(kind, path);
  // Opening another recording empties the mark and connection tables: changes are offered for saving
  // first.
  if (kind == InputKind::E00 && !OfferToSaveChanges()) return;
  // The reader sets InputKind to M00 when it takes the recording's header, so an E00 open ends with
  // the beep below too; a refused recording leaves InputKind as it was.
  if (kind == InputKind::E00) {
    OpenRecording(path, OpenedFrom::Dialog);
  } else {
    ws_.Store.InputKind = kind;
  }
  if (ws_.Store.InputKind == InputKind::M00) dialogs_.Beep();
}

void FileCommands::OpenRecordingFromCommandLine(const std::string& path) {
  if (!IsE00Recording(path)) {
    dialogs_.Information(path + ": only E00 recordings can be opened from the command line");
    return;
  }
  if (!OfferToSaveChanges()) return;
  OpenRecording(path, OpenedFrom::Dialog);
}

void FileCommands::RedrawOnRefusal(const std::function<void()>& command) {
  try {
    command();
  } catch (...) {
    // The message is shown over the state that was kept, not over a picture of the half-done command.
    displays_.UpdateDisplay();
    throw;
  }
}

// The connections and waves were those of the recording before; the connections were offered for
// saving before it was replaced.
void FileCommands::ForgetConnectionsAndWaves() {
  ws_.Connections.NrConnections = 0;
  ws_.Connections.ConnectionsChanged = false;
  ws_.Connections.ConnTime1 = NoValue;
  ws_.Marks.WavesOutdated = true;
}

void FileCommands::OpenRecording(const std::string& path, OpenedFrom from) {
  afterOpenNotices_.clear();
  RedrawOnRefusal([&] {
    {
      IncomingRecording in(ws_, path);
      if (from == OpenedFrom::RecentList) in.Memo.push_back(path);
      OpenNewElgFile(in);
      in.Adopt();
    }
    ForgetConnectionsAndWaves();
    if (from == OpenedFrom::Dialog) {
      ws_.Display.TrackMouseA = false;
      ws_.Display.ClickArmed = false;
    }
    // The list is written while the samples are filled: the write waits on the disk, the fill on
    // memory.
    std::future<std::string> listWritten = AddToRecentFilesAside("1", ws_.Store.ElgFileName);
    LoadAllElectrograms();
    KeepNotice(listWritten.get());
    AfterRecordingOpened();
  });
}

void FileCommands::OpenRecordingFromList(int entry) {
  const std::string path = ws_.Recent.RecentName[static_cast<std::size_t>(entry)];
  const int32_t kind = ParseInteger(ws_.Recent.RecentKind[static_cast<std::size_t>(entry)]);
  if (kind == 1) {
    if (!OfferToSaveChanges()) return;
    OpenRecording(path, OpenedFrom::RecentList);
    ws_.Display.A().Kind = DisplayKind::Electrograms;
    ws_.Traces.EleArrangement = EleArrangement::Horizontal;
    ws_.Traces.CurElectrode = 65;
    // Show what the entry just chose rather than leaving the previous picture up.
    displays_.UpdateDisplay();
  } else if (kind >= static_cast<int32_t>(InputKind::NIText) &&
             kind <= static_cast<int32_t>(InputKind::Edf)) {
    // Every entry of a text recording opens it again, not only the first: the imports add them.
    OpenTextFile(static_cast<InputKind>(kind), path);
  }
}

void FileCommands::OpenNewElgFile(IncomingRecording& in) {
  RecordingStore& s = in.Store;
  ReadHeader(s);
  s.MatrixFileName = s.LastMatrixName;
  SetHeaderMatrixName(s, s.LastMatrixName);
  ReadIncomingMatrix(in, " is not found! (newE00)");
  s.ElgFileExt = FileExtension(s.ElgFileName);
  s.FileLoaded = true;
  ReadDataBlockFromElectrogramFile(s);
  in.Memo.push_back("NrOfFramesinFile=" + std::to_string(s.NrOfFramesinFile));
  s.MarkFileName = DeriveMarkFileName(s.ElgFileName);
  ReadOrCreateMarkFile(in, e00MarkFile_);
}

void FileCommands::ReadOrCreateMarkFile(IncomingRecording& in, MissingMarkFile missing) {
  const RecordingStore& s = in.Store;
  if (!FileExists(s.MarkFileName)) {
    // Nothing is written for an import until there are marks to save, unless a folder, pipe or
    // device stands where its mark file goes: no save could ever write there, so the user hears
    // it now, as when the file cannot be created.
    std::error_code ignored;
    if (missing == MissingMarkFile::WhenSaved && !std::filesystem::exists(s.MarkFileName, ignored)) {
      BindNewMarkFile(in.MarkFile, s);
      return;
    }
    try {
      CreateMarkFile(in.MarkFile, s, in.Memo);
    } catch (const VelmoraError& e) {
      // A recording in a read-only folder still opens; only its marks cannot be kept there. The
      // state stays bound to the file, so a later save tries it again.
      afterOpenNotices_.push_back(std::string(e.what()) +
                                  "\nThe recording is open, but its marks have no file: the marks set now "
                                  "must be saved later, with \"Save Marks+Connections\" once " +
                                  s.MarkFileName +
                                  " can be written, or to another place with File > Export > \"Marks to "
                                  "EDF+ annotations\".");
    }
    return;
  }
  ReadMarkFile(in.MarkFile, in.Marks, s.MarkFileName);
  in.Memo.push_back("reading.1." + s.MatrixFileName);
  in.Memo.push_back("reading.2." + s.MatrixFileName);
  ReadIncomingMatrix(in, " is not found!");
}

namespace {

// Writes the list; what to tell the user when it could not be written, nothing when it was.
std::string WriteRecentFiles(const std::string& file, const RecentFiles& recent) {
  try {
    WriteFileList(file, recent);
    return {};
  } catch (const VelmoraError& e) {
    // The recording itself is fine: the list is kept in memory and written again at the next open.
    return std::string(e.what()) +
           "\nThe recording is open, but the recent-files list could not be written: the File menu lists "
           "the recording until the program ends, and the list is written again when the next recording is "
           "opened.";
  }
}

}  // namespace

void FileCommands::AddToRecentFiles(const std::string& kind, const std::string& path) {
  KeepNotice(AddToRecentFilesAside(kind, path).get());
}

std::future<std::string> FileCommands::AddToRecentFilesAside(const std::string& kind,
                                                             const std::string& path) {
  AddRecentFile(ws_.Recent, kind, path);
  // The thread writes copies: the events processed while a recording loads may run commands that
  // change the list.
  auto write = [file = JoinPath(ws_.Folders.NewMatrixFolder, "FileList.Txt"), recent = ws_.Recent] {
    return WriteRecentFiles(file, recent);
  };
  try {
    return std::async(std::launch::async, write);
  } catch (const std::system_error&) {
    // Without a thread to spare the list is written when the result is taken.
    return std::async(std::launch::deferred, write);
  }
}

void FileCommands::KeepNotice(const std::string& notice) {
  if (!notice.empty()) afterOpenNotices_.push_back(notice);
}

void FileCommands::LoadAllElectrograms() {
  ShowMessagePanel(ws_.Message, host_, ws_.Store.ElgFileName, ws_.Store.MatrixFileName);
  LoadingProgress progress(ws_.Message, host_);
  velmora::LoadAllElectrograms(ws_.Store, progress);
}

void FileCommands::AfterRecordingOpened() {
  DisplayState& d = ws_.Display;
  d.WinTimeAll = ws_.Store.SigLength;
  d.A().WinTime = ws_.Store.SigLength;
  d.A().Bar.PressedKind = DisplayKind::Electrograms;
  for (Display& one : d.Displays) {
    one.MarkType = MarkType::SlowWave;
    one.Map = MapKind::Time;
  }
  d.UnderMouse = DisplayId::A;
  d.RectDragging = false;
  d.FreeRectangle = false;
  d.TrackMouseA = true;
  displays_.UpdateDisplay();
  std::vector<std::string> notices;
  notices.swap(afterOpenNotices_);
  for (const std::string& notice : notices)
    dialogs_.Error(notice);
}

}  // namespace velmora
