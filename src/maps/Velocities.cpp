/*
 * Turns the times of the map's cells into conduction arrows, draws them and counts them.
 * CalcVelocities is the way in: it compares its inputs with the key stored in the VelBuf and runs
 * ComputeVelocities only when something differs. That clears the records of the grid and then
 * hands over to the adaptive or the plain fit, or works out the squares itself. The drawing and
 * counting functions compute nothing and only read the records, so CalcVelocities has to run
 * first, with the same matrix and geometry. A Speed of NoValue is what tells them that a record
 * holds no arrow.
 */
#include "maps/Velocities.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "maps/CellGeometry.h"
#include "maps/VelocityAdaptive.h"
#include "maps/VelocityFit.h"
#include "recording/Numeric.h"

namespace velmora {
namespace {

// Arrows of fits below the quality threshold, when they are shown at all.
constexpr Color PoorFitGrey = 0x00A0A0A0;

// The marks of what the adaptive fit found (colours as 0x00BBGGRR).
constexpr Color CollisionColor = 0x00A000A0;  // purple
constexpr Color BlockColor = 0x00000000;      // black
constexpr Color GapColor = 0x00505050;        // dark grey

}  // namespace

// Level and upright arrows get barbs h pixels back and h to each side; oblique ones get barbs of
// length h, turned 0.5 radian to either side of the shaft. From (0,0) to (10,10) with h = 5 the
// ends are (5,9) and (9,5).
ArrowHead CalcArrowHead(Point base, Point tip, int32_t h) {
  // Without a direction both barbs shrink to the tip; the level case below would otherwise give a
  // point a head facing left.
  if (base == tip) return {tip, tip};
  if (base.Y == tip.Y) {
    if (tip.X > base.X) return {{tip.X - h, tip.Y + h}, {tip.X - h, tip.Y - h}};
    return {{tip.X + h, tip.Y + h}, {tip.X + h, tip.Y - h}};
  }
  if (base.X == tip.X) {
    if (tip.Y > base.Y) return {{tip.X - h, tip.Y - h}, {tip.X + h, tip.Y - h}};
    return {{tip.X + h, tip.Y + h}, {tip.X - h, tip.Y + h}};
  }
  // Display coordinates: y grows downward.
  const double phi = std::atan2(static_cast<double>(tip.Y) - base.Y, static_cast<double>(tip.X) - base.X);
  const auto back = [&](double angle) {
    return Point{tip.X - Round(h * std::cos(angle)), tip.Y - Round(h * std::sin(angle))};
  };
  const Point minus = back(phi - 0.5);
  const Point plus = back(phi + 0.5);
  // Only the order of the two ends changes here, not the shape of the head.
  if (tip.X < base.X && tip.Y < base.Y) return {plus, minus};
  return {minus, plus};
}

// The y difference is taken as base minus tip, since display y grows downward and 90 has to mean
// up. An arrow straight down gives -90 from atan2 and so 270; the result lies in 0 up to but not
// including 360.
double CalcArrowAngle(Point base, Point tip) {
  if (base == tip) return 0;
  const double degrees =
      std::atan2(static_cast<double>(base.Y) - tip.Y, static_cast<double>(tip.X) - base.X) * 180 /
      std::numbers::pi;
  return degrees < 0 ? degrees + 360 : degrees;
}

// Sets the pixel fields only. Speed stays as it was, so the record does not become an arrow by
// this call alone.
void SetArrowPixels(VelRecord& r, Point base, Point tip, const ArrowHead& head) {
  r.BaseX = base.X;
  r.BaseY = base.Y;
  r.TipX = tip.X;
  r.TipY = tip.Y;
  r.HeadAX = head.A.X;
  r.HeadAY = head.A.Y;
  r.HeadBX = head.B.X;
  r.HeadBY = head.B.Y;
}

namespace {

// Whatever a velocity method reads must be copied here and be a member of VelKey; an input left
// out could change while the old arrows are kept. The geometry belongs to it because the records
// hold pixels.
VelKey KeyOf(const MapBuf& times, const ElectrodeMatrix& matrix, const MapGeometry& geometry,
             const MapSettings& settings) {
  VelKey key;
  // Sets this key apart from a fresh or invalidated one, whatever the other members hold.
  key.Valid = true;
  for (std::size_t i = 0; i < times.Cells.size(); ++i)
    key.Times[i] = times.Cells[i].Value;
  key.NrMatrixCols = matrix.NrMatrixCols;
  key.NrMatrixRows = matrix.NrMatrixRows;
  key.EleDistance = matrix.EleDistance;
  key.MapX0 = geometry.MapX0;
  key.MapY0 = geometry.MapY0;
  key.CellWidth = geometry.CellWidth;
  key.CellHeight = geometry.CellHeight;
  key.Method = settings.VelocityMethod;
  key.IncVel = settings.IncVel;
  key.SetMaxCondVel = settings.SetMaxCondVel;
  key.MaxCondVel = settings.MaxCondVel;
  key.ArrowSize = settings.ArrowSize;
  key.FitRadius = settings.FitRadius;
  key.FitMinNeighbours = settings.FitMinNeighbours;
  key.FitMinQuality = settings.FitMinQuality;
  key.FitPoorGrey = settings.FitPoorGrey;
  return key;
}

void ComputeVelocities(const MapBuf& times, const ElectrodeMatrix& matrix, const MapGeometry& geometry,
                       const MapSettings& settings, VelBuf& vel);

}  // namespace

void CalcVelocities(const MapBuf& times, const ElectrodeMatrix& matrix, const MapGeometry& geometry,
                    const MapSettings& settings, VelBuf& vel) {
  VelKey key = KeyOf(times, matrix, geometry, settings);
  if (vel.Key == key) return;
  // A computation cut short leaves no key behind that claims its records.
  vel.Key.Valid = false;
  ComputeVelocities(times, matrix, geometry, settings, vel);
  ++vel.Computations;
  // Stored last, once the records are complete.
  vel.Key = key;
}

namespace {

void ComputeVelocities(const MapBuf& times, const ElectrodeMatrix& matrix, const MapGeometry& geometry,
                       const MapSettings& settings, VelBuf& vel) {
  const int nX = MapCols(matrix);
  const int nY = MapRows(matrix);
  // Every method starts from cleared records, so gaps and marks of an earlier adaptive run do not
  // show up under another method. Pixels and Direction keep old values, which mean nothing while
  // Speed is NoValue. Cells outside the grid are left alone.
  for (int x = 1; x <= nX; ++x) {
    for (int y = 1; y <= nY; ++y) {
      VelRecord& r = vel.Cell(x, y);
      r.Speed = NoValue;
      r.Quality = NoValue;
      r.Poor = false;
      r.Gap = VelGap::None;
      r.Marks = 0;
    }
  }
  if (settings.VelocityMethod == VelMethod::Adaptive) {
    CalcAdaptiveVelocities(times, matrix, geometry, settings, vel);
    return;
  }
  // Any method other than Adaptive and Squares ends up here, so a new one needs its own branch
  // before this.
  if (settings.VelocityMethod != VelMethod::Squares) {
    CalcFitVelocities(times, matrix, geometry, settings, vel);
    return;
  }
  const int s = settings.IncVel;
  const double d = matrix.EleDistance;
  // A step below one electrode or no distance between electrodes has no gradient to speak of;
  // the squares would divide by zero or reach outside the grid.
  if (s < 1 || !(d > 0)) return;

  // Stopping s short of the edge keeps the far corners inside the grid: 16 columns with s = 2 end
  // at x = 14. When s reaches the grid size there are no squares.
  for (int x = 1; x <= nX - s; ++x) {
    for (int y = 1; y <= nY - s; ++y) {
      // The corners: a bottom left, b bottom right, c top right, e top left.
      const double a = times.Cell(x, y + s).Value;
      const double b = times.Cell(x + s, y + s).Value;
      const double c = times.Cell(x + s, y).Value;
      const double e = times.Cell(x, y).Value;
      // Negative covers the empty and the excluded cells.
      if (a < 0 || b < 0 || c < 0 || e < 0) continue;
      // Mean rise in time from the left to the right side per unit of distance; gy does the same
      // from top to bottom. With s = 1, d = 2, 10 on the left and 14 on the right, gx is 8 / 4 = 2
      // and gy is 0.
      const double gx = ((b + c) - (a + e)) / (2 * s * d);
      const double gy = ((a + b) - (c + e)) / (2 * s * d);
      const double g = gx * gx + gy * gy;
      // Equal times have no direction, nor do corners that cancel out, such as 5 and 10 on
      // opposite diagonals; dividing by g would fail.
      if (g == 0) continue;
      // Dividing the gradient by its squared length gives a vector towards later times whose
      // length is one over the slope: a gradient of 2 gives 0.5, a speed of 50 after the factor
      // 100.
      const double vx = gx / g;
      const double vy = gy / g;
      const double speed = std::sqrt(vx * vx + vy * vy) * 100;
      // A speed equal to the limit is dropped too.
      if (settings.SetMaxCondVel && speed >= settings.MaxCondVel) continue;

      const GridCell cell = CalcGridCell(geometry, x, y);
      // Each step beyond one moves the base half a cell further, which keeps it in the middle of
      // the larger square.
      const Point base{cell.X1 + Round((s - 1) * static_cast<double>(geometry.CellWidth) / 2),
                       cell.Y1 + Round((s - 1) * static_cast<double>(geometry.CellHeight) / 2)};
      const Point tip{base.X + Round(vx * settings.ArrowSize), base.Y + Round(vy * settings.ArrowSize)};
      const ArrowHead head = CalcArrowHead(base, tip, 5);
      VelRecord& r = vel.Cell(x, y);
      r.Speed = speed;
      // Taken from the rounded pixels, so it matches the drawn line; a tip that rounds onto the
      // base gives 0.
      r.Direction = CalcArrowAngle(base, tip);
      SetArrowPixels(r, base, tip, head);
    }
  }
}

}  // namespace

void DrawVelocityArrows(DrawingLayer& dsp, const ElectrodeMatrix& matrix, const VelBuf& vel) {
  const int nX = MapCols(matrix);
  const int nY = MapRows(matrix);
  for (int x = 1; x <= nX; ++x) {
    for (int y = 1; y <= nY; ++y) {
      const VelRecord& r = vel.Cell(x, y);
      // An arrow too short to cover a pixel is skipped, though its record keeps its speed.
      if (r.Speed == NoValue || (r.BaseX == r.TipX && r.BaseY == r.TipY)) continue;
      dsp.DspPenColor(r.Poor ? PoorFitGrey : clBlack);
      dsp.DspLine(r.BaseX, r.BaseY, r.TipX, r.TipY);
      dsp.DspLine(r.TipX, r.TipY, r.HeadAX, r.HeadAY);
      dsp.DspLine(r.TipX, r.TipY, r.HeadBX, r.HeadBY);
    }
  }
}

void DrawVelocityMarks(DrawingLayer& dsp, const ElectrodeMatrix& matrix, const MapGeometry& geometry,
                       const VelBuf& vel) {
  const int nX = MapCols(matrix);
  const int nY = MapRows(matrix);
  const int w = geometry.CellWidth;
  const int h = geometry.CellHeight;
  // Marks in proportion to the cells, never below a few pixels.
  const int ring = std::max(3, std::min(w, h) / 3);
  const int small = std::max(2, std::min(w, h) / 8);
  bool any = false;
  // Looks for anything to draw first, so that a table without findings returns before a drawing
  // tool is touched.
  for (int x = 1; x <= nX && !any; ++x) {
    for (int y = 1; y <= nY; ++y) {
      if (vel.Cell(x, y).Marks != 0 || vel.Cell(x, y).Gap != VelGap::None) {
        any = true;
        break;
      }
    }
  }
  if (!any) return;
  // The marks set every tool they draw with, and leave the tools as they found them: reset.
  dsp.DspBrushStyle(BrushStyle::Clear);
  for (int x = 1; x <= nX; ++x) {
    for (int y = 1; y <= nY; ++y) {
      const VelRecord& r = vel.Cell(x, y);
      const GridCell cell = CalcGridCell(geometry, x, y);
      const int cx = cell.CenterX, cy = cell.CenterY;
      const int right = cell.X0 + w, bottom = cell.Y0 + h;
      if (r.Marks & VelMarkCollisionRight) {
        dsp.DspPenColor(CollisionColor);
        dsp.DspPenWidth(3);
        dsp.DspLine(right, cell.Y0, right, bottom);
      }
      if (r.Marks & VelMarkCollisionDown) {
        dsp.DspPenColor(CollisionColor);
        dsp.DspPenWidth(3);
        dsp.DspLine(cell.X0, bottom, right, bottom);
      }
      // Back to thin after the collision lines; the block lines and the gap marks below rely on
      // it.
      dsp.DspPenWidth(1);
      if (r.Marks & VelMarkBlockRight) {
        dsp.DspPenColor(BlockColor);
        // Two thin lines on either side of the border tell a block from the single thick line of a
        // collision.
        dsp.DspLine(right - 1, cell.Y0, right - 1, bottom);
        dsp.DspLine(right + 1, cell.Y0, right + 1, bottom);
      }
      if (r.Marks & VelMarkBlockDown) {
        dsp.DspPenColor(BlockColor);
        dsp.DspLine(cell.X0, bottom - 1, right, bottom - 1);
        dsp.DspLine(cell.X0, bottom + 1, right, bottom + 1);
      }
      if (r.Marks & VelMarkPacemaker) {
        // White within black shows on every colour of the map.
        dsp.DspPenColor(clBlack);
        dsp.DspPenWidth(4);
        dsp.DspEllipse(cx - ring, cy - ring, cx + ring + 1, cy + ring + 1);
        dsp.DspPenColor(clWhite);
        dsp.DspPenWidth(2);
        dsp.DspEllipse(cx - ring, cy - ring, cx + ring + 1, cy + ring + 1);
        dsp.DspPenWidth(1);
      }
      // A gap is drawn only where there is no arrow, so a poor fit shown in grey gets no cross.
      // The marks above are drawn either way.
      if (r.Speed != NoValue) continue;
      dsp.DspPenColor(GapColor);
      switch (r.Gap) {
        case VelGap::FewNeighbours:
          dsp.DspBrushColor(GapColor);
          dsp.DspBrushStyle(BrushStyle::Solid);
          dsp.DspEllipse(cx - small, cy - small, cx + small + 1, cy + small + 1);
          // Restored at once, or the rings of later cells would be filled.
          dsp.DspBrushStyle(BrushStyle::Clear);
          break;
        case VelGap::PoorFit:
          dsp.DspLine(cx - small, cy - small, cx + small + 1, cy + small + 1);
          dsp.DspLine(cx - small, cy + small, cx + small + 1, cy - small - 1);
          break;
        case VelGap::Collision:
          dsp.DspPenColor(CollisionColor);
          dsp.DspPenWidth(2);
          dsp.DspLine(cx - small, cy, cx + small + 1, cy);
          dsp.DspPenWidth(1);
          break;
        case VelGap::Pacemaker:  // its ring says it
        case VelGap::None:
          break;
      }
    }
  }
  dsp.DspResetTools();
}

// A cell counts once at most: as an arrow if it has a speed, grey and undrawably short ones
// included, otherwise by its gap. Cells with neither are left out, so the counts need not add up
// to the grid.
VelocityCounts CountVelocities(const VelBuf& vel, const ElectrodeMatrix& matrix) {
  VelocityCounts counts;
  for (int x = 1; x <= MapCols(matrix); ++x) {
    for (int y = 1; y <= MapRows(matrix); ++y) {
      const VelRecord& r = vel.Cell(x, y);
      if (r.Speed != NoValue) {
        ++counts.Arrows;
        continue;
      }
      switch (r.Gap) {
        case VelGap::FewNeighbours:
          ++counts.FewNeighbours;
          break;
        case VelGap::PoorFit:
          ++counts.PoorFit;
          break;
        case VelGap::Pacemaker:
          ++counts.Pacemaker;
          break;
        case VelGap::Collision:
          ++counts.Collision;
          break;
        case VelGap::None:
          break;
      }
    }
  }
  return counts;
}

}  // namespace velmora
