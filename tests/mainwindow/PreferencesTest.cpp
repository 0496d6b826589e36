/*
 * Drives the Preferences dialog through the main window and checks both directions of its data:
 * opening copies the settings into ws->Pref.Controls as text, and OK reads an edited copy back
 * into the detector, electrogram, map and animation settings. Controls are read in a fixed order
 * and stored one by one, so a refused entry leaves the earlier ones stored and the later ones
 * untouched. FailedControl then holds the number of the refused control, and the dialog stays
 * open. The tests edit a copy, hand it to PrefOkClick and compare the settings in ws.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/MainFixture.h"

namespace velmora {
namespace {

// Opens the dialog before each test, so Shown() has filled controls from the first line on.
struct Preferences : testing::MainFixture {
  void SetUp() override {
    Start();
    dialogs.Errors.clear();  // a first start has no recent-files list
    main.MenuClick(MenuId::Preferences);
  }
  // Returns a copy. Editing it changes neither the dialog nor the settings until PrefOkClick
  // receives it.
  PrefControls Shown() const { return ws->Pref.Controls; }
};

TEST_F(Preferences, OpeningFillsEveryControlFromTheSettings) {
  const PrefControls c = Shown();
  EXPECT_TRUE(ws->Pref.Visible);
  EXPECT_EQ(ws->Pref.Page, PrefPage::Intervals);
  // The arrays per mark type are used from index 1 to 3, so the index is the type itself.
  EXPECT_EQ(c.MinDiffValEdit[1], "-100");
  EXPECT_EQ(c.MinDiffValEdit[3], "-1");  // the invisible type 3 row is filled too
  EXPECT_EQ(c.WidthEdit[2], "100");
  EXPECT_EQ(c.DiffDistEdit[3], "50");
  EXPECT_EQ(c.SearchCriteria1, 1);
  EXPECT_TRUE(c.SmoothElectrograms1);
  EXPECT_TRUE(c.DoubleMarks1);
  EXPECT_EQ(c.DoubleWidth1, "5");
  EXPECT_EQ(c.maxIntervalRange1, "6000");
  EXPECT_EQ(c.EditArrowSize, "5000");
  // EndSim starts as NoValue, and the dialog shows that as its plain number instead of an empty
  // field.
  EXPECT_EQ(c.EndSimEdit, "-12345");
  EXPECT_EQ(c.EditMaxIntervalVal, "6000");
  EXPECT_EQ(c.VelMethodBox, 0);  // the squares
  EXPECT_EQ(c.EditFitRadius, "3");
  EXPECT_EQ(c.EditFitNeighbours, "8");
  EXPECT_EQ(c.EditFitQuality, "50");
  EXPECT_FALSE(c.FitPoorGreyCheckBox);
}

TEST_F(Preferences, OkStoresEveryControlAndClosesTheDialog) {
  PrefControls c = Shown();
  // The invisible row must be stored as well as filled, or OK would lose the value of type 3.
  c.MinDiffValEdit[3] = "-7";
  c.SearchCriteria1 = 0;
  c.PlotOnlyPoints1 = true;
  c.EditDigitType = "4";
  c.EditIncVel = "2";
  c.MaxCondVelCheckBox1 = true;
  c.EndSimEdit = "9000";
  c.CheckLimitIntervals = true;
  // Blanks around a number are accepted: " 4000 " is stored as 4000.
  c.EditMaxIntervalVal = " 4000 ";
  c.VelMethodBox = 2;
  c.EditFitRadius = "2";
  c.EditFitNeighbours = "12";
  c.EditFitQuality = "75";
  c.FitPoorGreyCheckBox = true;
  main.PrefOkClick(c);
  EXPECT_FALSE(ws->Pref.Visible);
  EXPECT_EQ(ws->Detector.MinDiffVal[3], -7);
  EXPECT_FALSE(ws->Detector.SearchFirstBelow);
  EXPECT_TRUE(ws->Elg.PlotOnlyDots);
  EXPECT_TRUE(ws->Menu.Item(MenuId::PlotOnlyDots).Checked);  // the displays were updated
  EXPECT_EQ(ws->Maps.DigitType, 4);
  EXPECT_EQ(ws->Maps.IncVel, 2);
  EXPECT_TRUE(ws->Maps.SetMaxCondVel);
  EXPECT_EQ(ws->Animation.EndSim, 9000);
  EXPECT_TRUE(ws->Elg.LimitIntervals);
  EXPECT_EQ(ws->Elg.MaxIntervalVal, 4000);
  EXPECT_EQ(ws->Maps.VelocityMethod, VelMethod::QuadraticFit);
  EXPECT_EQ(ws->Maps.FitRadius, 2);
  EXPECT_EQ(ws->Maps.FitMinNeighbours, 12);
  EXPECT_EQ(ws->Maps.FitMinQuality, 75);
  EXPECT_TRUE(ws->Maps.FitPoorGrey);
  // Reopened, the dialog shows the fitting method chosen.
  main.MenuClick(MenuId::Preferences);
  EXPECT_EQ(Shown().VelMethodBox, 2);
}

// With the box unchecked, the typed 40 is ignored and the width stays at its 5. Once the box is
// checked, the same 40 is stored.
TEST_F(Preferences, TheAvoidanceWidthIsStoredOnlyWhileAvoidanceIsChecked) {
  PrefControls c = Shown();
  c.DoubleMarks1 = false;
  c.DoubleWidth1 = "40";
  main.PrefOkClick(c);
  EXPECT_FALSE(ws->Detector.DoubleMarks);
  EXPECT_EQ(ws->Detector.DoubleWidth, 5);
  // OK closed the dialog, so it is opened again to get freshly filled controls.
  main.MenuClick(MenuId::Preferences);
  c = Shown();
  c.DoubleMarks1 = true;
  c.DoubleWidth1 = "40";
  main.PrefOkClick(c);
  EXPECT_EQ(ws->Detector.DoubleWidth, 40);
}

// The three controls are neighbours in the reading order: digit type is 18, expansion cycles 19
// and neighbours 20. The error at 19 therefore leaves the typed 2 stored for digit type, while
// neighbours keeps its 3. Nothing is rolled back.
TEST_F(Preferences, LettersStopAtTheirControlAfterStoringTheOnesBefore) {
  PrefControls c = Shown();
  c.NrNeighbours1 = "5";  // after the expansion cycles
  c.EditDigitType = "2";  // before them
  c.NrExpCyclesEdit = "abc";
  c.EndSimEdit = "77";
  main.PrefOkClick(c);
  EXPECT_EQ(dialogs.Errors, (std::vector<std::string>{"\"abc\" is not a valid integer value"}));
  EXPECT_TRUE(ws->Pref.Visible);
  // This is the place of the expansion cycles in the reading order, counted from 1; 0 means that
  // no control was refused.
  EXPECT_EQ(ws->Pref.FailedControl, 19);
  EXPECT_EQ(ws->Maps.DigitType, 2);
  EXPECT_EQ(ws->Maps.NrExpCycles, 10);
  EXPECT_EQ(ws->Maps.NrNeighbours, 3);
  // The valid "77" comes after the failing control, so it is never stored.
  EXPECT_EQ(ws->Animation.EndSim, NoValue);
}

// Values the maps and the detector cannot work with are refused like text, naming the field.
TEST_F(Preferences, ValuesTheirReadersCannotUseAreRefusedWithTheAcceptedRange) {
  struct Case {
    // A pointer to member lets one loop type into a different text control for each case.
    std::string PrefControls::*Field;
    const char* Typed;
    // Compared with FailedControl after OK; a new control placed earlier in the reading order
    // would shift these numbers.
    int32_t Order;
    const char* Message;
  };
  const Case cases[] = {
      {&PrefControls::EditDigitType, "5", 18, "Digit Display must be 0 to 4, not 5."},
      {&PrefControls::EditDigitType, "-1", 18, "Digit Display must be 0 to 4, not -1."},
      {&PrefControls::NrNeighbours1, "0", 20, "Nr of Neighbours required must be 1 or more, not 0."},
      {&PrefControls::EditIncVel, "0", 21, "Calc to next electrode must be 1 or more, not 0."},
      {&PrefControls::DoubleWidth1, "-1", 14, "Avoidance width (msec) must be 0 or more, not -1."},
      {&PrefControls::EditFitRadius, "0", 32, "Fit radius (electrodes) must be 1 to 49, not 0."},
      {&PrefControls::EditFitRadius, "50", 32, "Fit radius (electrodes) must be 1 to 49, not 50."},
      {&PrefControls::EditFitNeighbours, "0", 33, "Neighbours required for a fit must be 1 or more, not 0."},
      {&PrefControls::EditFitQuality, "101", 34,
       "Minimal fit quality R\u00b2 (%) must be 0 to 100, not 101."},
      {&PrefControls::EditFitQuality, "-1", 34, "Minimal fit quality R\u00b2 (%) must be 0 to 100, not -1."},
  };
  for (const Case& c : cases) {
    dialogs.Errors.clear();
    // The refused OK of the previous case left its dialog open. Clicking the item again refills
    // the controls from the settings; otherwise the bad digit type of the first case would stop
    // the later ones at 18.
    main.MenuClick(MenuId::Preferences);
    PrefControls typed = Shown();
    typed.*c.Field = c.Typed;
    main.PrefOkClick(typed);
    EXPECT_EQ(dialogs.Errors, (std::vector<std::string>{c.Message})) << c.Typed;
    EXPECT_EQ(ws->Pref.FailedControl, c.Order) << c.Typed;
    EXPECT_TRUE(ws->Pref.Visible);
  }
  // Refused values are not clamped or stored: digit type and electrode step still have their
  // defaults.
  EXPECT_EQ(ws->Maps.DigitType, 0);
  EXPECT_EQ(ws->Maps.IncVel, 1);
  // The widths of types 1 to 3 are controls 4 to 6 and the distances 7 to 9. For t = 2, a zero
  // width fails at 5 and a zero distance at 8.
  for (int t = 1; t <= 3; ++t) {
    main.MenuClick(MenuId::Preferences);
    PrefControls typed = Shown();
    typed.WidthEdit[static_cast<std::size_t>(t)] = "0";
    main.PrefOkClick(typed);
    EXPECT_EQ(ws->Pref.FailedControl, 3 + t);
    main.MenuClick(MenuId::Preferences);
    typed = Shown();
    typed.DiffDistEdit[static_cast<std::size_t>(t)] = "0";
    main.PrefOkClick(typed);
    EXPECT_EQ(ws->Pref.FailedControl, 6 + t);
  }
  // The smallest usable values are accepted.
  main.MenuClick(MenuId::Preferences);
  PrefControls typed = Shown();
  typed.EditIncVel = "1";
  typed.NrNeighbours1 = "1";
  // The empty text at index 0 does not stop OK, so that element is not read as a number.
  typed.WidthEdit = {"", "1", "1", "1"};
  typed.DiffDistEdit = {"", "1", "1", "1"};
  typed.DoubleWidth1 = "0";
  // Radius 49 and quality 100 are the upper ends of their ranges, tested here together with the
  // lower ends of the others.
  typed.EditFitRadius = "49";
  typed.EditFitNeighbours = "1";
  typed.EditFitQuality = "100";
  main.PrefOkClick(typed);
  EXPECT_FALSE(ws->Pref.Visible);
  EXPECT_EQ(ws->Pref.FailedControl, 0);
}

TEST_F(Preferences, CancelThenReopeningShowsTheStoredValues) {
  PrefControls typed = Shown();
  typed.EditArrowSize = "1";
  ws->Pref.Controls = typed;  // as the window shows what was typed
  main.PrefPageShown(PrefPage::Velocities);
  main.PrefCancelClick();
  EXPECT_FALSE(ws->Pref.Visible);
  EXPECT_EQ(ws->Maps.ArrowSize, 5000);
  // Loads goes up by one on reopening, which proves that the controls were filled again and the
  // typed "1" was dropped.
  const int32_t loads = ws->Pref.Loads;
  main.MenuClick(MenuId::Preferences);
  EXPECT_EQ(ws->Pref.Loads, loads + 1);
  EXPECT_EQ(Shown().EditArrowSize, "5000");
  // The page is not part of what Cancel discards: the one shown last is the one that opens.
  EXPECT_EQ(ws->Pref.Page, PrefPage::Velocities);
}

}  // namespace
}  // namespace velmora
