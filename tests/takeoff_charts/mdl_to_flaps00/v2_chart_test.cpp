/*
 * Tests the dry flaps-0 V2 chart against its catalogue, at weights between and beyond its rows, at
 * temperature breakpoints and through the two-band altitude entry. Direct runs give the
 * weight-interpolated speed as RunChart's return value and leave the row values in ChartSlot. The
 * entry test instead depends on altitude, temperature and weight already being in the shared
 * state.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/chart.h"
#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps00/mdl_to_flaps00.h"
#include "takeoff_charts/mdl_to_flaps00/speed_chart_curves.h"
#include "tests/takeoff_charts/mdl_to_flaps00/speed_proof.h"

namespace zarn {
namespace {

using nlohmann::json;
using test::CurveByName;
using test::Num;
using test::RunChart;

TEST(ChartV2F00, EveryCatalogueStatementHolds) { test::ProveCatalogue("v2_f00", {V2F00Curves(), {}, {}}); }

TEST(ChartV2F00, BandNotHeldLeavesSlotsAndGivesZero) { test::ExpectBandsNotHeld(ChartV2F00); }

// Two equal top rows extend flat, so 36000 lb still gives 168 kt. At the light end the 2 kt
// between 136 and 134 is carried one more 1000-lb step, to 132.
TEST(ChartV2F00, WeightsBetweenAndBeyondTheRows) {
  struct {
    const char *name;
    double band, t, w, want;
  } cases[] = {
      {"between rows 7 and 8", 0, 15, 30500, 154.5},
      {"above the heaviest row, rows 0 and 1 equal", 0, 15, 36000, 168},
      {"below the lightest row, extended from 136 and 134", 0, 15, 20000, 132},
      {"lighter row higher above 45 degC", 5000, 50, 32500, 162.5},
      {"on a row weight", 0, 15, 21000, 134},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    ResetState();
    EXPECT_NEAR(RunChart(ChartV2F00, c.band, c.t, c.w), c.want, 1e-9);
  }
}

// The two sides of a breakpoint differ only by rounded coefficients: 144 + 0.33333 * 45 is
// 158.99985 against 159 from below. The tolerances must stay smaller than such gaps, or the cases
// could no longer tell the pieces apart.
TEST(ChartV2F00, BreakpointTakesThePieceAboveAndEndsExtend) {
  struct {
    const char *name;
    double band, t;
    int slot;
    double want, tol;
  } cases[] = {
      {"on 45 degC: 144 + 0.33333 T", 1000, 45, 5, 158.99985, 1e-9},
      {"just below 45 degC", 1000, 44.9999999, 5, 159, 1e-6},
      {"on -30 degC: the cubic", 14000, -30, 16, 130.999909, 5e-7},
      {"just below -30 degC", 14000, -30.0000001, 16, 131, 1e-6},
      {"55 degC on the falling end piece", 0, 55, 16, 128, 1e-9},
      {"55 degC on the rising end piece", 5000, 55, 5, 164, 1e-9},
      {"-60 degC below the first breakpoint", 14000, -60, 16, 128.5, 1e-9},
      {"dip bottom", 6000, 7.5, 8, 149.875, 1e-9},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    ResetState();
    RunChart(ChartV2F00, c.band, c.t, 30000);
    EXPECT_NEAR(State().ChartSlot[static_cast<size_t>(c.slot)], c.want, c.tol);
  }
  ResetState();
  // Row 0 of band 0 must read 169 at all three temperatures, and the comparison allows no
  // rounding.
  for (double t : {25.0, 40.0, 80.0}) {
    RunChart(ChartV2F00, 0, t, 30000);
    EXPECT_EQ(State().ChartSlot[0], 169) << t;
  }
}

TEST(ChartV2F00, TwoBandEntryInterpolatesInAltitude) {
  ResetState();
  PerformanceState &s = State();
  s.OATDegC = 15;
  s.GrossWeightLb = 21000;
  s.PressAltFt = 500;
  const double lo = RunChart(ChartV2F00, 0, 15, 21000);
  const double hi = RunChart(ChartV2F00, 1000, 15, 21000);
  // Set again after the direct runs, so the entry's altitude does not depend on what they leave in
  // the state. 500 ft is halfway between bands 0 and 1000, hence the plain mean.
  s.PressAltFt = 500;
  EXPECT_NEAR(EntryTwoBands(ChartV2F00), (lo + hi) / 2, 1e-9);
  // From 14000 ft the upper band 15000 is not held and reads 0.
  s.PressAltFt = 14000;
  EXPECT_NEAR(EntryTwoBands(ChartV2F00), RunChart(ChartV2F00, 14000, 15, 21000), 1e-9);
}

} // namespace
} // namespace zarn
