/*
 * Finds the string behind an edit field's id and the panel behind an import type. Both lookups
 * give references into the form, so a write through them changes what the window keeps.
 */
#include "mainwindow/ImportForm.h"

namespace velmora {

std::string& ImportForm::Field(ImportField field) {
  switch (field) {
    case ImportField::NashNrChannels:
      return NashEditNrChannels;
    case ImportField::NashNrSamples:
      return NashEditNrSamples;
    case ImportField::NashSamplingRate:
      return NashEditSamplingRate;
    case ImportField::NashMatrixName:
      return NashEditMatrixName;
    case ImportField::NrChannels:
      return EditNrChannels;
    case ImportField::NrSamples:
      return EditNrSamples;
    case ImportField::SamplingRate:
      return EditSamplingRate;
    case ImportField::MatrixName:
      break;
  }
  return EditMatrixName;
}

// Runs the non-const lookup, which writes nothing, so that the switch exists once.
const std::string& ImportForm::Field(ImportField field) const {
  return const_cast<ImportForm&>(*this).Field(field);
}

// A type other than Auckland's or Manchester's, such as the 0 before the first import, gives the
// Nashville panel.
ImportPanel& ImportForm::PanelOf(int32_t importType) {
  if (importType == static_cast<int32_t>(InputKind::Auckland)) return Auckland;
  if (importType == static_cast<int32_t>(InputKind::Manchester)) return Manchester;
  return Nashville;
}

}  // namespace velmora
