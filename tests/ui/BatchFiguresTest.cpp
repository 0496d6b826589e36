// The figures of an analysed recording drawn by the displays' own painters: in the window they hold
// display A's pixels for the same map, and without a window they are laid out as the window would.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "DemoRecording.h"
#include "UiTestSupport.h"
#include "electrograms/MarkOps.h"
#include "mainwindow/MainF.h"
#include "mainwindow/Panels.h"
#include "mainwindow/Workspace.h"
#include "output/FigureNames.h"
#include "recording/Files.h"
#include "support/E00Fixture.h"
#include "support/TemporaryHome.h"
#include "ui/DisplayWidget.h"
#include "ui/MainWindow.h"
#include "ui/RecordingFigures.h"

namespace velmora {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using tools::DemoCols;
using tools::DemoRows;

// The demo's slow waves as marks at their true activation times, with a wave difference that
// separates them (neighbouring columns are 500 ms apart).
void MarkSlowWaves(Workspace& ws) {
  for (int wave = 0; wave < tools::DemoWaves; ++wave) {
    for (int y = 1; y <= DemoRows; ++y) {
      for (int x = 1; x <= DemoCols; ++x) {
        // Electrodes are numbered row by row with x and y from 1: x = 3, y = 2 gives
        // DemoFirstElectrode + DemoCols + 2.
        const int electrode = tools::DemoFirstElectrode + (y - 1) * DemoCols + (x - 1);
        AddMarkRecord(ws.Marks, electrode, Round(tools::DemoActivationTime(wave, x, y)), 1);
      }
    }
  }
  // 600 lies above the 500 ms step between neighbouring columns, so that step within a wave does
  // not exceed it.
  ws.Waves.WaveDiff[1] = 600;
}

// Converts to the same pixel format as ImageA, because QImage's == also compares formats. A file
// that cannot be read gives a null image, which differs from a drawn one.
QImage Png(const std::string& path) {
  return QImage(QString::fromStdString(path), "PNG").convertToFormat(QImage::Format_RGB32);
}

// Takes the bytes unchanged, so it serves for the binary PDF as well as for SVG and index text.
std::string Text(const std::string& path) {
  const std::vector<uint8_t> bytes = ReadWholeFile(path);
  return std::string(bytes.begin(), bytes.end());
}

// The pixels where two pictures differ, for the message of a failed comparison.
std::string Difference(const QImage& a, const QImage& b) {
  // The loop below runs over the size of a and reads both pictures, so unequal sizes must return
  // here.
  if (a.size() != b.size())
    return "sizes " + std::to_string(a.width()) + "x" + std::to_string(a.height()) + " and " +
           std::to_string(b.width()) + "x" + std::to_string(b.height());
  int n = 0;
  // Starts as a null rectangle, which a union ignores, and grows to the bounds of the differing
  // pixels: (3,4) and (10,2) give "2 pixels differ within x 3..10, y 2..4". The right and bottom
  // edges of a QRect are inclusive.
  QRect box;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) != b.pixel(x, y)) {
        ++n;
        box |= QRect(x, y, 1, 1);
      }
    }
  }
  return std::to_string(n) + " pixels differ within x " + std::to_string(box.left()) + ".." +
         std::to_string(box.right()) + ", y " + std::to_string(box.top()) + ".." +
         std::to_string(box.bottom());
}

// A shown main window with the demo recording loaded and its slow waves marked. Failed ASSERTs in
// SetUp keep the test body from running, so the tests can rely on a loaded file.
class FigureWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    QDir().mkpath(VELMORA_RENDER_DIR);
    CommandLine args;
    args.Matrix = testing::WriteTextFile(home_, "demo_matrix.txt", tools::DemoMatrixText());
    args.Recording = testing::WriteE00File(home_, "demo.E00", tools::DemoRecording(60000));
    window_ = std::make_unique<MainWindow>(*ws_, dialogs_);
    window_->resize(1200, 800);
    window_->show();
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    window_->OpenFromCommandLine(args);
    ASSERT_TRUE(ws_->Store.FileLoaded);
    panelA_ = window_->findChild<QWidget*>("PanelA");
    // The marks go straight into the workspace, behind the display's back; a test that needs to
    // see them must have the display redraw first.
    MarkSlowWaves(*ws_);
  }
  // Clicks the first visible button of panel A with this caption, skipping hidden ones. A missing
  // button is recorded as a failure, but the test goes on.
  void Press(const QString& caption) {
    for (QPushButton* button : panelA_->findChildren<QPushButton*>()) {
      if (button->text() == caption && button->isVisible()) return QTest::mouseClick(button, Qt::LeftButton);
    }
    ADD_FAILURE() << "no button " << caption.toStdString();
  }
  // Reads the canvas behind the display rather than grabbing the screen, so the window's frame and
  // overlapping windows play no part.
  QImage ImageA() {
    return panelA_->findChild<DisplayWidget*>()->Canvas().Image().convertToFormat(QImage::Format_RGB32);
  }

  // The order of these members matters: HOME is replaced before the workspace and window are
  // built, and the window goes before the dialogs and workspace it refers to. panelA_ belongs to
  // the window.
  const testing::TemporaryHome home_;
  std::unique_ptr<Workspace> ws_ = std::make_unique<Workspace>();
  testing::ScriptedDialogs dialogs_;
  std::unique_ptr<MainWindow> window_;
  QWidget* panelA_ = nullptr;
};

// Writes the figures in one call, then steps the window through the same maps and waves by menu
// and button, comparing each PNG with the display's own pixels.
TEST_F(FigureWindow, EachFigureHoldsThePixelsDisplayAShowsForTheSameMap) {
  const testing::TempDir out;
  // Neither folder level exists yet, so the call has to make both.
  const std::string dir = out.File("demo/figures");
  Press("Ele");  // draws the marks just made
  const QImage before = ImageA();
  std::string error;
  ASSERT_TRUE(WriteRecordingFigures(*ws_, dir, FigureRequest{}, error)) << error;
  // The display shows its electrograms as before.
  EXPECT_EQ(ws_->Display.A().Kind, DisplayKind::Electrograms);
  EXPECT_TRUE(ImageA() == before) << Difference(ImageA(), before);
  // The loop over the waves below relies on the marks having been grouped into exactly this many
  // waves.
  EXPECT_EQ(ws_->Waves.NrWaves, tools::DemoWaves);

  Press("Map");
  const struct {
    MenuId Item;
    MapKind Kind;
  } maps[] = {{MenuId::ATimeMap, MapKind::Time},
              {MenuId::AIntervalMap, MapKind::Interval},
              {MenuId::AAmplitude, MapKind::Amplitude},
              {MenuId::AVelocities, MapKind::Velocity}};
  for (const auto& map : maps) {
    window_->MenuClick(map.Item);
    // Makes sure that the menu item chose the intended map; otherwise the pixels of two different
    // maps would be compared.
    ASSERT_EQ(ws_->Display.A().Map, map.Kind);
    const std::string base = dir + "/" + MapFigureName(map.Kind);
    EXPECT_TRUE(Png(base + ".png") == ImageA()) << base << ": " << Difference(Png(base + ".png"), ImageA());
    // The pixel comparison covers the PNG; the SVG is just checked for its root tag.
    EXPECT_THAT(Text(base + ".svg"), HasSubstr("<svg")) << base;
  }
  // The loop ended on the velocity map, so the time map is chosen again before going over to the
  // waves.
  window_->MenuClick(MenuId::ATimeMap);
  Press("Wav");
  for (int wave = 1; wave <= tools::DemoWaves; ++wave) {
    // Checks that "Wav" starts at wave 1 and, on later passes, that the "W+" of the pass before
    // moved on by one.
    ASSERT_EQ(ws_->Display.A().WaveNr, wave);
    const std::string base = dir + "/" + WaveFigureName(wave);
    EXPECT_TRUE(Png(base + ".png") == ImageA()) << base << ": " << Difference(Png(base + ".png"), ImageA());
    EXPECT_THAT(Text(base + ".svg"), HasSubstr("<svg")) << base;
    Press("W+");
  }
  EXPECT_FALSE(std::filesystem::exists(dir + "/" + WaveFigureName(tools::DemoWaves + 1) + ".png"));
  // The overview holds every PNG figure at the width a page shows it, one below the other.
  const std::string index = Text(dir + "/" + OverviewIndex);
  const QImage overview = Png(dir + "/" + OverviewPicture);
  // The heights are derived from the pictures themselves, as scaledToWidth keeps their
  // proportions. With map height 300 and wave height 150 the overview is 4 * 300 + 3 * 150 = 1650
  // high, and wave_003 starts at 4 * 300 + 2 * 150 = 1500.
  const int mapHeight = Png(dir + "/time_map.png").scaledToWidth(MapFigureShownWidth).height();
  const int waveHeight = Png(dir + "/wave_001.png").scaledToWidth(WaveFigureShownWidth).height();
  EXPECT_EQ(overview.size(), QSize(MapFigureShownWidth, 4 * mapHeight + 3 * waveHeight));
  // An index line reads name, x, y, width, height. The widths 560 and 280 are written out here, so
  // changing the shown widths fails this test.
  EXPECT_THAT(index,
              HasSubstr(std::string(OverviewIndexHeader) + "\ntime_map,0,0,560," + std::to_string(mapHeight) +
                        "\ninterval_map,0," + std::to_string(mapHeight) + ","));
  EXPECT_THAT(index, HasSubstr("\nwave_003,0," + std::to_string(4 * mapHeight + 2 * waveHeight) + ",280," +
                               std::to_string(waveHeight) + "\n"));
  // The copies go to the render folder because the temporary folder is removed when the test ends.
  ASSERT_TRUE(Png(dir + "/wave_001.png").save(VELMORA_RENDER_DIR "/figure_wave_001.png"));
  ASSERT_TRUE(Png(dir + "/time_map.png").save(VELMORA_RENDER_DIR "/figure_time_map.png"));
}

TEST_F(FigureWindow, AFolderThatCannotBeMadeIsReportedAndTheDisplayKeepsItsView) {
  const testing::TempDir out;
  // A regular file stands where the parent folder would be, so making a folder below it fails
  // whatever the user's permissions.
  const std::string file = testing::WriteTextFile(out, "taken", "a file");
  Press("Map");
  const QImage before = ImageA();
  std::string error;
  EXPECT_FALSE(WriteRecordingFigures(*ws_, file + "/figures", FigureRequest{}, error));
  EXPECT_THAT(error, HasSubstr("the folder for the figures cannot be made"));
  // The map was chosen before the call, so a display put back to electrograms after the failure
  // would be noticed.
  EXPECT_EQ(ws_->Display.A().Kind, DisplayKind::Map);
  EXPECT_TRUE(ImageA() == before) << Difference(ImageA(), before);
}

// A workspace with no window, as a batch analyses a recording: the figures are laid out in the
// client area asked for, and the printed page is a whole PDF file.
TEST(RecordingFigures, WithoutAWindowTheFiguresAreLaidOutInTheClientAreaAskedFor) {
  const testing::TemporaryHome home;
  const testing::TempDir out;
  auto ws = std::make_unique<Workspace>();
  testing::ScriptedDialogs dialogs;
  testing::FakeHost host;
  MainF main(*ws, dialogs, host);
  main.FormCreate();
  CommandLine args;
  args.Matrix = testing::WriteTextFile(home, "demo_matrix.txt", tools::DemoMatrixText());
  args.Recording = testing::WriteE00File(home, "demo.E00", tools::DemoRecording(20000));
  ASSERT_TRUE(main.OpenFromCommandLine(args));
  MarkSlowWaves(*ws);

  FigureRequest request;
  // SVG is switched off to check that the request is obeyed; the default request in the window
  // test does write SVG files.
  request.Svg = false;
  request.PrintedPage = true;
  request.ClientWidth = 900;
  request.ClientHeight = 700;
  std::string error;
  ASSERT_TRUE(WriteRecordingFigures(*ws, out.Path(), request, error)) << error;
  // The expected size is worked out separately: display A filling the whole 900 x 700 client area,
  // measured with the paint size functions.
  PanelState panels;
  panels.ClientWidth = 900;
  panels.ClientHeight = 700;
  panels.PanelA = {0, 0, 900, 700};
  for (const MapKind kind : request.Maps) {
    const QImage image = Png(out.File(MapFigureName(kind) + ".png"));
    EXPECT_EQ(image.size(), QSize(PaintWidth(panels), PaintHeight(panels))) << MapFigureName(kind);
  }
  EXPECT_FALSE(std::filesystem::exists(out.File("time_map.svg")));
  // Without a wave the next check would look for the figure of wave 0.
  EXPECT_GE(ws->Waves.NrWaves, 1);
  EXPECT_TRUE(std::filesystem::exists(out.File(WaveFigureName(ws->Waves.NrWaves) + ".png")));
  const std::string pdf = Text(out.File(PrintedPageFile));
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  // The end marker shows that the file was written to its end. It has 5 characters, so the last 8
  // leave room for a line break after it.
  EXPECT_THAT(pdf.substr(pdf.size() - 8), HasSubstr("%%EOF"));
  // The page prints the view the displays show, the electrograms, not the wave map drawn last.
  if (std::system("pdftotext -v > /dev/null 2>&1") == 0) {
    // Runs just where pdftotext is installed; elsewhere the words on the page go unchecked and the
    // test can still pass.
    const std::string words = out.File("page.txt");
    ASSERT_EQ(std::system(("pdftotext '" + out.File(PrintedPageFile) + "' '" + words + "'").c_str()), 0);
    EXPECT_THAT(Text(words), Not(HasSubstr("Wave Map")));
  }
  // The workspace keeps no client area of its own.
  EXPECT_EQ(ws->Panels.ClientWidth, 0);
}

}  // namespace
}  // namespace velmora
