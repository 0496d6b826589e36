#include "ui/Screenshot.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

#include "recording/Errors.h"
#include "recording/Files.h"

namespace velmora {
namespace {

// Bands of rows compressed side by side, each by a thread of its own, and the fewest rows a band
// is given: a window's picture is encoded in a few milliseconds instead of tens.
constexpr int MaxBands = 4;
constexpr int MinBandRows = 64;

void PutBigEndian(std::vector<uint8_t>& out, uint32_t value) {
  for (const int shift : {24, 16, 8, 0})
    out.push_back(static_cast<uint8_t>(value >> shift));
}

// A chunk: its length, its type, its data and the CRC-32 of type and data.
void PutChunk(std::vector<uint8_t>& out, const char (&type)[5], const std::vector<uint8_t>& data) {
  PutBigEndian(out, static_cast<uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  const auto crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
  PutBigEndian(out, static_cast<uint32_t>(crc));
}

// One band of scan lines, each led by its filter byte. Every line but the picture's first is stored
// as its difference to the line above ("up"): the large even areas and the vertical edges of a
// window become runs of zeros, which run-length matching packs quickly. The lines are filtered and
// compressed a few at a time, so that the encoding holds little more than the compressed bytes.
struct Band {
  int FirstRow = 0;
  int Rows = 0;
  std::vector<uint8_t> Deflated;
  uLong Adler = 0;
  std::size_t RawBytes = 0;
  bool Failed = false;
};

constexpr int LinesPerStep = 16;
constexpr std::size_t OutputStepBytes = std::size_t{16} << 10;
// Run-length matching looks back one byte only, so the stream needs zlib's smallest window (the
// header still declares the usual 32 KiB, which covers it); a middle memory level keeps blocks of
// 4,096 symbols, long enough that their code tables cost little, in a quarter of the memory.
constexpr int WindowBits = 9;
constexpr int MemoryLevel = 6;

// Lines first .. first + count - 1 of the picture as Format_RGB32 or Format_ARGB32: the picture
// itself when it has one of them, otherwise a copy of the lines converted, so that a picture whose
// colours are multiplied by their alpha is never held twice whole.
QImage Lines(const QImage& picture, int first, int count, int& firstInLines) {
  const QImage::Format format = picture.format();
  if (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32) {
    firstInLines = first;
    return picture;
  }
  firstInLines = 0;
  return picture.copy(0, first, picture.width(), count)
      .convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

// Line y of lines (Format_RGB32 or Format_ARGB32) as 8-bit RGB or RGBA.
void LineBytes(const QImage& lines, int y, bool alpha, uint8_t* out) {
  const auto* pixels = reinterpret_cast<const QRgb*>(lines.constScanLine(y));
  for (int x = 0; x < lines.width(); ++x) {
    const QRgb p = pixels[x];
    *out++ = static_cast<uint8_t>(qRed(p));
    *out++ = static_cast<uint8_t>(qGreen(p));
    *out++ = static_cast<uint8_t>(qBlue(p));
    if (alpha) *out++ = static_cast<uint8_t>(qAlpha(p));
  }
}

void CompressBand(const QImage& picture, bool alpha, bool last, Band& band) {
  const std::size_t lineBytes = static_cast<std::size_t>(picture.width()) * (alpha ? 4 : 3);
  std::vector<uint8_t> above(lineBytes), line(lineBytes);
  std::vector<uint8_t> raw((lineBytes + 1) * LinesPerStep);
  std::array<uint8_t, OutputStepBytes> output;
  if (band.FirstRow > 0) {
    int at = 0;
    const QImage line = Lines(picture, band.FirstRow - 1, 1, at);
    LineBytes(line, at, alpha, above.data());
  }
  band.Adler = adler32(0L, nullptr, 0);
  // A raw deflate stream per band: the bands before the last end on a byte boundary without the
  // final-block mark, so that their streams joined are one stream.
  z_stream z{};
  if (deflateInit2(&z, 1, Z_DEFLATED, -WindowBits, MemoryLevel, Z_RLE) != Z_OK) {
    band.Failed = true;
    return;
  }
  for (int r = 0; r < band.Rows && !band.Failed; r += LinesPerStep) {
    const int lines = std::min(LinesPerStep, band.Rows - r);
    int at = 0;
    const QImage source = Lines(picture, band.FirstRow + r, lines, at);
    uint8_t* out = raw.data();
    for (int k = 0; k < lines; ++k, out += lineBytes + 1) {
      const int y = band.FirstRow + r + k;
      LineBytes(source, at + k, alpha, line.data());
      out[0] = y == 0 ? 0 : 2;
      for (std::size_t i = 0; i < lineBytes; ++i)
        out[1 + i] = static_cast<uint8_t>(line[i] - (y == 0 ? 0 : above[i]));
      std::swap(line, above);
    }
    const auto rawBytes = static_cast<uInt>(out - raw.data());
    band.Adler = adler32(band.Adler, raw.data(), rawBytes);
    band.RawBytes += rawBytes;
    const bool final = r + lines >= band.Rows;
    const int flush = !final ? Z_NO_FLUSH : last ? Z_FINISH : Z_SYNC_FLUSH;
    z.next_in = raw.data();
    z.avail_in = rawBytes;
    // Until the input is taken and, at the end, the stream is flushed to a byte boundary or
    // finished: a call that fills the output whole may have more to give.
    for (bool more = true; more;) {
      z.next_out = output.data();
      z.avail_out = static_cast<uInt>(output.size());
      const int result = deflate(&z, flush);
      if (result == Z_STREAM_ERROR) {
        band.Failed = true;
        break;
      }
      band.Deflated.insert(band.Deflated.end(), output.data(), output.data() + (output.size() - z.avail_out));
      more = z.avail_out == 0 || z.avail_in != 0 || (flush == Z_FINISH && result != Z_STREAM_END);
    }
  }
  deflateEnd(&z);
}

// The picture as a PNG file: 8-bit RGB, or RGBA when the picture has an alpha channel, without
// interlacing.
std::vector<uint8_t> PngBytes(const QImage& picture) {
  const bool alpha = picture.hasAlphaChannel();
  const int width = picture.width();
  const int height = picture.height();

  const int bands = std::clamp(height / MinBandRows, 1, MaxBands);
  std::vector<Band> parts(static_cast<std::size_t>(bands));
  for (int b = 0; b < bands; ++b) {
    parts[static_cast<std::size_t>(b)].FirstRow = height * b / bands;
    parts[static_cast<std::size_t>(b)].Rows = height * (b + 1) / bands - height * b / bands;
  }
  auto compress = [&](std::size_t b) { CompressBand(picture, alpha, b + 1 == parts.size(), parts[b]); };
  {
    std::vector<std::jthread> helpers;
    try {
      for (std::size_t b = 1; b < parts.size(); ++b)
        helpers.emplace_back(compress, b);
    } catch (const std::system_error&) {
      // The bands no thread took are compressed below, one after the other.
    }
    compress(0);
    for (std::size_t b = helpers.size() + 1; b < parts.size(); ++b)
      compress(b);
  }

  std::vector<uint8_t> stream = {0x78, 0x01};  // deflate with a 32 KiB window, fastest level
  uLong adler = adler32(0L, nullptr, 0);
  for (const Band& band : parts) {
    if (band.Failed) return {};
    stream.insert(stream.end(), band.Deflated.begin(), band.Deflated.end());
    adler = adler32_combine(adler, band.Adler, static_cast<z_off_t>(band.RawBytes));
  }
  PutBigEndian(stream, static_cast<uint32_t>(adler));

  std::vector<uint8_t> header;
  PutBigEndian(header, static_cast<uint32_t>(width));
  PutBigEndian(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {8, static_cast<uint8_t>(alpha ? 6 : 2), 0, 0, 0});
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", stream);
  PutChunk(png, "IEND", {});
  return png;
}

}  // namespace

void SavePng(const QImage& picture, const std::string& path) {
  const std::vector<uint8_t> png = picture.isNull() ? std::vector<uint8_t>{} : PngBytes(picture);
  if (png.empty()) throw InputOutputError(path + ": the picture cannot be encoded as PNG");
  WriteFileAtomic(path, png);
}

}  // namespace velmora
