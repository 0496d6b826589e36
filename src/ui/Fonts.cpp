/*
 * Supplies the fonts and the colour conversion shared by the views.
 */
#include "ui/Fonts.h"

#include <QFontInfo>

namespace velmora {
namespace {

constexpr const char* kDisplayFace = "Liberation Sans";

QFont Face(const char* family, int pixelSize, bool bold) {
  QFont font(family);
  // Steers Qt to another sans-serif face if the family is missing.
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

}  // namespace

QFont DisplayFont(int pixelSize, bool bold) {
  return Face(kDisplayFace, pixelSize, bold);
}

bool DisplayFontInstalled() {
  // QFontInfo names the face actually found, whereas QFont would only repeat the request.
  return QFontInfo(DisplayFont(14)).family() == kDisplayFace;
}

QFont PixelFont(int pixelSize, bool bold) {
  return Face("DejaVu Sans", pixelSize, bold);
}

QFont StandardFont() {
  return DisplayFont(14);
}

// Red is the lowest byte: 0x000000FF becomes QColor(255, 0, 0).
QColor ToQColor(Color color) {
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

}  // namespace velmora
