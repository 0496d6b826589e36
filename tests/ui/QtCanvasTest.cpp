/*
 * Draws on small canvases and compares the resulting image pixel by pixel with what the drawing
 * rules demand. The parameterised cases each start from a fresh 8 x 8 canvas, let one function
 * draw on it and compare the image, turned into rows of characters, with a picture written in the
 * same characters. The separate tests cover xor drawing that must cancel itself, text confined to
 * its cell or clip, and a slanted line whose ends lie far outside the image. No canvas is shared
 * between tests, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "ui/QtCanvas.h"

namespace velmora {
namespace {

// One character per pixel: '.' white, '#' black, 'r' red, 'b' blue, '?' anything else.
std::vector<std::string> Picture(const QImage& image) {
  std::vector<std::string> rows;
  for (int y = 0; y < image.height(); ++y) {
    std::string row;
    for (int x = 0; x < image.width(); ++x) {
      // The mask drops the alpha byte, so an opaque pixel such as 0xFFFF0000 still matches the red
      // case.
      switch (image.pixel(x, y) & 0xFFFFFF) {
        case 0xFFFFFF:
          row += '.';
          break;
        case 0x000000:
          row += '#';
          break;
        case 0xFF0000:
          row += 'r';
          break;
        case 0x0000FF:
          row += 'b';
          break;
        default:
          row += '?';
          break;
      }
    }
    rows.push_back(row);
  }
  return rows;
}

// One drawing with its picture. The name also becomes part of the test's name, so it has to be
// unique among the cases and made of letters and digits.
struct PrimitiveCase {
  const char* Name;
  // Runs after the test has set a black pen and a red brush, so a case sets only what differs from
  // that.
  std::function<void(QtCanvas&)> Draw;
  // Rows from top to bottom, one character per column. An 8 x 8 canvas needs eight strings of
  // eight characters, or the comparison fails whatever was drawn.
  std::vector<std::string> Expected;
};

// GoogleTest finds this function through the namespace of its argument and prints the case's name
// in messages; without it a failure would show the raw bytes of the struct.
void PrintTo(const PrimitiveCase& c, std::ostream* os) {
  *os << c.Name;
}

class QtCanvasPrimitives : public ::testing::TestWithParam<PrimitiveCase> {};

// Pen width, pen mode and brush style are left as a new canvas has them. The expected pictures
// therefore also pin those defaults: a pen one pixel wide, plain copying, a solid brush and a
// white image.
TEST_P(QtCanvasPrimitives, PaintExactlyTheirPixels) {
  QtCanvas canvas;
  canvas.Resize(8, 8);
  canvas.SetPenColor(clBlack);
  canvas.SetBrushColor(clRed);
  GetParam().Draw(canvas);
  EXPECT_EQ(Picture(canvas.Image()), GetParam().Expected);
}

// The last argument names each test after its case instead of its index, so a failure or a filter
// shows which primitive is meant.
INSTANTIATE_TEST_SUITE_P(
    Cases, QtCanvasPrimitives,
    ::testing::Values(PrimitiveCase{"RectangleOutlinedAndFilledRightBottomExclusive",
                                    [](QtCanvas& c) { c.Rectangle(2, 2, 6, 6); },
                                    {"........", "........", "..####..", "..#rr#..", "..#rr#..", "..####..",
                                     "........", "........"}},
                      PrimitiveCase{"RectangleCornersInAnyOrder",
                                    [](QtCanvas& c) { c.Rectangle(6, 6, 2, 2); },
                                    {"........", "........", "..####..", "..#rr#..", "..#rr#..", "..####..",
                                     "........", "........"}},
                      PrimitiveCase{"RectangleWithClearBrushKeepsTheInside",
                                    [](QtCanvas& c) {
                                      c.SetBrushStyle(BrushStyle::Clear);
                                      c.Rectangle(1, 1, 7, 5);
                                    },
                                    {"........", ".######.", ".#....#.", ".#....#.", ".######.", "........",
                                     "........", "........"}},
                      PrimitiveCase{"WidePenOutlinesInside",
                                    [](QtCanvas& c) {
                                      // The rectangle covers columns and rows 0 to 6. A two pixel
                                      // outline takes 0, 1, 5 and 6 of each, which leaves a 3 x 3
                                      // red inside at 2 to 4.
                                      c.SetPenWidth(2);
                                      c.SetPenColor(clBlue);
                                      c.Rectangle(0, 0, 7, 7);
                                    },
                                    {"bbbbbbb.", "bbbbbbb.", "bbrrrbb.", "bbrrrbb.", "bbrrrbb.", "bbbbbbb.",
                                     "bbbbbbb.", "........"}},
                      PrimitiveCase{"LinesLeaveOutTheirEndPointInEveryDirection",
                                    [](QtCanvas& c) {
                                      // The first line paints columns 1 to 5. The second runs the
                                      // other way and paints 6 down to 2, so the pixel left out is
                                      // at its left end.
                                      c.Line(1, 1, 6, 1);
                                      c.Line(6, 3, 1, 3);
                                      c.Line(1, 7, 1, 4);
                                      c.Line(7, 7, 4, 4);
                                    },
                                    {"........", ".#####..", "........", "..#####.", "........", ".#...#..",
                                     ".#....#.", ".#.....#"}},
                      PrimitiveCase{"LinesFarOutsideAreClippedToTheImage",
                                    [](QtCanvas& c) {
                                      // The ends are 4,000,000,000 apart, more than a signed
                                      // 32-bit integer holds, so a length computed in that type
                                      // would overflow.
                                      c.Line(-2000000000, 2, 2000000000, 2);
                                      c.Line(5, 2000000000, 5, -2000000000);
                                    },
                                    {".....#..", ".....#..", "########", ".....#..", ".....#..", ".....#..",
                                     ".....#..", ".....#.."}},
                      PrimitiveCase{"PolylineJoinsItsPointsAndLeavesOutTheLast",
                                    [](QtCanvas& c) {
                                      const Point points[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
                                      // The last stretch runs from column 4 to column 0 and stops
                                      // at 1, which leaves (0, 4) white. The inner corners are
                                      // painted because the next stretch starts on them.
                                      c.Polyline(points);
                                    },
                                    {"#####...", "....#...", "....#...", "....#...", ".####...", "........",
                                     "........", "........"}},
                      PrimitiveCase{"XorLineOverABlackBox",
                                    [](QtCanvas& c) {
                                      c.SetBrushColor(clBlack);
                                      c.Rectangle(0, 0, 4, 8);
                                      // The box has to be painted before the mode changes. White
                                      // xor black then gives white in columns 0 to 3, and white
                                      // xor white gives black in columns 4 to 7.
                                      c.SetPenMode(PenMode::Xor);
                                      c.SetPenColor(clWhite);
                                      c.Line(0, 3, 8, 3);
                                    },
                                    {"####....", "####....", "####....", "....####", "####....", "####....",
                                     "####....", "####...."}},
                      PrimitiveCase{"NotPenInvertsWhateverIsBelow",
                                    [](QtCanvas& c) {
                                      c.SetPenMode(PenMode::Not);
                                      c.SetBrushStyle(BrushStyle::Clear);
                                      c.Rectangle(0, 0, 8, 8);
                                      // This outline is two rows high and has no inside, so it
                                      // inverts rows 0 and 1 completely. The black top row turns
                                      // white, and row 1 swaps its black ends and white middle. A
                                      // corner inverted twice within one rectangle would show up
                                      // here.
                                      c.Rectangle(0, 0, 8, 2);
                                    },
                                    {"........", ".######.", "#......#", "#......#", "#......#", "#......#",
                                     "#......#", "########"}}),
    [](const ::testing::TestParamInfo<PrimitiveCase>& info) { return std::string(info.param.Name); });

TEST(QtCanvas, XorTwiceRestoresTheImageAndTextPaintsOnlyItsCell) {
  QtCanvas canvas;
  canvas.Resize(60, 40);
  canvas.SetBrushColor(clRed);
  canvas.Rectangle(0, 0, 30, 40);
  const QImage before = canvas.Image();
  canvas.SetPenMode(PenMode::Xor);
  canvas.SetPenColor(clBlue);
  canvas.SetBrushColor(clLime);
  // Both passes draw the same shapes, so each pixel gets the same values twice and they cancel,
  // even where shapes overlap. A red pixel under the blue line goes from FF0000 to FF00FF and
  // back.
  for (int i = 0; i < 2; ++i) {
    canvas.Rectangle(10, 5, 50, 35);
    canvas.Line(0, 0, 59, 39);
    canvas.Ellipse(5, 5, 55, 30);
  }
  EXPECT_EQ(canvas.Image(), before);

  // Text is copied whatever the pen mode: black glyphs on a cell of the brush colour.
  canvas.Resize(60, 40);
  // The picture has to be white again after the resize to an unchanged size, since the check
  // outside the cell would otherwise meet the old red rectangle.
  canvas.SetBrushColor(clRed);
  canvas.SetFontColor(clBlack);
  canvas.SetFontStyle({.Bold = true});
  // Measured after the style is set, because bold text can have other widths than plain text.
  const QRect cell(7, 9, canvas.TextWidth("Hi"), canvas.TextHeight("Hi"));
  ASSERT_GT(cell.width(), 0);
  ASSERT_GT(cell.height(), 10);
  canvas.TextOut(cell.left(), cell.top(), "Hi");
  int black = 0;
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      const QRgb p = canvas.Image().pixel(x, y) & 0xFFFFFF;
      if (!cell.contains(x, y)) {
        ASSERT_EQ(p, 0xFFFFFFu) << x << "," << y;
      } else {
        // Only the two pure colours are allowed, so a blended edge pixel from smoothed glyphs
        // fails.
        ASSERT_TRUE(p == 0x000000u || p == 0xFF0000u) << x << "," << y;
        black += p == 0x000000u;
      }
    }
  }
  // A cell filled with red alone would pass the loop; the black count shows that glyphs were drawn
  // too.
  EXPECT_GT(black, 10);
}

// Far ends give products of coordinates beyond 64 bits; the pixels on the image stay exact.
TEST(QtCanvas, SlantedLineFromFarOutsideKeepsItsExactPixels) {
  QtCanvas canvas;
  canvas.Resize(8, 8);
  // The line is y = x / 2 through (0, 0). Exact halves go to the lower row: x = 1 gives 0.5 and
  // lands on row 1, x = 3 gives 1.5 and lands on row 2.
  canvas.Line(-2000000000, -1000000000, 2000000000, 1000000000);
  EXPECT_EQ(Picture(canvas.Image()),
            (std::vector<std::string>{"#.......", ".##.....", "...##...", ".....##.", ".......#", "........",
                                      "........", "........"}));
}

// Text cut to a rectangle draws neither glyphs nor its brush cell outside it.
TEST(QtCanvas, TextRectPaintsOnlyInsideItsRectangle) {
  QtCanvas canvas;
  canvas.Resize(60, 40);
  canvas.SetBrushColor(clRed);
  canvas.SetFontColor(clBlack);
  const QRect clip(10, 12, 12, 10);  // narrower and lower than the text
  // QRect's right and bottom are the last pixels inside, 21 here, while the canvas takes exclusive
  // edges, hence the + 1. The text starts at (5, 8), left of and above the clip, so it is cut on
  // those sides as well.
  canvas.TextRect(clip.left(), clip.top(), clip.right() + 1, clip.bottom() + 1, 5, 8, "8888");
  int inside = 0;
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      const QRgb p = canvas.Image().pixel(x, y) & 0xFFFFFF;
      if (!clip.contains(x, y)) {
        ASSERT_EQ(p, 0xFFFFFFu) << x << "," << y;
      } else {
        inside += p != 0xFFFFFFu;
      }
    }
  }
  // Full cover of the 120 pixels needs text at least 17 pixels wide and 14 high, counted from its
  // start at (5, 8).
  EXPECT_EQ(inside, clip.width() * clip.height());  // the cell and the glyphs cover all of it
}

}  // namespace
}  // namespace velmora
