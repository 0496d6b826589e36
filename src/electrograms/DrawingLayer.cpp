/*
 * Passes each drawing call through ForEachSelected, so it reaches display A, then B, and does
 * nothing when neither is selected with a canvas set. Pen, brush and font state lives in the
 * canvases, not in this layer: a setting reaches only those selected at that moment, so a painter
 * that switches DrawToA or DrawToB afterwards has to set its tools again.
 */
#include "electrograms/DrawingLayer.h"

namespace velmora {

void DrawingLayer::DspLine(int x1, int y1, int x2, int y2) {
  ForEachSelected([&](Canvas& c) { c.Line(x1, y1, x2, y2); });
}

void DrawingLayer::DspRectangle(int x1, int y1, int x2, int y2) {
  ForEachSelected([&](Canvas& c) { c.Rectangle(x1, y1, x2, y2); });
}

void DrawingLayer::DspEllipse(int x1, int y1, int x2, int y2) {
  ForEachSelected([&](Canvas& c) { c.Ellipse(x1, y1, x2, y2); });
}

void DrawingLayer::DspPenColor(Color color) {
  ForEachSelected([&](Canvas& c) { c.SetPenColor(color); });
}

void DrawingLayer::DspPenWidth(int width) {
  ForEachSelected([&](Canvas& c) { c.SetPenWidth(width); });
}

void DrawingLayer::DspPenMode(PenMode mode) {
  ForEachSelected([&](Canvas& c) { c.SetPenMode(mode); });
}

void DrawingLayer::DspBrushColor(Color color) {
  ForEachSelected([&](Canvas& c) { c.SetBrushColor(color); });
}

void DrawingLayer::DspBrushStyle(BrushStyle style) {
  ForEachSelected([&](Canvas& c) { c.SetBrushStyle(style); });
}

void DrawingLayer::DspTextOut(int x, int y, const std::string& text, Color color) {
  ForEachSelected([&](Canvas& c) {
    // TextOut takes no colour, so the font colour goes first; it stays on the canvas after the
    // call.
    c.SetFontColor(color);
    c.TextOut(x, y, text);
  });
}

void DrawingLayer::DspTextRect(int x1, int y1, int x2, int y2, int x, int y, const std::string& text,
                               Color color) {
  ForEachSelected([&](Canvas& c) {
    c.SetFontColor(color);
    c.TextRect(x1, y1, x2, y2, x, y, text);
  });
}

void DrawingLayer::DspFontStyle(FontStyle style) {
  ForEachSelected([&](Canvas& c) { c.SetFontStyle(style); });
}

void DrawingLayer::DspResetTools() {
  ForEachSelected([](Canvas& c) {
    c.SetPenColor(clBlack);
    c.SetPenWidth(1);
    c.SetPenMode(PenMode::Copy);
    c.SetBrushColor(clWhite);
    c.SetBrushStyle(BrushStyle::Solid);
    c.SetFontStyle({});
    c.SetFontColor(clBlack);
  });
}

}  // namespace velmora
