#pragma once

#include <functional>
#include <string>

#include "electrograms/Canvas.h"
#include "mainwindow/Ports.h"
#include "output/PrintLayout.h"

namespace velmora {

// The printer and the picture files, which only the window's toolkit can reach. The core draws a
// page or a picture through the Canvas it is handed, the same way it draws a display.
class PagePrinter {
 public:
  virtual ~PagePrinter() = default;
  // The system printer dialog (it also offers printing to a PDF file); true when confirmed.
  virtual bool PrinterDialog() = 0;
  // Begins a document in the orientation, lets paint draw its one page, and ends the document.
  // Throws InputOutputError with the toolkit's message when the printer or file cannot start.
  virtual void PrintPage(PrintOrientation orientation, const std::function<void(Canvas&)>& paint) = 0;
  // The file the next page is written to (a PDF file chosen in the printer dialog); empty when
  // it goes to a printer.
  virtual std::string OutputFile() const { return {}; }
};

// How a picture of a display is stored.
enum class FigureFormat { Png, Png2x, Svg };

// Writes pictures of the displays: paint draws on a canvas of width x height pixels, which the file
// holds at the format's scale. Saved atomically; throws InputOutputError on failure.
class FigureWriter {
 public:
  virtual ~FigureWriter() = default;
  virtual void WriteFigure(const std::string& path, FigureFormat format, int width, int height,
                           const std::function<void(Canvas&)>& paint) = 0;
};

}  // namespace velmora
