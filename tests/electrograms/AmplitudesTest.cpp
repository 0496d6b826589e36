#include "electrograms/Amplitudes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "recording/SampleTime.h"
#include "support/E00Fixture.h"

namespace velmora {
namespace {

using testing::SharedStore;

// The mark table is new for each test but the store is not: the constructor flattens electrodes
// 16, 17, 18 and 20 to wipe what an earlier test left. SigLength must be set first, since Fill
// takes its row count from it.
class Amplitudes : public ::testing::Test {
 protected:
  Amplitudes() : store(SharedStore()) {
    store.SigLength = 3000;
    for (int e : {16, 17, 18, 20})
      Fill(e, [](int) { return 0; });
  }

  // Rows 1..SigLength + 30 of electrode e; the rows past the end would be read if the end were not
  // kept.
  void Fill(int e, const std::function<int32_t(int)>& value) {
    for (int r = 1; r <= store.SigLength + 30; ++r)
      store.Elg(r, e) = r <= store.SigLength ? value(r) : -30000;
  }
  // Numbers start at 1, and the number returned is also the index of the mark's record for Of.
  // Records hold results only after CalcAmplitudes has run.
  int Mark(int e, int type, int32_t time) {
    MarkRecord& m = marks[++marks.NrMarks];
    m.EleNr = static_cast<int16_t>(e);
    m.Type = static_cast<int16_t>(type);
    m.Time = time;
    return marks.NrMarks;
  }
  const AmplSlopeRecord& Of(int k) const { return (*marks.AmplSlope)[static_cast<std::size_t>(k)]; }

  RecordingStore& store;
  MarkTable marks;
};

TEST_F(Amplitudes, AMarkAt300ReadsRows1To800) {
  Fill(17, [](int r) {
    if (r == 1) return -50;  // the first row of the reach
    if (r == 400) return 200;
    if (r == 801) return 500;              // one past the reach
    // The level stretch passes row 825 so that a fall over 25 samples from row 800 is 0. Dropping
    // back to 0 at once would make it 300, more than the 200 at row 400.
    if (r >= 800 && r <= 830) return 300;  // from the last row of the reach on, level
    return 0;
  });
  const int k = Mark(17, 1, 300);
  EXPECT_EQ(CalcAmplitudes(store, marks), 1);
  const AmplSlopeRecord& a = Of(k);
  EXPECT_EQ(a.EleNr, 17);
  EXPECT_EQ(a.MaxVal, 300);
  EXPECT_EQ(a.MaxTime, 800);
  EXPECT_EQ(a.MinVal, -50);
  EXPECT_EQ(a.MinTime, 1);
  // From row 400 the trace falls by 200 over 25 samples.
  EXPECT_EQ(a.SlopeTime, 400);
  EXPECT_DOUBLE_EQ(a.Slope, 40.0 * 200 / 747);
  EXPECT_EQ(a.Interval, NoValue);
}

TEST_F(Amplitudes, OnlySlowWavesOnWorkingElectrodesInsideTheRecordingGetARecord) {
  struct Case {
    int electrode, type;
    int32_t time;
    bool computed;
  };
  // Each limit is tried from both sides: electrode 16 is out and 17 in, 256 in and 257 out; time 0
  // is out and 1 in, 2999 in and 3000, the signal length, out. Types 2 and -1 get no record.
  const Case cases[] = {
      {16, 1, 1000, false}, {17, 1, 0, false},     {17, 1, 3000, false}, {17, 1, 2999, true},
      {17, 2, 1000, false}, {17, -1, 1000, false}, {256, 1, 1, true},    {257, 1, 1000, false},
  };
  // The fixture does not reset this electrode.
  Fill(256, [](int) { return 0; });
  for (const Case& c : cases)
    Mark(c.electrode, c.type, c.time);
  EXPECT_EQ(CalcAmplitudes(store, marks), 2);
  for (int k = 1; k <= marks.NrMarks; ++k) {
    // Marks count from 1 and the cases from 0, in the same order.
    const Case& c = cases[k - 1];
    EXPECT_EQ(Of(k).EleNr != NoValue, c.computed) << c.electrode << " " << c.type << " " << c.time;
  }
}

TEST_F(Amplitudes, ARisingTraceHasNoSlopeAndTheEndOfTheRecordingIsNoFall) {
  // Past the end the rows hold -30000: a fall read there would be no fall of the recording.
  Fill(18, [](int r) { return r; });
  // The reach of 500 rows either side would be 2400 to 3400 and is cut at row 3000, which gives
  // the extremes 2400 and 3000 below.
  const int k = Mark(18, 1, 2900);
  CalcAmplitudes(store, marks);
  EXPECT_EQ(Of(k).Slope, 0);
  EXPECT_EQ(Of(k).SlopeTime, NoValue);
  EXPECT_EQ(Of(k).MaxVal, 3000);
  EXPECT_EQ(Of(k).MinVal, 2400);
}

// A step between samples near the ends of the stored range: the fall over 24 rows is wider than
// a stored sample can hold, and must still give its slope and no slope for a rise.
TEST_F(Amplitudes, FallsBetweenSamplesNearTheLimitsGiveTheirSlope) {
  constexpr int32_t Top = 2147483647;
  constexpr int32_t Bottom = -2147483647 - 1;
  struct Case {
    int32_t Before, After;
    double Slope;  // mV/s
    int32_t SlopeTime;
  };
  const Case cases[] = {
      {2000000000, -2000000000, 40.0 * 4000000000.0 / 747, 977},  // 214,190,093.7 mV/s
      {Top, Bottom, 40.0 * 4294967295.0 / 747, 977},
      {Top, -1, 40.0 * 2147483648.0 / 747, 977},
      {Bottom + 100, Bottom, 40.0 * 100 / 747, 977},
      {Bottom, Top, 0, NoValue},
      {-1, Top, 0, NoValue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Before) + " to " + std::to_string(c.After));
    marks = MarkTable();
    Fill(17, [&](int r) { return r <= 1000 ? c.Before : c.After; });
    const int k = Mark(17, 1, 1000);
    ASSERT_EQ(CalcAmplitudes(store, marks), 1);
    EXPECT_DOUBLE_EQ(Of(k).Slope, c.Slope);
    EXPECT_FALSE(std::signbit(Of(k).Slope));  // no "-0" for a trace that does not fall
    EXPECT_EQ(Of(k).SlopeTime, c.SlopeTime);
    EXPECT_EQ(Of(k).MaxVal, std::max(c.Before, c.After));
    EXPECT_EQ(Of(k).MinVal, std::min(c.Before, c.After));
  }
}

// A fall of known steepness in ms, sampled at each rate, reads the same mV/s as at 1000 Hz: a fall
// quicker than the 24 ms window reads its whole size over 24 ms, a long linear fall its 24 ms part.
// At 512 and 300 Hz the window ends between two rows.
TEST_F(Amplitudes, AFallReadsTheSameSlopeAtEveryRate) {
  struct Fall {
    const char* Name;
    double StartMs, LengthMs, Size;  // Size sample units over LengthMs
    double Slope;                    // mV/s
  };
  const Fall falls[] = {
      {"quick", 1000, 10, 300000, 40.0 * 300000 / 747},
      {"linear", 900, 200, 200000, 40.0 * 24000 / 747},
  };
  for (const Fall& f : falls) {
    for (const int32_t rate : {250, 300, 512, 1000, 2000}) {
      SCOPED_TRACE(std::string(f.Name) + " fall at " + std::to_string(rate) + " Hz");
      store.SamplingF = rate;
      store.SamplingFNot1000 = rate != 1000;
      marks = MarkTable();
      for (int32_t r = 1; r <= RowsHeld(store) + 30; ++r) {
        const double into = std::clamp(r * 1000.0 / rate - f.StartMs, 0.0, f.LengthMs);
        store.Elg(r, 17) = static_cast<int32_t>(std::lround(-f.Size * into / f.LengthMs));
      }
      const int k = Mark(17, 1, 1000);
      ASSERT_EQ(CalcAmplitudes(store, marks), 1);
      // Samples of the linear fall are whole units: a fall read between them is off by at most 1.
      EXPECT_NEAR(Of(k).Slope, f.Slope, 40.0 * 1 / 747);
    }
  }
  store.SamplingF = 1000;
  store.SamplingFNot1000 = false;
}

TEST_F(Amplitudes, ATraceBelowEveryStartValueKeepsItsOwnExtremes) {
  // All values are far below zero, so a maximum search that started from 0 would never move. The
  // mark at 1000 reaches rows 500 to 1500, and the falling trace has its extremes at those two
  // ends.
  Fill(20, [](int r) { return -20000 - r; });
  const int k = Mark(20, 1, 1000);
  CalcAmplitudes(store, marks);
  EXPECT_EQ(Of(k).MaxVal, -20500);
  EXPECT_EQ(Of(k).MaxTime, 500);
  EXPECT_EQ(Of(k).MinVal, -21500);
  EXPECT_EQ(Of(k).MinTime, 1500);
}

TEST_F(Amplitudes, TheIntervalIsToTheLatestEarlierSlowWaveOfTheElectrode) {
  // The later wave is entered first, so the search cannot rely on table order. The right interval
  // is 2500 - 1000 = 1500; counting the spike would give 500, the other electrode 700.
  const int first = Mark(17, 1, 2500);
  Mark(17, 2, 2000);  // a spike in between does not count
  Mark(18, 1, 1800);  // nor does another electrode
  const int second = Mark(17, 1, 1000);
  CalcAmplitudes(store, marks);
  EXPECT_EQ(Of(first).Interval, 1500);
  EXPECT_EQ(Of(second).Interval, NoValue);
}

TEST_F(Amplitudes, ARecomputationEmptiesTheRecordsOfMarksThatNoLongerQualify) {
  const int k = Mark(17, 1, 1000);
  CalcAmplitudes(store, marks);
  // The first run left a filled record for this mark; the second must clear it, not just skip the
  // mark.
  marks[k].Type = 2;
  EXPECT_EQ(CalcAmplitudes(store, marks), 0);
  EXPECT_EQ(Of(k).EleNr, NoValue);
}

TEST_F(Amplitudes, TheDataPadListsTheSlowWavesInTableOrder) {
  // A single peak of 747 over a minimum of 0 comes out as an amplitude of 1,00, with the comma
  // taken from the number format.
  Fill(20, [](int r) { return r == 500 ? 747 : 0; });
  Mark(20, 1, 500);
  Mark(17, 2, 300);  // a spike: no row
  Mark(17, 1, 300);
  Mark(18, 1, 100);
  CalcAmplitudes(store, marks);
  DataGrid grid;
  grid.EnsureRows(DataGridRows);
  // Row 4 is the first one after the three slow waves, so this text must be gone after the fill.
  grid.At(4, 1) = "left from before";
  FillAmplitudeGrid(marks, NumberFormat{',', '.'}, grid);
  EXPECT_EQ(grid.RowCount(), 300);
  using Row = std::array<std::string, 6>;
  auto row = [&](int r) {
    return Row{grid.At(r, 0), grid.At(r, 1), grid.At(r, 2), grid.At(r, 3), grid.At(r, 4), grid.At(r, 5)};
  };
  EXPECT_EQ(row(0), (Row{"", "signalnr", "Ampl", "MaxAmpl", "MinAmpl", "time"}));
  EXPECT_EQ(row(1), (Row{"", "20", "1,00", "747", "0", "500"}));
  EXPECT_EQ(row(2), (Row{"", "17", "0,00", "0", "0", "300"}));
  EXPECT_EQ(row(3), (Row{"", "18", "0,00", "0", "0", "100"}));
  EXPECT_EQ(row(4), (Row{"", "", "", "", "", ""}));
}

TEST(DataGridRows, MoreSlowWavesThanRowsGrowTheGrid) {
  MarkTable marks;
  for (int k = 1; k <= 400; ++k) {
    // The records are set by hand, without CalcAmplitudes, so no trace is needed; the electrode
    // number is what marks a record as filled.
    marks[k] = MarkRecord{17, 1, k, 0, 0, 1, 0};
    (*marks.AmplSlope)[static_cast<std::size_t>(k)].EleNr = 17;
  }
  marks.NrMarks = 400;
  DataGrid grid;
  FillAmplitudeGrid(marks, NumberFormat{}, grid);
  // 400 waves and the heading row; the grid was never sized beforehand, so the fill itself must
  // make room. InitializeDataGrid must not shrink it afterwards.
  EXPECT_EQ(grid.RowCount(), 401);
  EXPECT_EQ(grid.At(400, 5), "400");
  InitializeDataGrid(grid, "/data/gut12.E00");
  EXPECT_EQ(grid.RowCount(), 401);
  EXPECT_EQ(grid.At(0, 0), "/data/gut12.E00");
}

}  // namespace
}  // namespace velmora
