#include "ui/QtPrinting.h"

#include <QBuffer>
#include <QByteArray>
#include <QPageLayout>
#include <QPainter>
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
  if (!printer.outputFileName().isEmpty()) return printer.outputFileName().toStdString();
  if (!printer.printerName().isEmpty()) return "the printer " + printer.printerName().toStdString();
  return "the printer";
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
  image.fill(Qt::white);
  QPainter painter(&image);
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
  painter.end();
  return svg;
}

}  // namespace

QtPrinting::QtPrinting(QWidget& owner) : owner_(owner), printer_(QPrinter::HighResolution) {
  printer_.setResolution(PrinterResolution);
  // The layout's margins are its own: its pixels count from the corner of the paper.
  printer_.setFullPage(true);
}

bool QtPrinting::PrinterDialog() {
  QPrintDialog dialog(&printer_, &owner_);
  return dialog.exec() == QDialog::Accepted;
}

void QtPrinting::PrintPage(PrintOrientation orientation, const std::function<void(Canvas&)>& paint) {
  printer_.setPageOrientation(orientation == PrintOrientation::Portrait ? QPageLayout::Portrait
                                                                        : QPageLayout::Landscape);
  QPainter painter;
  if (!painter.begin(&printer_))
    throw InputOutputError("Printing: " + Destination(printer_) + " cannot start a document");
  PaintPage(painter, printer_.width(), printer_.height(), paint);
  if (!painter.end())
    throw InputOutputError("Printing: " + Destination(printer_) + " did not finish the page");
}

std::string QtPrinting::OutputFile() const {
  return printer_.outputFormat() == QPrinter::PdfFormat ? printer_.outputFileName().toStdString() : "";
}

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
