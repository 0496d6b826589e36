/*
 * Writes three kinds of map and signal text, and the marks, to a file the user picks in a save
 * dialog. The first three go through the "CopyToMac" window: its OK takes the chosen item, and the
 * text is computed from the workspace at that moment, starting from display A. The marks need no
 * window and go straight from the menu to the dialog. Both ways check the chosen path before
 * writing and end with a redraw.
 */
#include "mainwindow/MacExportCommands.h"

#include "mainwindow/ExportFiles.h"
#include "mainwindow/Panels.h"
#include "maps/MapPainter.h"
#include "output/MacExport.h"
#include "recording/Files.h"

namespace velmora {
namespace {

const std::vector<FileFilter>& TextFileTypes() {
  static const std::vector<FileFilter> types = {{"Text files", "*.TXT"}};
  return types;
}

}  // namespace

void MacExportCommands::ShowCopyToMac() {
  ws_.CopyToMac.Visible = true;
  displays_.UpdateDisplay();
}

std::string MacExportCommands::CopyMapOfDisplayA() {
  const Display& a = ws_.Display.A();
  const MapSources sources{ws_.Marks, ws_.Matrix, ws_.Traces, ws_.Format};
  const MapInput input{a.BegTime,
                       a.WinTime,
                       a.Map,
                       a.MarkType,
                       ws_.Marks.RefTime,
                       ws_.Maps.ShowSWandSpikes,
                       ws_.Elg.LimitIntervals,
                       ws_.Elg.MaxIntervalVal};
  MapTables tables{ws_.Maps, ws_.Geometry, ws_.Map, ws_.Vel, ws_.MarkIndex};
  // Without a canvas for display A the size comes from the panels, so the map can be laid out
  // either way.
  const Canvas* canvasA = ws_.Dsp.CanvasA();
  const int32_t width = canvasA != nullptr ? canvasA->Width() : PaintWidth(ws_.Panels);
  const int32_t height = canvasA != nullptr ? canvasA->Height() : PaintHeight(ws_.Panels);
  // Has to run before the copy below, which reads the map, velocities and geometry of the
  // workspace.
  ComputeDisplayMap(sources, input, ws_.MapUpdateSteps, width, height, tables);
  return CopyMaptoMac({ws_.Map, ws_.Vel, ws_.Geometry, ws_.Matrix, ws_.Maps.ShowMapDigits,
                       ws_.Maps.PlotArrows, ws_.Maps.DigitType});
}

// Any index other than 0 and 1 gives the electrode map; OKbuttonClick lets only 0 to 2 through, so
// -1 never gets here.
std::string MacExportCommands::MacObjects(int32_t itemIndex) {
  const MacWindow window{ws_.Display.A().BegTime, ws_.Display.A().WinTime};
  if (itemIndex == 0) return CopyMapOfDisplayA();
  if (itemIndex == 1) return CopySignalsToMac(ws_.Store, ws_.Matrix, ws_.Traces, ws_.Marks, window);
  return CopyEleMaptoMac(ws_.Store, ws_.Matrix, window, ws_.Texts.Memo1);
}

void MacExportCommands::OKbuttonClick(int32_t itemIndex) {
  CopyToMacWindow& w = ws_.CopyToMac;
  w.ItemIndex = itemIndex;
  w.MacFileName = MacFileNameOf(ws_.Store.ElgFileName);
  int type = 0;
  // The dialog opens for item -1 too, but then no file is written. An exception from the check or
  // the write skips the lines after this block, so the window stays open.
  if (const auto path = dialogs_.SaveFile("Copy to Mac", TextFileTypes(), type, "", w.MacFileName)) {
    w.MacFileName = *path;
    if (itemIndex >= 0 && itemIndex <= 2) {
      RefuseExportOverInputs(ws_, w.MacFileName);
      WriteFileAtomic(w.MacFileName, MacObjects(itemIndex));
    }
  }
  w.Visible = false;
  displays_.UpdateDisplay();
}

void MacExportCommands::CancelButtonClick() {
  ws_.CopyToMac.Visible = false;
  displays_.UpdateDisplay();
}

void MacExportCommands::SaveMarksToRealBasicClick() {
  int type = 0;
  if (const auto path = dialogs_.SaveFile("Save Marks to RealBasic", TextFileTypes(), type, "",
                                          MacFileNameOf(ws_.Store.ElgFileName))) {
    // Checked before the write, because a refusal after it would come too late for the file
    // replaced.
    RefuseExportOverInputs(ws_, *path);
    // The mark type is that of the display named by Display.Drawn, which need not be display A.
    WriteFileAtomic(*path,
                    SaveMarksToRealBasic(ws_.Marks, TypeCode(ws_.Display.Of(ws_.Display.Drawn).MarkType)));
  }
  displays_.UpdateDisplay();
}

}  // namespace velmora
