#pragma once

#include <cstdint>
#include <string>

#include "electrograms/DrawingLayer.h"
#include "electrograms/ElgSettings.h"
#include "maps/MapSettings.h"
#include "recording/ElectrodeMatrix.h"
#include "recording/Numeric.h"

namespace velmora {

// The whole paint box white.
void ClearMap(DrawingLayer& dsp, const MapGeometry& geometry);

// Brush and pen in the cell's colour and, when the colours are shown, the cell at (x0, y0) filled.
// The digits leave the brush clear, so every cell sets it again.
void FillCell(DrawingLayer& dsp, const MapGeometry& geometry, const MapSettings& settings, int x0, int y0,
              Color color);

// The text of a cell: integer kinds in ms or, by DigitType 1..4, in seconds with 3..0 decimals;
// real kinds by DigitTypeReal 1..4 with 3..0 decimals, otherwise the rounded value.
std::string CellDigitsText(const MapSettings& settings, const NumberFormat& format, int32_t value,
                           double realValue, bool isReal);
// The same text with the digit type of the cell's kind given (DigitType or DigitTypeReal): the
// printed map and the matrix text file write their cells with it, as the screen shows them.
std::string CellText(int32_t digitType, const NumberFormat& format, int32_t value, double realValue,
                     bool isReal);

// The text of a cell, black on the cell, centred in the cell at (x0, y0) and cut to it.
void DrawCellDigits(DrawingLayer& dsp, const MapGeometry& geometry, const MapSettings& settings,
                    const NumberFormat& format, int x0, int y0, int32_t value, double realValue, bool isReal);

// The outline of every electrode's cell.
void DrawMapGrid(DrawingLayer& dsp, const MapGeometry& geometry, const ElectrodeMatrix& matrix);

// Both diagonals of electrode e's cell in black; nothing for an electrode without a cell.
void CrossCell(DrawingLayer& dsp, const MapGeometry& geometry, const ElectrodeMatrix& matrix, int e);

// The cells of the electrodes shown as traces, outlined 2 px wide on the display that shows a map
// (B's when both do, none when neither does). The drawing targets are restored afterwards.
void OutlineShownElectrodes(DrawingLayer& dsp, const MapGeometry& geometry, const ElectrodeMatrix& matrix,
                            const TraceSelection& traces, bool mapOnA, bool mapOnB);

}  // namespace velmora
