#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace velmora {

struct Workspace;

// The controls of the Preferences dialog: edits hold their text, check boxes their state, the
// radio group its item. Arrays are indexed by mark type 1..3; type 3's row is not shown but kept.
struct PrefControls {
  std::array<std::string, 4> MinDiffValEdit;
  std::array<std::string, 4> WidthEdit;
  std::array<std::string, 4> DiffDistEdit;
  int SearchCriteria1 = 0;  // 1: first value below the minimal level
  bool PlotOnlyPoints1 = false;
  bool SmoothElectrograms1 = false;
  bool DoubleMarks1 = false;
  std::string DoubleWidth1;
  bool IntervalRange1 = false;
  std::string MinIntervalRange1;
  std::string maxIntervalRange1;
  std::string EditDigitType;
  std::string NrExpCyclesEdit;
  std::string NrNeighbours1;
  std::string EditIncVel;
  bool MaxCondVelCheckBox1 = false;
  std::string MaxCondVelEdit;
  std::string EditArrowSize;
  std::string SWDurationEdit;
  std::string StepTimeEdit;
  std::string begSimEdit;
  std::string EndSimEdit;
  bool CheckLimitIntervals = false;
  std::string EditMaxIntervalVal;
  // How velocities are found, on the "Velocities" page beside "Calc to next electrode:"; stored
  // after the controls above.
  int VelMethodBox = 0;  // item of VelMethod
  std::string EditFitRadius;
  std::string EditFitNeighbours;
  std::string EditFitQuality;
  bool FitPoorGreyCheckBox = false;
  // The detector the automatic marking uses, and the adaptive one's settings, on the "Automatic
  // Markings" page; stored after the controls above.
  int DetectorBox = 0;  // item of DetectorMethod
  std::string EditSlopeSpan;
  std::string EditWanderSpan;
  std::string EditThreshold;
  std::string EditRefractory;
  std::string EditSlowestSpeed;
};

// The tab pages, in their order.
enum class PrefPage : int32_t { AutomaticMarkings, Electrograms, Map, Velocities, Animation, Intervals };

// The Preferences dialog: it is filled from the settings on every opening and keeps the page shown.
struct PrefForm {
  bool Visible = false;
  PrefPage Page = PrefPage::Intervals;
  PrefControls Controls;
  int32_t Loads = 0;          // counts the fillings, so that the window knows when to show them again
  int32_t FailedControl = 0;  // the control (1.., in storing order) that stopped the last OK; 0: none
};

// Copies the settings into the controls; the settings are only read (the one table of controls
// that serves both directions reaches them through mutable references).
void LoadPrefControls(Workspace& ws, PrefControls& controls);
// Copies the controls back into the settings in the dialog's order. A text that is not a whole
// number, or a value its readers cannot use, throws a ConversionError at that control: the settings
// before it are stored, it and the later ones keep their values. `failed` receives the control's
// order number then.
void StorePrefControls(PrefControls controls, Workspace& ws, int32_t& failed);

}  // namespace velmora
