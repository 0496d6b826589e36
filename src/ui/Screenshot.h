#pragma once

#include <QImage>
#include <string>

namespace velmora {

// Saves the picture as a PNG file the way every file is saved: encoded in memory, then written to
// a temporary file beside path and renamed over it, so a failed save leaves the old file as it was.
// Throws InputOutputError.
void SavePng(const QImage& picture, const std::string& path);

}  // namespace velmora
