/*
 * Gives painters a drawing surface that rasterizes nothing, so their own work can be timed.
 * Setters of pen, brush and font discard their values, while each drawing call adds one to a
 * running total. Nothing here resets the totals, so a caller divides by its iterations or
 * subtracts an earlier reading.
 */
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "electrograms/Canvas.h"

namespace velmora {

// Counts primitives and polyline points; measures text as the test canvas does.
class CountingCanvas : public Canvas {
 public:
  int64_t Primitives = 0;
  int64_t Points = 0;

  void SetPenColor(Color) override {}
  void SetPenWidth(int) override {}
  void SetPenMode(PenMode) override {}
  void SetBrushColor(Color) override {}
  void SetBrushStyle(BrushStyle) override {}
  void SetFontStyle(FontStyle) override {}
  void SetFontColor(Color) override {}
  void Line(int, int, int, int) override { ++Primitives; }
  void Rectangle(int, int, int, int) override { ++Primitives; }
  void Ellipse(int, int, int, int) override { ++Primitives; }
  void Polyline(std::span<const Point> points) override {
    ++Primitives;
    Points += static_cast<int64_t>(points.size());
  }
  void TextOut(int, int, const std::string&) override { ++Primitives; }
  void TextRect(int, int, int, int, int, int, const std::string&) override { ++Primitives; }
  // Seven units for each byte, so "12.5" measures 28 and a two-byte UTF-8 character measures 14.
  int TextWidth(const std::string& text) override { return static_cast<int>(text.size()) * 7; }
  int TextHeight(const std::string&) override { return 16; }
  int Width() const override { return 1280; }
  int Height() const override { return 900; }
};

}  // namespace velmora
