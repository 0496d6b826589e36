/*
 * Analyses one recording by driving the main window object with blank canvases and dialogs that
 * answer by themselves. Menu commands and display clicks leave their results in one Workspace, and
 * the code reads marks, maps, waves and arrows back out of it into the rows of the CSV tables. The
 * order matters: marks are settled before waves are calculated from them, and the tables are
 * written after both. Messages of a failed command are moved into the result's failures and the
 * run goes on, whereas an exception skips straight to writing result.csv.
 */
#include "batch/BatchRecording.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "batch/BatchPorts.h"
#include "electrograms/AutoMarkSW.h"
#include "electrograms/ElgStatistics.h"
#include "mainwindow/MainF.h"
#include "mainwindow/Settings.h"
#include "mainwindow/SettingsFile.h"
#include "maps/WaveMap.h"
#include "recording/Errors.h"
#include "recording/Files.h"
#include "recording/RecordingKind.h"

namespace velmora {
namespace {

// Ties an export's menu name to its command and its file name. Names are compared exactly, so a
// Menu text must match what the options hold, letter for letter.
struct ExportName {
  const char* Menu;
  MenuId Id;
  const char* File;
};
constexpr ExportName kExports[] = {
    {"Marks to .txt", MenuId::ExportMarksTxt, "marks.txt"},
    {"Marks to Animation", MenuId::ExportAnimation, "animation.txt"},
    {"Single Electrogram Marks", MenuId::ExportSingleElgMarks, "single-electrogram-marks.txt"},
    {"Data in Matrix Text File", MenuId::ExportMatrixText, "matrix-data.txt"},
    {"Marks to EDF+ annotations", MenuId::ExportEdfAnnotations, "marks-annotations.edf"},
};

// A name that is none of the three compared here falls through to Squares; the caller asks only
// when a velocity option was given.
VelMethod MethodNamed(const std::string& name) {
  if (name == "plane") return VelMethod::PlaneFit;
  if (name == "quadratic") return VelMethod::QuadraticFit;
  if (name == "adaptive") return VelMethod::Adaptive;
  return VelMethod::Squares;
}

// A folder of its own for the recent-files list the open writes, so that a batch leaves the
// user's list as it was; removed with everything in it when the recording is done.
class ScratchFolder {
 public:
  ScratchFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern =
        std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/velmora-batch-XXXXXX";
    // mkdtemp replaces the X's inside the string itself, so pattern holds the real folder name
    // afterwards. On failure path_ stays empty, which tells the destructor that there is nothing
    // to remove.
    if (::mkdtemp(pattern.data()) == nullptr) return;
    path_ = pattern;
    // An empty list, read at the start as the window reads the user's.
    WriteFileAtomic(JoinPath(path_, "FileList.Txt"), std::string());
  }
  ~ScratchFolder() {
    std::error_code ignored;
    // The overload with an error code is used because an exception must not leave a destructor.
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  // A copy would remove the same folder a second time, or while the other object still uses it.
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// Marks are numbered from 1, and one that lacks a type or a time is not counted, so the result can
// be lower than NrMarks.
int32_t LiveMarks(const MarkTable& marks) {
  int32_t n = 0;
  for (int k = 1; k <= marks.NrMarks; ++k)
    if (marks[k].Type != NoValue && marks[k].Time != NoValue) ++n;
  return n;
}

// The electrodes of the analysis: the recording's channels that lie on the grid, or all of its
// channels when no grid is known.
std::vector<int32_t> GridElectrodes(const Workspace& ws) {
  std::vector<int32_t> onGrid, all;
  for (int32_t e = 1; e <= std::min(RecordingChannels(ws.Store), 256); ++e) {
    all.push_back(e);
    // Channels are numbered from 1 as well, and a matrix column below 1 means that the channel has
    // no place on the grid.
    if (ws.Matrix.MatrixCol[static_cast<std::size_t>(e)] >= 1) onGrid.push_back(e);
  }
  return onGrid.empty() ? all : onGrid;
}

// The interval statistics of every electrode over the whole recording: the statistics window's
// computation with every electrode as a trace and the whole recording as the window.
EleStatsTable IntervalsOfAllElectrodes(const Workspace& ws) {
  TraceSelection all;
  all.EleArrangement = EleArrangement::Free;
  // NrTraces is raised before it is used as the index, so the list is filled from entry 1 and
  // entry 0 stays unused.
  for (const int32_t e : GridElectrodes(ws))
    all.FreeList[static_cast<std::size_t>(++all.NrTraces)] = e;
  std::vector<std::string> memo;
  EleStatsTable stats;
  CalcIntervalStats({ws.Marks, all, ws.Matrix, 0, std::max(ws.Store.SigLength, 0) + 1, ws.Format}, memo,
                    stats);
  return stats;
}

// The mean interval of all electrodes, weighted by their numbers of intervals.
double CycleInterval(const EleStatsTable& stats) {
  double sum = 0, n = 0;
  for (int e = 1; e <= 256; ++e) {
    const EleStatRecord& s = stats[static_cast<std::size_t>(e)];
    if (s.EleNr == NoValue || s.Nr < 1) continue;
    // Weighting keeps an electrode with few intervals from counting as much as one with many:
    // averages of 3000 over 2 intervals and 6000 over 1 give 12000 / 3 = 4000, not 4500.
    sum += s.Avg * s.Nr;
    n += s.Nr;
  }
  return n > 0 ? sum / n : NoValue;
}

// A folder that exists already is no error; a real failure becomes an exception, which ends the
// steps of the recording.
void MakeFolder(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  if (error) throw InputOutputError(path + ": the folder cannot be made: " + error.message());
}

// The recording as the command line would name it, for the open of the window's start.
CommandLine OpenArguments(const BatchOptions& o, const std::string& recording, InputKind textKind) {
  CommandLine args;
  args.Batch = true;
  args.Matrix = o.Matrix;
  args.WaveDifference = o.WaveDifference;
  // The file name decides first: textKind counts only when the name is not that of an EDF, E00 or
  // M00 file.
  const InputKind kind = KindOfFileName(recording).value_or(InputKind::None);
  if (kind == InputKind::Edf) {
    args.ImportKind = InputKind::Edf;
    args.ImportFile = recording;
    args.EdfFields = o.EdfFields;
  } else if (kind == InputKind::E00) {
    args.Recording = recording;
  } else if (kind == InputKind::M00) {
    args.Recording = RecordingOfMarkFile(recording);
  } else if (textKind != InputKind::None) {
    args.ImportKind = textKind;
    args.ImportFile = recording;
    args.ImportFields = PanelFieldsOf(o, textKind);
  } else {
    throw FormatError(recording +
                      ": neither an E00 nor an EDF or BDF recording by its name; name the kind of a text "
                      "recording with --import");
  }
  return args;
}

// Emptying the list after each step keeps a message from being reported again by the next one.
void TakeErrors(BatchDialogs& dialogs, ResultRow& result) {
  for (std::string& e : dialogs.Errors)
    result.Failures.push_back(std::move(e));
  dialogs.Errors.clear();
}

}  // namespace

std::string ExportFileName(const std::string& menuName) {
  for (const ExportName& e : kExports)
    if (menuName == e.Menu) return e.File;
  return "";
}

ResultRow AnalyseRecording(const BatchOptions& o, const std::string& recording, InputKind textKind,
                           const std::string& folder, const std::function<void(const std::string&)>& step,
                           const FigureStep& figures, StorePages* pages) {
  ResultRow result;
  result.Recording = FileNamePart(recording);
  // Declared before the workspace and the window, so it is destroyed after them and the folder
  // exists as long as they do.
  const ScratchFolder scratch;
  const auto ws = std::make_unique<Workspace>();
  // For the first recording of a job the pages are still empty, so the workspace keeps its own
  // arrays; these are handed over at the end.
  if (pages != nullptr && pages->ElgData) {
    std::swap(pages->SignalBuf, ws->Store.SignalBuf);
    std::swap(pages->SpareSignalBuf, ws->Store.SpareSignalBuf);
    std::swap(pages->ElgData, ws->Store.ElgData);
  }
  ws->Folders.NewMatrixFolder = scratch.Path();
  BatchDialogs dialogs(o);
  BatchHost host;
  BlankCanvas canvasA(1000, 600), canvasB(1000, 600);
  ws->Dsp.SetCanvases(&canvasA, &canvasB);
  MainF main(*ws, dialogs, host);
  std::vector<int32_t> waveOfMark;
  std::vector<WaveRow> waves;
  std::vector<ArrowRow> arrows;
  EleStatsTable intervals;
  bool wavesDone = false;
  try {
    MakeFolder(folder);
    main.FormCreate();
    main.SetClientSize(1000, 650);
    // Applied before the open and before the options below, so a detector or velocity method named
    // in the options replaces the file's.
    if (o.FileSettings) ApplySettings(*o.FileSettings, *ws);

    step("open");
    const CommandLine args = OpenArguments(o, recording, textKind);
    const bool opened = main.OpenFromCommandLine(args);
    TakeErrors(dialogs, result);
    if (!opened) {
      if (result.Failures.empty()) result.Failures.push_back(recording + ": the recording was not opened");
      // The reason is already among the failures, so the exception carries an empty text, which
      // the handler below does not add.
      throw std::runtime_error("");
    }
    result.DurationS = ws->Store.SigLength / 1000.0;
    result.Electrodes = static_cast<int32_t>(GridElectrodes(*ws).size());

    if (!o.AutoMark.empty()) {
      ws->Detector.Method = o.AutoMark == "adaptive" ? DetectorMethod::Adaptive : DetectorMethod::Specified;
      step("marking");
      // The detector's marks take the place of those the mark file held.
      ws->Marks.NrMarks = 0;
      ws->Marks.MarksChanged = true;
      ws->Marks.WavesOutdated = true;
      main.MenuClick(MenuId::AutomaticSW);
      TakeErrors(dialogs, result);
    }

    if (o.Maps || o.Figures) {
      step("maps");
      // The amplitude and slope maps show the figures of "Calc Amplitudes + Slopes".
      main.MenuClick(MenuId::CalcAmplitudes);
      TakeErrors(dialogs, result);
    }

    const bool velocities = !o.Velocities.empty();
    if (o.Waves || velocities || o.Figures) {
      step("waves");
      if (velocities) {
        ws->Maps.VelocityMethod = MethodNamed(o.Velocities);
        if (!ws->Maps.PlotArrows) main.MenuClick(MenuId::PlotArrows);
      }
      main.MenuClick(MenuId::CalculateWaves);
      main.TitleBarClick(DisplayId::A, TitleControl::Wav);
      TakeErrors(dialogs, result);
      const int32_t nrWaves = ws->Waves.NrWaves;
      const WaveTables& tables = ws->WaveMaps.Tables;
      const double d = ws->Matrix.EleDistance;
      if (velocities) step("velocities");
      for (int32_t n = 1; n <= nrWaves; ++n) {
        // The maps are read from what display A last drew: the update must follow the choice of
        // the wave and precede the reading of ws->Map and ws->Vel.
        ws->Display.A().WaveNr = n;
        main.UpdateDisplayA();
        WaveRow row;
        row.Wave = n;
        row.StartMs = std::numeric_limits<int32_t>::max();
        row.EndMs = std::numeric_limits<int32_t>::min();
        for (int e = 1; e <= 256; ++e) {
          const int32_t time = tables.WaveTime(e, n);
          if (time == NoValue) continue;
          ++row.Electrodes;
          // Wave times are relative to RefTime. With RefTime 5000, times of 900 and 1200 give a
          // start of 5900 and an end of 6200.
          row.StartMs = std::min(row.StartMs, time + ws->Marks.RefTime);
          row.EndMs = std::max(row.EndMs, time + ws->Marks.RefTime);
        }
        WaveStats stats;
        CalcWaveStats(ws->Map, ws->Matrix, stats);
        // Each site stands for a square of the electrode distance: 10 sites at a distance of 4
        // give 160.
        row.AreaMm2 = stats.NrSites * d * d;
        row.WidthMm = stats.XSize * d;
        row.HeightMm = stats.YSize * d;
        std::vector<ArrowRow> ofWave;
        if (velocities) {
          for (int col = 1; col <= std::min(ws->Matrix.NrMatrixCols, MapBufSize); ++col)
            for (int r = 1; r <= std::min(ws->Matrix.NrMatrixRows, MapBufSize); ++r) {
              const VelRecord& v = ws->Vel.Cell(col, r);
              if (v.Speed == NoValue) continue;
              // An arrow may lie on a cell without an electrode; it is kept, with NoValue as its
              // electrode.
              const int32_t e = ws->Matrix.Grid(col, r);
              ofWave.push_back({n, e >= 1 ? e : NoValue, col, r, v.Speed, v.Direction, v.Quality, v.Poor});
            }
          SummariseArrows(ofWave, row);
        }
        waves.push_back(row);
        arrows.insert(arrows.end(), ofWave.begin(), ofWave.end());
      }
      // Each mark's wave: the wave that holds its electrode at its time.
      waveOfMark.assign(static_cast<std::size_t>(ws->Marks.NrMarks) + 1, 0);
      // waveOfMark has one entry more than there are marks, so it is indexed by mark number, and 0
      // means no wave. With RefTime 5000, a mark at 5900 belongs to the first wave that has time
      // 900 at its electrode.
      for (int k = 1; k <= ws->Marks.NrMarks; ++k) {
        const MarkRecord& m = ws->Marks[k];
        if (m.Type != TypeCode(MarkType::SlowWave) || m.Time == NoValue) continue;
        for (int32_t n = 1; n <= nrWaves; ++n)
          if (tables.WaveTime(MarkEleNr(m), n) == m.Time - ws->Marks.RefTime) {
            waveOfMark[static_cast<std::size_t>(k)] = n;
            break;
          }
      }
      result.Waves = nrWaves;
      wavesDone = true;
      TakeErrors(dialogs, result);
    }

    if (o.Statistics) step("statistics");
    // Calculated even without the statistics option, since the result row needs the cycle
    // interval; the option decides whether intervals.csv is written.
    intervals = IntervalsOfAllElectrodes(*ws);
    result.CycleIntervalS = CycleInterval(intervals);
    // NoValue must stay undivided, or it would no longer be recognised as missing; 4000 becomes 4
    // seconds.
    if (result.CycleIntervalS != NoValue) result.CycleIntervalS /= 1000;

    if (!o.Exports.empty()) {
      step("exports");
      MakeFolder(JoinPath(folder, "exports"));
      for (const std::string& name : o.Exports) {
        for (const ExportName& e : kExports) {
          if (name != e.Menu) continue;
          // The save dialog takes this path once and empties it. Clearing it after the click keeps
          // a path that no dialog asked for from answering a later one.
          dialogs.NextSavePath = JoinPath(JoinPath(folder, "exports"), e.File);
          main.MenuClick(e.Id);
          dialogs.NextSavePath.clear();
          for (std::string& error : dialogs.Errors)
            result.Failures.push_back(name + ": " + error);
          dialogs.Errors.clear();
        }
      }
    }
    if (o.SaveMarks) {
      main.MenuClick(MenuId::SaveMarks);
      TakeErrors(dialogs, result);
    }

    result.Marks = LiveMarks(ws->Marks);
    if (velocities) {
      WaveRow all;
      // Summarises the arrows of all waves together in a temporary row, of which only the mean
      // speed is used.
      SummariseArrows(arrows, all);
      result.MeanSpeed = all.MeanSpeed;
    }
    step("results");
    // Taken from the workspace after the steps, so it includes the methods set from the options.
    WriteSettingsFile(JoinPath(folder, "settings.toml"), TakeSettings(*ws));
    WriteFileAtomic(JoinPath(folder, "marks.csv"), MarksCsv(ws->Marks, ws->Matrix, waveOfMark));
    // Figures or velocities alone also lead to this file, because both need the waves calculated.
    if (wavesDone) WriteFileAtomic(JoinPath(folder, "waves.csv"), WavesCsv(waves));
    if (velocities) WriteFileAtomic(JoinPath(folder, "velocities.csv"), VelocitiesCsv(arrows));
    if (o.Statistics) WriteFileAtomic(JoinPath(folder, "intervals.csv"), IntervalsCsv(intervals, ws->Matrix));

    if (o.Figures) {
      step("figures");
      std::string error;
      // Calling an empty std::function would throw, so a missing figure step is reported as a
      // failure instead.
      if (!figures)
        result.Failures.push_back("figures: this program draws no figures in a batch");
      else if (!figures(*ws, JoinPath(folder, "figures"), o.PrintedPage, error))
        result.Failures.push_back("figures: " + error);
    }
  } catch (const std::exception& e) {
    if (*e.what() != '\0') result.Failures.push_back(e.what());
  }
  // A try of its own lets the result be written after a failed step too. If this write fails, the
  // reason is only in the returned row.
  try {
    WriteFileAtomic(JoinPath(folder, "result.csv"), ResultCsv(result));
  } catch (const std::exception& e) {
    result.Failures.push_back(e.what());
  }
  // Both handlers above end here, so the arrays go back for the next recording after a failure as
  // well, before the workspace is destroyed.
  if (pages != nullptr) {
    pages->SignalBuf = std::move(ws->Store.SignalBuf);
    pages->SpareSignalBuf = std::move(ws->Store.SpareSignalBuf);
    pages->ElgData = std::move(ws->Store.ElgData);
  }
  return result;
}

}  // namespace velmora
