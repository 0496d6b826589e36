/*
 * Sets up the program in a temporary home and drives it through menu clicks, with dialog answers
 * queued beforehand. A test calls Start once before using the menus.
 */
#include "support/MainFixture.h"

#include <sys/stat.h>

namespace velmora::testing {

MainFixture::MainFixture() {
  // Both folders are created here because Start may write the recent-files list into the second
  // one before FormCreate runs.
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
  return WriteGridMatrix(home, name, cols, rows, distance);
}

void MainFixture::OpenE00(const std::string& path) {
  // The answers must be queued before the click, which asks for them.
  dialogs.FileTypes.push_back(0);
  dialogs.Files.push_back(path);
  main.MenuClick(MenuId::OpenFile);
}

std::string MainFixture::RecentListPath() const {
  return home.File("MyNewMatrix/FileList.Txt");
}

}  // namespace velmora::testing
