/*
 * Keeps the print window's fields and the stored print choices in step and sends one page to the
 * host's printer. The constructor plugs workspace lookups into the printing steps, which page
 * painting calls later. Opening the window copies stored choices into the form; only OK copies the
 * form back, and page painting then reads those choices from the workspace.
 */
#include "mainwindow/PrintCommands.h"

#include "mainwindow/ExportFiles.h"
#include "mainwindow/PrintPage.h"
#include "mainwindow/PrintPorts.h"
#include "maps/WaveMap.h"
#include "recording/Errors.h"

namespace velmora {

PrintCommands::PrintCommands(Workspace& ws, Dialogs& dialogs, Host& host, DisplayCommands& displays)
    : ws_(ws), dialogs_(dialogs), host_(host), displays_(displays) {
  // The steps hold a reference to this workspace, so they read its state at the time of printing,
  // and the workspace must outlive them.
  PrintSteps& steps = ws.Printing.Steps;
  steps.LoadMapBuf = [&ws](int32_t waveNr, MapBuf& map) {
    LoadMapBuf(ws.WaveMaps.Tables, ws.Matrix, waveNr, ws.Waves.LocalTimes, map);
  };
  steps.Connections = [&ws] {
    std::vector<PrintedConnection> found;
    // Entries count from 1, and deleted ones still occupy a number, so they are skipped here.
    for (int k = 1; k <= ws.Connections.NrConnections; ++k) {
      const ConnEntry& c = ws.Connections.Entry(k);
      if (!IsDeleted(c)) found.push_back({c.EleA, c.TimeA, c.EleB, c.TimeB});
    }
    return found;
  };
  // The statistics of the wave map the screen drew last.
  steps.WaveStatistics = [&ws] {
    const WaveStats& s = ws.WaveMaps.Stats;
    return PrintWaveStatistics{s.NrSites, s.XSize, s.YSize};
  };
}

void PrintCommands::FillPrintForm() {
  PrintState& p = ws_.Printing;
  p.Form.RectangleShown = ws_.Matrix.WideMatrix;
  p.Form.PanelIndex = static_cast<int32_t>(p.Panel);
  p.Form.OrientationIndex = static_cast<int32_t>(p.Orientation);
  p.Form.Caption = ws_.MarkFile.FileInfo;
  p.Form.OnlyMarks = ws_.Print.PrintOnlyMarks;
  p.FormFilled = true;
}

void PrintCommands::Print1Click() {
  FillPrintForm();
  ws_.Printing.Form.Visible = true;
}

void PrintCommands::Printersetup1Click() {
  PagePrinter* printer = host_.Printer();
  if (printer != nullptr && printer->PrinterDialog()) {
    // The window comes back as it was left; one never filled is filled as "Print" fills it, and
    // the panel group always suits the matrix in use.
    PrintState& p = ws_.Printing;
    if (p.FormFilled) {
      p.Form.RectangleShown = ws_.Matrix.WideMatrix;
    } else {
      FillPrintForm();
    }
    p.Form.Visible = true;
  }
  // Runs after a cancelled dialog or without a printer too.
  displays_.UpdateDisplay();
}

void PrintCommands::OkClick(const PrintForm& fields) {
  PrintState& p = ws_.Printing;
  const bool visible = p.Form.Visible;
  p.Form = fields;
  // The window's own visibility outlives the copied fields, so an error thrown below leaves it
  // open.
  p.Form.Visible = visible;
  // The group's fourth, blank item has no page of its own: it prints display A as the first does.
  p.Panel = fields.PanelIndex == 1 || fields.PanelIndex == 2 ? static_cast<PrintPanel>(fields.PanelIndex)
                                                             : PrintPanel::A;
  p.Orientation = fields.OrientationIndex == 1 ? PrintOrientation::Portrait : PrintOrientation::Landscape;
  ws_.Print.PrintOnlyMarks = fields.OnlyMarks;
  p.PrintTitle = fields.Caption;
  PagePrinter* printer = host_.Printer();
  if (printer == nullptr) throw InputOutputError("Printing: there is no printer on this system.");
  const std::string file = printer->OutputFile();
  // Has to come before PrintPage, which begins the document.
  if (!file.empty()) RefuseExportOverInputs(ws_, file);
  printer->PrintPage(p.Orientation, [this](Canvas& page) { PrintOnePage(ws_, page); });
  p.Form.Visible = false;
  // Printing a map recomputes the map tables the screen shares, so the displays are updated
  // afterwards.
  displays_.UpdateDisplay();
  if (!file.empty()) dialogs_.Information("The page was printed to " + file);
}

void PrintCommands::CancelClick(const PrintForm& fields) {
  // Panel, orientation and the marks choice are not stored, so Print1Click refills the form
  // without the cancelled edits, while Printersetup1Click shows them again.
  ws_.Printing.Form = fields;
  ws_.Printing.Form.Visible = false;
  displays_.UpdateDisplay();
}

}  // namespace velmora
