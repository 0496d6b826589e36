#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "electrograms/LabelCover.h"
#include "ui/QtCanvas.h"

namespace velmora {
namespace {

// Labels crowded on one row, with a line before each as the marks draw them, in several cell
// colours.
struct Label {
  int X;
  std::string Text;
  Color Cell;
};

std::vector<Label> CrowdedLabels() {
  std::mt19937 random(11);
  std::uniform_int_distribution<int> x(-30, 330);
  std::uniform_int_distribution<int> value(-120000, 120000);
  const Color cells[] = {clWhite, clLime, clRed, 0x00C0C0C0};
  std::vector<Label> labels;
  for (int i = 0; i < 600; ++i)
    labels.push_back({x(random), std::to_string(value(random) / (1 + i % 1000)), cells[i % 4]});
  return labels;
}

void Start(QtCanvas& canvas) {
  canvas.Resize(320, 48);
  canvas.SetBrushColor(clWhite);
  canvas.SetPenColor(clWhite);
  canvas.Rectangle(0, 0, 320, 48);
}

void DrawLine(QtCanvas& canvas, const Label& label) {
  canvas.SetPenColor(clBlue);
  canvas.Line(label.X, 2, label.X, 46);
  canvas.SetBrushColor(label.Cell);
  canvas.SetFontColor(clBlack);
}

// Drawing only the columns later labels leave uncovered gives the pixels of drawing every label
// whole, whatever the glyphs' overhangs, the cell colours and the lines drawn in between.
TEST(CrowdedLabels, DrawnWhereSeenEqualDrawnWhole) {
  const std::vector<Label> labels = CrowdedLabels();
  QtCanvas whole;
  Start(whole);
  for (const Label& label : labels) {
    DrawLine(whole, label);
    whole.TextOut(label.X, 12, label.Text);
  }

  QtCanvas seen;
  Start(seen);
  LabelCover cover;
  std::vector<std::vector<Columns>> columns(labels.size());
  for (std::size_t i = labels.size(); i-- > 0;) {
    const int right = labels[i].X + seen.TextCellWidth(labels[i].Text);
    cover.Uncovered(labels[i].X - TextOverhang, right + TextOverhang, columns[i]);
    cover.Cover(labels[i].X, right);
  }
  std::size_t drawnWhole = 0;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    DrawLine(seen, labels[i]);
    for (const Columns& c : columns[i])
      seen.TextRect(c.Begin, 12 - TextOverhang, c.End, 12 + seen.TextHeight("0") + TextOverhang, labels[i].X,
                    12, labels[i].Text);
    drawnWhole += columns[i].size() == 1 && columns[i][0].End - columns[i][0].Begin ==
                                                seen.TextCellWidth(labels[i].Text) + 2 * TextOverhang;
  }
  EXPECT_LT(drawnWhole, labels.size() / 10);  // the scene is crowded
  EXPECT_TRUE(seen.Image() == whole.Image());
}

}  // namespace
}  // namespace velmora
