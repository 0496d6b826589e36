#pragma once

#include <vector>

#include "output/PrintLayout.h"
#include "support/RecordingCanvas.h"

namespace velmora::testing {

// A panel 2000 pixels wide and 1200 high at (200, 500).
inline constexpr PrintPanelArea PrintTestPanel{200, 2000, 500, 1200};

// The primitives of one kind, in the order drawn.
inline std::vector<RecordingCanvas::Primitive> OfKind(const RecordingCanvas& canvas,
                                                      RecordingCanvas::Kind kind) {
  std::vector<RecordingCanvas::Primitive> found;
  for (const auto& p : canvas.Drawn) {
    if (p.What == kind) found.push_back(p);
  }
  return found;
}

}  // namespace velmora::testing
