/*
 * Prepares a text recording for import without reading its samples: each path ends in a TextImport
 * giving the file, the layout of its numbers, the rate and the matrix name. An NI file gets there
 * through two prompts in one call. The other kinds go through the import window, whose state lives
 * in ws_.Import between calls: LoadImportFile stores the path and fills the panel, FieldEdited
 * keeps the typed text, and OkClick turns that state into the import. Smoothing stands apart and
 * works on the recording already in the store.
 */
#include "mainwindow/ImportCommands.h"

#include <unistd.h>

#include "mainwindow/LoadingProgress.h"
#include "mainwindow/ValuePrompt.h"
#include "recording/Constants.h"
#include "recording/Errors.h"
#include "recording/Files.h"
#include "recording/Numeric.h"
#include "recording/Smoothing.h"

namespace velmora {
namespace {

// The NI prompts never ask for a channel count, so AskNIText puts this one in the layout.
constexpr int32_t NIChannels = 64;
constexpr int32_t MillionthsPower = 6;  // the numbers are stored in millionths of the file's unit
constexpr int32_t AucklandPower = 2;

// A panel field as a whole number; the message names the field.
int32_t FieldInteger(const std::string& label, const std::string& text) {
  // The error is rethrown as the same type with the label in front, so a handler for
  // ConversionError still catches it and the user learns which field was wrong.
  try {
    return ParseInteger(text);
  } catch (const ConversionError& e) {
    throw ConversionError(label + e.what());
  }
}

void CheckChannels(const std::string& where, int32_t channels) {
  if (channels < 1 || channels > MaxTextChannels) {
    throw FormatError(where + std::to_string(channels) +
                      " channels; 1 to 256 are supported (the electrogram array has 256 columns)");
  }
}

// A rate of 0 gives the signal no length, and so does a rate at which even the most samples a
// recording holds last less than a ms: the signal's length is kept in whole ms.
void CheckSamplingRate(const std::string& where, int32_t rate, int32_t maxSamples) {
  if (rate < 1) {
    throw FormatError(where + std::to_string(rate) +
                      " Hz; the sampling rate must be above 0 to give the signal its length");
  }
  // Widened before the multiplication so that the product cannot overflow 32 bits. With a maximum
  // of 65500 samples the highest rate is 65500000 Hz, which passes; 65500001 is refused.
  const int64_t highest = int64_t{maxSamples} * 1000;
  if (rate > highest) {
    throw FormatError(where + std::to_string(rate) + " Hz; at most " + std::to_string(highest) +
                      " Hz, at which " + std::to_string(maxSamples) +
                      " samples last 1 ms, give the signal a length in ms");
  }
}

void InitPanel(ImportPanel& panel, const char* formatName, const std::string& fileName) {
  panel.FormatName = formatName;
  panel.FileNameLabel = FileNamePart(fileName);
}

}  // namespace

std::optional<TextImport> ImportCommands::AskNIText(const std::string& path) {
  const std::optional<std::string> count =
      dialogs_.Prompt("Input nr of samples (Max 60000) ", "Give new nr of samples:", "1000");
  if (!count) return std::nullopt;
  // This count goes to the store only; the number of samples in the layout comes from the second
  // prompt. Text that is not a number throws here, before the store is changed.
  ws_.Store.NINrSamples = ParseInteger(*count);
  displays_.UpdateDisplayA();
  ::close(OpenRegularFile(path));  // a file that cannot be read is reported before the next question
  std::string entry = "30000";
  // Only a number out of range asks again, with the refused text as the new default: 70000 gives
  // the message and then a prompt showing 70000. Text that is no number leaves the loop as a
  // ConversionError.
  for (;;) {
    const std::optional<std::string> answer =
        dialogs_.Prompt("  ", "Give new signal length if necessary:", entry);
    if (!answer) return std::nullopt;
    const int32_t length = ParseInteger(*answer);
    if (length >= 0 && length <= MaxElgRows) {
      displays_.UpdateDisplayA();
      TextImport im;
      im.Kind = InputKind::NIText;
      im.Path = path;
      im.Layout = {.HeaderLines = 3,
                   .LeadingFields = true,
                   .OneLinePerSample = true,
                   .ScalePower = MillionthsPower,
                   .Samples = length,
                   .Channels = NIChannels,
                   .KeepLastUnscaled = true};
      return im;
    }
    dialogs_.Information("A signal length of " + std::to_string(length) +
                         " lines cannot be read: the electrogram array holds 0 to 65535 samples.");
    entry = *answer;
  }
}

// The path has to be stored before the window is shown, because filling the panel reads it from
// the form. The type is kept as well, since OkClick later chooses by it.
void ImportCommands::LoadImportFile(int32_t importType, const std::string& path) {
  ImportForm& f = ws_.Import;
  f.ImportType = importType;
  if (importType == static_cast<int32_t>(InputKind::Nashville)) f.NashvilleFileName = path;
  if (importType == static_cast<int32_t>(InputKind::Auckland)) f.AucklandFileName = path;
  if (importType == static_cast<int32_t>(InputKind::Manchester)) f.ManchesterFileName = path;
  if (importType == static_cast<int32_t>(InputKind::Edf)) f.Edf.FileName = path;
  ShowImportWindow();
}

void ImportCommands::ShowImportWindow() {
  ImportForm& f = ws_.Import;
  f.Visible = true;
  const std::string maximum = "Maximum number of samples = " + std::to_string(ws_.Store.MaxNrSamples);
  for (ImportPanel* panel : {&f.Nashville, &f.Auckland, &f.Manchester, &f.EdfInfo})
    panel->MaximumLabel = maximum;
  switch (static_cast<InputKind>(f.ImportType)) {
    case InputKind::Nashville:
      return InitNashvillePanel();
    case InputKind::Auckland:
      return ReadAucklandHeader();
    case InputKind::Manchester:
      return InitManchesterPanel();
    case InputKind::Edf:
      return ReadEdfPanel();
    default:
      return;
  }
}

// Goes round ShowImportWindow on purpose: filling the panel again would put the preset channel
// count and rate over what the user typed, or read the Auckland header anew.
void ImportCommands::ShowImportWindowAsLeft() {
  ws_.Import.Visible = true;
}

// Channels and rate return to these presets each time a file is loaded, while the number of
// samples and the matrix name keep their last text.
void ImportCommands::InitNashvillePanel() {
  ImportForm& f = ws_.Import;
  InitPanel(f.Nashville, "Nashville Text File format", f.NashvilleFileName);
  f.NashEditNrChannels = "48";
  f.NashEditSamplingRate = "30";
}

void ImportCommands::InitManchesterPanel() {
  ImportForm& f = ws_.Import;
  InitPanel(f.Manchester, "Manchester Text File format", f.ManchesterFileName);
  f.EditNrChannels = "64";
  f.EditSamplingRate = "1000";
}

// Reading and checking come first, so a refused header throws before any label, memo line or
// f.Header is changed. OkClick relies on f.Header alone for this kind.
void ImportCommands::ReadAucklandHeader() {
  ImportForm& f = ws_.Import;
  AucklandHeader h;
  try {
    h = TextRecordingFile(f.AucklandFileName).Auckland();
    CheckSamplingRate(f.AucklandFileName + ", line 4: the header gives a sampling rate of ", h.SamplingF,
                      ws_.Store.MaxNrSamples);
  } catch (...) {
    f.Visible = false;  // nothing of this file can be imported
    throw;
  }
  f.NrLinesLabel = std::to_string(h.NrHeaderLines);
  f.NrChannelsLabel = std::to_string(h.NrTraces);
  f.NrSamplesLabel = std::to_string(h.NrSamples);
  // The shortest general form of up to 15 significant digits: a whole rate shows as an integer.
  f.SamplingRateLabel = FormatGeneral(h.SamplingRate, 15, ws_.Format);
  f.CalibrationLabel = FormatGeneral(h.AucklandCalibration, 15, ws_.Format);
  f.MatrixFileNameLabel = h.MatrixFileName;
  f.CommentsLabel = h.Comments;
  std::vector<std::string>& memo = ws_.Texts.Memo1;
  memo.push_back("NrHeaderlines=" + f.NrLinesLabel);
  memo.push_back("NrChannels=" + f.NrChannelsLabel);
  memo.push_back("NrSamples=" + f.NrSamplesLabel);
  memo.push_back("SamplingRate=" + f.SamplingRateLabel);
  memo.push_back("AucklandCalibration=" + f.CalibrationLabel);
  memo.push_back("MatrixFileName=" + h.MatrixFileName);
  memo.push_back("Comments=" + h.Comments);
  ws_.Message.InputMatrixName1 = FileNamePart(h.MatrixFileName);
  // Done after the labels are made, so the panel shows the file's own count while the import uses
  // the limited one: with a maximum of 65500, a file of 70000 samples shows 70000 and is read to
  // 65500.
  h.NrSamples = Truncated(h.NrSamples, f.Auckland);
  f.Header = h;
  InitPanel(f.Auckland, "Auckland Text File format", f.AucklandFileName);
}

// A count equal to the maximum passes without a warning.
int32_t ImportCommands::Truncated(int32_t nrSamples, ImportPanel& panel) {
  const int32_t max = ws_.Store.MaxNrSamples;
  if (nrSamples <= max) return nrSamples;
  dialogs_.Beep();
  panel.Warning1 = "WARNING *** There are too many samples in this file ***";
  panel.Warning2 = "*** The file will be truncated to " + std::to_string(max) + " samples ***";
  panel.WarningsVisible = true;
  return max;
}

// The text is stored unchecked; it is parsed only when OkClick takes the fields, so half-typed
// numbers do no harm.
void ImportCommands::FieldEdited(ImportField field, const std::string& text) {
  ws_.Import.Field(field) = text;
}

// All three numbers are parsed and checked before the matrix name in the message panel or the
// warnings are touched. Too many samples are cut rather than refused, unlike a bad channel count
// or rate.
TextImport ImportCommands::TakePanelFields(InputKind kind) {
  ImportForm& f = ws_.Import;
  const bool nashville = kind == InputKind::Nashville;
  const int32_t channels = FieldInteger("Nr Channels: ", nashville ? f.NashEditNrChannels : f.EditNrChannels);
  const int32_t samples = FieldInteger("Nr Samples: ", nashville ? f.NashEditNrSamples : f.EditNrSamples);
  const int32_t rate =
      FieldInteger("Sampling rate: ", nashville ? f.NashEditSamplingRate : f.EditSamplingRate);
  CheckChannels("Nr Channels: ", channels);
  if (samples < 0)
    throw FormatError("Nr Samples: " + std::to_string(samples) + "; the number cannot be negative");
  CheckSamplingRate("Sampling rate: ", rate, ws_.Store.MaxNrSamples);
  TextImport im;
  im.Kind = kind;
  im.Path = nashville ? f.NashvilleFileName : f.ManchesterFileName;
  im.MatrixFileName =
      JoinPath(ws_.Folders.NewMatrixFolder, nashville ? f.NashEditMatrixName : f.EditMatrixName);
  ws_.Message.InputMatrixName1 = FileNamePart(im.MatrixFileName);
  im.SamplingF = rate;
  // The two kinds share the three header lines and one line per sample, but only Manchester lines
  // have leading fields and numbers scaled by the millionths power.
  im.Layout = {.HeaderLines = 3,
               .LeadingFields = !nashville,
               .OneLinePerSample = true,
               .ScalePower = nashville ? 0 : MillionthsPower,
               .Samples = Truncated(samples, f.PanelOf(static_cast<int32_t>(kind))),
               .Channels = channels};
  return im;
}

std::optional<TextImport> ImportCommands::OkClick() {
  ImportForm& f = ws_.Import;
  const auto kind = static_cast<InputKind>(f.ImportType);
  if (kind == InputKind::Nashville || kind == InputKind::Manchester) {
    // Must come before the window is hidden: a refused field throws from here, and the window is
    // then still up for correction.
    TextImport im = TakePanelFields(kind);
    f.Visible = false;
    return im;
  }
  // Any other kind gives nothing and leaves the window visible.
  if (kind != InputKind::Auckland) return std::nullopt;
  f.Visible = false;
  TextImport im;
  im.Kind = kind;
  im.Path = f.AucklandFileName;
  im.MatrixFileName = f.Header.MatrixFileName;
  im.SamplingF = f.Header.SamplingF;
  im.Layout = {.HeaderLines = f.Header.NrHeaderLines,
               .LeadingFields = false,
               .OneLinePerSample = false,
               .ScalePower = AucklandPower,
               .Samples = f.Header.NrSamples,
               .Channels = f.Header.NrTraces};
  return im;
}

// The stored path, typed fields and header stay in the form, so the window can be shown again as
// it was.
void ImportCommands::CancelClick() {
  ws_.Import.Visible = false;
  displays_.UpdateDisplayA();
}

void ImportCommands::SmoothingClick() {
  const RecordingStore& s = ws_.Store;
  ShowMessagePanel(ws_.Message, host_, RecordingFileName(s), s.MatrixFileName);
  {
    // The inner block ends the life of progress before the displays are redrawn. The samples are
    // smoothed in place in the store, so the redraw already shows the result.
    LoadingProgress progress(ws_.Message, host_);
    SmoothChannels(ws_.Store, PartToSmooth(s), progress);
  }
  displays_.UpdateDisplay();
}

}  // namespace velmora
