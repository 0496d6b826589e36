#include <gtest/gtest.h>

#include <QFontMetrics>
#include <string>

#include "UiTestSupport.h"
#include "ui/QtDialogs.h"

namespace velmora {
namespace {

// A window system elides a title that does not fit its title bar beside the icon and buttons
// ("Windo...splays"): each value prompt is wide enough for its whole title in bold.
TEST(QtDialogs, PromptIsWideEnoughForItsTitle) {
  for (const std::string title : {"Window Time ALL Displays", "Amplification Electrograms ",
                                  "Number of Traces to display", "Change RefTime"}) {
    const auto dialog = MakePromptDialog(nullptr, title, "Give new window time:", "4000");
    dialog->show();
    QFont bold = dialog->font();
    bold.setBold(true);
    const int titleWidth = QFontMetrics(bold).horizontalAdvance(QString::fromStdString(title));
    EXPECT_GE(dialog->width(), titleWidth + 100) << title;
    EXPECT_EQ(dialog->textValue().toStdString(), "4000");
    EXPECT_EQ(dialog->labelText().toStdString(), "Give new window time:");
  }
}

}  // namespace
}  // namespace velmora
