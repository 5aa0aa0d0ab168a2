/*
 * Tests that chart evaluation fills slots from piecewise polynomial curves, interpolates them by
 * weight or altitude into ChartResult, and blends two altitude bands on entry. Inputs and outputs
 * pass through the one PerformanceState that State() returns, so a test sets temperature, weight
 * or altitude there before the call and reads ChartResult afterwards. The fixture resets that
 * state before each test, and the small charts built here have values that can be worked out by
 * hand.
 */
#include "core/chart.h"

#include <vector>

#include <gtest/gtest.h>

#include "core/performance_state.h"

namespace zarn {
namespace {

class ChartTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetState();
    for (int k = 0; k <= 16; ++k)
      State().ChartSlot[k] = 100.0 + k * k; // uneven rows show a wrong segment
  }
  // Bound while the fixture is constructed, before SetUp runs, so ResetState must reset the object
  // in place for s and State() to stay the same one.
  PerformanceState &s = State();
  double S(int k) const { return State().ChartSlot[k]; }
};

// Slot 0 is the 35650 lb row, slot 1 is 35450, slot 2 is 35000, then one slot per 1000 lb down to
// 21000 at slot 16. Outside the rows the end segment is extended: 35700 is 50 of 200 lb beyond
// slot 0, so 100 + (100 − 101) / 4 = 99.75.
TEST_F(ChartTest, InterpWeightRowsAndBeyond) {
  struct Case {
    const char *name;
    double weight, expected;
  } cases[] = {
      {"maximum row", 35650, S(0)},
      {"second row", 35450, S(1)},
      {"third row", 35000, S(2)},
      {"22000 row", 22000, S(15)},
      {"minimum row", 21000, S(16)},
      {"half way in the first segment", 35550, (S(0) + S(1)) / 2},
      {"50 lb above the maximum", 35700, S(0) + (S(0) - S(1)) / 4},
      {"1000 lb below the minimum", 20000, 2 * S(16) - S(15)},
      {"inside a 1000-lb segment", 27250, S(9) - (S(9) - S(10)) * 0.75},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    s.GrossWeightLb = c.weight;
    InterpWeight();
    EXPECT_DOUBLE_EQ(s.ChartResult, c.expected);
  }
}

// Rows run from slot 1 at sea level to slot 15 at 14000 ft, 1000 ft apart. Both ends extrapolate:
// −500 ft gives 101 − (104 − 101) / 2 = 99.5.
TEST_F(ChartTest, InterpAltitudeRowsAndBeyond) {
  struct Case {
    const char *name;
    double alt, expected;
  } cases[] = {
      {"sea level", 0, S(1)},
      {"top row", 14000, S(15)},
      {"a middle row", 7000, S(8)},
      {"half way in the top segment", 13500, (S(14) + S(15)) / 2},
      {"above the top", 14500, S(15) + (S(15) - S(14)) / 2},
      {"below sea level", -500, S(1) - (S(2) - S(1)) / 2},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    s.PressAltFt = c.alt;
    InterpAltitude();
    EXPECT_DOUBLE_EQ(s.ChartResult, c.expected);
  }
}

// A small chart: bands 0..10000 ft, slots 0..16 all equal to band/10 + T,
// with a step at 15 °C (+1 above it).
constexpr double kBp[] = {-20, 15};
// Used in place of an interpolation, so ChartResult is a curve's own value and does not depend on
// weight or altitude.
void CopySlot16() { State().ChartResult = State().ChartSlot[16]; }

// Two breakpoints need three pieces; the first two are equal, so crossing −20 changes nothing and
// the step at 15 is the one that shows.
struct TestChart {
  Piece pieces[11][3];
  Curve curves[11][17];
  Band bands[11];
  ChartTable table;
  TestChart() {
    for (int b = 0; b <= 10; ++b) {
      const double base = b * 100.0;
      pieces[b][0] = {base, 1};
      pieces[b][1] = {base, 1};
      pieces[b][2] = {base + 1, 1};
      for (int k = 0; k < 17; ++k)
        curves[b][k] = Curve{kBp, pieces[b]};
      bands[b] = Band{b * 1000.0, 0, curves[b]};
    }
    table = ChartTable{bands, CopySlot16};
  }
};
const TestChart &Chart() {
  static TestChart t;
  return t;
}
void TestChartProc(double band) { EvaluateChart(Chart().table, band); }

TEST_F(ChartTest, EvaluatorTakesPieceAboveBreakpointAndLeavesUnheldBands) {
  s.OATDegC = 15;
  TestChartProc(2000);
  EXPECT_EQ(s.ChartResult, 216); // 200 + 15 + step
  s.OATDegC = 14.999;
  TestChartProc(2000);
  EXPECT_DOUBLE_EQ(s.ChartResult, 214.999);
  s.OATDegC = -60; // first piece extends
  TestChartProc(0);
  EXPECT_EQ(s.ChartResult, -60);

  // Marker values: a band that is not held must clear the result yet leave the slots at 7.
  s.ChartSlot.fill(7);
  s.ChartResult = 99;
  TestChartProc(11000);
  EXPECT_EQ(s.ChartResult, 0);
  for (double v : s.ChartSlot)
    EXPECT_EQ(v, 7);
  TestChartProc(2500); // not a band of the chart either
  EXPECT_EQ(s.ChartResult, 0);
}

TEST_F(ChartTest, EntryInterpolatesBandsAndFadesAboveTheTop) {
  // At T = 0 the bands give band/10, so 2500 ft lies half way between 200 and 300.
  s.OATDegC = 0;
  s.PressAltFt = 2500;
  EXPECT_DOUBLE_EQ(EntryTwoBands(TestChartProc), 250);
  EXPECT_DOUBLE_EQ(s.ChartResult, 250);
  s.PressAltFt = 10000;
  EXPECT_DOUBLE_EQ(EntryTwoBands(TestChartProc), 1000);
  s.PressAltFt = 10500; // the 11000-ft band is not held and gives 0
  EXPECT_DOUBLE_EQ(EntryTwoBands(TestChartProc), 500);
}

// Field-length-like chart: 6841 ft at band 5000, 7330 ft at band 6000 (low
// chart), 7330 and 7793 ft at 6000 and 7000 (high chart); records the bands.
std::vector<double> bands_asked;
void LowChart(double band) {
  bands_asked.push_back(band);
  State().ChartResult = band == 5000 ? 6841 : band == 6000 ? 7330 : 0;
}
void HighChart(double band) {
  // The minus sign marks the high chart, so one list records both which chart was asked and in
  // what order.
  bands_asked.push_back(-band);
  State().ChartResult = band == 6000 ? 7330 : band == 7000 ? 7793 : 0;
}

// The altitude picks the chart, which then serves both bands: at 5999 ft the 6000 band still comes
// from the low chart. The lower band is asked first, and exact equality holds the arithmetic to
// the order shown below.
TEST_F(ChartTest, EntryKeepsItsOrderOfOperationsAndChoosesTheChartOnce) {
  const struct {
    double alt;
    std::vector<double> bands;
    double want;
  } cases[] = {
      // f = ((H − U) + 1000) / 1000, then CL + f·(CU − CL)
      {5999, {5000, 6000}, 6841 + (((5999.0 - 6000) + 1000) / 1000) * (7330.0 - 6841)},
      {6000, {-6000, -7000}, 7330},
      {6500, {-6000, -7000}, 7330 + (((6500.0 - 7000) + 1000) / 1000) * (7793.0 - 7330)},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.alt);
    bands_asked.clear();
    s.PressAltFt = c.alt;
    EXPECT_EQ(EntryTwoBandsLoHiFromUpper(LowChart, HighChart), c.want);
    EXPECT_EQ(s.ChartResult, c.want);
    EXPECT_EQ(bands_asked, c.bands);
  }
  s.PressAltFt = 5999;
  EXPECT_NEAR(EntryTwoBandsLoHiFromUpper(LowChart, HighChart), 7329.511, 1e-9);
}

TEST_F(ChartTest, SumOrderChangesOnlyTheLastBits) {
  constexpr double bp[] = {0.0};
  constexpr Piece pc[] = {{0.1, 0.2, 0.3, 0.4, 0.5}, {0.1, 0.2, 0.3, 0.4, 0.5}};
  const Curve c{bp, pc};
  const double T = 1.1;
  const double high = 0.5 * (T * T * T * T) + 0.4 * (T * T * T) + 0.3 * (T * T) + 0.2 * T + 0.1;
  EXPECT_NEAR(EvaluateCurve(c, T, SumOrder::HighFirst), high, 1e-12);
  EXPECT_NEAR(EvaluateCurve(c, T, SumOrder::LowFirst), high, 1e-12);
}

TEST_F(ChartTest, NonFiniteSlotIsAnArithmeticFault) {
  constexpr double bp[] = {0.0};
  // At T = 10 the top term is 1e308 · 10⁴, which overflows to infinity.
  constexpr Piece pc[] = {{1e308, 0, 0, 0, 1e308}, {1e308, 0, 0, 0, 1e308}};
  static const Curve curves[] = {Curve{bp, pc}};
  static const Band bands[] = {Band{0, 1, curves}};
  const ChartTable t{bands, InterpAltitude};
  s.OATDegC = 10;
  EXPECT_THROW(EvaluateChart(t, 0), ChartArithmeticFault);
  // A fill that faults is not kept for the rest of a Go.
  const KeptChartFills go;
  EXPECT_THROW(EvaluateChart(t, 0), ChartArithmeticFault);
  EXPECT_THROW(EvaluateChart(t, 0), ChartArithmeticFault);
}

} // namespace
} // namespace zarn
