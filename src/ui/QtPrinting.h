#pragma once

#include <QPrinter>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "mainwindow/PrintPorts.h"

class QWidget;

namespace velmora {

// The printer pages are printed in; its pixels are those of the page layout.
inline constexpr int PrinterResolution = 600;
// The printer font in printer pixels: about 6 points at 600 dpi, small enough that the status
// bar's lines, 80 pixels apart, and its columns, 700 pixels apart, stay clear of each other.
inline constexpr int PrinterFontPixels = 50;

// Printing through Qt's printer (which also writes PDF files) and pictures of the displays as
// PNG images or SVG drawings.
class QtPrinting final : public PagePrinter, public FigureWriter {
 public:
  // owner parents the printer dialog; a run without a window passes none.
  explicit QtPrinting(QWidget* owner = nullptr);

  bool PrinterDialog() override;
  void PrintPage(PrintOrientation orientation, const std::function<void(Canvas&)>& paint) override;
  std::string OutputFile() const override;
  void WriteFigure(const std::string& path, FigureFormat format, int width, int height,
                   const std::function<void(Canvas&)>& paint) override;

  // Sends the next pages to a PDF file instead of the printer chosen last.
  void PrintToPdf(const QString& path);
  // The printer settings the dialog shows and the pages are printed with; no page is printed on
  // this printer itself.
  QPrinter& Printer() { return printer_; }

 private:
  // Makes the PDF page in memory, checks that it is whole and saves it atomically as file.
  void PrintToFile(const std::string& file, const std::function<void(Canvas&)>& paint);

  QWidget* owner_;
  QPrinter printer_;
};

// Draws one page through paint on a painter over any device, width x height device pixels, in the
// printer font.
void PaintPage(QPainter& painter, int width, int height, const std::function<void(Canvas&)>& paint);

}  // namespace velmora
