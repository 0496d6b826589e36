#include "ui/RecordingFigures.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <exception>
#include <filesystem>
#include <optional>
#include <system_error>

#include "mainwindow/Commands.h"
#include "mainwindow/PrintPorts.h"
#include "output/CsvRows.h"
#include "output/FigureNames.h"
#include "recording/Errors.h"
#include "recording/Files.h"
#include "ui/Fonts.h"
#include "ui/QtPrinting.h"
#include "ui/Screenshot.h"

namespace velmora {
namespace {

// Nobody watches a figure run: every question is answered with Cancel, messages are dropped, and an
// error is kept for the caller.
class SilentDialogs final : public Dialogs {
 public:
  std::optional<std::string> OpenFile(const std::string&, const std::vector<FileFilter>&, int&,
                                      const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> SaveFile(const std::string&, const std::vector<FileFilter>&, int&,
                                      const std::string&, const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> Prompt(const std::string&, const std::string&, const std::string&) override {
    return std::nullopt;
  }
  void Information(const std::string&) override {}
  Answer Warning(const std::string&) override { return Answer::Cancel; }
  void Error(const std::string& text) override { LastError = text; }
  void Beep() override {}

  std::string LastError;
};

// The pictures and the printed page without a window; the printer writes PDF files only.
class FigureHost final : public Host {
 public:
  void ProcessEvents() override {}
  int MainFontTextWidth(const std::string& text) override {
    return QFontMetrics(StandardFont()).horizontalAdvance(QString::fromStdString(text));
  }
  void CloseMainWindow() override {}
  PagePrinter* Printer() override { return &printing_; }
  FigureWriter* Figures() override { return &printing_; }
  QtPrinting& Printing() { return printing_; }

 private:
  QtPrinting printing_;
};

// What drawing the figures changes besides the figures, put back as it was however the run ends:
// the displays' kinds and windows, the traces a wave map may place, the map's place that a wave map
// moves and the wave drawn last, the panels laid out for a run without a window, and the steps that
// the commands of the run plug into the workspace. The waves a run calculates stay: they are the
// recording's.
class KeptView {
 public:
  explicit KeptView(Workspace& ws)
      : ws_(ws),
        display_(ws.Display),
        traces_(ws.Traces),
        panels_(ws.Panels),
        geometry_(ws.Geometry),
        waveStats_(ws.WaveMaps.Stats),
        curWave_(ws.WaveMaps.CurWaveNr),
        prevWave_(ws.WaveMaps.PrevWaveNr),
        waveChanged_(ws.Waves.WaveChanged),
        mapSteps_(ws.MapUpdateSteps),
        printing_(ws.Printing),
        onlyMarks_(ws.Print.PrintOnlyMarks) {}
  ~KeptView() { Restore(); }
  void Restore() const {
    ws_.Display = display_;
    ws_.Traces = traces_;
    ws_.Panels = panels_;
    ws_.Geometry = geometry_;
    ws_.WaveMaps.Stats = waveStats_;
    ws_.WaveMaps.CurWaveNr = curWave_;
    ws_.WaveMaps.PrevWaveNr = prevWave_;
    ws_.Waves.WaveChanged = waveChanged_;
    ws_.MapUpdateSteps = mapSteps_;
    ws_.Printing = printing_;
    ws_.Print.PrintOnlyMarks = onlyMarks_;
  }
  KeptView(const KeptView&) = delete;
  KeptView& operator=(const KeptView&) = delete;

 private:
  Workspace& ws_;
  DisplayState display_;
  TraceSelection traces_;
  PanelState panels_;
  MapGeometry geometry_;
  WaveStats waveStats_;
  int32_t curWave_;
  int32_t prevWave_;
  bool waveChanged_;
  MapSteps mapSteps_;
  PrintState printing_;
  bool onlyMarks_;
};

void ShowOnA(Workspace& ws, DisplayKind kind, MapKind map, int32_t waveNr) {
  Display& a = ws.Display.A();
  a.Kind = kind;
  a.Bar.PressedKind = kind;
  a.Map = map;
  a.WaveNr = waveNr;
}

void WriteFormats(FigureCommands& figures, const std::string& dir, const std::string& name,
                  const FigureRequest& request, std::vector<std::string>& pngs) {
  const std::filesystem::path base = std::filesystem::path(dir) / name;
  if (request.Svg) figures.WriteDisplayImage(DisplayId::A, base.string() + ".svg", FigureFormat::Svg);
  if (request.Png) {
    figures.WriteDisplayImage(DisplayId::A, base.string() + ".png", FigureFormat::Png);
    pngs.push_back(name);
  }
}

// The PNG figures just written, scaled to the widths a page shows them at and stacked into one
// picture, with the index of their places: a page of many recordings then reads one picture per
// recording instead of one file per figure, which is what makes it open quickly.
void WriteOverview(const std::string& dir, std::vector<std::string> names) {
  if (names.empty()) return;
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const int ra = FigureRank(a);
    const int rb = FigureRank(b);
    return ra != rb ? ra < rb : a < b;
  });
  struct Placed {
    std::string Name;
    QImage Picture;
    int Y = 0;
  };
  std::vector<Placed> placed;
  int height = 0;
  for (const std::string& name : names) {
    const std::string path = (std::filesystem::path(dir) / (name + ".png")).string();
    const QImage figure(QString::fromStdString(path), "PNG");
    if (figure.isNull()) throw InputOutputError(path + ": the figure just written cannot be read back");
    const int width = IsWaveFigure(name) ? WaveFigureShownWidth : MapFigureShownWidth;
    QImage scaled =
        figure.scaledToWidth(width, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
    placed.push_back({name, std::move(scaled), height});
    height += placed.back().Picture.height();
  }
  QImage overview(MapFigureShownWidth, height, QImage::Format_RGB32);
  overview.fill(Qt::white);
  QPainter painter(&overview);
  for (const Placed& p : placed)
    painter.drawImage(0, p.Y, p.Picture);
  painter.end();
  std::string index = std::string(OverviewIndexHeader) + "\n";
  for (const Placed& p : placed) {
    index += CsvLine({p.Name, "0", std::to_string(p.Y), std::to_string(p.Picture.width()),
                      std::to_string(p.Picture.height())});
  }
  SavePng(overview, (std::filesystem::path(dir) / OverviewPicture).string());
  WriteFileAtomic((std::filesystem::path(dir) / OverviewIndex).string(), index);
}

void WriteFigures(Workspace& ws, Commands& commands, const std::string& dir, const FigureRequest& request) {
  if (!ws.Store.FileLoaded) throw InputOutputError("Figures: no recording is open");
  if (ws.Matrix.NrMatrixCols < 1 || ws.Matrix.NrMatrixRows < 1)
    throw InputOutputError("Figures: the electrode matrix has no grid to draw maps on");
  std::error_code failed;
  std::filesystem::create_directories(dir, failed);
  if (failed || !std::filesystem::is_directory(dir))
    throw InputOutputError(dir + ": the folder for the figures cannot be made: " + failed.message());
  if (ws.Panels.ClientWidth < 1 || ws.Panels.ClientHeight < 1)
    commands.Displays.SetClientSize(request.ClientWidth, request.ClientHeight);

  std::vector<std::string> pngs;
  for (const MapKind kind : request.Maps) {
    ShowOnA(ws, DisplayKind::Map, kind, ws.Display.A().WaveNr);
    WriteFormats(commands.Figures, dir, MapFigureName(kind), request, pngs);
  }
  if (request.WaveMaps && (request.Svg || request.Png)) {
    // The first wave map drawn calculates outdated waves, as the display's does; the maps of the
    // waves then show their times.
    ShowOnA(ws, DisplayKind::WaveMap, MapKind::Time, 1);
    if (ws.Marks.WavesOutdated) commands.Displays.UpdateDisplayA();
    for (int32_t wave = 1; wave <= ws.Waves.NrWaves; ++wave) {
      ShowOnA(ws, DisplayKind::WaveMap, MapKind::Time, wave);
      WriteFormats(commands.Figures, dir, WaveFigureName(wave), request, pngs);
    }
  }
  WriteOverview(dir, pngs);
}

// The page File > Print prints of the view the displays show, with the print window's choices.
void PrintViewShown(Workspace& ws, Commands& commands, FigureHost& host, const std::string& dir) {
  host.Printing().PrintToPdf(QString::fromStdString((std::filesystem::path(dir) / PrintedPageFile).string()));
  commands.Printing.Print1Click();
  commands.Printing.OkClick(ws.Printing.Form);
}

}  // namespace

bool WriteRecordingFigures(Workspace& ws, const std::string& dir, const FigureRequest& request,
                           std::string& error) {
  error.clear();
  SilentDialogs dialogs;
  FigureHost host;
  try {
    // Declared first, so that it restores the steps last, after the commands of the run have
    // unplugged theirs.
    const KeptView kept(ws);
    Commands commands(ws, dialogs, host);
    try {
      WriteFigures(ws, commands, dir, request);
    } catch (...) {
      kept.Restore();
      commands.Displays.UpdateDisplay();
      throw;
    }
    // The displays show the state they were left in again, and that is what the page prints; the
    // print window's fields and choices are put back afterwards.
    kept.Restore();
    commands.Displays.UpdateDisplay();
    if (request.PrintedPage) PrintViewShown(ws, commands, host, dir);
  } catch (const VelmoraError& e) {
    error = e.what();
  } catch (const std::bad_alloc&) {
    error = "Figures: not enough memory to draw the figures";
  } catch (const std::exception& e) {
    error = std::string("Figures: ") + e.what();
  }
  if (error.empty() && !dialogs.LastError.empty()) error = dialogs.LastError;
  return error.empty();
}

}  // namespace velmora
