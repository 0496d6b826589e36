/*
 * Turns the arguments after "batch" into one options struct or an error text, and holds the texts
 * that describe those options. ParseBatchCommandLine works in three stages: CLI11 collects the
 * values, a walk over the parse order ties recordings and panel fields to their place on the line,
 * and the last checks reject values and combinations that cannot run. The panel fields are stored
 * under one set of names, and PanelFieldsOf renames them once the kind of a recording is known.
 * The option table is separate from the parser, so an option added to one has to be added to the
 * other.
 */
#include "mainwindow/BatchCommandLine.h"

#include <algorithm>
#include <optional>

#include <CLI/CLI.hpp>

namespace velmora {
namespace {

// The match is exact and case-sensitive. There is no name for EDF here, so "--import edf" ends in
// the unknown-kind error of ParseBatchCommandLine.
std::optional<InputKind> TextKindNamed(const std::string& name) {
  if (name == "ni") return InputKind::NIText;
  if (name == "nashville") return InputKind::Nashville;
  if (name == "auckland") return InputKind::Auckland;
  if (name == "manchester") return InputKind::Manchester;
  return std::nullopt;
}

// The fields of the import panels, in the order they are typed in: the Nashville panel has edit
// fields of its own, the Auckland and Manchester panels share the others.
struct PanelOption {
  const char* Name;
  // The field that PanelFieldsOf puts in place of Other when the recording is a Nashville one.
  ImportField Nashville;
  // The field the parser stores. One option can serve recordings of several kinds, so the choice
  // between the two fields waits until a recording is opened by its kind.
  ImportField Other;
};
// The index of a row is also the index of its option in panel, panelOptions and nextPanel while
// parsing, so those are sized and filled from this table.
constexpr PanelOption kPanelOptions[] = {
    {"--nr-channels", ImportField::NashNrChannels, ImportField::NrChannels},
    {"--nr-samples", ImportField::NashNrSamples, ImportField::NrSamples},
    {"--sampling-rate", ImportField::NashSamplingRate, ImportField::SamplingRate},
    {"--import-matrix", ImportField::NashMatrixName, ImportField::MatrixName},
};

struct EdfOption {
  const char* Name;
  EdfField Field;
};
// The row index is shared with edf, edfOptions and nextEdf in the same way as for the panel
// options.
constexpr EdfOption kEdfOptions[] = {
    {"--channels", EdfField::Channels},
    {"--from", EdfField::FromMs},
    {"--to", EdfField::ToMs},
    {"--rate", EdfField::TargetRate},
};

}  // namespace

// The parser compares an --export value with these strings character by character, so a change of
// spelling here changes what the command line accepts. The list is built on the first call and the
// reference stays valid afterwards.
const std::vector<std::string>& BatchExportNames() {
  static const std::vector<std::string> names = {"Marks to .txt", "Marks to Animation",
                                                 "Single Electrogram Marks", "Data in Matrix Text File",
                                                 "Marks to EDF+ annotations"};
  return names;
}

// Order and duplicates are kept, so the fields can be typed in as they were given. For Nashville,
// a stored NrSamples comes back as NashNrSamples; for every other kind the fields come back
// unchanged.
std::vector<std::pair<ImportField, std::string>> PanelFieldsOf(const BatchOptions& options, InputKind kind) {
  std::vector<std::pair<ImportField, std::string>> fields;
  for (const auto& [field, text] : options.ImportFields) {
    ImportField own = field;
    if (kind == InputKind::Nashville)
      for (const PanelOption& p : kPanelOptions)
        if (p.Other == field) own = p.Nashville;
    fields.emplace_back(own, text);
  }
  return fields;
}

ParsedBatchCommandLine ParseBatchCommandLine(const std::vector<std::string>& args, int cores) {
  ParsedBatchCommandLine parsed;
  BatchOptions& o = parsed.Options;
  // The default when --jobs is missing. A core count of 0 still gives one job, which keeps the
  // default clear of the "1 or more" check below.
  o.Jobs = std::max(cores, 1);
  // Returns a copy of parsed with the options read so far still in it, so a caller has to look at
  // Error before using Options.
  auto fail = [&parsed](std::string error) {
    parsed.Error = std::move(error);
    return parsed;
  };
  CLI::App app{"velmora batch"};
  // Without its built-in help flag CLI11 does not throw on -h, and --help becomes a plain flag
  // that is handled after the parse.
  app.set_help_flag();
  app.add_flag("-h,--help", o.Help);
  // The options bind to the fields of o and are written during the parse. A string option with
  // expected(1) may be used once; CLI11 reports a second use as a parse error.
  app.add_option("--out", o.Out)->expected(1);
  app.add_option("--matrix", o.Matrix)->expected(1);
  std::vector<std::string> kinds;
  // Each --import takes exactly one value and may be repeated. Without allow_extra_args(false) the
  // vector option would also swallow the recordings that follow it.
  CLI::Option* importOption = app.add_option("--import", kinds)->allow_extra_args(false)->take_all();
  // The options keep references to the inner vectors, so panel gets its full size before the first
  // add_option and must not grow afterwards.
  std::vector<std::vector<std::string>> panel(std::size(kPanelOptions));
  std::vector<CLI::Option*> panelOptions;
  for (std::size_t i = 0; i < std::size(kPanelOptions); ++i)
    panelOptions.push_back(
        app.add_option(kPanelOptions[i].Name, panel[i])->allow_extra_args(false)->take_all());
  std::vector<std::vector<std::string>> edf(std::size(kEdfOptions));
  std::vector<CLI::Option*> edfOptions;
  for (std::size_t i = 0; i < std::size(kEdfOptions); ++i)
    edfOptions.push_back(app.add_option(kEdfOptions[i].Name, edf[i])->allow_extra_args(false)->take_all());
  app.add_option("--ni-samples", o.NISamples)->expected(1);
  app.add_option("--ni-length", o.NILength)->expected(1);
  app.add_option("--auto-mark", o.AutoMark)->expected(1);
  app.add_flag("--waves", o.Waves);
  std::string waveDifference;
  app.add_option("--wave-difference", waveDifference)->expected(1);
  app.add_flag("--maps", o.Maps);
  app.add_option("--velocities", o.Velocities)->expected(1);
  app.add_flag("--statistics", o.Statistics);
  app.add_option("--export", o.Exports)->allow_extra_args(false)->take_all();
  app.add_flag("--figures", o.Figures);
  app.add_flag("--page", o.PrintedPage);
  app.add_flag("--save-marks", o.SaveMarks);
  app.add_option("--jobs", o.Jobs)->expected(1);
  app.add_flag("--skip-done", o.SkipDone);
  app.add_option("--settings", o.SettingsFile)->expected(1);
  app.add_option("--write-settings", o.WriteSettings)->expected(1);
  app.add_option("--summarise", o.Summarise)->expected(1);
  CLI::Option* recordingsOption = app.add_option("recordings", o.Recordings);
  try {
    // CLI11 takes the arguments of a vector from its back, so they are handed over in reverse.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    app.parse(reversed);
  } catch (const CLI::ParseError& e) {
    return fail(e.what());
  }
  // Help returns before the checks below, so "batch --help" is valid without --out or a recording.
  if (o.Help) return parsed;
  // The panel fields in the order given, as a person types them.
  std::vector<std::size_t> nextPanel(panel.size(), 0), nextEdf(edf.size(), 0);
  std::size_t nextKind = 0;
  InputKind kind = InputKind::None;
  // An option with a value appears here once per value taken, which is why one counter step per
  // entry stays in line with the collected values.
  for (const CLI::Option* option : app.parse_order()) {
    if (option == importOption) {
      const std::string& name = kinds[nextKind++];
      const std::optional<InputKind> k = TextKindNamed(name);
      if (!k) return fail("--import: unknown kind " + name + " (nashville, auckland, manchester or ni)");
      kind = *k;
    }
    // The kind stays in force until the next --import. "a.E00 --import ni b.txt c.txt" gives None,
    // NIText, NIText.
    if (option == recordingsOption) o.TextKinds.push_back(kind);
    const auto p = std::find(panelOptions.begin(), panelOptions.end(), option);
    if (p != panelOptions.end()) {
      const auto i = static_cast<std::size_t>(p - panelOptions.begin());
      o.ImportFields.emplace_back(kPanelOptions[i].Other, panel[i][nextPanel[i]++]);
    }
    const auto f = std::find(edfOptions.begin(), edfOptions.end(), option);
    if (f != edfOptions.end()) {
      const auto i = static_cast<std::size_t>(f - edfOptions.begin());
      o.EdfFields.emplace_back(kEdfOptions[i].Field, edf[i][nextEdf[i]++]);
    }
  }
  // TextKinds[i] belongs to Recordings[i], so lists of different length would give recordings the
  // wrong kind.
  if (o.TextKinds.size() != o.Recordings.size()) return fail("the recordings cannot be told apart");
  // Writing the settings file needs neither a recording nor --out, so it leaves before those are
  // asked for. It also comes before --summarise when both are given.
  if (!o.WriteSettings.empty()) return parsed;
  if (!o.Summarise.empty()) {
    if (!o.Recordings.empty()) return fail("--summarise takes a folder and no recordings");
    return parsed;
  }
  if (o.Recordings.empty()) return fail("no recording named");
  if (o.Out.empty()) return fail("--out OUT is needed: the folder the results are written to");
  if (o.Jobs < 1) return fail("--jobs must be 1 or more");
  if (!o.AutoMark.empty() && o.AutoMark != "specified" && o.AutoMark != "adaptive")
    return fail("--auto-mark: unknown method " + o.AutoMark + " (specified or adaptive)");
  if (!o.Velocities.empty() && o.Velocities != "squares" && o.Velocities != "plane" &&
      o.Velocities != "quadratic" && o.Velocities != "adaptive")
    return fail("--velocities: unknown method " + o.Velocities + " (squares, plane, quadratic or adaptive)");
  if (o.PrintedPage && !o.Figures) return fail("--page is drawn with the figures: add --figures");
  // The text is kept apart from the options so that the same function as for the window's command
  // line can read it. Without the option WaveDifference stays empty, which means the difference of
  // the settings.
  if (!waveDifference.empty()) {
    o.WaveDifference = WaveDifferenceNamed(waveDifference);
    if (!o.WaveDifference)
      return fail("--wave-difference: " + waveDifference + " is neither auto nor a number of ms from 1 on");
  }
  for (const std::string& name : o.Exports)
    if (std::find(BatchExportNames().begin(), BatchExportNames().end(), name) == BatchExportNames().end())
      return fail("--export: no text export is named \"" + name + "\"");
  return parsed;
}

// The rows are printed in this order by both the usage text and the manual page. A row may
// describe several options that share one explanation.
const std::vector<OptionHelp>& BatchOptionTable() {
  static const std::vector<OptionHelp> table = {
      {"RECORDING...",
       "the recordings: E00 (.E00, .E01, ...) with the marks of their mark file, EDF or BDF (.edf, .bdf), "
       "or text recordings of the kind --import names (needed; no default)"},
      {"--out OUT", "write the results of recording NAME into OUT/NAME/ (needed; no default)"},
      {"--matrix FILE", "open every recording with FILE as the new-format electrode matrix (default: none)"},
      {"--import KIND",
       "the kind of the text recordings: ni, nashville, auckland or manchester (default: none)"},
      {"--nr-channels N, --nr-samples N, --sampling-rate HZ, --import-matrix NAME",
       "fill the text import panel's fields (default: the panel's own)"},
      {"--ni-samples N, --ni-length N",
       "answer the NI import's questions for the number of samples and the signal length (default: 1000 and "
       "30000)"},
      {"--channels LIST, --from MS, --to MS, --rate HZ",
       "fill the EDF import panel's fields (default: the panel's own)"},
      {"--auto-mark METHOD",
       "mark every recording with the automatic SW pass and the detector METHOD, specified or adaptive, "
       "instead of keeping its mark file's marks "
       "(default: keep)"},
      {"--waves", "group the marks into waves and write waves.csv (default: off)"},
      {"--wave-difference auto|MS",
       "group the marks of every type into waves with this wave difference in ms, or with auto with one that "
       "follows the recording's rhythm (default: that of the settings)"},
      {"--maps",
       "compute the amplitudes and slopes of the slow-wave marks for their maps, as \"Calc Amplitudes + "
       "Slopes\" does; --figures does it too (default: off)"},
      {"--velocities METHOD",
       "write velocities.csv, the arrows of each wave by squares, plane, quadratic or adaptive (default: "
       "none)"},
      {"--statistics", "write intervals.csv, the interval statistics of each electrode (default: off)"},
      {"--export NAME",
       "write the text export of that File > Export name into OUT/NAME/exports/, once per option (default: "
       "none)"},
      {"--figures",
       "draw each wave map and the time, interval, amplitude and velocity maps as SVG and PNG into "
       "OUT/NAME/figures/ (default: off)"},
      {"--page", "with --figures, also the printed page as page.pdf (default: off)"},
      {"--save-marks", "also save the marks beside each recording, as File > Save Marks does (default: off)"},
      {"--jobs N",
       "analyse N recordings at a time, each job a process of its own that takes one recording after another "
       "(default: the number of cores)"},
      {"--skip-done", "skip the recordings whose results are complete in OUT (default: off)"},
      {"--settings FILE",
       "use the settings of FILE, as Preferences > \"Load settings ...\" does; the method of --velocities "
       "and "
       "--wave-difference override theirs (default: the program's defaults)"},
      {"--write-settings FILE", "write the default settings to FILE and stop (default: none)"},
      {"--summarise OUT",
       "only build OUT/summary.csv and OUT/report.html from the finished folders (default: none; a batch "
       "builds them at its end)"},
  };
  return table;
}

// The program name is left out because both callers print "velmora" before it.
std::string BatchSynopsisText() {
  return "batch --out OUT [options] RECORDING...";
}

}  // namespace velmora
