/*
 * Counts the steps of a loading loop into the message panel, and fits that panel to the file name.
 * Begin has to come before the first Step, because it sets the maximum and restarts the frame
 * clock.
 */
#include "mainwindow/LoadingProgress.h"

#include "recording/Files.h"

namespace velmora {

void LoadingProgress::Begin(const std::string& caption, int maximum) {
  panel_.Caption = caption;
  panel_.ProgressMax = maximum;
  panel_.ProgressPosition = 0;
  position_ = 0;
  shown_ = host_.Now();
  host_.ProcessEvents();
}

void LoadingProgress::Step(const std::string& caption) {
  ++position_;
  const auto now = host_.Now();
  if (now - shown_ >= Frame || position_ >= panel_.ProgressMax) {
    panel_.Caption = caption;
    panel_.ProgressPosition = position_;
    shown_ = now;
  }
  host_.ProcessEvents();
}

void ShowMessagePanel(MessagePanel& panel, Host& host, const std::string& fileName,
                      const std::string& matrixFileName) {
  panel.Visible = true;
  panel.InputFileName1 = FileNamePart(fileName);
  panel.InputMatrixName1 = FileNamePart(matrixFileName);
  const int w = host.MainFontTextWidth(panel.InputFileName1);
  if (w > panel.Width) panel.Width = w + 30;
  // Centres the name: a text 300 wide in a panel just widened to 330 starts at 165 - 150 = 15.
  panel.FileNameLeft = panel.Width / 2 - w / 2;
}

}  // namespace velmora
