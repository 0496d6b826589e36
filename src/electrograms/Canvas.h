#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace velmora {

// Colours are 24-bit values written 0x00BBGGRR.
using Color = uint32_t;
inline constexpr Color clBlack = 0x00000000;
inline constexpr Color clWhite = 0x00FFFFFF;
inline constexpr Color clRed = 0x000000FF;
inline constexpr Color clBlue = 0x00FF0000;
inline constexpr Color clFuchsia = 0x00FF00FF;
inline constexpr Color clGreen = 0x00008000;
inline constexpr Color clLime = 0x0000FF00;
inline constexpr Color clNavy = 0x00800000;

enum class PenMode { Copy, Xor, Not };
enum class BrushStyle { Solid, Clear };

struct FontStyle {
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool StrikeOut = false;
  bool operator==(const FontStyle&) const = default;
};

// Columns [Begin, End) of a canvas.
struct Columns {
  int Begin;
  int End;
  bool operator==(const Columns&) const = default;
};

struct Point {
  int32_t X = 0;
  int32_t Y = 0;
  bool operator==(const Point&) const = default;
};

// How far the pixels of a text may reach left or right of its cell: glyph overhangs and italics.
// In height, plain text stays inside its cell.
inline constexpr int TextOverhang = 4;

// A surface to draw on: a display's backing image, a printer page, or a recording of the calls in
// tests. It keeps its own pen, brush and font between calls.
class Canvas {
 public:
  virtual ~Canvas() = default;

  virtual void SetPenColor(Color color) = 0;
  virtual void SetPenWidth(int width) = 0;
  virtual void SetPenMode(PenMode mode) = 0;
  virtual void SetBrushColor(Color color) = 0;
  virtual void SetBrushStyle(BrushStyle style) = 0;
  virtual void SetFontStyle(FontStyle style) = 0;
  virtual void SetFontColor(Color color) = 0;

  // A line from (x1, y1) to (x2, y2); the end point itself is not drawn.
  virtual void Line(int x1, int y1, int x2, int y2) = 0;
  // Outline with the pen, inside filled with the brush; right and bottom edges exclusive.
  virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
  virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;
  virtual void Polyline(std::span<const Point> points) = 0;
  // Whether Polyline, with the pen as it is now, sets exactly the pixels Line sets for its
  // segments one by one and nothing else: then a painter may hand it any polyline whose segments
  // cover the same pixels, such as a long trace cut down to the few points that matter per column.
  virtual bool SetsSegmentPixels() const { return false; }
  // Text with its top-left corner at (x, y), on a cell painted with the brush.
  virtual void TextOut(int x, int y, const std::string& text) = 0;
  // The same, cut to the rectangle (x1, y1)-(x2, y2) with its right and bottom edges exclusive:
  // nothing of the text or its cell is drawn outside it.
  virtual void TextRect(int x1, int y1, int x2, int y2, int x, int y, const std::string& text) = 0;
  virtual int TextWidth(const std::string& text) = 0;
  // What a drawing hides of what was drawn before it, for painters that leave out what nothing
  // would show; empty where the canvas does not know. The cell TextOut paints for the text with
  // the brush, from x: its width.
  virtual int TextCellWidth(const std::string& /*text*/) { return 0; }
  // The columns a vertical line at x with the current pen but `width` wide paints over every row
  // from its start to its end.
  virtual Columns VerticalLineColumns(int x, int /*width*/) { return {x, x}; }
  virtual int TextHeight(const std::string& text) = 0;

  virtual int Width() const = 0;
  virtual int Height() const = 0;
};

}  // namespace velmora
