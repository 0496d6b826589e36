/*
 * Keeps a list of drawing calls instead of painting pixels, so that a test can check what was
 * drawn. The setters just store the current pen, brush and font; a drawing call builds a Primitive
 * with Shape, and Add stamps the stored state on it and appends it to Drawn in call order. State
 * must therefore be set before the call it is meant for. Coordinates are kept as passed, even
 * outside the canvas, and Drawn grows until the test empties it.
 */
#pragma once

#include <string>
#include <vector>

#include "electrograms/Canvas.h"

namespace velmora::testing {

// Lists the primitives drawn on it, with the pen, brush and font they were drawn with.
class RecordingCanvas : public Canvas {
 public:
  enum class Kind { Line, Rectangle, Ellipse, Polyline, Text };
  struct Primitive {
    Kind What = Kind::Line;
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    std::vector<Point> Points;
    std::string Text;
    bool Clipped = false;  // text cut to the rectangle ClipX1, ClipY1, ClipX2, ClipY2
    int ClipX1 = 0, ClipY1 = 0, ClipX2 = 0, ClipY2 = 0;
    Color Pen = 0;
    int PenWidth = 1;
    PenMode Mode = PenMode::Copy;
    Color Brush = 0;
    BrushStyle Fill = BrushStyle::Solid;
    Color Font = 0;
    FontStyle Style;
    // Compares the stamped state too, so two equal texts drawn with different pens count as
    // different.
    bool operator==(const Primitive&) const = default;
  };

  RecordingCanvas(int width = 800, int height = 600) : width_(width), height_(height) {}

  std::vector<Primitive> Drawn;
  Color PenColor = clBlack;
  int PenWidthValue = 1;
  PenMode Mode = PenMode::Copy;
  Color BrushColor = clWhite;
  BrushStyle Brush = BrushStyle::Solid;
  FontStyle Style;
  Color FontColor = clBlack;

  void SetPenColor(Color color) override { PenColor = color; }
  void SetPenWidth(int width) override { PenWidthValue = width; }
  void SetPenMode(PenMode mode) override { Mode = mode; }
  void SetBrushColor(Color color) override { BrushColor = color; }
  void SetBrushStyle(BrushStyle style) override { Brush = style; }
  void SetFontStyle(FontStyle style) override { Style = style; }
  void SetFontColor(Color color) override { FontColor = color; }

  void Line(int x1, int y1, int x2, int y2) override { Add(Shape(Kind::Line, x1, y1, x2, y2)); }
  void Rectangle(int x1, int y1, int x2, int y2) override { Add(Shape(Kind::Rectangle, x1, y1, x2, y2)); }
  void Ellipse(int x1, int y1, int x2, int y2) override { Add(Shape(Kind::Ellipse, x1, y1, x2, y2)); }
  void Polyline(std::span<const Point> points) override {
    // The span just views the caller's points, so they are copied; the corner coordinates stay 0.
    Primitive p = Shape(Kind::Polyline, 0, 0, 0, 0);
    p.Points.assign(points.begin(), points.end());
    Add(std::move(p));
  }
  void TextOut(int x, int y, const std::string& text) override {
    // The text position goes in X1, Y1; X2, Y2 stay 0, as no extent is measured.
    Primitive p = Shape(Kind::Text, x, y, 0, 0);
    p.Text = text;
    Add(std::move(p));
  }
  void TextRect(int x1, int y1, int x2, int y2, int x, int y, const std::string& text) override {
    Primitive p = Shape(Kind::Text, x, y, 0, 0);
    p.Text = text;
    p.Clipped = true;
    p.ClipX1 = x1;
    p.ClipY1 = y1;
    p.ClipX2 = x2;
    p.ClipY2 = y2;
    Add(std::move(p));
  }
  // Text measured as 7 pixels a character in a 16-pixel line.
  int TextWidth(const std::string& text) override { return static_cast<int>(text.size()) * 7; }
  int TextHeight(const std::string&) override { return 16; }
  // Changes the reported size and leaves what was already drawn as it is.
  void Resize(int width, int height) {
    width_ = width;
    height_ = height;
  }
  int Width() const override { return width_; }
  int Height() const override { return height_; }

 private:
  static Primitive Shape(Kind what, int x1, int y1, int x2, int y2) {
    Primitive p;
    p.What = what;
    p.X1 = x1;
    p.Y1 = y1;
    p.X2 = x2;
    p.Y2 = y2;
    return p;
  }
  void Add(Primitive p) {
    p.Pen = PenColor;
    p.PenWidth = PenWidthValue;
    p.Mode = Mode;
    // The names cross here: the primitive's Brush is the colour and its Fill the style, while the
    // canvas keeps the style in Brush.
    p.Brush = BrushColor;
    p.Fill = Brush;
    p.Font = FontColor;
    p.Style = Style;
    Drawn.push_back(std::move(p));
  }

  int width_;
  int height_;
};

}  // namespace velmora::testing
