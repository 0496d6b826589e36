#include <algorithm>
#include <vector>

#include "electrograms/MarkFile.h"
#include "mainwindow/FileCommands.h"
#include "mainwindow/IncomingRecording.h"
#include "mainwindow/LoadingProgress.h"
#include "mainwindow/Refresh.h"
#include "recording/Numeric.h"
#include "recording/SampleTime.h"
#include "recording/TextRecording.h"

namespace velmora {
namespace {

constexpr int32_t NIMatrixCols = 64;
constexpr int32_t ImportMatrixCols = 16;

// The provisional layout of a text recording: the electrodes of its channels side by side in one
// row of the grid, the first in column 1, in `cols` columns. Nothing else is on the grid.
ElectrodeMatrix OneRowLayout(const TextSamples& samples, int32_t cols) {
  ElectrodeMatrix m;
  m.NrElectrodes = samples.Channels;
  m.NrMatrixCols = cols;
  m.NrMatrixRows = 1;
  m.EleDistance = 1.0;
  m.WideMatrix = true;
  for (int32_t c = 1; c <= samples.Channels; ++c) {
    const int32_t e = samples.FirstChannel + c - 1;
    m.MatrixCol[static_cast<std::size_t>(e)] = c;
    m.MatrixRow[static_cast<std::size_t>(e)] = 1;
    if (c <= MaxGridSize) m.Grid(c, 1) = e;
  }
  return m;
}

// The NI log: per line its number, channel 5 as stored and channel 64 as written, rounded.
void AddNILog(const TextSamples& samples, std::vector<std::string>& memo) {
  const std::size_t channels = static_cast<std::size_t>(samples.Channels);
  for (int32_t n = 1; n <= samples.Samples; ++n) {
    const std::size_t row = static_cast<std::size_t>(n - 1);
    const int32_t channel5 = channels >= 5 ? samples.Values[row * channels + 4] : 0;
    memo.push_back(std::to_string(n) + "   " + std::to_string(channel5) + "  " +
                   std::to_string(samples.LastUnscaled[row]));
  }
}

}  // namespace

void FileCommands::OpenTextFile(InputKind kind, const std::string& path) {
  if (kind == InputKind::NIText) {
    // No answer from the NI dialog means no import, and nothing changes.
    if (const std::optional<TextImport> im = imports_.AskNIText(path)) OpenTextRecording(*im);
    return;
  }
  imports_.LoadImportFile(static_cast<int32_t>(kind), path);
}

void FileCommands::OpenTextRecording(const TextImport& im) {
  if (!OfferToSaveChanges()) return;
  RedrawOnRefusal([&] {
    TextRecordingFile file(im.Path);
    displays_.UpdateDisplayA();
    const std::string& matrixFileName =
        im.MatrixFileName.empty() ? ws_.Store.MatrixFileName : im.MatrixFileName;
    TextSamples samples;
    {
      ShowMessagePanel(ws_.Message, host_, im.Path, matrixFileName);
      LoadingProgress progress(ws_.Message, host_);
      samples = file.Samples(im.Layout, progress);
    }
    AdoptImportedSamples({.Kind = im.Kind,
                          .Path = im.Path,
                          .SamplingF = im.SamplingF,
                          .MatrixFileName = matrixFileName,
                          .Samples = samples,
                          .StartClock = std::nullopt,
                          .AnnotationMarks = {},
                          .RangeFromMs = std::nullopt});
  });
}

void FileCommands::AdoptImportedSamples(const ImportedSamples& im) {
  afterOpenNotices_.clear();
  const TextSamples& samples = im.Samples;
  IncomingRecording in(ws_, im.Path);
  RecordingStore& s = in.Store;
  // A new mark file's header describes this recording: its channel count. A text or EDF file has
  // no E00 frame, so the sample width and the two E00 header words stay 0; nothing is taken over
  // from the recording opened before.
  s.NrChanInFrame = samples.Channels;
  // The length is the ms of the samples read at their rate. A file that names no rate (NI) is read
  // at the rate in use, so that all its samples are rows of the recording at that rate.
  s.SigLength = im.SamplingF > 0 ? Round(static_cast<double>(int64_t{samples.Samples} * 1000) / im.SamplingF)
                                 : TimeOfRow(ws_.Store, samples.Samples);
  s.MatrixFileName = im.MatrixFileName;
  s.MarkFileName = TextMarkFileName(im.Path);
  const bool ni = im.Kind == InputKind::NIText;
  in.Matrix = OneRowLayout(samples, ni ? NIMatrixCols : ImportMatrixCols);
  // Imported recordings often live on shared or read-only drives: their mark file is written only
  // once there are marks to save.
  ReadOrCreateMarkFile(in, MissingMarkFile::WhenSaved);
  // One EDF file may be opened with different ranges, and its mark file is the same for all of
  // them: the marks read move to the times of this range before the annotations are matched.
  if (im.RangeFromMs) MoveMarkTimesTo(in.MarkFile, in.Marks, *im.RangeFromMs, s.MarkFileName);
  const bool matrixRead = in.MatrixLoaded;
  const bool marksAdded = AddAnnotationMarks(in.Marks, im.AnnotationMarks);

  // Everything was read: the recording takes the place of the one in use.
  StoreTextSamples(samples, ws_.Store);
  RecordingStore& store = ws_.Store;
  store.SigLength = s.SigLength;
  if (im.SamplingF > 0) {
    store.SamplingF = im.SamplingF;
    store.SamplingFNot1000 = im.SamplingF != 1000;
    SetSamplingFrequencyCaption(ws_);
    ws_.Display.B().WinTime = s.SigLength;
  }
  store.MatrixFileName = s.MatrixFileName;
  store.LastMatrixName = s.LastMatrixName;
  store.MarkFileName = s.MarkFileName;
  store.InputKind = im.Kind;
  store.StartClock = im.StartClock;
  (ni ? store.NIFileName : store.ElgFileName) = im.Path;
  if (ni) store.NINrChannels = samples.Channels;
  in.MatrixLoaded = true;
  in.AdoptMarksAndMatrix();
  // Marks from the file's annotations are not in the mark file yet.
  ws_.Marks.MarksChanged = marksAdded;
  // An EDF file may hold up to 256 channels: like an E00 recording it starts with one row of the
  // layout's 16 columns on screen, not every channel squeezed into one display.
  ws_.Traces.NrTraces = matrixRead                  ? ws_.Matrix.NrMatrixCols
                        : im.Kind == InputKind::Edf ? std::min(samples.Channels, ImportMatrixCols)
                                                    : samples.Channels;
  if (ni) AddNILog(samples, ws_.Texts.Memo1);
  ForgetConnectionsAndWaves();
  AddToRecentFiles(std::to_string(static_cast<int32_t>(im.Kind)), im.Path);
  AfterTextImport(samples.FirstChannel);
}

void FileCommands::AfterTextImport(int32_t firstElectrode) {
  ws_.Display.A().Kind = DisplayKind::Electrograms;
  ws_.Display.ClickArmed = false;
  ws_.Traces.CurElectrode = firstElectrode;
  ws_.Traces.EleArrangement = EleArrangement::Sequential;
  ws_.Store.FileLoaded = true;
  AfterRecordingOpened();
}

}  // namespace velmora
