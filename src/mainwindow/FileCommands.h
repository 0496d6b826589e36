#pragma once

#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "mainwindow/DisplayCommands.h"
#include "mainwindow/ImportCommands.h"
#include "mainwindow/ImportForm.h"
#include "mainwindow/Ports.h"
#include "mainwindow/Workspace.h"

namespace velmora {

class IncomingRecording;

// Files in and out: opening a recording (by dialog, from the recent-files list or the command
// line) with its matrix and mark file, the matrix commands, the sampling rate, saving the marks
// and the questions asked before changed marks would be lost.
class FileCommands {
 public:
  FileCommands(Workspace& ws, Dialogs& dialogs, Host& host, DisplayCommands& displays,
               ImportCommands& imports)
      : ws_(ws), dialogs_(dialogs), host_(host), displays_(displays), imports_(imports) {}

  void OpenFile1Click();
  // A file dropped on the window, read as if chosen with "Open File" (its extension picks the
  // reader, a .txt file is read as the type chosen last); a mark file opens its recording.
  void OpenDroppedFile(const std::string& path);
  void OpenRecordingFromList(int entry);
  // A new-format matrix as if chosen with "Change New matrix file".
  void OpenMatrixFromCommandLine(const std::string& path);
  // An E00 recording as if chosen with "Open File"; other files are refused with a message.
  void OpenRecordingFromCommandLine(const std::string& path);
  // From now on an E00 recording without a mark file opens without one being made beside it: a
  // batch writes nothing there unless it saves marks. The file is made by the first save.
  void MakeMarkFilesWhenSaved() { e00MarkFile_ = MissingMarkFile::WhenSaved; }
  // A text recording of the kind (NI text, Nashville, Auckland, Manchester) as if chosen with
  // "Open File": an NI file through its two prompts, the others through the import window.
  void OpenTextFile(InputKind kind, const std::string& path);
  // Reads the text recording the prompts or the import window prepared, with its mark file and
  // the matrix that names, and shows it in place of the one in use once all of it was read; a
  // refused file leaves everything as it was. Changed marks are offered for saving first.
  void OpenTextRecording(const TextImport& import);
  // Reads the EDF or BDF recording the import window prepared, in the same way; a file of
  // annotations only gives the marks of the recording in use instead.
  void OpenEdfRecording(const EdfImport& import);
  void ChangeMatrixFile();
  void ChangeNewMatrixFile();
  void SamplingFrequencyClick();

  void SaveMarksClick();
  // The mark file of the recording in use written, as "Save marks" writes it but without its
  // messages and redraw; the marks count as saved.
  void SaveMarksQuietly();
  void QuitClick();
  // The window is about to close: false keeps it open (the user cancelled saving changed marks).
  bool FormCloseQuery();

 private:
  enum class OpenedFrom { Dialog, RecentList };
  // What "Open File" does with the path chosen in its dialog.
  void OpenChosenFile(const std::string& path);
  // Write the mark file or the connections file of the recording in use.
  void WriteMarks();
  void WriteConnections();
  // The samples of an import, with what sets its length, its matrix and its marks.
  struct ImportedSamples {
    InputKind Kind = InputKind::NIText;
    std::string Path;
    int32_t SamplingF = 0;  // 0: the length is the number of samples and the rate in use stays
    std::string MatrixFileName;
    const TextSamples& Samples;
    std::optional<int64_t> StartClock;  // the moment of its first row, when the file says
    std::vector<MarkRecord> AnnotationMarks;
    // An EDF import: the ms of the file its first row lies at, which the mark times count from.
    std::optional<int64_t> RangeFromMs;
  };
  // The post-import steps: the samples, a one-row layout, the mark file beside the recording (read,
  // or written first when marks are saved) with the annotation marks added, all put in place once
  // all of it was read.
  void AdoptImportedSamples(const ImportedSamples& import);
  // Appends the marks to the table, but not those the table already holds (equal in electrode,
  // time and type, one table mark for one annotation mark); false when none was added.
  static bool AddAnnotationMarks(MarkTable& table, const std::vector<MarkRecord>& marks);
  // Reads the recording at path with its matrix and marks aside and, once all of it was read, shows
  // it in place of the one in use. A refused file leaves everything as it was, redrawn.
  void OpenRecording(const std::string& path, OpenedFrom from);
  // Reads the recording named by the incoming ElgFileName, its matrix and its mark file.
  void OpenNewElgFile(IncomingRecording& in);
  // Reads the incoming recording's mark file; a missing one is created at once, or, with
  // WhenSaved, only bound so that the first save of marks writes it (something other than a file
  // in its place is still reported at once).
  enum class MissingMarkFile { Create, WhenSaved };
  void ReadOrCreateMarkFile(IncomingRecording& in, MissingMarkFile missing = MissingMarkFile::Create);
  MissingMarkFile e00MarkFile_ = MissingMarkFile::Create;
  // Reads the matrix named by the incoming MatrixFileName; a missing one is reported with the
  // name followed by notFound and asked for.
  void ReadIncomingMatrix(IncomingRecording& in, const std::string& notFound);
  // Puts the recording first in the recent-files list and writes the list; a list that cannot be
  // written is told about once the recording is shown.
  void AddToRecentFiles(const std::string& kind, const std::string& path);
  // The same with the list written on a thread of its own while the caller goes on: the result is
  // what to tell about a list that could not be written, for KeepNotice; empty when it was written.
  std::future<std::string> AddToRecentFilesAside(const std::string& kind, const std::string& path);
  // Keeps a notice to tell once the recording is shown; an empty one is nothing to tell.
  void KeepNotice(const std::string& notice);
  // What every text import ends with: display A shows the whole signal as electrograms, from the
  // electrode of the first channel on.
  void AfterTextImport(int32_t firstElectrode);
  void LoadAllElectrograms();
  // Shows the recording just put in place, then what could not be kept of it (its mark file, the
  // recent-files list): those messages say that the recording is open.
  void AfterRecordingOpened();
  // The "Open New Matrix File" dialog: reads the chosen file into matrix and returns its path.
  // Nothing when cancelled, or when the file does not exist (then matrixFileName names it). A
  // refused file throws and leaves matrix and matrixFileName as they were.
  std::optional<std::string> ChooseNewMatrix(std::string& matrixFileName, ElectrodeMatrix& matrix);
  // Runs a command that replaces state; when it is refused, the displays are redrawn from the state
  // kept before the refusal travels on to its message.
  void RedrawOnRefusal(const std::function<void()>& command);
  // Asks whether changed marks are to be saved; false when the user cancelled or the save failed.
  bool SaveAlert();
  // The same for changed connections.
  bool ConnectionsSaveAlert();
  // Offers to save changed marks and then changed connections; false when the user cancelled
  // either or a save failed, and the caller stops.
  bool OfferToSaveChanges();
  // Empties the connection table and marks the waves outdated for a recording that replaced another.
  void ForgetConnectionsAndWaves();

  Workspace& ws_;
  Dialogs& dialogs_;
  Host& host_;
  DisplayCommands& displays_;
  ImportCommands& imports_;
  // What an open could not keep, told after the recording is shown; an open that is refused drops
  // them with the rest of what it read.
  std::vector<std::string> afterOpenNotices_;
  int openFilterIndex_ = 3;  // the type chosen last; "Nashville text files" at first
  int matrixFilterIndex_ = 0;
};

}  // namespace velmora
