/*
 * Checks the editing of a mark table: adding, deleting, switching types, undoing, hiding and
 * counting. Most tests build a table from a short list, apply one operation and look at the slots
 * by number. Deleted marks stay in their slots with type and time set to NoValue, so slot numbers
 * remain valid throughout. Operations that search a time window return the time of a mark they
 * changed, or NoValue if there was none, and set the changed flag only in the first case.
 */
#include "electrograms/MarkOps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "electrograms/MarkStatistics.h"
#include "recording/Constants.h"

namespace velmora {
namespace {

// A table holding the given marks as slots 1, 2, ... with MarksChanged cleared again.
MarkTable TableOf(std::initializer_list<MarkRecord> records) {
  // The attribute goes through the table because adding a mark takes it from there, so the table
  // ends with the attribute of the last record. Spare fields in the list are not carried over.
  MarkTable marks;
  for (const MarkRecord& r : records) {
    marks.MarkAttribute = r.Attribute;
    // An electrode of -1 passes as 65535 and is stored as -1 again.
    AddMarkRecord(marks, static_cast<uint16_t>(r.EleNr), r.Time, r.Type);
  }
  marks.MarksChanged = false;
  return marks;
}

TEST(AddMarkRecord, FillsTheNextSlotAndStopsWhenTheTableIsFull) {
  MarkTable marks;
  marks.MarkAttribute = 2;
  // Old contents in the unused slot show which fields are reset and which, like Connected, are
  // left alone.
  marks[1].Spare1 = 7;
  marks[1].Spare3 = 9;
  marks[1].Connected = 5;
  AddMarkRecord(marks, 40, 1234, 1);
  ASSERT_EQ(marks.NrMarks, 1);
  const MarkRecord& m = marks[1];
  EXPECT_EQ(m.EleNr, 40);
  EXPECT_EQ(m.Type, 1);
  EXPECT_EQ(m.Time, 1234);
  EXPECT_EQ(m.Attribute, 2);
  EXPECT_EQ(m.Spare1, 0);
  EXPECT_EQ(m.Spare2, 0);
  EXPECT_EQ(m.Spare3, 0);
  EXPECT_EQ(m.SeqNr, 1);
  EXPECT_EQ(m.Shown, 1);
  EXPECT_EQ(m.Connected, 5);
  EXPECT_TRUE(marks.MarksChanged);
  EXPECT_TRUE(marks.WavesOutdated);

  // Setting the count is enough to make the table look full, without adding 32767 marks.
  marks.NrMarks = MaxMarks;
  marks.MarksChanged = false;
  marks.WavesOutdated = false;
  AddMarkRecord(marks, 41, 99, 2);
  EXPECT_EQ(marks.NrMarks, MaxMarks);
  // The last slot must not be overwritten by the mark that found no room.
  EXPECT_NE(marks[MaxMarks].Time, 99);
  EXPECT_FALSE(marks.MarksChanged);
  EXPECT_FALSE(marks.WavesOutdated);
}

TEST(RemoveTime, DeletesUntypedReferencesAndTheGivenTypeInsideTheWindow) {
  struct Case {
    int32_t EleNr, Type, Lo, Hi;
    std::vector<int> Deleted;  // slots
    int32_t Result;
  };
  // Slots: 1 type 1 at 100, 2 type 2 at 150, 3 type 0 at 200, 4 reference at 250, 5 type 3 at 300,
  // 6 type 1 at 150 on another electrode, 7 type 1 at 400 on electrode 65535 (stored as -1).
  // Electrode numbers compare as unsigned 16-bit values.
  const Case cases[] = {
      {20, 1, 100, 300, {1, 3, 4}, 250},  // slow waves with untyped marks and references
      {20, 2, 100, 199, {2}, 150},        // spikes, window ends before the untyped mark
      {20, 3, 0, 1000, {3, 4, 5}, 300},   // type 3
      {20, 1, 101, 149, {}, NoValue},     // nothing inside the window
      {20, 1, 200, 200, {3}, 200},        // both ends of the window belong to it
      {21, 1, 0, 1000, {6}, 150},         // the other electrode only
      {65535, 1, 0, 1000, {7}, 400},      // unsigned 16-bit electrode number
      {-1, 1, 0, 1000, {}, NoValue},      // a negative number matches none
  };
  // The table is rebuilt for each case, since deleting changes it. In the first case the spike at
  // 150 and the type 3 mark at 300 stay, and the result 250 is the time of the last slot deleted.
  for (const Case& c : cases) {
    MarkTable marks = TableOf(
        {{20, 1, 100}, {20, 2, 150}, {20, 0, 200}, {20, -1, 250}, {20, 3, 300}, {21, 1, 150}, {-1, 1, 400}});
    EXPECT_EQ(RemoveTime(marks, c.EleNr, c.Type, c.Lo, c.Hi), c.Result) << c.EleNr << " " << c.Type;
    EXPECT_EQ(marks.NrMarks, 7);
    for (int k = 1; k <= 7; ++k) {
      const bool deleted = std::find(c.Deleted.begin(), c.Deleted.end(), k) != c.Deleted.end();
      // Both fields have to be NoValue for a deleted slot; its electrode number is not cleared.
      EXPECT_EQ(marks[k].Time == NoValue && marks[k].Type == NoValue, deleted) << "slot " << k;
    }
    EXPECT_EQ(marks.MarksChanged, !c.Deleted.empty());
  }
}

TEST(SwitchAttribute, SwapsSlowWavesAndSpikesInsideTheWindow) {
  MarkTable marks = TableOf({{30, 1, 10}, {30, 2, 20}, {30, 3, 30}, {30, -1, 40}, {31, 1, 20}, {30, 1, 50}});
  // Slots 1 and 2 change places in type, and the later time, 20, is returned. Slot 5 is on another
  // electrode and slot 6 lies after the window.
  EXPECT_EQ(SwitchAttribute(marks, 30, 10, 40), 20);
  EXPECT_EQ(marks[1].Type, 2);
  EXPECT_EQ(marks[2].Type, 1);
  EXPECT_EQ(marks[3].Type, 3);
  EXPECT_EQ(marks[4].Type, -1);
  EXPECT_EQ(marks[5].Type, 1);
  EXPECT_EQ(marks[6].Type, 1);
  EXPECT_TRUE(marks.MarksChanged);

  marks.MarksChanged = false;
  // The window holds only the type 3 mark and the reference, and neither can be switched.
  EXPECT_EQ(SwitchAttribute(marks, 30, 25, 45), NoValue);
  EXPECT_FALSE(marks.MarksChanged);
}

TEST(Undo, BringsBackTheLast100DeletedMarksNewestFirst) {
  MarkTable marks;
  EXPECT_FALSE(UndoDeletedMark(marks));
  // One more than the undo list holds, so the oldest entry, 1001, is lost.
  for (int i = 1; i <= 101; ++i)
    StoreUndo(marks, 1000 + i, i % 3, 17 + i);
  EXPECT_EQ(marks.NrUndoMarks, MaxUndoMarks);

  marks.MarkAttribute = 2;
  for (int n = 1; n <= 100; ++n) {
    ASSERT_TRUE(UndoDeletedMark(marks));
    // The first undo brings back mark 101 and the hundredth mark 2. Each one is appended as a new
    // mark, so the n-th undo fills slot n.
    const int i = 102 - n;  // stored as the i-th
    const MarkRecord& m = marks[n];
    EXPECT_EQ(m.Time, 1000 + i);
    EXPECT_EQ(m.Type, i % 3);
    EXPECT_EQ(m.EleNr, 17 + i);
    EXPECT_EQ(m.Attribute, 2);  // the current attribute, not the one the mark had
  }
  EXPECT_EQ(marks.NrUndoMarks, 0);
  EXPECT_EQ(marks.NrMarks, 100);
  // With nothing left to undo, the call reports false and adds no mark.
  EXPECT_FALSE(UndoDeletedMark(marks));
  EXPECT_EQ(marks.NrMarks, 100);
}

TEST(Hiding, HidesByRelativeTimeAndShowsByElectrodeOrAll) {
  MarkTable marks = TableOf({{50, 1, 1500}, {50, 1, 1600}, {51, 1, 1500}, {52, 1, 1500}});
  // The two times add up to 1500, so the mark at 1600 on the same electrode stays visible.
  HideMarks(marks, 50, 500, 1000);
  HideMarks(marks, 51, 500, 1000);
  HideMarks(marks, 52, 500, 1000);
  EXPECT_EQ(marks[1].Shown, 0);
  EXPECT_EQ(marks[2].Shown, 1);
  EXPECT_EQ(marks[3].Shown, 0);
  EXPECT_EQ(marks[4].Shown, 0);

  // Only electrode 51 is shown again; the hidden marks on 50 and 52 wait for the call that shows
  // everything.
  ShowElectrodeMarks(marks, 51);
  EXPECT_EQ(marks[1].Shown, 0);
  EXPECT_EQ(marks[3].Shown, 1);
  EXPECT_EQ(marks[4].Shown, 0);

  UnhideAllMarks(marks);
  for (int k = 1; k <= 4; ++k)
    EXPECT_EQ(marks[k].Shown, 1) << k;
}

TEST(MarkStatistics, CountsEachTypeByAttributeAndLeavesTheOtherCells) {
  MarkTable marks = TableOf({{20, -1, 1, 0, 0, 1},
                             {20, -1, 2, 0, 0, 2},
                             {20, 1, 3, 0, 0, 1},
                             {20, 1, 4, 0, 0, 2},
                             {20, 1, 5, 0, 0, 2},
                             {20, 1, 6, 0, 0, 0},
                             {20, 2, 7, 0, 0, 1},
                             {20, 3, 8, 0, 0, 1},
                             {20, NoValue, NoValue, 0, 0, 1}});
  MarksGrid grid;
  // Filled beforehand to show that these cells are not written: references get only a total, and
  // type 3 gets only its label.
  grid[1][2] = "a";
  grid[1][3] = "b";
  grid[4][1] = "c";
  grid[4][3] = "d";
  CalcMarkStatistics(marks, grid);
  // Slow waves have the attributes 1, 2, 2 and 0, which makes 1 manual and 2 automatic. The mark
  // with attribute 0 counts in the total of 4 alone, and the deleted slot counts nowhere.
  const MarksGrid expected = {{{"", "# marks", "# manual", "# automatic"},
                               {"References", "2", "a", "b"},
                               {"Slow Waves", "4", "1", "2"},
                               {"Spikes", "1", "1", "0"},
                               {"Type 3", "c", "", "d"}}};
  EXPECT_EQ(grid, expected);
}

}  // namespace
}  // namespace velmora
