#include "mainwindow/FigureCommands.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "mainwindow/ExportFiles.h"
#include "mainwindow/Panels.h"
#include "recording/Errors.h"
#include "recording/Files.h"

namespace velmora {
namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Puts the picture's canvas in the place of the display's own while the display is drawn, and the
// display's canvas back afterwards, also when the drawing fails.
class CanvasSwap {
 public:
  CanvasSwap(DrawingLayer& dsp, DisplayId id, Canvas& picture)
      : dsp_(dsp), a_(dsp.CanvasA()), b_(dsp.CanvasB()) {
    if (id == DisplayId::A) {
      dsp.SetCanvases(&picture, b_);
    } else {
      dsp.SetCanvases(a_, &picture);
    }
  }
  ~CanvasSwap() { dsp_.SetCanvases(a_, b_); }
  CanvasSwap(const CanvasSwap&) = delete;
  CanvasSwap& operator=(const CanvasSwap&) = delete;

 private:
  DrawingLayer& dsp_;
  Canvas* a_;
  Canvas* b_;
};

}  // namespace

FigureFormat FigureFormatOf(const std::string& path, int filterIndex) {
  const std::string ext = Lower(FileExtension(path));
  if (ext == ".svg") return FigureFormat::Svg;
  if (ext == ".png") return filterIndex == 1 ? FigureFormat::Png2x : FigureFormat::Png;
  throw InputOutputError(FileNamePart(path) +
                         ": a picture is written as PNG or SVG; name the file *.png or *.svg");
}

void FigureCommands::ExportDisplayImage(DisplayId id) {
  if (id == DisplayId::B && !ws_.Display.TileOn) return dialogs_.Beep();
  static const std::vector<FileFilter> filters = {
      {"PNG image", "*.png"}, {"PNG image, twice the screen size", "*.png"}, {"SVG drawing", "*.svg"}};
  int filterIndex = 0;
  const std::string side = id == DisplayId::A ? "A" : "B";
  // Beside the recording, named after it.
  const std::string recording = ws_.Store.ElgFileName.empty() ? "display" : ws_.Store.ElgFileName;
  const std::string extension = FileExtension(recording);
  const std::string proposed = recording.substr(0, recording.size() - extension.size()) + "_" + side + ".png";
  const auto path = dialogs_.SaveFile("Display " + side + " as image", filters, filterIndex, "", proposed);
  if (!path) return;
  // A recording is refused as such, not for its extension.
  RefuseExportOverInputs(ws_, *path);
  WriteDisplayImage(id, *path, FigureFormatOf(*path, filterIndex));
}

void FigureCommands::WriteDisplayImage(DisplayId id, const std::string& path, FigureFormat format) {
  RefuseExportOverInputs(ws_, path);
  FigureWriter* writer = host_.Figures();
  if (writer == nullptr) throw InputOutputError("Pictures cannot be saved on this system.");
  // The picture has the size of the display's own image, so it is laid out as the display is.
  const Canvas* shown = id == DisplayId::A ? ws_.Dsp.CanvasA() : ws_.Dsp.CanvasB();
  const int width = shown != nullptr ? shown->Width() : PaintWidth(ws_.Panels);
  const int height = shown != nullptr ? shown->Height() : PaintHeight(ws_.Panels);
  writer->WriteFigure(path, format, width, height, [&](Canvas& picture) {
    const CanvasSwap swap(ws_.Dsp, id, picture);
    displays_.UpdateDisplayOf(id);
  });
  // The display's own image shows the state the picture was drawn from again.
  displays_.UpdateDisplay();
}

}  // namespace velmora
