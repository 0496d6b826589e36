#include "ui/QtPrinting.h"

#include <QBuffer>
#include <QByteArray>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QSvgGenerator>
#include <QWidget>

#include "recording/Errors.h"
#include "recording/Files.h"
#include "ui/Fonts.h"
#include "ui/PainterCanvas.h"
#include "ui/QtCanvas.h"
#include "ui/Screenshot.h"

namespace velmora {
namespace {

// Where the next page goes, for the message when it cannot start.
std::string Destination(const QPrinter& printer) {
  // The file name is tried first, so after PrintToPdf the message names the file and not a
  // printer.
  if (!printer.outputFileName().isEmpty()) return printer.outputFileName().toStdString();
  if (!printer.printerName().isEmpty()) return "the printer " + printer.printerName().toStdString();
  return "the printer";
}

// A PDF file that was finished: it starts with the header and ends with the end-of-file marker,
// which the writer puts last (only line ends may follow it).
bool IsWholePdf(const QByteArray& pdf) {
  return pdf.startsWith("%PDF-") && pdf.trimmed().endsWith("%%EOF");
}

QImage PngFigure(int width, int height, int scale, const std::function<void(Canvas&)>& paint) {
  if (scale == 1) {
    // The display's own canvas kind, so the picture has the screen's pixels.
    QtCanvas canvas;
    canvas.Resize(width, height);
    paint(canvas);
    return canvas.Image();
  }
  QImage image(width * scale, height * scale, QImage::Format_RGB32);
  // A new QImage has undefined pixels, so the background must be filled before painting.
  image.fill(Qt::white);
  QPainter painter(&image);
  // The callback keeps to width by height units: at scale 2 a 400 by 300 figure fills 800 by 600
  // pixels, and x = 10 lands on pixel 20.
  painter.scale(scale, scale);
  PainterCanvas canvas(painter, width, height, StandardFont());
  paint(canvas);
  painter.end();
  return image;
}

QByteArray SvgFigure(const std::string& path, int width, int height,
                     const std::function<void(Canvas&)>& paint) {
  QByteArray svg;
  QBuffer buffer(&svg);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setSize(QSize(width, height));
  generator.setViewBox(QRect(0, 0, width, height));
  generator.setTitle(QString::fromStdString(FileNamePart(path)));
  generator.setDescription("Velmora display");
  QPainter painter;
  if (!painter.begin(&generator)) throw InputOutputError(path + ": the drawing cannot be started");
  PainterCanvas canvas(painter, width, height, StandardFont());
  paint(canvas);
  // The generator writes out the document when painting ends, so svg is complete only after this.
  painter.end();
  return svg;
}

}  // namespace

QtPrinting::QtPrinting(QWidget* owner) : owner_(owner), printer_(QPrinter::HighResolution) {
  printer_.setResolution(PrinterResolution);
  // The layout's margins are its own: its pixels count from the corner of the paper.
  printer_.setFullPage(true);
}

bool QtPrinting::PrinterDialog() {
  QPrintDialog dialog(&printer_, owner_);
  return dialog.exec() == QDialog::Accepted;
}

void QtPrinting::PrintPage(PrintOrientation orientation, const std::function<void(Canvas&)>& paint) {
  printer_.setPageOrientation(orientation == PrintOrientation::Portrait ? QPageLayout::Portrait
                                                                        : QPageLayout::Landscape);
  const std::string file = OutputFile();
  if (!file.empty()) return PrintToFile(file, paint);
  // A printer that failed once keeps failing, so every page gets a printer of its own, set up as
  // the printer dialog left the one kept here.
  QPrinter printer(QPrinter::HighResolution);
  if (!printer_.printerName().isEmpty()) printer.setPrinterName(printer_.printerName());
  printer.setOutputFormat(printer_.outputFormat());
  printer.setResolution(PrinterResolution);
  printer.setPageLayout(printer_.pageLayout());
  printer.setFullPage(true);
  printer.setCopyCount(printer_.copyCount());
  printer.setCollateCopies(printer_.collateCopies());
  printer.setColorMode(printer_.colorMode());
  printer.setDuplex(printer_.duplex());
  printer.setPageOrder(printer_.pageOrder());
  printer.setDocName(printer_.docName());
  QPainter painter;
  if (!painter.begin(&printer))
    throw InputOutputError("Printing: " + Destination(printer_) + " cannot start a document");
  PaintPage(painter, printer.width(), printer.height(), paint);
  if (!painter.end())
    throw InputOutputError("Printing: " + Destination(printer_) + " did not finish the page");
}

void QtPrinting::PrintToFile(const std::string& file, const std::function<void(Canvas&)>& paint) {
  // The page is made in memory by a writer of its own and then saved like every other file, so a
  // failed save leaves the old file as it was and the next print starts afresh.
  QByteArray pdf;
  {
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(PrinterResolution);
    QPageLayout layout = printer_.pageLayout();
    layout.setMode(QPageLayout::FullPageMode);
    writer.setPageLayout(layout);
    writer.setTitle(printer_.docName());
    writer.setCreator("Velmora");
    QPainter painter;
    if (!painter.begin(&writer)) throw InputOutputError("Printing: " + file + " cannot start a document");
    PaintPage(painter, writer.width(), writer.height(), paint);
    if (!painter.end()) throw InputOutputError("Printing: " + file + " did not finish the page");
  }
  if (!IsWholePdf(pdf))
    throw InputOutputError("Printing: " + file + ": the page did not make a whole PDF file");
  try {
    WriteFileAtomic(file, std::vector<uint8_t>(pdf.begin(), pdf.end()));
  } catch (const InputOutputError& e) {
    throw InputOutputError(std::string("Printing: ") + e.what());
  }
}

std::string QtPrinting::OutputFile() const {
  return printer_.outputFormat() == QPrinter::PdfFormat ? printer_.outputFileName().toStdString() : "";
}

// The painter must already be active, and ending it is left to the caller.
void PaintPage(QPainter& painter, int width, int height, const std::function<void(Canvas&)>& paint) {
  QFont font = DisplayFont(PrinterFontPixels);
  PainterCanvas canvas(painter, width, height, font);
  paint(canvas);
}

void QtPrinting::WriteFigure(const std::string& path, FigureFormat format, int width, int height,
                             const std::function<void(Canvas&)>& paint) {
  if (width < 1 || height < 1) throw InputOutputError(path + ": the display has no size to draw");
  if (format == FigureFormat::Svg) {
    const QByteArray svg = SvgFigure(path, width, height, paint);
    return WriteFileAtomic(path, std::vector<uint8_t>(svg.begin(), svg.end()));
  }
  SavePng(PngFigure(width, height, format == FigureFormat::Png2x ? 2 : 1, paint), path);
}

void QtPrinting::PrintToPdf(const QString& path) {
  printer_.setOutputFormat(QPrinter::PdfFormat);
  printer_.setOutputFileName(path);
}

}  // namespace velmora
