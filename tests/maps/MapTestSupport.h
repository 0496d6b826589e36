#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "electrograms/DrawingLayer.h"
#include "electrograms/MarkTable.h"
#include "maps/MapBuf.h"
#include "recording/ElectrodeMatrix.h"
#include "support/RecordingCanvas.h"

namespace velmora::testing {

// A cols x rows grid filled row by row with electrodes first, first + 1, ...
inline ElectrodeMatrix GridMatrix(int cols, int rows, int first = 17, double distance = 1.0) {
  ElectrodeMatrix m;
  m.NrMatrixCols = cols;
  m.NrMatrixRows = rows;
  m.EleDistance = distance;
  int e = first;
  for (int y = 1; y <= rows; ++y) {
    for (int x = 1; x <= cols && e <= 256; ++x, ++e) {
      m.MatrixCol[e] = x;
      m.MatrixRow[e] = y;
      m.Grid(x, y) = e;
    }
  }
  m.NrElectrodes = e - first;
  return m;
}

inline int AddMark(MarkTable& marks, int electrode, int type, int32_t time, int shown = 1) {
  const int k = ++marks.NrMarks;
  MarkRecord& m = marks[k];
  m.EleNr = static_cast<int16_t>(electrode);
  m.Type = static_cast<int16_t>(type);
  m.Time = time;
  m.Attribute = 1;
  m.Shown = static_cast<int16_t>(shown);
  return k;
}

// A map of cols x rows whose cell (x, y) holds values[y - 1][x - 1].
inline MapBuf MapOf(const std::vector<std::vector<int32_t>>& values) {
  MapBuf map;
  for (std::size_t y = 0; y < values.size(); ++y) {
    for (std::size_t x = 0; x < values[y].size(); ++x) {
      map.Cell(static_cast<int>(x) + 1, static_cast<int>(y) + 1).Value = values[y][x];
    }
  }
  return map;
}

// A drawing layer drawing on display A only, a recording canvas of the given size.
struct LayerOnA {
  explicit LayerOnA(int width = 800, int height = 600) : CanvasA(width, height) {
    Dsp.SetCanvases(&CanvasA, &CanvasB);
    Dsp.DrawToA = true;
  }
  LayerOnA(const LayerOnA&) = delete;
  LayerOnA& operator=(const LayerOnA&) = delete;
  RecordingCanvas CanvasA;
  RecordingCanvas CanvasB;
  DrawingLayer Dsp;

  std::vector<RecordingCanvas::Primitive> Lines() const {
    std::vector<RecordingCanvas::Primitive> lines;
    for (const auto& p : CanvasA.Drawn) {
      if (p.What == RecordingCanvas::Kind::Line) lines.push_back(p);
    }
    return lines;
  }
};

}  // namespace velmora::testing
