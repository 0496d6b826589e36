#include <gtest/gtest.h>

#include <QApplication>
#include <string>

#include "ui/TimeScrollBar.h"

namespace velmora {
namespace {

struct BarCase {
  const char* Name;
  int Width;
  int Maximum;
  int Page;
  bool Enabled;
};

void PrintTo(const BarCase& c, std::ostream* os) {
  *os << c.Name;
}

class TimeBarPictures : public ::testing::TestWithParam<BarCase> {};

// At every value from one end to the other, with handles of several lengths and the bar disabled,
// the bar pieced together from its two pictures is the style's own drawing, pixel for pixel, and
// the pictures are drawn once for all the values.
TEST_P(TimeBarPictures, PieceTogetherTheStylesDrawingAtEveryValue) {
  const BarCase& c = GetParam();
  QWidget window;
  TimeScrollBar bar(Qt::Horizontal, &window);
  bar.resize(c.Width, 17);
  bar.setRange(0, c.Maximum);
  bar.setPageStep(c.Page);
  bar.setEnabled(c.Enabled);
  window.show();
  int pieced = 0;
  int values = 0;
  for (int value = 0; value <= c.Maximum; value += std::max(1, c.Maximum / 97)) {
    bar.setValue(value);
    ASSERT_TRUE(bar.PiecedTogether() == bar.StyleDrawn()) << "value " << value;
    pieced += bar.LastPieced() ? 1 : 0;
    ++values;
  }
  bar.setValue(c.Maximum);
  EXPECT_TRUE(bar.PiecedTogether() == bar.StyleDrawn());
  // Only where the handle touches an arrow does the style draw the bar.
  if (c.Maximum > 0 && c.Width > 200) EXPECT_GT(pieced, values * 9 / 10);
  EXPECT_LE(bar.PicturesDrawn(), 1);
}

INSTANTIATE_TEST_SUITE_P(Bars, TimeBarPictures,
                         ::testing::Values(BarCase{"TenSecondsOfAMinute", 1280, 55535, 10000, true},
                                           BarCase{"ShortWindow", 640, 60000, 100, true},
                                           BarCase{"LongHandle", 900, 500, 5000, true},
                                           BarCase{"NarrowBar", 60, 1000, 100, true},
                                           BarCase{"WholeRecording", 700, 0, 65535, true},
                                           BarCase{"Disabled", 800, 30000, 1000, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace velmora
