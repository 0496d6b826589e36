#include <gtest/gtest.h>

#include <QFontInfo>

#include "UiTestSupport.h"
#include "ui/Fonts.h"

namespace velmora {
namespace {

// The displays' pixel layout holds only in their own face: a substitute of other widths must not
// be taken for it silently.
TEST(Fonts, TheDisplaysFaceIsFoundInEveryStyleTheyUse) {
  EXPECT_TRUE(DisplayFontInstalled());
  QFont italic = DisplayFont(14);
  italic.setItalic(true);
  for (const QFont& font :
       {DisplayFont(14), DisplayFont(15, true), DisplayFont(18, true), italic, StandardFont()}) {
    const QFontInfo info(font);
    EXPECT_EQ(info.family().toStdString(), "Liberation Sans") << font.toString().toStdString();
    EXPECT_TRUE(info.exactMatch()) << font.toString().toStdString();
  }
}

}  // namespace
}  // namespace velmora
