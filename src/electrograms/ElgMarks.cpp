#include "electrograms/ElgMarks.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "electrograms/LabelCover.h"
#include "recording/Numeric.h"
#include "recording/SampleTime.h"

namespace velmora {

namespace {

constexpr int16_t SlowWave = 1;
constexpr int16_t Spike = 2;
constexpr int16_t Reference = -1;

// The electrode a mark belongs to: its number read as unsigned 16-bit, or 0 outside 1..256.
int32_t ElectrodeOfMark(const MarkRecord& mark) {
  const int32_t e = static_cast<uint16_t>(mark.EleNr);
  return e <= MaxChannels ? e : 0;
}

int32_t NrSlots(const MarkTable& marks) {
  return std::clamp(marks.NrMarks, 0, MaxMarks);
}

bool InTimeWindow(int32_t time, int32_t begTime, int32_t winTime) {
  return begTime <= time && int64_t{time} <= int64_t{begTime} + winTime;
}

Color MarkPenColor(int32_t type) {
  switch (type) {
    case Reference:
      return clBlack;
    case SlowWave:
      return clRed;
    case Spike:
      return clBlue;
    case 3:
      return clFuchsia;
    default:
      return 0x00808080;  // untyped and unknown types in grey
  }
}

// Manual marks are drawn thicker than automatic ones.
int MarkPenWidth(int32_t attribute) {
  return attribute == 1 ? 2 : 1;
}

// Text is measured on the first selected canvas; the layer mirrors the same text onto the other.
Canvas* FirstSelected(DrawingLayer& dsp) {
  Canvas* first = nullptr;
  dsp.ForEachSelected([&](Canvas& c) {
    if (first == nullptr) first = &c;
  });
  return first;
}

void DrawInterval(DrawingLayer& dsp, int x, int y2, int32_t interval) {
  Canvas* canvas = FirstSelected(dsp);
  if (canvas == nullptr) return;
  const std::string text = std::to_string(interval);
  dsp.DspTextOut(x - 20 - canvas->TextWidth(text), y2 - 5 - canvas->TextHeight(text), text, clFuchsia);
}

// Where the marks of one trace go: from y1 to y2, half a trace spacing above and below the base
// line.
struct MarkSpan {
  int32_t Electrode;
  int Y1;
  int Y2;
};

// A mark of the trace inside its window, with what of it will be seen.
struct MarkToDraw {
  const IndexedMark* Mark;
  double Samples;  // its time in samples, not rounded
  int X;
  bool LineSeen = true;
  bool LineKnown = false;     // whether the canvas told the columns of its line
  int LabelEnd = 0;           // the column past its label's cell
  std::size_t FirstSeen = 0;  // its label's columns are seen[FirstSeen .. FirstSeen + NrSeen)
  std::size_t NrSeen = 0;
};

std::string LabelOf(const ElgPaintInput& in, const IndexedMark& mark) {
  return std::to_string(mark.Time - in.RefTime);
}

// The marks of a trace share their rows: each line spans them all, each label the label row at
// the top. Walking the marks from the last drawn to the first finds what later ones hide: a line
// that later lines cover is left out, and a label is seen only in the columns that later labels
// and (where they span its row) later lines leave uncovered. A label's pixels may reach
// TextOverhang beyond its cell on either side.
void FindSeenParts(Canvas& canvas, const ElgPaintInput& in, const MarkSpan& span, int labelHeight,
                   std::vector<MarkToDraw>& marks, std::vector<Columns>& seen) {
  const ElgDisplaySettings& s = in.Settings;
  const bool linesHideLabels = span.Y2 - span.Y1 >= labelHeight;
  LabelCover labelRow(0, canvas.Width());
  LabelCover allRows(0, canvas.Width());
  for (auto m = marks.rbegin(); m != marks.rend(); ++m) {
    if (s.ShowElgTimes) {
      const int left = m->X + 5;
      const int right = left + canvas.TextCellWidth(LabelOf(in, *m->Mark));
      m->LabelEnd = right;
      m->FirstSeen = seen.size();
      labelRow.Uncovered(left - TextOverhang, right + TextOverhang, seen);
      m->NrSeen = seen.size() - m->FirstSeen;
      labelRow.Cover(left, right);
    }
    if (s.ShowElgMarks) {
      const Columns line = canvas.VerticalLineColumns(m->X, MarkPenWidth(m->Mark->Attribute));
      m->LineKnown = line.Begin < line.End;
      m->LineSeen = !m->LineKnown || !allRows.Covers(line.Begin, line.End);
      allRows.Cover(line.Begin, line.End);
      if (linesHideLabels) labelRow.Cover(line.Begin, line.End);
    }
  }
}

// The label of a mark in the columns where it is seen: whole when nothing covers it, else cut to
// those columns, from TextOverhang above to TextOverhang below its cell of `height` rows.
void DrawLabel(DrawingLayer& dsp, const ElgPaintInput& in, const MarkToDraw& m, int y1, int height,
               std::span<const Columns> seen) {
  if (seen.empty()) return;
  const std::string text = LabelOf(in, *m.Mark);
  const int left = m.X + 5;
  if (seen.size() == 1 && seen.front().Begin == left - TextOverhang &&
      seen.front().End == m.LabelEnd + TextOverhang) {
    dsp.DspTextOut(left, y1, text, clBlack);
    return;
  }
  for (const Columns& c : seen)
    dsp.DspTextRect(c.Begin, y1 - TextOverhang, c.End, y1 + height + TextOverhang, left, y1, text, clBlack);
}

// A mark on its trace: line, label, reference dot and interval.
void DrawOneMark(DrawingLayer& dsp, const ElgPaintInput& in, const MarkSpan& span, const MarkToDraw& m,
                 int labelHeight, std::span<const Columns> seen, bool line) {
  const ElgDisplaySettings& s = in.Settings;
  const IndexedMark& mark = *m.Mark;
  const int x = m.X;
  const int y1 = span.Y1;
  const int y2 = span.Y2;
  dsp.DspPenColor(MarkPenColor(mark.Type));
  dsp.DspPenWidth(MarkPenWidth(mark.Attribute));
  if (line && s.ShowElgMarks && m.LineSeen) dsp.DspLine(x, y1, x, y2);
  if (s.ShowElgTimes && !seen.empty()) {
    const std::optional<Color> background =
        s.ShowBackgroundColor && in.TileOn && in.Background != nullptr
            ? in.Background->ColorFor(span.Electrode, mark.Time - in.RefTime)
            : std::nullopt;
    if (background) dsp.DspBrushColor(*background);
    DrawLabel(dsp, in, m, y1, labelHeight, seen);
    if (background) dsp.DspBrushColor(clWhite);
  }
  if (mark.Type == Reference && s.ShowElgMarks) {
    dsp.DspBrushColor(clBlack);
    dsp.DspEllipse(x - 4, y1 - 4, x + 4, y1 + 4);
  }
  if (mark.Interval != NoValue &&
      ((mark.Type == SlowWave && s.ShowElgIntervals) || (mark.Type == Spike && s.ShowSpikeIntervals))) {
    DrawInterval(dsp, x, y2, mark.Interval);
  }
  dsp.DspPenColor(clBlack);
  dsp.DspBrushColor(clWhite);
  dsp.DspPenWidth(1);
}

// Whether the seen lines of the marks may all be drawn before their labels: when the lines span
// the label row and the canvas told their columns, a label is drawn only in columns that no later
// line or label covers, so what is drawn after it never meets it, and a line drawn first is
// overdrawn by the same later labels as when drawn in turn. Reference dots and intervals are drawn
// anywhere and keep the order.
bool LinesMayGoFirst(const ElgDisplaySettings& s, const MarkSpan& span, int labelHeight,
                     const std::vector<MarkToDraw>& marks) {
  if (!s.ShowElgMarks || (s.ShowElgTimes && span.Y2 - span.Y1 < labelHeight)) return false;
  return std::all_of(marks.begin(), marks.end(), [](const MarkToDraw& m) {
    return m.LineKnown && m.Mark->Type != Reference && m.Mark->Interval == NoValue;
  });
}

// The seen lines of the marks in their order. All span the same rows, so a run of lines of one
// colour whose columns touch or overlap sets the pixels of one line over all their columns; on a
// crowded trace a few such bands replace thousands of lines. A canvas that does not paint a wide
// line over exactly those columns gets the run's lines one by one.
void DrawLinesInBands(DrawingLayer& dsp, const MarkSpan& span, const std::vector<MarkToDraw>& marks) {
  Canvas* first = FirstSelected(dsp);
  if (first == nullptr) return;
  std::vector<const MarkToDraw*> run;
  Columns band{0, 0};
  Color color = clBlack;
  const auto drawRun = [&] {
    if (run.empty()) return;
    const int width = band.End - band.Begin;
    const int x = width == 1 ? band.Begin : band.Begin + width / 2;
    bool exact = run.size() > 1;
    dsp.ForEachSelected([&](Canvas& c) { exact = exact && c.VerticalLineColumns(x, width) == band; });
    dsp.DspPenColor(color);
    if (exact) {
      dsp.DspPenWidth(width);
      dsp.DspLine(x, span.Y1, x, span.Y2);
    } else {
      for (const MarkToDraw* m : run) {
        dsp.DspPenWidth(MarkPenWidth(m->Mark->Attribute));
        dsp.DspLine(m->X, span.Y1, m->X, span.Y2);
      }
    }
    run.clear();
  };
  for (const MarkToDraw& m : marks) {
    if (!m.LineSeen) continue;
    const Color c = MarkPenColor(m.Mark->Type);
    const Columns line = first->VerticalLineColumns(m.X, MarkPenWidth(m.Mark->Attribute));
    const bool joins = !run.empty() && c == color && line.Begin < line.End && band.Begin < band.End &&
                       line.Begin <= band.End && line.End >= band.Begin;
    if (joins) {
      band = {std::min(band.Begin, line.Begin), std::max(band.End, line.End)};
    } else {
      drawRun();
      band = line;
      color = c;
    }
    run.push_back(&m);
  }
  drawRun();
}

}  // namespace

ElgMarkIndex::ElgMarkIndex(const MarkTable& marks) {
  const int32_t n = NrSlots(marks);
  // Counting sort by electrode: count, turn the counts into starts, then place in slot order.
  // Electrode 0 collects the marks that belong to no electrode and is not placed.
  std::array<int32_t, MaxChannels + 2> count{};
  for (int32_t k = 1; k <= n; ++k) {
    if (marks[k].Time != NoValue) ++count[static_cast<std::size_t>(ElectrodeOfMark(marks[k]))];
  }
  int32_t next = 0;
  for (std::size_t e = 1; e <= MaxChannels + 1; ++e) {
    start_[e] = next;
    next += count[e];
  }
  marks_.resize(static_cast<std::size_t>(next));
  std::array<int32_t, MaxChannels + 2> fill = start_;
  for (int32_t k = 1; k <= n; ++k) {
    const MarkRecord& m = marks[k];
    const auto e = static_cast<std::size_t>(ElectrodeOfMark(m));
    if (m.Time == NoValue || e == 0) continue;
    const int32_t interval = (*marks.AmplSlope)[static_cast<std::size_t>(k)].Interval;
    marks_[static_cast<std::size_t>(fill[e]++)] = {k, m.Time, interval, m.Type, m.Attribute};
  }
}

std::pair<std::size_t, std::size_t> ElgMarkIndex::Range(int32_t electrode) const {
  if (electrode < 1 || electrode > MaxChannels) return {0, 0};
  const auto begin = static_cast<std::size_t>(start_[static_cast<std::size_t>(electrode)]);
  const auto end = static_cast<std::size_t>(start_[static_cast<std::size_t>(electrode) + 1]);
  return {begin, end - begin};
}

std::span<const IndexedMark> ElgMarkIndex::Of(int32_t electrode) const {
  const auto [begin, size] = Range(electrode);
  return std::span<const IndexedMark>(marks_).subspan(begin, size);
}

std::span<IndexedMark> ElgMarkIndex::Of(int32_t electrode) {
  const auto [begin, size] = Range(electrode);
  return std::span<IndexedMark>(marks_).subspan(begin, size);
}

void CalcMarkIntervals(MarkTable& marks, ElgMarkIndex& index, int32_t begTime, int32_t winTime,
                       const ElgDisplaySettings& settings) {
  const int32_t n = NrSlots(marks);
  for (int32_t k = 1; k <= n; ++k)
    (*marks.AmplSlope)[static_cast<std::size_t>(k)].Interval = NoValue;
  // Each electrode's marks in time order: sorted keys of the time, offset to sort as unsigned, over
  // the mark's position in the electrode's marks.
  const auto timeOf = [](uint64_t key) {
    return static_cast<int32_t>(static_cast<uint32_t>(key >> 32) ^ 0x80000000u);
  };
  const auto positionOf = [](uint64_t key) { return static_cast<std::size_t>(key & 0xFFFFFFFFu); };
  std::vector<uint64_t> byTime;
  for (int32_t e = 1; e <= MaxChannels; ++e) {
    const std::span<IndexedMark> of = index.Of(e);
    byTime.clear();
    for (std::size_t p = 0; p < of.size(); ++p) {
      of[p].Interval = NoValue;
      const auto time = static_cast<uint32_t>(of[p].Time) ^ 0x80000000u;
      byTime.push_back(uint64_t{time} << 32 | p);
    }
    std::sort(byTime.begin(), byTime.end());
    // Sweep in time order, one group of equal times at a time: a predecessor must be strictly
    // earlier, so a group sees only the times before it.
    bool anyBefore = false, slowBefore = false;
    int32_t lastAny = 0, lastSlow = 0;
    for (std::size_t g = 0; g < byTime.size();) {
      const int32_t t = timeOf(byTime[g]);
      bool groupHasSlow = false;
      std::size_t end = g;
      for (; end < byTime.size() && timeOf(byTime[end]) == t; ++end) {
        IndexedMark& m = of[positionOf(byTime[end])];
        const bool slow = m.Type == SlowWave;
        groupHasSlow = groupHasSlow || slow;
        if (!(slow ? slowBefore : anyBefore) || !InTimeWindow(t, begTime, winTime)) continue;
        const int64_t interval = int64_t{t} - (slow ? lastSlow : lastAny);
        if (settings.LimitIntervals && interval >= settings.MaxIntervalVal) continue;
        // Times more than 2^31 ms apart have no interval the table can hold.
        if (interval > std::numeric_limits<int32_t>::max()) continue;
        m.Interval = static_cast<int32_t>(interval);
        (*marks.AmplSlope)[static_cast<std::size_t>(m.Slot)].Interval = m.Interval;
      }
      anyBefore = true;
      lastAny = t;
      if (groupHasSlow) {
        slowBefore = true;
        lastSlow = t;
      }
      g = end;
    }
  }
}

void DrawTraceMarks(DrawingLayer& dsp, const ElgPaintInput& in, const ElgLayout& layout,
                    std::span<const IndexedMark> marks, int trace, int32_t electrode) {
  const int32_t c = TraceBaseLine(layout, trace);
  const MarkSpan span{electrode, Round(c - layout.TraceSpacing / 2.0), Round(c + layout.TraceSpacing / 2.0)};
  const int32_t rate = RowRate(in.Store);
  std::vector<MarkToDraw> shown;
  for (const IndexedMark& mark : marks) {
    const double samples = RowsOfTime(rate, mark.Time);
    const int32_t sample = Round(samples);
    if (sample < layout.First || sample > layout.Last) continue;
    shown.push_back(
        {&mark, samples, layout.EleArea.Left + Round((samples - layout.First) * layout.PixPerSample)});
  }
  Canvas* canvas = FirstSelected(dsp);
  if (shown.empty() || canvas == nullptr) return;
  std::vector<Columns> seen;
  const int labelHeight = canvas->TextHeight("0");
  FindSeenParts(*canvas, in, span, labelHeight, shown, seen);
  const ElgDisplaySettings& s = in.Settings;
  const bool linesFirst = LinesMayGoFirst(s, span, labelHeight, shown);
  if (linesFirst) DrawLinesInBands(dsp, span, shown);
  // Where thousands of marks crowd a trace most of them leave nothing to be seen: those are passed
  // over, and the tools are left as drawing a mark leaves them.
  for (const MarkToDraw& m : shown) {
    const IndexedMark& mark = *m.Mark;
    const bool drawsSomething = (s.ShowElgMarks && ((!linesFirst && m.LineSeen) || mark.Type == Reference)) ||
                                (s.ShowElgTimes && m.NrSeen > 0) || mark.Interval != NoValue;
    if (!drawsSomething) continue;
    DrawOneMark(dsp, in, span, m, labelHeight, std::span<const Columns>(seen).subspan(m.FirstSeen, m.NrSeen),
                !linesFirst);
  }
  dsp.DspPenColor(clBlack);
  dsp.DspBrushColor(clWhite);
  dsp.DspPenWidth(1);
}

void DrawTraceAmplitudes(DrawingLayer& dsp, const ElgPaintInput& in, const ElgLayout& layout,
                         const MarkTable& table, std::span<const IndexedMark> marks, int trace,
                         double elgOffset) {
  const double amplification = in.Store.Amplification;
  const int32_t y0 = TraceBaseLine(layout, trace);
  const int32_t left = layout.EleArea.Left;
  for (const IndexedMark& mark : marks) {
    if (mark.Type != SlowWave || !InTimeWindow(mark.Time, in.BegTime, in.WinTime)) continue;
    const AmplSlopeRecord& a = (*table.AmplSlope)[static_cast<std::size_t>(mark.Slot)];
    if (a.EleNr == NoValue) continue;
    // The extremes are held as rows, placed as the rows of the traces are.
    const int xa = left + Round((static_cast<double>(a.MaxTime) - layout.First) * layout.PixPerSample);
    const int xb = left + Round((static_cast<double>(a.MinTime) - layout.First) * layout.PixPerSample);
    const int ya = PixelsAbove(y0, Round((a.MaxVal - elgOffset) * amplification));
    const int yb = PixelsAbove(y0, Round((a.MinVal - elgOffset) * amplification));
    dsp.DspPenColor(clBlue);
    dsp.DspLine(xa - 10, ya, xa + 10, ya);
    dsp.DspLine(xa, yb, xb + 10, yb);
    dsp.DspLine(xa, ya, xa, yb);
    if (in.Settings.ShowElgTimes) {
      const double millivolts = (static_cast<double>(a.MaxVal) - a.MinVal) / 747;
      dsp.DspTextOut(xa - 20, static_cast<int>(ya + (int64_t{yb} - ya) / 2),
                     FormatFixed(millivolts, 2, false, in.Format), clBlue);
    }
  }
}

}  // namespace velmora
