#pragma once

#include <string>

#include "electrograms/Canvas.h"

namespace velmora {

// Mirrors every drawing primitive onto display A's and/or display B's canvas, A first, as chosen
// by DrawToA and DrawToB, so one painter can draw either display or both without knowing which.
class DrawingLayer {
 public:
  bool DrawToA = false;
  bool DrawToB = false;

  void SetCanvases(Canvas* a, Canvas* b) {
    canvasA_ = a;
    canvasB_ = b;
  }
  Canvas* CanvasA() const { return canvasA_; }
  Canvas* CanvasB() const { return canvasB_; }

  void DspLine(int x1, int y1, int x2, int y2);
  void DspRectangle(int x1, int y1, int x2, int y2);
  void DspEllipse(int x1, int y1, int x2, int y2);
  void DspPenColor(Color color);
  void DspPenWidth(int width);
  void DspPenMode(PenMode mode);
  void DspBrushColor(Color color);
  void DspBrushStyle(BrushStyle style);
  void DspTextOut(int x, int y, const std::string& text, Color color);
  // Text cut to the rectangle (x1, y1)-(x2, y2), right and bottom edges exclusive.
  void DspTextRect(int x1, int y1, int x2, int y2, int x, int y, const std::string& text, Color color);
  void DspFontStyle(FontStyle style);
  // Pen black, one pixel wide, copying; brush solid white; font plain and black. A canvas keeps
  // what the painter before left on it (a clear brush, an italic font, a wide pen), so every
  // painter of a whole view starts from here.
  void DspResetTools();

  // Calls f on each selected canvas, A first; for primitives the layer does not mirror itself,
  // such as the polyline of a trace.
  template <typename F>
  void ForEachSelected(F&& f) {
    if (DrawToA && canvasA_ != nullptr) f(*canvasA_);
    if (DrawToB && canvasB_ != nullptr) f(*canvasB_);
  }

 private:
  Canvas* canvasA_ = nullptr;
  Canvas* canvasB_ = nullptr;
};

}  // namespace velmora
