// Pages printed through the window, to a PDF file and to an image, and pictures of the displays as
// PNG and SVG files, saved in build/tests/render/ for a person to look at and checked at a few
// telling places.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSvgRenderer>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include "DemoRecording.h"
#include "DemoWindow.h"
#include "ProgramRun.h"
#include "UiTestSupport.h"
#include "electrograms/MarkOps.h"
#include "mainwindow/PrintPage.h"
#include "mainwindow/Workspace.h"
#include "recording/Files.h"
#include "recording/Numeric.h"
#include "support/E00Fixture.h"
#include "support/FileSizeLimit.h"
#include "support/TemporaryHome.h"
#include "support/WriteFaults.h"
#include "ui/DisplayWidget.h"
#include "ui/MainWindow.h"
#include "ui/QtPrinting.h"

namespace velmora {
namespace {

using tools::DemoCols;
using tools::DemoRows;

using testing::FileSizeLimit;
using testing::ReasonOf;
using testing::RunWithWriteFault;
using testing::WriteFault;

// The names of the files in a folder.
std::set<std::string> FilesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

// Dark pixels in a band of rows, where something was printed.
int DarkPixels(const QImage& image, int top, int bottom) {
  int dark = 0;
  for (int y = std::max(top, 0); y < std::min(bottom, image.height()); ++y) {
    for (int x = 0; x < image.width(); ++x)
      dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
  }
  return dark;
}

// The demo recording with its first wave marked by hand; display A shows its time map with
// isochrones above display B's electrograms with their marks.
class PrintRender : public testing::DemoWindow {
 protected:
  void SetUp() override {
    DemoWindow::SetUp();
    if (HasFatalFailure()) return;
    ws_->MarkFile.FileInfo = "Demo recording, first wave";
    ws_->Store.Amplification = 0.04;
    ws_->Maps.PlotIsochrones = true;
    ws_->Elg.ShowElgTimes = true;
    window_->MenuClick(MenuId::TileOnOff);
    ws_->Display.A().Kind = DisplayKind::Map;
    ws_->Display.A().BegTime = 0;
    ws_->Display.A().WinTime = 12000;
    ws_->Display.B().BegTime = 2000;
    ws_->Display.B().WinTime = 6000;
    window_->MenuClick(MenuId::UpdateDisplays);
    dialogs_.Errors.clear();  // the first start has no recent-files list yet
  }

  // File > Print, both panels, OK.
  void PrintBothPanels() {
    window_->MenuClick(MenuId::Print);
    QWidget* form = window_->findChild<QWidget*>("PrintForm");
    ASSERT_TRUE(form->isVisible());
    QTest::mouseClick(form->findChild<QWidget*>("RadioGroupRectangle")->findChildren<QWidget*>()[2],
                      Qt::LeftButton);
    QTest::mouseClick(form->findChild<QPushButton*>("Ok"), Qt::LeftButton);
  }
};

TEST_F(PrintRender, APdfPageHoldsTheTitleBarsMapElectrogramsAndStatus) {
  const std::string pdf = VELMORA_RENDER_DIR "/print_both_panels.pdf";
  std::filesystem::remove(pdf);
  window_->Printing().PrintToPdf(QString::fromStdString(pdf));
  const int marks = ws_->Marks.NrMarks;
  PrintBothPanels();
  ASSERT_TRUE(dialogs_.Errors.empty()) << dialogs_.Errors[0];
  EXPECT_FALSE(window_->findChild<QWidget*>("PrintForm")->isVisible());
  EXPECT_EQ(ws_->Printing.Panel, PrintPanel::Both);
  EXPECT_EQ(ws_->Marks.NrMarks, marks);
  QFile file(QString::fromStdString(pdf));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.read(5) == "%PDF-");
  file.close();

  // The page at 100 dpi: a sixth of the printer's pixels.
  const QString png = VELMORA_RENDER_DIR "/print_both_panels";
  ASSERT_EQ(
      QProcess::execute("pdftoppm", {"-png", "-r", "100", "-singlefile", QString::fromStdString(pdf), png}),
      0)
      << "pdftoppm (poppler-utils) renders the page";
  const QImage page(png + ".png");
  ASSERT_FALSE(page.isNull());
  EXPECT_GT(page.width(), page.height());  // landscape
  const double s = page.width() / 7016.0;  // A4 landscape is 7016 printer pixels wide
  auto band = [&](int top, int bottom) {
    return DarkPixels(page, static_cast<int>(top * s), static_cast<int>(bottom * s));
  };
  const int avail = 4961 - 1000;
  EXPECT_GT(band(200, 300), 0);                               // the title
  EXPECT_GT(band(400, 500), 0);                               // display A's bar
  EXPECT_GT(band(500, 400 + avail / 2), 1000);                // the map with its numbers and isochrones
  EXPECT_GT(band(500 + avail / 2, 600 + avail / 2), 0);       // display B's bar
  EXPECT_GT(band(600 + avail / 2, 500 + avail), 1000);        // the traces with their marks
  EXPECT_GT(band(600 + avail + 40, 600 + avail + 300), 100);  // the status bar
}

TEST_F(PrintRender, AWaveMapWithItsStatisticsAboveElectrogramsWithConnections) {
  // Display A shows the first wave with its statistics; the marks of the first row are joined trace
  // to trace.
  window_->MenuClick(MenuId::ShowWaveStatistics);
  QPushButton* wav = nullptr;
  for (QPushButton* button : window_->findChild<QWidget*>("PanelA")->findChildren<QPushButton*>())
    wav = button->text() == "Wav" && button->isVisible() ? button : wav;
  ASSERT_NE(wav, nullptr);
  QTest::mouseClick(wav, Qt::LeftButton);
  ASSERT_GE(ws_->Waves.NrWaves, 1);
  ASSERT_EQ(ws_->WaveMaps.Stats.NrSites, DemoCols * DemoRows);
  for (int x = 1; x < DemoCols; ++x) {
    const int e = tools::DemoFirstElectrode + x - 1;
    ws_->Connections.Append({e, Round(tools::DemoActivationTime(0, x, 1)), e + 1,
                             Round(tools::DemoActivationTime(0, x + 1, 1)), 1});
  }
  ws_->Elg.ShowConnections = true;
  const std::string pdf = VELMORA_RENDER_DIR "/print_wave_map.pdf";
  std::filesystem::remove(pdf);
  window_->Printing().PrintToPdf(QString::fromStdString(pdf));
  PrintBothPanels();
  ASSERT_TRUE(dialogs_.Errors.empty()) << dialogs_.Errors[0];
  const QString png = VELMORA_RENDER_DIR "/print_wave_map";
  ASSERT_EQ(
      QProcess::execute("pdftoppm", {"-png", "-r", "100", "-singlefile", QString::fromStdString(pdf), png}),
      0);
  const QImage page(png + ".png");
  ASSERT_FALSE(page.isNull());
  const double s = page.width() / 7016.0;
  auto band = [&](int top, int bottom) {
    return DarkPixels(page, static_cast<int>(top * s), static_cast<int>(bottom * s));
  };
  const int avail = 4961 - 1100;                             // the statistics bar takes 100 more
  EXPECT_GT(band(500, 400 + avail / 2), 1000);               // the wave's times and isochrones
  EXPECT_GT(band(600 + avail + 10, 600 + avail + 90), 100);  // the statistics bar
  EXPECT_EQ(ws_->Printing.MapDescription.rfind("Wave Map[1]: ", 0), 0u);
}

TEST_F(PrintRender, APdfFileThatCannotBeWrittenIsReportedAndTheWindowStaysOpen) {
  const std::string pdf = home_.Path() + "/no such folder/page.pdf";
  window_->Printing().PrintToPdf(QString::fromStdString(pdf));
  PrintBothPanels();
  ASSERT_EQ(dialogs_.Errors.size(), 1u);
  EXPECT_EQ(dialogs_.Errors[0], "Printing: " + pdf + ": cannot be saved (No such file or directory)");
  EXPECT_TRUE(window_->findChild<QWidget*>("PrintForm")->isVisible());
  EXPECT_FALSE(std::filesystem::exists(pdf));
}

// Whether a file is a finished PDF file: its header first and its end-of-file marker last.
bool IsWholePdf(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = file.readAll();
  return bytes.startsWith("%PDF-") && bytes.trimmed().endsWith("%%EOF");
}

TEST_F(PrintRender, AFaultedPdfPrintLeavesTheOldFileSaysWhyAndTheNextPrintIsWhole) {
  const std::string pdf = home_.Path() + "/page.pdf";
  const std::string old = "%PDF-1.4\n% the page printed last week\n%%EOF\n";
  window_->Printing().PrintToPdf(QString::fromStdString(pdf));
  // One print into the fault: the user is told exactly this, the old page stays byte for byte, no
  // temporary file is left and the window stays open. Returns what went wrong, empty if nothing.
  auto faultedPrint = [&](const std::string& told) -> std::string {
    const std::set<std::string> folder = FilesIn(home_.Path());
    dialogs_.Errors.clear();
    dialogs_.Informations.clear();
    PrintBothPanels();
    std::string wrong;
    if (dialogs_.Errors != std::vector<std::string>{told})
      wrong += "not told \"" + told + "\" but " + std::to_string(dialogs_.Errors.size()) + " errors; ";
    if (!dialogs_.Informations.empty()) wrong += "told it was printed; ";
    const std::vector<uint8_t> bytes = ReadWholeFile(pdf);
    if (std::string(bytes.begin(), bytes.end()) != old) wrong += "the old page was changed; ";
    if (FilesIn(home_.Path()) != folder) wrong += "a file was left beside it; ";
    if (!window_->findChild<QWidget*>("PrintForm")->isVisible()) wrong += "the window was closed; ";
    return wrong;
  };
  using Body = std::function<std::string()>;
  auto injected = [](WriteFault fault) {
    return [fault](const Body& body) {
      const testing::InjectedWriteFault injected(fault);
      return body();
    };
  };
  // The kernel's own faults hit a child process, which cannot lift them; the next print is made here.
  auto inChild = [](WriteFault fault) {
    return [fault](const Body& body) -> std::string {
      return RunWithWriteFault(fault, body) ? "" : "the print in the child went wrong (see its output)";
    };
  };
  const std::string written = "Printing: " + pdf + ": cannot be written (";
  const std::string flushed = "Printing: " + pdf + ": cannot be written to disk (";
  const std::string unchanged = "); the previous file is unchanged";
  struct Case {
    const char* Fault;
    std::function<std::string(const Body&)> Under;
    std::string Told;
  };
  const std::vector<Case> cases = {
      {"a file-size limit of 10 bytes",
       [](const Body& body) {
         const FileSizeLimit limit(10);
         return body();
       },
       written + "File too large" + unchanged},
      {"a full disk", injected(WriteFault::DiskFull), written + "No space left on device" + unchanged},
      {"a failing medium", injected(WriteFault::WriteFails), written + "Input/output error" + unchanged},
      {"a failing flush", injected(WriteFault::FlushFails), flushed + "Input/output error" + unchanged},
      {"a full disk, from the kernel", inChild(WriteFault::DiskFull),
       written + "No space left on device" + unchanged},
      {"a failing flush, from the kernel", inChild(WriteFault::FlushFails),
       flushed + "Input/output error" + unchanged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Fault);
    WriteFileAtomic(pdf, old);
    const std::set<std::string> folder = FilesIn(home_.Path());
    EXPECT_EQ(c.Under([&] { return faultedPrint(c.Told); }), "");
    // The next print, with the disk well again, writes a whole PDF over the old one.
    dialogs_.Errors.clear();
    dialogs_.Informations.clear();
    PrintBothPanels();
    EXPECT_TRUE(dialogs_.Errors.empty()) << dialogs_.Errors[0];
    EXPECT_EQ(dialogs_.Informations, std::vector<std::string>{"The page was printed to " + pdf});
    EXPECT_TRUE(IsWholePdf(pdf));
    EXPECT_GT(ReadWholeFile(pdf).size(), old.size());
    EXPECT_EQ(FilesIn(home_.Path()), folder);
  }
}

TEST_F(PrintRender, APrinterThatCannotStartLeavesPrintingToAFileWorking) {
  QPrinter& printer = window_->Printing().Printer();
  printer.setOutputFormat(QPrinter::NativeFormat);
  printer.setPrinterName("no printer of that name");
  printer.setOutputFileName("");
  PrintBothPanels();
  ASSERT_EQ(dialogs_.Errors.size(), 1u);
  const std::string pdf = home_.Path() + "/after a failed print.pdf";
  window_->Printing().PrintToPdf(QString::fromStdString(pdf));
  PrintBothPanels();
  EXPECT_EQ(dialogs_.Errors.size(), 1u) << dialogs_.Errors.back();
  EXPECT_TRUE(IsWholePdf(pdf));
}

TEST_F(PrintRender, APageOf4000PixelsDrawnOnAnImage) {
  ws_->Printing.Panel = PrintPanel::Both;
  ws_->Printing.PrintTitle = "Demo recording, first wave";
  QImage page(2828, 4000, QImage::Format_RGB32);
  page.fill(Qt::white);
  QPainter painter(&page);
  PaintPage(painter, page.width(), page.height(), [&](Canvas& canvas) { PrintOnePage(*ws_, canvas); });
  painter.end();
  ASSERT_TRUE(page.save(VELMORA_RENDER_DIR "/print_page_4000.png"));
  // The frames of the bars and of the status bar, one pixel high, at their rows.
  for (const int y : {400, 500, 2000, 2100, 3640, 3900})
    EXPECT_EQ(qGray(page.pixel(1000, y)), 0) << y;
  EXPECT_EQ(qGray(page.pixel(1000, 3639)), 255);
  EXPECT_EQ(qGray(page.pixel(1000, 3901)), 255);
  EXPECT_EQ(qGray(page.pixel(199, 3700)), 255);
  EXPECT_EQ(qGray(page.pixel(200, 3700)), 0);
}

// Draws on the printer's canvas and notes where each text went and how wide the canvas measured it.
class TextTrace : public Canvas {
 public:
  struct Placed {
    int X = 0, Y = 0, Width = 0;
  };
  explicit TextTrace(Canvas& inner) : inner_(inner) {}
  std::map<std::string, Placed> Texts;

  void SetPenColor(Color color) override { inner_.SetPenColor(color); }
  void SetPenWidth(int width) override { inner_.SetPenWidth(width); }
  void SetPenMode(PenMode mode) override { inner_.SetPenMode(mode); }
  void SetBrushColor(Color color) override { inner_.SetBrushColor(color); }
  void SetBrushStyle(BrushStyle style) override { inner_.SetBrushStyle(style); }
  void SetFontStyle(FontStyle style) override { inner_.SetFontStyle(style); }
  void SetFontColor(Color color) override { inner_.SetFontColor(color); }
  void Line(int x1, int y1, int x2, int y2) override { inner_.Line(x1, y1, x2, y2); }
  void Rectangle(int x1, int y1, int x2, int y2) override { inner_.Rectangle(x1, y1, x2, y2); }
  void Ellipse(int x1, int y1, int x2, int y2) override { inner_.Ellipse(x1, y1, x2, y2); }
  void Polyline(std::span<const Point> points) override { inner_.Polyline(points); }
  void TextOut(int x, int y, const std::string& text) override {
    Texts[text] = {x, y, inner_.TextWidth(text)};
    inner_.TextOut(x, y, text);
  }
  void TextRect(int x1, int y1, int x2, int y2, int x, int y, const std::string& text) override {
    Texts[text] = {x, y, inner_.TextWidth(text)};
    inner_.TextRect(x1, y1, x2, y2, x, y, text);
  }
  int TextWidth(const std::string& text) override { return inner_.TextWidth(text); }
  int TextHeight(const std::string& text) override { return inner_.TextHeight(text); }
  int Width() const override { return inner_.Width(); }
  int Height() const override { return inner_.Height(); }

 private:
  Canvas& inner_;
};

TEST_F(PrintRender, AWaveMapPageKeepsItsTimeDifferenceOnPortraitAndLandscapePaper) {
  QPushButton* wav = nullptr;
  for (QPushButton* button : window_->findChild<QWidget*>("PanelA")->findChildren<QPushButton*>())
    wav = button->text() == "Wav" && button->isVisible() ? button : wav;
  ASSERT_NE(wav, nullptr);
  QTest::mouseClick(wav, Qt::LeftButton);
  ASSERT_GE(ws_->Waves.NrWaves, 1);
  ws_->Printing.Panel = PrintPanel::Both;
  ws_->Printing.PrintTitle = "Demo recording, first wave";
  const std::string timDiff = "Tim Diff:  " + std::to_string(ws_->Waves.WaveDiff[1]) + " msec";
  struct Paper {
    const char* Name;
    int Width, Height;  // A4 at 600 dpi
  };
  for (const Paper& paper : {Paper{"landscape", 7016, 4961}, Paper{"portrait", 4961, 7016}}) {
    // A quarter of the printer's pixels, as the page is drawn at full size.
    QImage page(paper.Width / 4, paper.Height / 4, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.scale(0.25, 0.25);
    std::map<std::string, TextTrace::Placed> texts;
    PaintPage(painter, paper.Width, paper.Height, [&](Canvas& canvas) {
      TextTrace trace(canvas);
      PrintOnePage(*ws_, trace);
      texts = trace.Texts;
    });
    painter.end();
    ASSERT_TRUE(page.save(QString(VELMORA_RENDER_DIR "/print_wave_map_%1.png").arg(paper.Name)));
    ASSERT_EQ(texts.count(timDiff), 1u) << paper.Name;
    const TextTrace::Placed at = texts.at(timDiff);
    // Inside the status frame, whose right edge is 200 pixels from the paper's.
    const int statusY = paper.Height - 400;
    EXPECT_GE(at.X, 200 + 50) << paper.Name;
    EXPECT_LE(at.X + at.Width, paper.Width - 200 - 50) << paper.Name;
    EXPECT_GT(at.Y, statusY + 40) << paper.Name;
    EXPECT_LT(at.Y + 50, paper.Height - 100) << paper.Name;
    // Printed there: dark pixels in its box, and nothing else overlaps the texts of its line.
    const QImage box = page.copy(at.X / 4, at.Y / 4, at.Width / 4, 50 / 4);
    EXPECT_GT(DarkPixels(box, 0, box.height()), 20) << paper.Name;
    for (const auto& [text, other] : texts) {
      if (text == timDiff || other.Y != at.Y) continue;
      EXPECT_TRUE(other.X + other.Width < at.X || other.X > at.X + at.Width) << paper.Name << ": " << text;
    }
  }
}

// The radio button, check box or push button of a window with the given text.
template <typename Button>
Button& Named(QWidget& window, const QString& text) {
  for (Button* b : window.findChildren<Button*>()) {
    if (b->text() == text) return *b;
  }
  ADD_FAILURE() << text.toStdString();
  throw std::runtime_error("no such control");
}

TEST_F(PrintRender, TheWaveformViewPrintsAWaveformInEveryCell) {
  window_->MenuClick(MenuId::AElgWaveforms);
  ws_->Waveform.WaveMarkAlign = true;
  ws_->Printing.Panel = PrintPanel::A;
  QImage page(2828, 4000, QImage::Format_RGB32);
  page.fill(Qt::white);
  QPainter painter(&page);
  PaintPage(painter, page.width(), page.height(), [&](Canvas& canvas) { PrintOnePage(*ws_, canvas); });
  painter.end();
  ASSERT_TRUE(page.save(VELMORA_RENDER_DIR "/print_waveforms.png"));
  // Every cell of the 16 x 8 grid holds its electrode's downstroke.
  const int cellW = Round(2428 / double(DemoCols));
  const int cellH = Round(3000 / double(DemoRows));
  for (int r = 0; r < DemoRows; ++r) {
    for (int c = 0; c < DemoCols; ++c) {
      const QImage cell = page.copy(200 + c * cellW + 5, 500 + r * cellH + 5, cellW - 10, cellH - 10);
      EXPECT_GT(DarkPixels(cell, 0, cell.height()), 50) << c + 1 << ", " << r + 1;
    }
  }
}

// A click on a button's indicator, which a radio button or check box only takes in its own area.
void ClickOn(QAbstractButton& button) {
  QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(6, button.height() / 2));
}

TEST_F(PrintRender, TheWindowOffersTheGroupOfTheMatrixAndPrintsWhatIsChosenInIt) {
  ws_->Matrix.WideMatrix = false;  // side by side: left and right panels
  window_->Printing().Printer().setPageOrientation(QPageLayout::Landscape);
  const std::string pdf = VELMORA_RENDER_DIR "/print_right_panel_portrait.pdf";
  std::filesystem::remove(pdf);
  window_->Printing().PrintToPdf(QString::fromStdString(pdf));
  window_->MenuClick(MenuId::Print);
  QWidget& form = *window_->findChild<QWidget*>("PrintForm");
  ASSERT_TRUE(form.isVisible());
  EXPECT_EQ(form.windowTitle(), "PrintForm");
  EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
  const QLabel* heading = nullptr;
  for (const QLabel* label : form.findChildren<QLabel*>())
    heading = label->text() == "Print Menu" ? label : heading;
  ASSERT_NE(heading, nullptr);
  EXPECT_EQ(heading->font().pixelSize(), 28);
  EXPECT_TRUE(heading->font().bold());
  EXPECT_TRUE(form.findChild<QWidget*>("RadioGroupSquare")->isVisible());
  EXPECT_FALSE(form.findChild<QWidget*>("RadioGroupRectangle")->isVisible());
  EXPECT_TRUE(Named<QRadioButton>(form, "Print Left Panel").isChecked());
  EXPECT_TRUE(Named<QRadioButton>(form, "Landscape").isChecked());
  auto& caption = *form.findChild<QLineEdit*>("EditCaption");
  EXPECT_EQ(caption.text(), "Demo recording, first wave");

  // Closed by its title bar, the window prints nothing and stays closed.
  ClickOn(Named<QRadioButton>(form, "Print Right Panel"));
  form.close();
  QApplication::processEvents();
  EXPECT_FALSE(form.isVisible());
  EXPECT_FALSE(ws_->Printing.Form.Visible);
  EXPECT_FALSE(std::filesystem::exists(pdf));

  window_->MenuClick(MenuId::Print);
  ASSERT_TRUE(form.isVisible());
  EXPECT_TRUE(Named<QRadioButton>(form, "Print Left Panel").isChecked());  // the last print's choice
  ClickOn(Named<QRadioButton>(form, "Print Right Panel"));
  ClickOn(Named<QRadioButton>(form, "Portrait"));
  ClickOn(Named<QCheckBox>(form, "Do not print electrograms?"));
  caption.selectAll();
  QTest::keyClicks(&caption, "Figure 2");
  const int marks = ws_->Marks.NrMarks;
  ClickOn(Named<QPushButton>(form, "OK"));
  ASSERT_TRUE(dialogs_.Errors.empty()) << dialogs_.Errors[0];
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(ws_->Printing.Panel, PrintPanel::B);
  EXPECT_EQ(ws_->Printing.Orientation, PrintOrientation::Portrait);
  EXPECT_EQ(ws_->Printing.PrintTitle, "Figure 2");
  EXPECT_TRUE(ws_->Print.PrintOnlyMarks);
  EXPECT_EQ(ws_->Marks.NrMarks, marks);

  const QString png = VELMORA_RENDER_DIR "/print_right_panel_portrait";
  ASSERT_EQ(
      QProcess::execute("pdftoppm", {"-png", "-r", "60", "-singlefile", QString::fromStdString(pdf), png}),
      0);
  const QImage page(png + ".png");
  ASSERT_FALSE(page.isNull());
  EXPECT_LT(page.width(), page.height());  // portrait, though the printer was set to landscape
}

TEST_F(PrintRender, APagePrintedAfterOthersIsThePagePrintedFreshAndTheDisplaysStayAsTheyWere) {
  auto page = [&] {
    QImage image(2828, 4000, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintPage(painter, image.width(), image.height(), [&](Canvas& canvas) { PrintOnePage(*ws_, canvas); });
    painter.end();
    return image;
  };
  const QImage shownA = ImageOf(DisplayId::A).copy();
  const QImage shownB = ImageOf(DisplayId::B).copy();
  ws_->Printing.Panel = PrintPanel::Both;
  const QImage fresh = page();
  // Pages of other kinds in between: marks only, and a count map alone with wide pens and italics.
  ws_->Print.PrintOnlyMarks = true;
  page();
  ws_->Print.PrintOnlyMarks = false;
  ws_->Printing.Panel = PrintPanel::A;
  ws_->Display.A().Map = MapKind::Count;
  page();
  ws_->Printing.Panel = PrintPanel::Both;
  ws_->Display.A().Map = MapKind::Time;
  EXPECT_EQ(page(), fresh);

  window_->Printing().PrintToPdf(QString::fromStdString(home_.Path() + "/page.pdf"));
  PrintBothPanels();
  ASSERT_TRUE(dialogs_.Errors.empty()) << dialogs_.Errors[0];
  EXPECT_EQ(ImageOf(DisplayId::A), shownA);
  EXPECT_EQ(ImageOf(DisplayId::B), shownB);
}

// Answers the system printer dialog once it is shown.
void AnswerPrinterDialog(bool confirm) {
  QTimer::singleShot(0, [confirm] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    if (confirm) {
      dialog->accept();
    } else {
      dialog->reject();
    }
  });
}

TEST_F(PrintRender, ThePrinterDialogShowsThePrintMenuOnlyWhenConfirmed) {
  QWidget& form = *window_->findChild<QWidget*>("PrintForm");
  AnswerPrinterDialog(false);
  window_->MenuClick(MenuId::PrintDialog);
  EXPECT_FALSE(form.isVisible());
  AnswerPrinterDialog(true);
  window_->MenuClick(MenuId::PrintDialog);
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(dialogs_.Errors.empty()) << dialogs_.Errors[0];
}

// Answers the system printer dialog, once it is shown, by choosing to print to the PDF file path.
// Returns where the dialog's own print-to-file entry is noted as found.
void AnswerPrinterDialogWithPdf(const std::string& path, bool& found) {
  found = false;
  QTimer::singleShot(0, [path, &found] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    for (QComboBox* printers : dialog->findChildren<QComboBox*>()) {
      const int pdf = printers->findText("PDF", Qt::MatchContains);
      if (pdf < 0) continue;
      printers->setCurrentIndex(pdf);
      found = true;
    }
    auto* file = dialog->findChild<QLineEdit*>("filename");
    if (found && file != nullptr) {
      file->setText(QString::fromStdString(path));
      dialog->accept();
    } else {
      found = false;
      dialog->reject();
    }
  });
}

TEST_F(PrintRender, AfterAFailedPrintWithNoPrinterThePrinterDialogPrintsToAPdfFile) {
  // The printer the program started with; this system has none, so the page cannot be printed.
  ASSERT_TRUE(window_->Printing().Printer().printerName().isEmpty()) << "a printer is installed";
  PrintBothPanels();
  ASSERT_EQ(dialogs_.Errors.size(), 1u);
  EXPECT_EQ(dialogs_.Errors[0].rfind("Printing: ", 0), 0u) << dialogs_.Errors[0];
  QTest::mouseClick(window_->findChild<QWidget*>("PrintForm")->findChild<QPushButton*>("Cancel"),
                    Qt::LeftButton);

  const std::string pdf = home_.Path() + "/chosen in the dialog.pdf";
  bool found = false;
  AnswerPrinterDialogWithPdf(pdf, found);
  window_->MenuClick(MenuId::PrintDialog);
  ASSERT_TRUE(found) << "the printer dialog offers no print to a PDF file";
  QWidget* form = window_->findChild<QWidget*>("PrintForm");
  ASSERT_TRUE(form->isVisible());
  dialogs_.Errors.clear();
  QTest::mouseClick(form->findChild<QPushButton*>("Ok"), Qt::LeftButton);
  EXPECT_TRUE(dialogs_.Errors.empty()) << dialogs_.Errors[0];
  EXPECT_EQ(dialogs_.Informations.back(), "The page was printed to " + pdf);
  EXPECT_TRUE(IsWholePdf(pdf));
}

// Elements of an SVG file, counted by name; the file must parse as XML.
std::map<QString, int> SvgElements(const QString& path) {
  QFile file(path);
  std::map<QString, int> counts;
  if (!file.open(QIODevice::ReadOnly)) return counts;
  QXmlStreamReader xml(&file);
  while (!xml.atEnd()) {
    if (xml.readNext() == QXmlStreamReader::StartElement) ++counts[xml.name().toString()];
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return counts;
}

TEST_F(PrintRender, FileExportSavesADisplayUnderTheNameChosenInTheSaveDialog) {
  const std::string chosen = home_.Path() + "/figure 3.svg";
  dialogs_.SaveFiles = {chosen};
  window_->MenuClick(MenuId::ExportDisplayBImage);
  ASSERT_TRUE(dialogs_.Errors.empty()) << dialogs_.Errors[0];
  // Proposed beside the recording, named after it and the display.
  ASSERT_EQ(dialogs_.SaveRequests.size(), 1u);
  EXPECT_EQ(dialogs_.SaveRequests[0].ProposedName, home_.Path() + "/demo_B.png");
  EXPECT_GE(SvgElements(QString::fromStdString(chosen))["polyline"], ws_->Traces.NrTraces);
}

TEST_F(PrintRender, PicturesOfBothDisplaysAsPngAndSvg) {
  const std::string dir = VELMORA_RENDER_DIR;
  for (const DisplayId id : {DisplayId::A, DisplayId::B}) {
    const std::string name = dir + (id == DisplayId::A ? "/figure_map_A" : "/figure_electrograms_B");
    ASSERT_TRUE(window_->WriteDisplayImage(id, name + ".png", FigureFormat::Png));
    ASSERT_TRUE(window_->WriteDisplayImage(id, name + "@2x.png", FigureFormat::Png2x));
    ASSERT_TRUE(window_->WriteDisplayImage(id, name + ".svg", FigureFormat::Svg));
    const QImage shown = ImageOf(id).convertToFormat(QImage::Format_RGB32);
    // The picture at screen size is what the display shows, pixel for pixel.
    EXPECT_EQ(QImage(QString::fromStdString(name + ".png")).convertToFormat(QImage::Format_RGB32), shown);
    EXPECT_EQ(QImage(QString::fromStdString(name + "@2x.png")).size(), shown.size() * 2);
    const auto svg = SvgElements(QString::fromStdString(name + ".svg"));
    // As a viewer shows the drawing: rendered by Qt's own SVG renderer, for a person to look at.
    QSvgRenderer renderer(QString::fromStdString(name + ".svg"));
    ASSERT_TRUE(renderer.isValid());
    QImage viewed(shown.size(), QImage::Format_RGB32);
    viewed.fill(Qt::white);
    QPainter painter(&viewed);
    renderer.render(&painter);
    painter.end();
    ASSERT_TRUE(viewed.save(QString::fromStdString(name + "_svg.png")));
    EXPECT_GT(DarkPixels(viewed, 0, viewed.height()), 500);
    if (id == DisplayId::A) {
      EXPECT_GE(svg.count("rect") ? svg.at("rect") : 0, DemoCols * DemoRows);  // the map cells
    } else {
      EXPECT_GE(svg.count("polyline") ? svg.at("polyline") : 0, ws_->Traces.NrTraces);  // the traces
    }
  }
  EXPECT_TRUE(dialogs_.Errors.empty()) << dialogs_.Errors[0];
}

TEST(FigureProgram, TheCommandLineWritesPicturesOfDisplayA) {
  const testing::TempDir dir;
  const std::string matrix = testing::WriteTextFile(dir, "demo_matrix.txt", tools::DemoMatrixText());
  const std::string recording = testing::WriteE00File(dir, "demo.E00", tools::DemoRecording(4000));
  const std::string png = dir.File("a.png");
  const std::string svg = dir.File("a.svg");
  const int status = testing::RunProgram(
      {"--matrix", matrix, recording, "--export-png", png, "--export-svg", svg}, RLIM_INFINITY, dir.Path());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_FALSE(QImage(QString::fromStdString(png)).isNull());
  EXPECT_GE(SvgElements(QString::fromStdString(svg))["polyline"], 1);

  const int refused =
      testing::RunProgram({recording, "--export-png", dir.File("none/a.png")}, RLIM_INFINITY, dir.Path());
  ASSERT_TRUE(WIFEXITED(refused));
  EXPECT_EQ(WEXITSTATUS(refused), 1);
}

}  // namespace
}  // namespace velmora
