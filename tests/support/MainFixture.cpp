#include "support/MainFixture.h"

#include <sys/stat.h>

namespace velmora::testing {

MainFixture::MainFixture() {
  ws->Folders = {home.File("MyMatrix"), home.File("MyNewMatrix")};
  ::mkdir(ws->Folders.MatrixFolder.c_str(), 0755);
  ::mkdir(ws->Folders.NewMatrixFolder.c_str(), 0755);
  ws->Dsp.SetCanvases(&canvasA, &canvasB);
}

void MainFixture::Start(const std::string* recentList) {
  if (recentList != nullptr) WriteTextFile(home, "MyNewMatrix/FileList.Txt", *recentList);
  main.FormCreate();
  main.SetClientSize(1000, 650);
}

std::string MainFixture::WriteMatrix(const std::string& name, int cols, int rows, double distance) {
  std::string text = "-2\r\n" + std::to_string(cols * rows) + " " + std::to_string(cols) + " " +
                     std::to_string(rows) + " " + std::to_string(distance) + "\r\ntitle\r\n";
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < cols; ++x)
      text += std::to_string(17 + y * cols + x) + " ";
    text += "\r\n";
  }
  return WriteTextFile(home, name, text);
}

void MainFixture::OpenE00(const std::string& path) {
  dialogs.FileTypes.push_back(0);
  dialogs.Files.push_back(path);
  main.MenuClick(MenuId::OpenFile);
}

std::string MainFixture::RecentListPath() const {
  return home.File("MyNewMatrix/FileList.Txt");
}

}  // namespace velmora::testing
