/*
 * Builds the table that ties the keys of a settings file to fields of the program, one row per
 * key, and answers what a row accepts. A row holds the key's section, name, caption, kind and
 * limits, and four small functions that reach the same field in Settings and in the Workspace. The
 * reader looks up a row by its full name, asks Accepts about the value and then calls Set; the
 * writer walks the rows in order and calls Get. The table is built on the first call of
 * SettingKeys and is shared, unchanged, from then on.
 */
#include "mainwindow/SettingsKeys.h"

#include <cmath>
#include <type_traits>

#include "mainwindow/Workspace.h"
#include "maps/MapBuf.h"

// Each row names only the fields it needs; the others keep their defaults on purpose, which GCC 12
// still reports for designated initializers.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace velmora {
namespace {

// Turns a field into one of the three alternatives of SettingValue: a bool stays a bool, a float
// widens to double, and an int or an enum goes to int64_t through an explicit cast.
template <class T>
SettingValue ToValue(T x) {
  // This test must come before the integer case. Without it a bool would fall into the last branch
  // and arrive as int64_t 0 or 1, which Accepts refuses for a Flag and ValueText cannot read with
  // std::get<bool>.
  if constexpr (std::is_same_v<T, bool>)
    return x;
  else if constexpr (std::is_floating_point_v<T>)
    return static_cast<double>(x);
  else
    return static_cast<int64_t>(x);
}

// The reader has checked the value's kind and range, so every conversion here keeps it.
template <class T>
void FromValue(const SettingValue& value, T& out) {
  // The destination's type decides the conversion, not the alternative held, so one body serves
  // bool, integer, enum and floating fields.
  std::visit(
      [&](auto x) {
        // A floating field takes x directly and keeps its fraction. Other fields go through
        // int64_t first: item 1 of a choice becomes true in a bool and the enumerator of value 1
        // in an enum.
        if constexpr (std::is_floating_point_v<T>)
          out = static_cast<T>(x);
        else
          out = static_cast<T>(static_cast<int64_t>(x));
      },
      value);
}

// A list's item number; a check that is a list in the dialog (a radio group of two) is item 0
// or 1.
int64_t ItemNumber(const SettingValue& value) {
  // A choice kept in a bool field comes out of ToValue as a bool, so true has to count as item 1
  // here. A double would be cut to a whole number, 1.7 to 1, which is why Accepts turns doubles
  // away before it calls this.
  return std::visit([](auto x) { return static_cast<int64_t>(x); }, value);
}

// Where a key sits, what the dialog calls it and what its value is.
#define KEY(section, name, caption, kind) .Section = section, .Name = name, .Caption = caption, .Kind = kind

// One expression names the setting in the settings and in the workspace, whose members carry the
// same names.
#define SETTING(path)                                                       \
  .Get = [](const Settings& s) -> SettingValue { return ToValue(s.path); }, \
  .Set = [](Settings& s, const SettingValue& v) { FromValue(v, s.path); },  \
  .Apply = [](const Settings& s, Workspace& w) { w.path = s.path; },        \
  .Take = [](const Workspace& w, Settings& s) { s.path = w.path; }

// The position in a list is the number stored in the field, and the word is what the file holds:
// "first_below" is item 1. Moving an entry changes what existing files mean, and renaming a word
// makes the reader refuse files that use the old one. Captions can change freely, as they are only
// written into comments.
constexpr SettingChoice SearchCriteria[] = {
    {"minimal_value", "Search time of the minival value"},
    {"first_below", "Search time of first value below minimal level"},
};
// In the order of DetectorMethod, as the dialog's list box offers them.
constexpr SettingChoice DetectorMethods[] = {
    {"specified", "as specified"},
    {"adaptive", "adaptive (wander removed, own noise level)"},
};
// In the order of VelMethod, as the dialog's list box offers them.
constexpr SettingChoice VelocityMethods[] = {
    {"squares", "2 x 2 squares"},
    {"plane", "plane fit"},
    {"quadratic", "quadratic fit"},
    {"adaptive", "adaptive fit"},
};

// A row's kind must suit its field's type: Flag a bool, Whole an integer, Decimal a floating type;
// Choice takes a bool, an integer or an enum. A mismatch still compiles, but then Get yields an
// alternative that Accepts refuses.
constexpr auto Flag = SettingKind::Flag;
constexpr auto Whole = SettingKind::Whole;
constexpr auto Decimal = SettingKind::Decimal;
constexpr auto Choice = SettingKind::Choice;

// The three rows of the detector grid, one table per mark type.
template <std::size_t T>
void AddDetectorType(std::vector<SettingKey>& keys, const char* section, const char* row) {
  // For the row "Slow Waves:" the second caption becomes "Preferences, Automatic Markings, Slow
  // Waves: Search Width (msec)".
  const std::string prefix = std::string("Preferences, Automatic Markings, ") + row + " ";
  // Static, because the keys keep the pointers from c_str() after this function returns. Each T
  // has its own three strings, filled on the first call for that T; a later call with the same T
  // and another row text would still show the first captions.
  static const std::string captions[] = {prefix + "Minimal Differentiated level",
                                         prefix + "Search Width (msec)", prefix + "Diff Dist (samples)"};
  // T is a template parameter because the lambdas of SETTING capture nothing and can index the
  // array only with a compile-time constant. This row names no lower limit, while the two spans
  // after it start at 1.
  keys.push_back({.Section = section,
                  .Name = "min_diff_level",
                  .Caption = captions[0].c_str(),
                  .Kind = Whole,
                  SETTING(Detector.MinDiffVal[T])});
  keys.push_back({.Section = section,
                  .Name = "search_width_ms",
                  .Caption = captions[1].c_str(),
                  .Kind = Whole,
                  .Min = 1,
                  SETTING(Detector.SearchWidth[T])});
  keys.push_back({.Section = section,
                  .Name = "diff_dist_samples",
                  .Caption = captions[2].c_str(),
                  .Kind = Whole,
                  .Min = 1,
                  SETTING(Detector.DiffDist[T])});
}

// Adds the two wave difference keys of one mark type. Their names are the same for each type, so
// each type needs a section of its own to keep the full names distinct. The section and caption
// passed in must outlive the table; string literals do.
template <std::size_t T>
void AddWaveType(std::vector<SettingKey>& keys, const char* section, const char* caption, const char* type) {
  keys.push_back({.Section = section,
                  .Name = "wave_difference_ms",
                  .Caption = caption,
                  .Kind = Whole,
                  .Min = 1,
                  SETTING(Waves.WaveDiff[T])});
  // Static for the same reason as the detector captions: the key points into this string for as
  // long as the table lives.
  static const std::string automatic = std::string("Waves menu: Wave Difference: automatic, ") + type;
  keys.push_back({.Section = section,
                  .Name = "wave_difference_automatic",
                  .Caption = automatic.c_str(),
                  .Kind = Flag,
                  SETTING(Waves.AutoWaveDiff[T])});
}

// The order here is the order in the saved file. SettingsText opens a new table header whenever
// the section changes, so the rows of one section must stay together: a section split in two would
// write its header twice, which TOML refuses on loading. Full names must be unique too, since
// KeyNamed stops at the first match.
std::vector<SettingKey> MakeKeys() {
  std::vector<SettingKey> k;
  // The ranges are those the dialog and the prompts accept, so that every state the window can
  // reach is saved in a file that loads again.
  k.push_back({KEY("automatic_markings", "search_criteria",
                   "Preferences, Automatic Markings: Search Criteria", Choice),
               .Choices = SearchCriteria, SETTING(Detector.SearchFirstBelow)});
  k.push_back({KEY("automatic_markings", "avoid_marking_twice",
                   "Preferences, Automatic Markings: Avoid marking twice?", Flag),
               SETTING(Detector.DoubleMarks)});
  // Limits and choices stand between KEY and SETTING because C++ accepts designated initializers
  // only in the order in which the fields are declared.
  k.push_back({KEY("automatic_markings", "avoidance_width_ms",
                   "Preferences, Automatic Markings: Avoidance width: (msec)", Whole),
               .Min = 0, SETTING(Detector.DoubleWidth)});
  k.push_back({KEY("automatic_markings", "detector", "Preferences, Automatic Markings: Detector:", Choice),
               .Choices = DetectorMethods, SETTING(Detector.Method)});
  // The number is the mark type and the index into the detector arrays, counted from 1. Element 0
  // of those arrays has no key in this table.
  AddDetectorType<1>(k, "automatic_markings.slow_waves", "Slow Waves:");
  AddDetectorType<2>(k, "automatic_markings.spikes", "Spikes:");
  AddDetectorType<3>(k, "automatic_markings.type_3", "Type 3:");
  // Most of these must be at least 1; refractory_ms also takes 0, which its caption gives the
  // meaning of half the rhythm.
  const SettingKey adaptive[] = {
      {KEY("automatic_markings.adaptive", "slope_span_ms",
           "Preferences, Automatic Markings: Slope span (msec)", Whole),
       .Min = 1, SETTING(Detector.Adaptive.SlopeSpan)},
      {KEY("automatic_markings.adaptive", "wander_span_ms",
           "Preferences, Automatic Markings: Wander span (msec)", Whole),
       .Min = 1, SETTING(Detector.Adaptive.WanderSpan)},
      {KEY("automatic_markings.adaptive", "threshold_noise_levels",
           "Preferences, Automatic Markings: Threshold (x noise level)", Whole),
       .Min = 1, SETTING(Detector.Adaptive.Threshold)},
      {KEY("automatic_markings.adaptive", "refractory_ms",
           "Preferences, Automatic Markings: Refractory period (msec, 0 = half the rhythm)", Whole),
       .Min = 0, SETTING(Detector.Adaptive.Refractory)},
      {KEY("automatic_markings.adaptive", "slowest_speed_mm_per_s",
           "Preferences, Automatic Markings: Slowest propagation for W (mm/s)", Whole),
       .Min = 1, SETTING(Detector.Adaptive.SlowestSpeed)},
  };
  k.insert(k.end(), std::begin(adaptive), std::end(adaptive));

  // Also holds the map, velocities, animation and intervals rows and the first two of waves. The
  // section follows where the user finds the setting, not where it is stored: smooth_electrograms
  // lives in Store and limit_intervals in Elg. Limits are set where the field needs them: the fit
  // radius stays below MapBufSize, amplification must be above 0, and end_ms names no minimum
  // because its caption gives -12345 a meaning.
  const SettingKey electrograms[] = {
      {KEY("electrograms", "plot_only_points", "Preferences, Electrograms: Plot only points?", Flag),
       SETTING(Elg.PlotOnlyDots)},
      {KEY("electrograms", "smooth_electrograms", "Preferences, Electrograms: Smooth Electrograms?", Flag),
       SETTING(Store.SmoothElectrograms)},
      {KEY("electrograms", "expected_interval_range", "Preferences, Electrograms: Expected Interval Range",
           Flag),
       SETTING(Detector.IntervalRange)},
      {KEY("electrograms", "expected_interval_min_ms",
           "Preferences, Electrograms: Expected Interval Range, from", Whole),
       SETTING(Detector.MinIntervalRange)},
      {KEY("electrograms", "expected_interval_max_ms",
           "Preferences, Electrograms: Expected Interval Range, to", Whole),
       SETTING(Detector.MaxIntervalRange)},
      {KEY("electrograms", "amplification", "Electrograms menu: amplification", Decimal), .DecimalAbove = 0,
       SETTING(Store.Amplification)},
      {KEY("electrograms", "show_marks", "Electrograms menu: hide marks / show marks", Flag),
       SETTING(Elg.ShowElgMarks)},
      {KEY("electrograms", "show_times", "Electrograms menu: hide mark times / show mark times", Flag),
       SETTING(Elg.ShowElgTimes)},
      {KEY("electrograms", "show_slow_wave_intervals", "Electrograms menu: show SW intervals", Flag),
       SETTING(Elg.ShowElgIntervals)},
      {KEY("electrograms", "show_spike_intervals", "Electrograms menu: show Spike intervals", Flag),
       SETTING(Elg.ShowSpikeIntervals)},
      {KEY("electrograms", "show_background_color", "Electrograms menu: hide background color", Flag),
       SETTING(Elg.ShowBackgroundColor)},
      {KEY("electrograms", "average_offset", "Electrograms menu: Average Offset Off / Average Offset On",
           Flag),
       SETTING(Elg.AverageOffset)},
      {KEY("electrograms", "show_amplitude_and_slope", "Electrograms menu: show amplitude + slope", Flag),
       SETTING(Elg.ShowAmplitudes)},
      {KEY("electrograms", "show_connections", "Connections menu: hide connections / show connections", Flag),
       SETTING(Elg.ShowConnections)},

      {KEY("map", "digit_display",
           "Preferences, Map: Digit Display: (0 = msec, 1 to 4 = sec with 3 to 0 decimals)", Whole),
       .Min = 0, .Max = 4, SETTING(Maps.DigitType)},
      {KEY("map", "expand_cycles", "Preferences, Map: Expand: Nr of Expand Cycles:", Whole),
       SETTING(Maps.NrExpCycles)},
      {KEY("map", "neighbours_required", "Preferences, Map: Expand: Nr of Neighbours required", Whole),
       .Min = 1, SETTING(Maps.NrNeighbours)},
      {KEY("map", "show_grid", "Map menu: hide Grid / show Grid", Flag), SETTING(Maps.ShowMapGrid)},
      {KEY("map", "show_colors", "Map menu: hide map colors / show map colors", Flag),
       SETTING(Maps.ShowMapColors)},
      {KEY("map", "show_digits", "Map menu: hide map digits / show map digits", Flag),
       SETTING(Maps.ShowMapDigits)},
      {KEY("map", "isochrone_width_ms", "Map menu: change Isochrones", Whole), .Min = 1,
       SETTING(Maps.IsochroneWidth)},
      {KEY("map", "plot_isochrones", "Map menu: plot Isochrones", Flag), SETTING(Maps.PlotIsochrones)},
      {KEY("map", "plot_arrows", "Map menu: plot Arrows", Flag), SETTING(Maps.PlotArrows)},
      {KEY("map", "expand_map", "Map menu: Expand Map", Flag), SETTING(Maps.ExpandMap)},
      {KEY("map", "show_slow_waves_and_spikes", "Map menu: show SW's + spikes", Flag),
       SETTING(Maps.ShowSWandSpikes)},

      {KEY("velocities", "calc_to_next_electrode", "Preferences, Velocities: Calc to next electrode:", Whole),
       .Min = 1, SETTING(Maps.IncVel)},
      {KEY("velocities", "method", "Preferences, Velocities: Method:", Choice), .Choices = VelocityMethods,
       SETTING(Maps.VelocityMethod)},
      {KEY("velocities", "fit_radius_electrodes", "Preferences, Velocities: Fit radius (electrodes):", Whole),
       .Min = 1, .Max = MapBufSize - 1, SETTING(Maps.FitRadius)},
      {KEY("velocities", "fit_neighbours_required",
           "Preferences, Velocities: Neighbours required for a fit:", Whole),
       .Min = 1, SETTING(Maps.FitMinNeighbours)},
      {KEY("velocities", "fit_min_quality_percent",
           "Preferences, Velocities: Minimal fit quality R\u00b2 (%):", Whole),
       .Min = 0, .Max = 100, SETTING(Maps.FitMinQuality)},
      {KEY("velocities", "fit_poor_grey", "Preferences, Velocities: Draw poorer fits in grey?", Flag),
       SETTING(Maps.FitPoorGrey)},
      {KEY("velocities", "set_max_conduction_velocity",
           "Preferences, Velocities: Set Max Conduction Velocity?", Flag),
       SETTING(Maps.SetMaxCondVel)},
      {KEY("velocities", "max_conduction_velocity_cm_s",
           "Preferences, Velocities: Maximum Conduction Velocity allowed (cm/sec):", Whole),
       SETTING(Maps.MaxCondVel)},
      {KEY("velocities", "arrow_size", "Preferences, Velocities: Arrow size for plotting:", Whole),
       SETTING(Maps.ArrowSize)},

      {KEY("animation", "sw_duration_ms", "Preferences, Animation: SW duration:", Whole),
       SETTING(Animation.SWDuration)},
      {KEY("animation", "step_time_ms", "Preferences, Animation: Step Time:", Whole),
       SETTING(Animation.StepTime)},
      {KEY("animation", "begin_ms", "Preferences, Animation: BegTime:", Whole), SETTING(Animation.BegSim)},
      {KEY("animation", "end_ms", "Preferences, Animation: EndTime: (-12345: the end of the recording)",
           Whole),
       SETTING(Animation.EndSim)},

      {KEY("intervals", "limit_intervals", "Preferences, Intervals: limit intervals?", Flag),
       SETTING(Elg.LimitIntervals)},
      {KEY("intervals", "max_interval_ms", "Preferences, Intervals: Maximal Interval Value", Whole),
       SETTING(Elg.MaxIntervalVal)},

      {KEY("waves", "plot_local_times", "Waves menu: Plot local times", Flag), SETTING(Waves.LocalTimes)},
      {KEY("waves", "automatic_positioning", "Waves menu: automatic positioning", Flag),
       SETTING(Waves.AutoPosition)},
  };
  k.insert(k.end(), std::begin(electrograms), std::end(electrograms));
  // Kept right after the two waves rows, so that the tables of the Waves menu stand together in
  // the file. AddWaveType<2>, for example, ties waves.spikes.wave_difference_ms to
  // Waves.WaveDiff[2].
  AddWaveType<1>(k, "waves.slow_waves", "Waves menu: change Wave Difference, Slow Wave", "Slow Wave");
  AddWaveType<2>(k, "waves.spikes", "Waves menu: change Wave Difference, Spike", "Spike");
  AddWaveType<3>(k, "waves.type_3", "Waves menu: change Wave Difference, Type Mark 3", "Type Mark 3");
  return k;
}

#undef KEY
#undef SETTING

}  // namespace

// Tests the alternative held before reading it, since std::get throws on the wrong one, and
// converts nothing between whole and decimal numbers.
bool SettingKey::Accepts(const SettingValue& value) const {
  switch (Kind) {
    case SettingKind::Flag:
      return std::holds_alternative<bool>(value);
    // The full 64-bit value is compared, before FromValue narrows it. Otherwise 4294967297 could
    // pass as 1 once stored in a 32-bit field.
    case SettingKind::Whole: {
      if (!std::holds_alternative<int64_t>(value)) return false;
      const int64_t v = std::get<int64_t>(value);
      return v >= Min && v <= Max;
    }
    // A whole number is refused here, so ValueOf first turns amplification = 2 into 2.0. TOML can
    // also spell inf and nan, which isfinite stops. The lower limit itself is excluded and the
    // upper one included: with DecimalAbove 0, the value 0.0 is refused.
    case SettingKind::Decimal: {
      if (!std::holds_alternative<double>(value)) return false;
      const double v = std::get<double>(value);
      return std::isfinite(v) && v > DecimalAbove && v <= DecimalMax;
    }
    // Takes a bool or an item number. With two choices 0 and 1 pass and 2 does not. ValueText
    // indexes Choices with this number without testing it, so the range has to be settled before a
    // value is written.
    case SettingKind::Choice: {
      if (std::holds_alternative<double>(value)) return false;
      const int64_t item = ItemNumber(value);
      return item >= 0 && item < static_cast<int64_t>(Choices.size());
    }
  }
  // Reached only if Kind holds no named enumerator; such a key accepts nothing.
  return false;
}

// The phrase has to fit two places: after "the value must be" in a refusal, and alone as a comment
// line above a key in the saved file. It therefore has no capital and no full stop.
std::string SettingKey::AcceptedText() const {
  switch (Kind) {
    case SettingKind::Flag:
      return "true or false";
    case SettingKind::Whole:
      // The int32_t limits stand for no limit. Min 1 with an open Max reads "a whole number, 1 or
      // more", and 0 to 4 reads "a whole number from 0 to 4". With both ends open the whole
      // int32_t range is spelled out, in refusals only, as SettingsText skips the line for such a
      // key.
      if (Min != std::numeric_limits<int32_t>::min() && Max == std::numeric_limits<int32_t>::max())
        return "a whole number, " + std::to_string(Min) + " or more";
      return "a whole number from " + std::to_string(Min) + " to " + std::to_string(Max);
    case SettingKind::Decimal:
      return DecimalAbove == 0 ? "a number above 0" : "a number";
    case SettingKind::Choice: {
      // The separator goes before each word, so the search criteria read: one of "minimal_value",
      // "first_below".
      std::string text = "one of";
      for (std::size_t i = 0; i < Choices.size(); ++i)
        text += std::string(i == 0 ? " \"" : ", \"") + Choices[i].Word + "\"";
      return text;
    }
  }
  return "";
}

// Callers rely on getting the same vector each time: IsSection takes begin and end from two
// separate calls, and KeyNamed hands out pointers into it.
const std::vector<SettingKey>& SettingKeys() {
  // A static local is initialised once, on first use, even when several threads arrive together.
  static const std::vector<SettingKey> keys = MakeKeys();
  return keys;
}

}  // namespace velmora
