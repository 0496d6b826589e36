#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "DemoRecording.h"
#include "electrograms/MarkFile.h"
#include "electrograms/MarkOps.h"
#include "electrograms/RowChange.h"
#include "maps/ConnectionFile.h"
#include "recording/Files.h"
#include "support/MainFixture.h"

namespace velmora {
namespace {

// Random edits of a table, each found as a row change, undone and redone.
TEST(RowChange, FindsWhatAnyEditChangedAndPutsEitherVersionBack) {
  // The fixed seed gives the same tables and edits in each run, so a round number printed by a
  // failure can be reproduced.
  std::mt19937 random(11);
  std::vector<int> table(40);
  for (int& v : table)
    v = static_cast<int>(random() % 5);
  for (int round = 0; round < 500; ++round) {
    std::vector<int> edited = table;
    // Guards the modulo: an empty range gives 0 instead of a division by zero.
    const auto at = [&](std::size_t n) { return n == 0 ? 0 : random() % n; };
    switch (random() % 3) {
      case 0:
        // The size plus one lets the new row also go behind the last one, and keeps the insertion
        // valid for an empty table.
        edited.insert(edited.begin() + at(edited.size() + 1), static_cast<int>(random() % 5));
        break;
      case 1:
        if (!edited.empty()) edited.erase(edited.begin() + at(edited.size()));
        break;
      default:
        // The three writes may hit one row twice or store the value already there, so the changed
        // stretch can hold untouched rows or be empty.
        for (int n = 0; n < 3 && !edited.empty(); ++n)
          edited[at(edited.size())] = static_cast<int>(random() % 5);
    }
    const RowChange<int> change = FindRowChange<int>(table, edited);
    std::vector<int> rows = table;
    // ReplaceRows works in place, so the buffer must hold the longer of the two versions. With 40
    // rows and one inserted, it gets 42, one of them spare.
    rows.resize(std::max(table.size(), edited.size()) + 1);
    std::size_t n = ReplaceRows(rows.data(), table.size(), change.Begin, change.Before, change.After);
    ASSERT_EQ(std::vector<int>(rows.begin(), rows.begin() + n), edited) << round;
    // Undoing is the same call at the same position with Before and After exchanged, starting from
    // the row count the first call returned.
    n = ReplaceRows(rows.data(), n, change.Begin, change.After, change.Before);
    ASSERT_EQ(std::vector<int>(rows.begin(), rows.begin() + n), table) << round;
    // The next round edits this result, so the table's length drifts away from 40 over the rounds.
    table = edited;
  }
}

// The demo's first 12 s with its matrix, display A showing 2000 to 6000 ms; trace i shows the
// electrode of column i of the first row. The table holds a few saved marks.
struct History : testing::MainFixture {
  // The commands of the table below drive the program as a test does.
  using MainFixture::dialogs;
  using MainFixture::home;
  using MainFixture::main;
  using MainFixture::ws;

  void SetUp() override {
    Start();
    dialogs.Files = {testing::WriteTextFile(home, "demo_matrix.txt", tools::DemoMatrixText())};
    main.MenuClick(MenuId::ChangeNewMatrix);
    OpenE00(testing::WriteE00File(home, "demo.E00", tools::DemoRecording(12000)));
    ASSERT_TRUE(ws->Store.FileLoaded);
    ws->Display.A().BegTime = 2000;
    AddMarkRecord(ws->Marks, 17, 3000, 1);
    AddMarkRecord(ws->Marks, 18, 3500, 1);
    AddMarkRecord(ws->Marks, 18, 4500, -1);
    AddMarkRecord(ws->Marks, 19, 4000, 1);
    ws->History.Restart();  // the marks as if read with the recording
    main.MenuClick(MenuId::SaveMarks);
    ASSERT_FALSE(ws->Marks.MarksChanged);
    main.UpdateDisplay();
    dialogs.Beeps = 0;
    dialogs.Errors.clear();
    dialogs.Informations.clear();
  }
  const ElgLayout& Layout() const { return ws->Display.A().Elg; }
  void MoveTo(int time, int trace) {
    main.PaintMouseMove(DisplayId::A, Layout().EleArea.Left + Round((time - 2000) * Layout().PixPerSample),
                        TraceBaseLine(Layout(), trace), 4000, 4000);
  }
  std::vector<MarkRecord> Records() const { return {&ws->Marks[1], &ws->Marks[1] + ws->Marks.NrMarks}; }
  std::vector<uint8_t> FileBytes() const { return MarkFileBytes(ws->MarkFile, ws->Marks); }
  std::vector<ConnEntry> Connections() const {
    return {&ws->Connections.Entry(1), &ws->Connections.Entry(1) + ws->Connections.NrConnections};
  }
  std::vector<ConnEntry> InUse() const {
    std::vector<ConnEntry> entries;
    for (const ConnEntry& c : Connections())
      if (!IsDeleted(c)) entries.push_back(c);
    return entries;
  }
  std::string Caption(MenuId id) const { return ws->Menu.Item(id).Caption; }
};

// One command with the name of its step. Prepare comes last and defaults to an empty function, so
// cases that need no special state leave it out.
struct EditCase {
  const char* Name;
  std::function<void(History&)> Run;
  const char* Step;                            // the step's name in the Undo item
  std::function<void(History&)> Prepare = {};  // the state the command needs, before the step
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in messages
// instead of the bytes of the struct.
void PrintTo(const EditCase& c, std::ostream* os) {
  *os << c.Name;
}

struct EveryEdit : History, ::testing::WithParamInterface<EditCase> {};

TEST_P(EveryEdit, IsUndoneToTheTableAndFileBeforeAndRedoneToThoseAfter) {
  // Runs before the snapshots, so what it sets up belongs to the state that Undo must return to.
  if (GetParam().Prepare) GetParam().Prepare(*this);
  const std::vector<MarkRecord> before = Records();
  const std::vector<uint8_t> bytesBefore = FileBytes();
  const std::vector<ConnEntry> connectionsBefore = Connections();
  GetParam().Run(*this);
  const std::vector<MarkRecord> after = Records();
  const std::vector<uint8_t> bytesAfter = FileBytes();
  const std::vector<ConnEntry> connectionsAfter = Connections();
  // A command without effect would pass the comparisons below trivially, so it is ruled out first.
  ASSERT_TRUE(after != before || connectionsAfter != connectionsBefore) << "the command changed nothing";
  ASSERT_TRUE(ws->Menu.Item(MenuId::Undo).Enabled);
  EXPECT_EQ(Caption(MenuId::Undo), std::string("Undo ") + GetParam().Step);

  // Cleared here so that the true expected below can only come from the undo.
  ws->Marks.WavesOutdated = false;
  main.MenuClick(MenuId::Undo);
  EXPECT_EQ(Records(), before);
  EXPECT_EQ(FileBytes(), bytesBefore);
  EXPECT_EQ(Connections(), connectionsBefore);
  EXPECT_FALSE(ws->Marks.MarksChanged) << "back to the saved table";
  EXPECT_FALSE(ws->Connections.ConnectionsChanged);
  EXPECT_TRUE(ws->Marks.WavesOutdated);
  // Undo being off again after one click shows that the whole command, however many clicks or keys
  // it took, left just one step.
  EXPECT_FALSE(ws->Menu.Item(MenuId::Undo).Enabled);
  EXPECT_EQ(Caption(MenuId::Redo), std::string("Redo ") + GetParam().Step);

  main.MenuClick(MenuId::Redo);
  EXPECT_EQ(Records(), after);
  EXPECT_EQ(FileBytes(), bytesAfter);
  EXPECT_EQ(Connections(), connectionsAfter);
  // A command that changes only connections leaves the mark bytes equal, and then MarksChanged
  // must stay false after the redo as well.
  EXPECT_EQ(ws->Marks.MarksChanged, bytesAfter != bytesBefore);
  EXPECT_EQ(ws->Connections.ConnectionsChanged, connectionsAfter != connectionsBefore);
  EXPECT_FALSE(ws->Menu.Item(MenuId::Redo).Enabled);
}

// The key over a trace at a time, `dy` pixels below its base line.
void Key(History& h, int time, int trace, char key, int dy = 0) {
  h.MoveTo(time, trace);
  Display& a = h.ws->Display.A();
  // MouseX and MouseY are those left by MoveTo above, so this second move shifts the mouse only
  // vertically.
  if (dy != 0) h.main.PaintMouseMove(DisplayId::A, a.MouseX, a.MouseY + dy, 4000, 4000);
  h.main.FormKeyPress(key);
}

// A saved connection from electrode 17 at 3000 ms to 18 at 3500 ms.
void SavedConnection(History& h) {
  // The connection is appended directly, so the history is restarted to keep it from being a step,
  // and the save makes it part of the state without changes.
  h.ws->Connections.Append({17, 3000, 18, 3500, 1});
  h.ws->History.Restart();
  h.main.MenuClick(MenuId::SaveMarks);
}

// The selection rectangle over traces 2 and 3 from 2900 to 4300 ms, then the mouse inside it.
void DragRectangle(History& h) {
  h.MoveTo(2900, 2);
  // Half a spacing reaches from a base line to the middle between two traces. The rectangle thus
  // starts 2 pixels inside the band of trace 2 and ends 2 pixels beyond that of trace 3.
  const int32_t half = h.Layout().TraceSpacing / 2;
  Display& a = h.ws->Display.A();
  h.main.PaintMouseMove(DisplayId::A, a.MouseX, a.MouseY - half + 2, 4000, 4000);
  // The rectangle is spanned by the mouse moves made while Control is down, so the key goes down
  // at the first corner and up at the opposite one.
  h.main.FormKeyDown(KeyCode::Control, {.Ctrl = true});
  h.MoveTo(4300, 3);
  h.main.PaintMouseMove(DisplayId::A, a.MouseX, a.MouseY + half + 2, 4000, 4000);
  h.main.FormKeyUp();
  // The marks at 3500 ms on trace 2 and 4000 ms on trace 3 lie inside; the one at 4500 ms is too
  // late and the one at 3000 ms is on trace 1.
  h.MoveTo(3600, 2);
}

// Each case becomes a test named by its Name, which must therefore be unique and hold only
// characters that GoogleTest accepts in test names. The text after the command must equal the
// words behind "Undo " in the menu exactly.
INSTANTIATE_TEST_SUITE_P(
    Commands, EveryEdit,
    ::testing::Values(
        EditCase{"HandMark",
                 [](History& h) {
                   h.MoveTo(5000, 1);
                   h.main.PaintClick(DisplayId::A);
                   h.main.PaintClick(DisplayId::A);
                 },
                 "mark"},
        EditCase{"ShiftClick",
                 [](History& h) {
                   h.MoveTo(4500, 4);
                   h.main.PaintClick(DisplayId::A);
                   // Shift goes down only after the plain click, and is released again so that no
                   // key stays held.
                   h.main.FormKeyDown(KeyCode::Shift, {.Shift = true});
                   h.main.PaintClick(DisplayId::A);
                   h.main.FormKeyUp();
                 },
                 "automatic mark"},
        EditCase{"D", [](History& h) { Key(h, 3500, 2, 'd'); }, "delete mark"},
        EditCase{"S", [](History& h) { Key(h, 3500, 2, 'S'); }, "switch mark"},
        EditCase{"K", [](History& h) { Key(h, 3500, 2, 'K'); }, "remove the electrode's marks"},
        EditCase{"R", [](History& h) { Key(h, 5000, 3, 'R'); }, "insert reference mark"},
        EditCase{"RectangleClick",
                 [](History& h) {
                   DragRectangle(h);
                   h.main.PaintClick(DisplayId::A);
                 },
                 "mark in rectangle"},
        EditCase{"RectangleD",
                 [](History& h) {
                   DragRectangle(h);
                   h.main.FormKeyPress('D');
                 },
                 "delete marks in rectangle"},
        EditCase{"Keys1And2",
                 [](History& h) {
                   // Key 1 is pressed at the mark of electrode 17 and key 2 at that of 18; the
                   // pair must come out as one step.
                   Key(h, 3000, 1, '1');
                   Key(h, 3500, 2, '2');
                 },
                 "connect marks"},
        EditCase{"Y", [](History& h) { Key(h, 3250, 2, 'Y', -3); }, "connect electrode pair"},
        EditCase{"F", [](History& h) { Key(h, 3250, 2, 'F', -3); }, "delete pair connections",
                 SavedConnection},
        EditCase{"Z", [](History& h) { Key(h, 3250, 1, 'Z'); }, "delete spanning connections",
                 SavedConnection},
        EditCase{"MakeConnections", [](History& h) { h.main.MenuClick(MenuId::MakeConnections); },
                 "Make Connections", [](History& h) { h.main.MenuClick(MenuId::SelectShownTraces); }},
        EditCase{"W", [](History& h) { Key(h, 3000, 1, 'W'); }, "spread marks"},
        EditCase{"AutomaticSWMarking", [](History& h) { h.main.MenuClick(MenuId::AutomaticSW); },
                 "Automatic SW marking"},
        EditCase{"ReferenceInsert",
                 [](History& h) {
                   h.main.MenuClick(MenuId::ReferenceTable);
                   h.main.InsertRefEleChange("20");
                   h.main.InsertRefTimeChange("2500");
                   h.main.RefInsertClick();
                 },
                 "insert reference"},
        EditCase{"ReferenceDelete",
                 [](History& h) {
                   h.main.MenuClick(MenuId::ReferenceTable);
                   // The row has to be selected before the delete, which acts on the selection.
                   h.main.RefGridSelectCell(1);
                   h.main.RefDeleteClick();
                 },
                 "delete reference"},
        EditCase{"MarksFromText",
                 [](History& h) {
                   h.dialogs.Files.push_back(
                       testing::WriteTextFile(h.home, "in.txt", "p\r\n12000\r\n\r\n17\t100\t200\r\n"));
                   // The answer is queued before the menu click that asks for it. As the import
                   // replaces the table, Undo has to bring back the four marks of the fixture.
                   h.dialogs.Warnings.push_back(Answer::No);  // in place of the table
                   h.main.MenuClick(MenuId::ImportMarksTxt);
                 },
                 "Marks from .txt"},
        EditCase{"UnhideMarks", [](History& h) { h.main.MenuClick(MenuId::UnhideMarks); }, "Unhide Marks",
                 [](History& h) {
                   // Writing Shown directly goes past the commands, so the menu item is enabled by
                   // hand and the restart makes the hidden mark the starting state instead of an
                   // edit.
                   h.ws->Marks[2].Shown = 0;
                   h.ws->Menu.Item(MenuId::UnhideMarks).Enabled = true;
                   h.ws->History.Restart();
                   h.main.UpdateDisplay();
                 }}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(History, ANewCommandAfterUndoesDropsWhatCouldBeRedone) {
  Key(*this, 3000, 1, 'D');
  Key(*this, 3500, 2, 'S');
  main.MenuClick(MenuId::AutomaticSW);
  // Of the three steps the last two are undone, which leaves only the deletion; these records are
  // what a later undo must return to.
  const std::vector<MarkRecord> afterDelete = [&] {
    main.MenuClick(MenuId::Undo);
    main.MenuClick(MenuId::Undo);
    return Records();
  }();
  EXPECT_EQ(Caption(MenuId::Undo), "Undo delete mark");
  EXPECT_EQ(Caption(MenuId::Redo), "Redo switch mark");
  EXPECT_TRUE(ws->Marks.MarksChanged);  // the deletion is still done
  // This new step takes the place of the two that could be redone, so the history is now the
  // deletion followed by the removal.
  Key(*this, 4000, 3, 'K');
  EXPECT_FALSE(ws->Menu.Item(MenuId::Redo).Enabled);
  EXPECT_EQ(Caption(MenuId::Redo), "Redo");
  EXPECT_EQ(Caption(MenuId::Undo), "Undo remove the electrode's marks");
  main.MenuClick(MenuId::Undo);
  EXPECT_EQ(Records(), afterDelete);
  main.MenuClick(MenuId::Undo);
  EXPECT_FALSE(ws->Marks.MarksChanged);
  EXPECT_FALSE(ws->Menu.Item(MenuId::Undo).Enabled);
}

TEST_F(History, OpeningARecordingForgetsTheEditsAndTheDeletedMarksOfTheOneBefore) {
  Key(*this, 3000, 1, 'D');
  // The key D feeds two separate ways back, the history and the list behind UndoDeletedMarks, and
  // both must be emptied by the opening.
  ASSERT_GT(ws->Marks.NrUndoMarks, 0);
  ASSERT_TRUE(ws->Menu.Item(MenuId::Undo).Enabled);
  dialogs.Warnings.push_back(Answer::No);  // the changed marks are not saved
  OpenE00(testing::WriteE00File(home, "other.E00", tools::DemoRecording(5000)));
  ASSERT_TRUE(ws->Store.FileLoaded);
  EXPECT_EQ(ws->Marks.NrUndoMarks, 0);
  EXPECT_FALSE(ws->Menu.Item(MenuId::Undo).Enabled);
  EXPECT_FALSE(ws->Menu.Item(MenuId::UndoDeletedMarks).Enabled);
  // The click is sent although the item is disabled, so the command itself must find nothing to
  // bring back into the new recording's table.
  main.MenuClick(MenuId::UndoDeletedMarks);
  EXPECT_EQ(ws->Marks.NrMarks, 0);
}

// A save is no edit. What it tidies on the way (the numbers of marks read from their file, a
// connection entered twice) is no step of its own: after an undo the save keeps what can be
// redone, the Undo item names the same step, the files hold the tables as they are, and each
// undo and redo afterwards still leads to the same files as before the save.
TEST_F(History, SavingIsNoStepAndKeepsWhatCanBeRedone) {
  OpenE00(home.File("demo.E00"));  // the marks as read from their file
  ASSERT_EQ(ws->Marks.NrMarks, 4);
  ASSERT_FALSE(ws->Menu.Item(MenuId::Undo).Enabled);
  const std::vector<uint8_t> read = FileBytes();
  const auto connect = [&] {
    Key(*this, 3000, 1, '1');
    Key(*this, 3500, 2, '2');
  };
  connect();
  const std::vector<ConnEntry> once = InUse();
  ASSERT_EQ(once.size(), 1u);
  connect();  // the same connection again
  Key(*this, 4000, 3, 'd');
  const std::vector<uint8_t> deleted = FileBytes();
  ASSERT_NE(deleted, read);
  main.MenuClick(MenuId::Undo);
  const std::string undo = Caption(MenuId::Undo);
  const std::string redo = Caption(MenuId::Redo);
  ASSERT_EQ(redo, "Redo delete mark");

  main.MenuClick(MenuId::SaveMarks);
  EXPECT_EQ(Caption(MenuId::Undo), undo);
  EXPECT_EQ(Caption(MenuId::Redo), redo);
  EXPECT_TRUE(ws->Menu.Item(MenuId::Redo).Enabled);
  EXPECT_EQ(ReadWholeFile(ws->MarkFile.MarkFile), read);
  EXPECT_EQ(FileBytes(), read);
  const std::vector<uint8_t> saved = ReadWholeFile(home.File("demo.C00"));
  EXPECT_EQ(std::string(saved.begin(), saved.end()),
            ConnectionsFileText(ws->Connections, ws->Store.SigLength));
  EXPECT_EQ(InUse(), once);
  EXPECT_FALSE(ws->Marks.MarksChanged);
  EXPECT_FALSE(ws->Connections.ConnectionsChanged);

  struct Move {
    MenuId Id;
    const std::vector<uint8_t>& Marks;
    std::size_t Connections;  // connections in use
    bool MarksChanged;
    bool ConnectionsChanged;
  };
  const Move moves[] = {
      {MenuId::Redo, deleted, 1, true, false},  // the deletion undone before the save
      {MenuId::Undo, read, 1, false, false},    // back to the saved files
      {MenuId::Undo, read, 1, false, true},     // the connection entered once
      {MenuId::Undo, read, 0, false, true},     // no connection
      {MenuId::Redo, read, 1, false, true},    {MenuId::Redo, read, 1, false, false},
      {MenuId::Redo, deleted, 1, true, false},
  };
  int n = 0;
  for (const Move& m : moves) {
    SCOPED_TRACE(++n);
    main.MenuClick(m.Id);
    EXPECT_EQ(FileBytes(), m.Marks);
    EXPECT_EQ(InUse().size(), m.Connections);
    if (m.Connections == 1) {
      EXPECT_EQ(InUse(), once);
    }
    EXPECT_EQ(ws->Marks.MarksChanged, m.MarksChanged);
    EXPECT_EQ(ws->Connections.ConnectionsChanged, m.ConnectionsChanged);
  }
  EXPECT_FALSE(ws->Menu.Item(MenuId::Redo).Enabled);
}

// Every way of writing the mark file is a save and no step: Ctrl+S, the File Info panel's Ok and
// the question at Quit each keep the step to redo and the one to undo, on marks read from their
// file, and the steps lead to the same files afterwards.
TEST_F(History, EveryWayOfSavingTheMarksKeepsTheSteps) {
  const std::string markFile = home.File("demo.M00");
  const std::vector<uint8_t> original = ReadWholeFile(markFile);
  struct Way {
    const char* Name;
    std::function<void(History&)> Save;
  };
  const Way ways[] = {
      {"Save Marks+Connections", [](History& h) { h.main.MenuClick(MenuId::SaveMarks); }},
      {"File Info Ok", [](History& h) { h.main.FileInfoOkClick("antrum"); }},
      {"Quit",
       [](History& h) {
         h.dialogs.Warnings.push_back(Answer::Yes);
         h.main.MenuClick(MenuId::Quit);
       }},
  };
  // The records of a mark file; the header carries the file information typed.
  const auto records = [](const std::vector<uint8_t>& bytes) {
    return std::vector<uint8_t>(bytes.begin() + 4096, bytes.end());
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.Name);
    WriteFileAtomic(markFile, original);
    OpenE00(home.File("demo.E00"));  // the marks as read from their file
    ASSERT_EQ(ws->Marks.NrMarks, 4);
    const std::vector<uint8_t> read = FileBytes();
    Key(*this, 3000, 1, 'd');
    const std::vector<uint8_t> one = FileBytes();
    Key(*this, 4000, 3, 'd');
    const std::vector<uint8_t> two = FileBytes();
    main.MenuClick(MenuId::Undo);
    ASSERT_TRUE(ws->Marks.MarksChanged);
    way.Save(*this);
    EXPECT_EQ(Caption(MenuId::Undo), "Undo delete mark");
    EXPECT_EQ(Caption(MenuId::Redo), "Redo delete mark");
    EXPECT_FALSE(ws->Marks.MarksChanged);
    EXPECT_EQ(ReadWholeFile(markFile), FileBytes());
    EXPECT_EQ(records(FileBytes()), records(one));
    main.MenuClick(MenuId::Redo);
    EXPECT_EQ(records(FileBytes()), records(two));
    EXPECT_TRUE(ws->Marks.MarksChanged);
    main.MenuClick(MenuId::Undo);
    EXPECT_FALSE(ws->Marks.MarksChanged);
    main.MenuClick(MenuId::Undo);
    EXPECT_EQ(records(FileBytes()), records(read));
    EXPECT_TRUE(ws->Marks.MarksChanged);
    EXPECT_FALSE(ws->Menu.Item(MenuId::Undo).Enabled);
  }
}

// One mark added per step: the oldest steps go beyond the step limit, and what stays undoes in order.
TEST(EditHistoryLimits, KeepsTheLatestStepsUpToTheLimit) {
  MarkTable marks;
  ConnectionState connections;
  EditHistory history;
  // Commits the empty table first, so the history has a state to compare the first added mark
  // with.
  history.Commit(marks, connections);
  const int steps = static_cast<int>(EditHistory::MaxSteps) + 20;
  for (int k = 1; k <= steps; ++k) {
    AddMarkRecord(marks, 17, k, 1);
    history.Commit(marks, connections);
  }
  EXPECT_EQ(history.NrSteps(), EditHistory::MaxSteps);
  // A step keeps only the rows that differ, here one added record, and not a copy of the table.
  EXPECT_EQ(history.Bytes(), EditHistory::MaxSteps * sizeof(MarkRecord));
  while (history.CanUndo())
    history.Undo(marks, connections);
  // With MaxSteps + 20 marks added and MaxSteps steps kept, the undoing stops at the first 20
  // marks, whose steps were dropped.
  EXPECT_EQ(marks.NrMarks, 20);
  EXPECT_TRUE(marks.MarksChanged);  // the file's empty table is out of reach
}

}  // namespace
}  // namespace velmora
