#include "mainwindow/Preferences.h"

#include <limits>
#include <vector>

#include "mainwindow/ValuePrompt.h"
#include "mainwindow/Workspace.h"
#include "recording/Errors.h"

// Each row of the control table names only the fields it needs; the others keep their defaults on
// purpose, which GCC 12 still reports for designated initializers.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace velmora {
namespace {

constexpr int32_t Lowest = std::numeric_limits<int32_t>::min();
constexpr int32_t Highest = std::numeric_limits<int32_t>::max();

// The accepted values of a field whose readers need a limit: its caption names it in the message.
struct Limits {
  const char* Field = "";
  int32_t Min = Lowest;
  int32_t Max = Highest;
};

std::string RangeText(const Limits& limits) {
  if (limits.Max == Highest) return std::to_string(limits.Min) + " or more";
  return std::to_string(limits.Min) + " to " + std::to_string(limits.Max);
}

// One control of the dialog and the setting it edits: an edit with a whole number (Text, Number),
// a check box (Checked, Flag) or a list of items (Item, Choice). A control with OnlyWhile is stored
// only while that check box is checked.
struct PrefField {
  std::string& (*Text)(PrefControls&) = nullptr;
  int32_t& (*Number)(Workspace&) = nullptr;
  Limits Accepted;
  bool& (*Checked)(PrefControls&) = nullptr;
  bool& (*Flag)(Workspace&) = nullptr;
  bool PrefControls::*OnlyWhile = nullptr;
  int PrefControls::*Item = nullptr;
  VelMethod MapSettings::*Choice = nullptr;
  int PrefControls::*DetectorItem = nullptr;  // the list of the detectors
};

template <std::size_t T>
void AddDetectorRows(std::vector<PrefField>& fields) {
  fields.push_back({[](PrefControls& c) -> std::string& { return c.MinDiffValEdit[T]; },
                    [](Workspace& w) -> int32_t& { return w.Detector.MinDiffVal[T]; }});
}

// The detector searches a window of this many ms and differentiates over this many samples.
template <std::size_t T>
void AddSearchRows(std::vector<PrefField>& fields) {
  fields.push_back({[](PrefControls& c) -> std::string& { return c.WidthEdit[T]; },
                    [](Workspace& w) -> int32_t& { return w.Detector.SearchWidth[T]; },
                    {"Search Width (msec)", 1}});
}

template <std::size_t T>
void AddDiffDistRows(std::vector<PrefField>& fields) {
  fields.push_back({[](PrefControls& c) -> std::string& { return c.DiffDistEdit[T]; },
                    [](Workspace& w) -> int32_t& { return w.Detector.DiffDist[T]; },
                    {"Diff Dist (samples)", 1}});
}

#define PREF_TEXT(control) [](PrefControls& c) -> std::string& { return c.control; }
#define PREF_CHECK(control) [](PrefControls& c) -> bool& { return c.control; }
#define PREF_INT(setting) [](Workspace& w) -> int32_t& { return w.setting; }
#define PREF_BOOL(setting) [](Workspace& w) -> bool& { return w.setting; }

// The controls in the order OK stores them. The radio group is handled beside the table: its
// item number is not a check box.
const std::vector<PrefField>& PrefFields() {
  static const std::vector<PrefField> fields = [] {
    std::vector<PrefField> f;
    AddDetectorRows<1>(f);
    AddDetectorRows<2>(f);
    AddDetectorRows<3>(f);
    AddSearchRows<1>(f);
    AddSearchRows<2>(f);
    AddSearchRows<3>(f);
    AddDiffDistRows<1>(f);
    AddDiffDistRows<2>(f);
    AddDiffDistRows<3>(f);
    const PrefField rest[] = {
        {},  // SearchCriteria1
        {.Checked = PREF_CHECK(PlotOnlyPoints1), .Flag = PREF_BOOL(Elg.PlotOnlyDots)},
        {.Checked = PREF_CHECK(SmoothElectrograms1), .Flag = PREF_BOOL(Store.SmoothElectrograms)},
        {.Checked = PREF_CHECK(DoubleMarks1), .Flag = PREF_BOOL(Detector.DoubleMarks)},
        // The avoidance width means something only while marking twice is avoided.
        {.Text = PREF_TEXT(DoubleWidth1),
         .Number = PREF_INT(Detector.DoubleWidth),
         .Accepted = {"Avoidance width (msec)", 0},
         .OnlyWhile = &PrefControls::DoubleMarks1},
        {.Checked = PREF_CHECK(IntervalRange1), .Flag = PREF_BOOL(Detector.IntervalRange)},
        {.Text = PREF_TEXT(MinIntervalRange1), .Number = PREF_INT(Detector.MinIntervalRange)},
        {.Text = PREF_TEXT(maxIntervalRange1), .Number = PREF_INT(Detector.MaxIntervalRange)},
        // Map digits have five formats; the velocities step to the next electrode at least, and a
        // cell is filled from at least one neighbour.
        {.Text = PREF_TEXT(EditDigitType),
         .Number = PREF_INT(Maps.DigitType),
         .Accepted = {"Digit Display", 0, 4}},
        {.Text = PREF_TEXT(NrExpCyclesEdit), .Number = PREF_INT(Maps.NrExpCycles)},
        {.Text = PREF_TEXT(NrNeighbours1),
         .Number = PREF_INT(Maps.NrNeighbours),
         .Accepted = {"Nr of Neighbours required", 1}},
        {.Text = PREF_TEXT(EditIncVel),
         .Number = PREF_INT(Maps.IncVel),
         .Accepted = {"Calc to next electrode", 1}},
        {.Checked = PREF_CHECK(MaxCondVelCheckBox1), .Flag = PREF_BOOL(Maps.SetMaxCondVel)},
        {.Text = PREF_TEXT(MaxCondVelEdit), .Number = PREF_INT(Maps.MaxCondVel)},
        {.Text = PREF_TEXT(EditArrowSize), .Number = PREF_INT(Maps.ArrowSize)},
        {.Text = PREF_TEXT(SWDurationEdit), .Number = PREF_INT(Animation.SWDuration)},
        {.Text = PREF_TEXT(StepTimeEdit), .Number = PREF_INT(Animation.StepTime)},
        {.Text = PREF_TEXT(begSimEdit), .Number = PREF_INT(Animation.BegSim)},
        {.Text = PREF_TEXT(EndSimEdit), .Number = PREF_INT(Animation.EndSim)},
        {.Checked = PREF_CHECK(CheckLimitIntervals), .Flag = PREF_BOOL(Elg.LimitIntervals)},
        {.Text = PREF_TEXT(EditMaxIntervalVal), .Number = PREF_INT(Elg.MaxIntervalVal)},
        // The fitted velocities: a window of at least one electrode each side, within the grid, and
        // a quality in percent.
        {.Item = &PrefControls::VelMethodBox, .Choice = &MapSettings::VelocityMethod},
        {.Text = PREF_TEXT(EditFitRadius),
         .Number = PREF_INT(Maps.FitRadius),
         .Accepted = {"Fit radius (electrodes)", 1, MapBufSize - 1}},
        {.Text = PREF_TEXT(EditFitNeighbours),
         .Number = PREF_INT(Maps.FitMinNeighbours),
         .Accepted = {"Neighbours required for a fit", 1}},
        {.Text = PREF_TEXT(EditFitQuality),
         .Number = PREF_INT(Maps.FitMinQuality),
         .Accepted = {"Minimal fit quality R\u00b2 (%)", 0, 100}},
        {.Checked = PREF_CHECK(FitPoorGreyCheckBox), .Flag = PREF_BOOL(Maps.FitPoorGrey)},
        // The adaptive detector: spans of at least a ms, a threshold of at least one noise level,
        // a refractory period of 0 (from the rhythm) or more, and a speed of at least 1 mm/s.
        {.DetectorItem = &PrefControls::DetectorBox},
        {.Text = PREF_TEXT(EditSlopeSpan),
         .Number = PREF_INT(Detector.Adaptive.SlopeSpan),
         .Accepted = {"Slope span (msec)", 1}},
        {.Text = PREF_TEXT(EditWanderSpan),
         .Number = PREF_INT(Detector.Adaptive.WanderSpan),
         .Accepted = {"Wander span (msec)", 1}},
        {.Text = PREF_TEXT(EditThreshold),
         .Number = PREF_INT(Detector.Adaptive.Threshold),
         .Accepted = {"Threshold (x noise level)", 1}},
        {.Text = PREF_TEXT(EditRefractory),
         .Number = PREF_INT(Detector.Adaptive.Refractory),
         .Accepted = {"Refractory period (msec)", 0}},
        {.Text = PREF_TEXT(EditSlowestSpeed),
         .Number = PREF_INT(Detector.Adaptive.SlowestSpeed),
         .Accepted = {"Slowest propagation (mm/s)", 1}},
    };
    f.insert(f.end(), std::begin(rest), std::end(rest));
    return f;
  }();
  return fields;
}

#undef PREF_TEXT
#undef PREF_CHECK
#undef PREF_INT
#undef PREF_BOOL

constexpr std::size_t SearchCriteriaOrder = 10;

int32_t StoredNumber(const std::string& text, const Limits& limits) {
  const int32_t value = ParseInteger(text);
  if (value < limits.Min || value > limits.Max)
    throw ConversionError(std::string(limits.Field) + " must be " + RangeText(limits) + ", not " +
                          std::to_string(value) + ".");
  return value;
}

// The list offers only the methods there are; anything else is the first one.
VelMethod StoredMethod(int item) {
  if (item == static_cast<int>(VelMethod::PlaneFit)) return VelMethod::PlaneFit;
  if (item == static_cast<int>(VelMethod::QuadraticFit)) return VelMethod::QuadraticFit;
  if (item == static_cast<int>(VelMethod::Adaptive)) return VelMethod::Adaptive;
  return VelMethod::Squares;
}

}  // namespace

void LoadPrefControls(Workspace& ws, PrefControls& c) {
  for (const PrefField& field : PrefFields()) {
    if (field.Text) field.Text(c) = std::to_string(field.Number(ws));
    if (field.Checked) field.Checked(c) = field.Flag(ws);
    if (field.Item) c.*field.Item = static_cast<int>(ws.Maps.*field.Choice);
    if (field.DetectorItem) c.*field.DetectorItem = static_cast<int>(ws.Detector.Method);
  }
  c.SearchCriteria1 = ws.Detector.SearchFirstBelow ? 1 : 0;
}

void StorePrefControls(PrefControls c, Workspace& ws, int32_t& failed) {
  const std::vector<PrefField>& fields = PrefFields();
  for (std::size_t k = 0; k < fields.size(); ++k) {
    const PrefField& field = fields[k];
    failed = static_cast<int32_t>(k + 1);
    if (k + 1 == SearchCriteriaOrder) ws.Detector.SearchFirstBelow = c.SearchCriteria1 == 1;
    if (field.OnlyWhile != nullptr && !(c.*field.OnlyWhile)) continue;
    if (field.Text) field.Number(ws) = StoredNumber(field.Text(c), field.Accepted);
    if (field.Checked) field.Flag(ws) = field.Checked(c);
    if (field.Item) ws.Maps.*field.Choice = StoredMethod(c.*field.Item);
    if (field.DetectorItem)
      ws.Detector.Method = c.*field.DetectorItem == 1 ? DetectorMethod::Adaptive : DetectorMethod::Specified;
  }
  failed = 0;
}

}  // namespace velmora
