#include <gtest/gtest.h>

#include "electrograms/MarkOps.h"
#include "support/OpenedGridRecording.h"

namespace velmora {
namespace {

using Kind = testing::RecordingCanvas::Kind;

// A 3 x 3 grid of electrodes 17..25 whose centre (21) has no mark and three valued neighbours:
// 18 above at 100 ms, 20 left at 200 ms, 22 right at 400 ms; the corners and 24 have none.
struct Expansion : testing::OpenedGridRecording {
  Expansion() : OpenedGridRecording({.Cols = 3, .Rows = 3}) {}
  void SetUp() override {
    OpenedGridRecording::SetUp();
    AddMarkRecord(ws->Marks, 18, 100, 1);
    AddMarkRecord(ws->Marks, 20, 200, 1);
    AddMarkRecord(ws->Marks, 22, 400, 1);
    main.MenuClick(MenuId::ATimeMap);
    ws->Texts.Memo1.clear();
    canvasA.Drawn.clear();
  }
  int32_t Centre() const { return ws->Map.Cell(2, 2).Value; }
  // The digits drawn in italics on display A by the last update.
  std::vector<std::string> ItalicDigits() const {
    std::vector<std::string> found;
    for (const auto& p : canvasA.Drawn)
      if (p.What == Kind::Text && p.Style.Italic) found.push_back(p.Text);
    return found;
  }
  void MoveToCell(int col, int row) {
    const MapGeometry& g = ws->Geometry;
    main.PaintMouseMove(DisplayId::A, g.MapX0 + (col - 1) * g.CellWidth + g.CellWidth / 2,
                        g.MapY0 + (row - 1) * g.CellHeight + g.CellHeight / 2, 4000, 4000);
  }
};

TEST_F(Expansion, ExpandedCellsShowItalicDigitsUntilTheExpansionIsRemoved) {
  ASSERT_EQ(Centre(), NoValue);
  main.MenuClick(MenuId::ExpandMap);
  EXPECT_TRUE(ws->Maps.ExpandMap);
  EXPECT_TRUE(ws->Menu.Item(MenuId::ExpandMap).Checked);
  EXPECT_EQ(ws->Menu.Item(MenuId::ExpandMap).Caption, "Expand Map");
  EXPECT_EQ(Centre(), 233);
  EXPECT_EQ(ItalicDigits(), std::vector<std::string>{"233"});
  // The corners have two neighbours each and stay empty.
  EXPECT_EQ(ws->Map.Cell(1, 1).Value, NoValue);

  // Switching off neither redraws nor forgets the expanded cell.
  canvasA.Drawn.clear();
  main.MenuClick(MenuId::ExpandMap);
  EXPECT_FALSE(ws->Menu.Item(MenuId::ExpandMap).Checked);
  EXPECT_TRUE(canvasA.Drawn.empty());
  main.MenuClick(MenuId::UpdateDisplays);
  EXPECT_EQ(Centre(), 233);
  EXPECT_EQ(ItalicDigits(), std::vector<std::string>{"233"});

  canvasA.Drawn.clear();
  main.MenuClick(MenuId::RemoveExpand);
  EXPECT_EQ(dialogs.Beeps, 1);
  EXPECT_EQ(Centre(), NoValue);
  EXPECT_TRUE(ItalicDigits().empty());
}

TEST_F(Expansion, RemovingWhileExpansionIsOnExpandsAnew) {
  main.MenuClick(MenuId::ExpandMap);
  main.MenuClick(MenuId::RemoveExpand);
  EXPECT_EQ(Centre(), 233);
  EXPECT_TRUE(ws->Map.Cell(2, 2).Expanded);
}

TEST_F(Expansion, KeyEEstimatesTheEmptyCellUnderTheMouseAndKeepsIt) {
  MoveToCell(2, 2);
  ASSERT_EQ(ws->Display.A().CursorCell, 21);
  canvasA.Drawn.clear();
  main.FormKeyPress('e');
  EXPECT_EQ(dialogs.Beeps, 1);
  EXPECT_EQ(ws->Texts.Memo1, (std::vector<std::string>{" valid = 3", " newtim = 233"}));
  // The update after the key recomputed the map and kept the estimate.
  EXPECT_EQ(Centre(), 233);
  EXPECT_EQ(ItalicDigits(), std::vector<std::string>{"233"});
}

TEST_F(Expansion, KeyEOnACellWithAValueOnlyBeeps) {
  MoveToCell(2, 1);
  main.FormKeyPress('E');
  EXPECT_EQ(dialogs.Beeps, 1);
  EXPECT_TRUE(ws->Texts.Memo1.empty());
  EXPECT_EQ(ws->Map.Cell(2, 1).Value, 100);
  EXPECT_FALSE(ws->Map.Cell(2, 1).Expanded);
}

}  // namespace
}  // namespace velmora
