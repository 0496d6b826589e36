/*
 * Works the Reference Table window, which lists the reference marks of a recording and lets one be
 * picked as zero time, inserted or deleted. Opening builds the grid from the mark table; a row
 * click or a typed number sets the pick, and only OK writes it to ws->Marks. Insert and delete
 * change the mark table at once. The pick lives in ws->Refs and outlasts the window, so several
 * tests depend on what an earlier opening left there.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "electrograms/MarkOps.h"
#include "support/OpenedGridRecording.h"

namespace velmora {
namespace {

using Row = std::array<std::string, 3>;

// A 3,000 ms recording; the Reference Table window opened with Ctrl+R's item.
struct ReferenceTableWindow : testing::OpenedGridRecording {
  void Open() { main.MenuClick(MenuId::ReferenceTable); }
  const ReferenceForm& Form() const { return ws->RefForm; }
  // Types into both fields before pressing the button, as a user would; the change handlers are
  // what enables Insert.
  void Insert(const std::string& ele, const std::string& time) {
    main.InsertRefEleChange(ele);
    main.InsertRefTimeChange(time);
    main.RefInsertClick();
  }
};

// A slow wave of type 1 is not a reference, so only the fixed row for time 0 is listed. Picking it
// takes back the reference time of 300.
TEST_F(ReferenceTableWindow, WithoutReferenceMarksTheZeroReferenceIsTheOnlyRow) {
  AddMarkRecord(ws->Marks, 20, 700, 1);
  ws->Marks.RefTime = 300;
  Open();
  EXPECT_TRUE(Form().Visible);
  EXPECT_EQ(Form().Grid, (std::vector<Row>{{"Nr 1", "0", "0"}}));
  main.RefGridSelectCell(0);
  main.RefOkClick();
  EXPECT_FALSE(Form().Visible);
  EXPECT_EQ(ws->Marks.RefTime, 0);
  EXPECT_EQ(ws->Marks.RefElectrode, 0);
  EXPECT_EQ(ws->Status.RefTime1, " Reference: 0 ms");
}

// Type -1 marks a reference. The rows follow the mark table and not the time, so 1500 comes before
// 900, and the slow wave at 700 is left out.
TEST_F(ReferenceTableWindow, ListsTheReferenceMarksInTableOrderAndOkAppliesThePick) {
  AddMarkRecord(ws->Marks, 40, 1500, -1);
  AddMarkRecord(ws->Marks, 20, 700, 1);
  AddMarkRecord(ws->Marks, 18, 900, -1);
  Open();
  EXPECT_EQ(Form().Grid,
            (std::vector<Row>{{"Nr 1", "0", "0"}, {"Nr 2", "40", "1500"}, {"Nr 3", "18", "900"}}));
  // Rows count from 0 while their names count from 1: cell 1 is "Nr 2", the first reference mark.
  main.RefGridSelectCell(1);
  EXPECT_EQ(Form().CurRefEle, "40");
  EXPECT_EQ(Form().CurRefTime, "1500");
  // Cleared so that the flag checked below can only have been set by OK. A new reference time
  // makes the waves outdated.
  ws->Marks.WavesOutdated = false;
  main.RefOkClick();
  EXPECT_EQ(ws->Marks.RefTime, 1500);
  EXPECT_EQ(ws->Marks.RefElectrode, 40);
  EXPECT_TRUE(ws->Marks.WavesOutdated);
  EXPECT_EQ(ws->Status.RefTimeHint, "Ref electrode =40");
}

// Typed numbers include the zero reference, so one mark gives the range 1 to 2. Both 0 and 3 are
// refused with a message and a beep, and the pick stays at 1500.
TEST_F(ReferenceTableWindow, AReferenceNumberOutsideTheListIsRefusedAndThePickKept) {
  AddMarkRecord(ws->Marks, 40, 1500, -1);
  Open();
  main.InsertRefNrChange("2");
  EXPECT_EQ(Form().CurRefTime, "1500");
  for (const char* typed : {"0", "3"}) {
    main.InsertRefNrChange(typed);
    EXPECT_EQ(dialogs.MessageTitles.back(), "Invalid Reference Number") << typed;
    EXPECT_EQ(dialogs.Informations.back(), "Reference number is not in the available range") << typed;
    EXPECT_EQ(Form().CurRefTime, "1500") << typed;
    EXPECT_EQ(ws->Refs.RefSelTime, 1500) << typed;
  }
  EXPECT_EQ(dialogs.Beeps, 2);
  // Text takes another path than a number out of range: it is reported as an error, but the pick
  // is kept just the same.
  main.InsertRefNrChange("x");
  EXPECT_EQ(dialogs.Errors, (std::vector<std::string>{"\"x\" is not a valid integer value"}));
  EXPECT_EQ(ws->Refs.RefSelTime, 1500);
}

// Electrodes must lie from 17 to 256 and times from 0 to the signal length, with both ends
// included.
TEST_F(ReferenceTableWindow, InsertRefusesElectrodesAndTimesOutsideTheirRanges) {
  Open();
  EXPECT_FALSE(Form().InsertEnabled);
  const std::string timeMessage = "Reference time must be in the 0 - 3000 range !";
  const std::string eleMessage = "Electrode Number must be in the 17 - 256 range !";
  struct Case {
    const char* Ele;
    const char* Time;
    // Both fields are checked before refusing, so two bad values give two messages, the
    // electrode's first.
    std::vector<std::string> Messages;
  };
  const Case cases[] = {
      {"16", "100", {eleMessage}},
      {"257", "100", {eleMessage}},
      {"17", "-1", {timeMessage}},
      {"256", "3001", {timeMessage}},
      {"16", "3001", {eleMessage, timeMessage}},
  };
  for (const Case& c : cases) {
    dialogs.Informations.clear();
    Insert(c.Ele, c.Time);
    EXPECT_EQ(dialogs.Informations, c.Messages) << c.Ele << " " << c.Time;
  }
  EXPECT_TRUE(Form().InsertEnabled);
  // None of the refused pairs reached the mark table.
  EXPECT_EQ(ws->Marks.NrMarks, 0);
  EXPECT_EQ(ws->Store.SigLength, 3000);
  for (const auto& [ele, time] : {std::pair{"17", "0"}, std::pair{"256", "3000"}})
    Insert(ele, time);
  EXPECT_EQ(Form().Grid,
            (std::vector<Row>{{"Nr 1", "0", "0"}, {"Nr 2", "17", "0"}, {"Nr 3", "256", "3000"}}));
  // Inserted marks get the reference type, which is why they show up in the grid at once.
  EXPECT_EQ(ws->Marks[2].Type, -1);
  EXPECT_TRUE(ws->Marks.MarksChanged);
  // Text in either field changes nothing.
  Insert("20", "1o0");
  EXPECT_EQ(ws->Marks.NrMarks, 2);
}

// Marks are matched by electrode and time whatever their type, so the slow wave at the same spot
// goes too. Marks 3 and 4 each differ in one of the two and stay.
TEST_F(ReferenceTableWindow, DeleteTakesEveryMarkAtTheReferencesElectrodeAndTime) {
  AddMarkRecord(ws->Marks, 40, 1500, -1);
  AddMarkRecord(ws->Marks, 40, 1500, 1);  // a slow wave under the reference
  AddMarkRecord(ws->Marks, 40, 1600, 1);
  AddMarkRecord(ws->Marks, 41, 1500, 1);
  ws->Marks.MarksChanged = false;
  Open();
  main.RefGridSelectCell(1);
  main.RefDeleteClick();
  for (int k : {1, 2}) {
    // Deleted records are blanked where they are. The others keep their index, and NrMarks still
    // counts all 4.
    EXPECT_EQ(ws->Marks[k].Type, NoValue) << k;
    EXPECT_EQ(ws->Marks[k].Time, -1) << k;
  }
  EXPECT_EQ(ws->Marks[3].Time, 1600);
  EXPECT_EQ(ws->Marks[4].Time, 1500);
  EXPECT_EQ(ws->Marks.NrMarks, 4);
  EXPECT_TRUE(ws->Marks.MarksChanged);
  EXPECT_EQ(Form().Grid.size(), 1u);
}

// Two cases delete nothing: no row clicked so far, and the zero reference, which has no mark
// behind it.
TEST_F(ReferenceTableWindow, DeleteBeforeAnyClickDeletesNothingAndTheZeroReferenceStays) {
  AddMarkRecord(ws->Marks, 40, 1500, -1);
  ws->Marks.MarksChanged = false;
  Open();
  main.RefDeleteClick();
  main.RefGridSelectCell(0);
  main.RefDeleteClick();
  EXPECT_EQ(ws->Marks[1].Type, -1);
  EXPECT_FALSE(ws->Marks.MarksChanged);
  EXPECT_EQ(Form().Grid.size(), 2u);
}

// The row clicked at an earlier opening is the one deleted: the one listed under its number now.
TEST_F(ReferenceTableWindow, DeleteAfterReopeningTakesTheReferenceNowListedUnderTheClickedNumber) {
  AddMarkRecord(ws->Marks, 40, 1500, -1);
  AddMarkRecord(ws->Marks, 50, 2500, -1);
  Open();
  main.RefGridSelectCell(1);
  main.RefCancelClick();
  // The list now holds only electrode 50 at 2500, which moves up to "Nr 2", the number clicked
  // before.
  ws->Marks[1].Type = NoValue;  // the first reference went in the meantime
  Open();
  main.RefDeleteClick();
  EXPECT_EQ(ws->Marks[2].Type, NoValue);
  EXPECT_EQ(ws->Marks[2].Time, -1);
}

// Cancel leaves RefTime at 0 but keeps the pick, so OK after the next opening applies 1500 without
// another click.
TEST_F(ReferenceTableWindow, CancelKeepsThePickForTheNextOpeningAndAppliesNothing) {
  AddMarkRecord(ws->Marks, 40, 1500, -1);
  Open();
  main.RefGridSelectCell(1);
  main.RefCancelClick();
  EXPECT_FALSE(Form().Visible);
  EXPECT_EQ(ws->Marks.RefTime, 0);
  Open();
  EXPECT_EQ(Form().CurRefTime, "1500");
  main.RefOkClick();
  EXPECT_EQ(ws->Marks.RefTime, 1500);
}

TEST_F(ReferenceTableWindow, MoreThan99ReferenceMarksListTheFirst99) {
  // The marks take electrodes 17 to 136 at times 0 to 119, all different.
  for (int k = 0; k < 120; ++k)
    AddMarkRecord(ws->Marks, 17 + k % 200, k, -1);
  Open();
  // The zero reference and 99 marks make 100 rows. The last one is the mark with k = 98: electrode
  // 115 at time 98.
  ASSERT_EQ(Form().Grid.size(), 100u);
  EXPECT_EQ(Form().Grid.back(), (Row{"Nr 100", std::to_string(17 + 98), "98"}));
  // Numbers are checked against the listed rows, so 101 is refused although more marks exist.
  main.InsertRefNrChange("101");
  EXPECT_EQ(dialogs.Informations.back(), "Reference number is not in the available range");
}

}  // namespace
}  // namespace velmora
