// render_icon SVG PNG SIZE: draws the icon's SVG drawing into a square PNG of SIZE pixels, for the
// icon sizes a desktop shows where it does not scale the drawing itself.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: render_icon SVG PNG SIZE\n");
    return 2;
  }
  // No window is shown: the build needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const int size = std::atoi(argv[3]);
  QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
  if (!svg.isValid() || size < 1 || size > 4096) {
    std::fprintf(stderr, "render_icon: cannot draw %s at %s pixels\n", argv[1], argv[3]);
    return 1;
  }
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter, QRectF(0, 0, size, size));
  }
  // Written beside the target and renamed into place, so that a failed run leaves no partial icon.
  const QString target = QString::fromLocal8Bit(argv[2]);
  const QString part = target + ".part";
  if (!image.save(part, "PNG") || std::rename(part.toLocal8Bit().constData(), argv[2]) != 0) {
    std::remove(part.toLocal8Bit().constData());
    std::fprintf(stderr, "render_icon: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
