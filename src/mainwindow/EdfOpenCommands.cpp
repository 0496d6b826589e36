#include <map>
#include <tuple>
#include <vector>

#include "electrograms/MarkOps.h"
#include "mainwindow/FileCommands.h"
#include "mainwindow/LoadingProgress.h"
#include "recording/ClockTime.h"
#include "recording/Errors.h"
#include "recording/Files.h"

namespace velmora {

void FileCommands::OpenEdfRecording(const EdfImport& im) {
  if (im.Header.Signals.empty()) {
    // Annotations only: they replace the marks of the recording in use; nothing else changes.
    MarkTable marks;
    AddAnnotationMarks(marks, im.Marks);
    std::swap(ws_.Marks.Marks, marks.Marks);
    ws_.Marks.NrMarks = marks.NrMarks;
    for (int k = 1; k <= ws_.Marks.NrMarks; ++k)
      (*ws_.Marks.AmplSlope)[static_cast<std::size_t>(k)] = AmplSlopeRecord{};
    ws_.Marks.MarksChanged = true;
    ws_.Marks.WavesOutdated = true;
    // The connections join marks that are gone.
    if (ws_.Connections.NrConnections > 0) ws_.Connections.ConnectionsChanged = true;
    ws_.Connections.NrConnections = 0;
    displays_.UpdateDisplay();
    return;
  }
  if (!OfferToSaveChanges()) return;
  RedrawOnRefusal([&] {
    displays_.UpdateDisplayA();
    TextSamples samples;
    {
      ShowMessagePanel(ws_.Message, host_, im.Path, ws_.Store.MatrixFileName);
      LoadingProgress progress(ws_.Message, host_);
      samples = ReadEdfSamples(im.Path, im.Header, im.Choice, progress);
    }
    samples.FirstChannel = EdfFirstElectrode(im.Choice.Signals.size());
    AdoptImportedSamples({.Kind = InputKind::Edf,
                          .Path = im.Path,
                          .SamplingF = im.Choice.TargetRate,
                          .MatrixFileName = ws_.Store.MatrixFileName,
                          .Samples = samples,
                          .StartClock = im.Header.StartClock + im.Choice.FromMs * ClockTicksPerMs,
                          .AnnotationMarks = im.Marks,
                          .RangeFromMs = im.Choice.FromMs});
  });
}

bool FileCommands::AddAnnotationMarks(MarkTable& table, const std::vector<MarkRecord>& marks) {
  // The mark file of a recording opened before holds the annotation marks that were saved with it:
  // each mark in the table stands for one annotation mark equal in electrode, time and type, so
  // that reopening the file never doubles them, while an annotation the table has no mark for (one
  // of another range, or a hand mark moved away from it) is still added and nothing is lost.
  // Identical annotations in one file stay as many marks as there are annotations.
  std::map<std::tuple<int32_t, int32_t, int16_t>, int32_t> present;
  for (int k = 1; k <= table.NrMarks; ++k) {
    const MarkRecord& m = table[k];
    if (m.Type != NoValue) ++present[{MarkEleNr(m), m.Time, m.Type}];
  }
  std::vector<const MarkRecord*> added;
  for (const MarkRecord& m : marks) {
    const auto found = present.find({MarkEleNr(m), m.Time, m.Type});
    if (found != present.end() && found->second > 0)
      --found->second;
    else
      added.push_back(&m);
  }
  if (added.size() > static_cast<std::size_t>(MaxMarks - table.NrMarks))
    throw FormatError("the annotations give " + std::to_string(added.size()) +
                      " marks; the mark table has room for " + std::to_string(MaxMarks - table.NrMarks));
  const int32_t attribute = table.MarkAttribute;
  for (const MarkRecord* m : added) {
    table.MarkAttribute = m->Attribute;
    AddMarkRecord(table, MarkEleNr(*m), m->Time, m->Type);
  }
  table.MarkAttribute = attribute;
  return !added.empty();
}

}  // namespace velmora
