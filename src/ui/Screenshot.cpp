/*
 * Encodes the picture in memory first, so an encoding failure throws before WriteFileAtomic is
 * called with the path.
 */
#include "ui/Screenshot.h"

#include <QBuffer>
#include <QByteArray>
#include <vector>

#include "recording/Errors.h"
#include "recording/Files.h"

namespace velmora {

void SavePng(const QImage& picture, const std::string& path) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!picture.save(&buffer, "PNG")) throw InputOutputError(path + ": the picture cannot be encoded as PNG");
  WriteFileAtomic(path, std::vector<uint8_t>(png.begin(), png.end()));
}

}  // namespace velmora
