#include "mainwindow/ImportCommands.h"

#include <cmath>

#include "recording/ClockTime.h"
#include "recording/Errors.h"
#include "recording/Files.h"

namespace velmora {

void ImportCommands::ReadEdfPanel() {
  ImportForm& f = ws_.Import;
  EdfImportPanel& panel = f.Edf;
  try {
    panel.Header = ReadEdfHeader(panel.FileName);
  } catch (...) {
    f.Visible = false;  // nothing of this file can be imported
    throw;
  }
  f.EdfInfo.FormatName = "EDF / BDF File format";
  f.EdfInfo.FileNameLabel = FileNamePart(panel.FileName);
  InitEdfPanel(panel, ws_.Store.MaxNrSamples, ws_.Format);
}

void ImportCommands::EdfFieldEdited(EdfField field, const std::string& text) {
  EdfImportPanel& panel = ws_.Import.Edf;
  panel.Field(field) = text;
  UpdateEdfRows(panel, ws_.Store.MaxNrSamples);
}

void ImportCommands::EdfAnnotationTypeChosen(int annotation, int type) {
  std::vector<EdfAnnotationChoice>& texts = ws_.Import.Edf.Annotations;
  if (annotation < 0 || static_cast<std::size_t>(annotation) >= texts.size()) return;
  if (type < 0 || type >= static_cast<int>(std::size(EdfMarkTypes))) return;
  texts[static_cast<std::size_t>(annotation)].Type = EdfMarkTypes[type];
}

std::optional<EdfImport> ImportCommands::EdfOkClick() {
  ImportForm& f = ws_.Import;
  EdfImportPanel& panel = f.Edf;
  EdfImport im;
  im.Path = panel.FileName;
  im.Header = panel.Header;
  if (!panel.Header.Signals.empty()) {
    im.Choice = TakeEdfFields(panel);
    CheckEdfChoice(panel.Header, im.Choice, ws_.Store.MaxNrSamples, FileNamePart(panel.FileName));
  } else {
    // A file of annotations only: they are the marks of the recording in use, over its whole length.
    if (!ws_.Store.FileLoaded)
      throw FormatError(FileNamePart(panel.FileName) +
                        ": the file holds annotations only; open the recording they belong to first");
    // Both files say when they start: the annotations are placed by the clock, so that a file of the
    // whole recording and one of the range imported both land where they belong. A recording that
    // does not say when it was made takes them from its first row.
    const std::optional<int64_t>& start = ws_.Store.StartClock;
    im.Choice.FromMs =
        start ? std::llround(static_cast<double>(*start - panel.Header.StartClock) / ClockTicksPerMs) : 0;
    im.Choice.ToMs = im.Choice.FromMs + INT32_MAX;
  }
  im.Marks = EdfAnnotationMarks(panel, im.Choice);
  if (im.Marks.size() > static_cast<std::size_t>(MaxMarks))
    throw FormatError(FileNamePart(panel.FileName) + ": the annotations give " +
                      std::to_string(im.Marks.size()) + " marks; the mark table holds " +
                      std::to_string(MaxMarks));
  f.Visible = false;
  return im;
}

}  // namespace velmora
