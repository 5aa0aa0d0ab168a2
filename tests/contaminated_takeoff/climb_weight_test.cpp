// The contaminated climb-limited takeoff weight: its rows at the stated
// values, the altitude interpolation over 0 .. 10000 ft and beyond, and the cap.
#include <gtest/gtest.h>

#include "contaminated_takeoff/contaminated_routers.h"
#include "core/performance_state.h"

#include "tests/contaminated_takeoff/climb_weight_stated.inc"

namespace zarn {
namespace {

// The calculation works on one shared state, so it is reset first and only the three inputs are
// set. The limit must appear in both ChartResult and TOWLimitLb[2], bit for bit.
double ClimbLimit(int flaps, double oat_c, double press_alt_ft) {
  ResetState();
  PerformanceState &s = State();
  s.FlapIndex = flaps;
  s.OATDegC = oat_c;
  s.PressAltFt = press_alt_ft;
  ClimbWtCntam();
  EXPECT_EQ(s.ChartResult, s.TOWLimitLb[2]);
  return s.TOWLimitLb[2];
}

TEST(ContaminatedClimbLimit, RowsHoldTheirStatedValues) {
  for (const auto &row : kClimbRowValues) {
    // At a row's own altitude the interpolation adds nothing, so each result can be held against
    // the row itself.
    for (int f = 0; f < 3; ++f) {
      SCOPED_TRACE(testing::Message() << "row " << row.row_ft << " ft, flaps index " << f);
      EXPECT_NEAR(ClimbLimit(f, 15, row.row_ft), row.at15[f], 1e-6);
      EXPECT_NEAR(ClimbLimit(f, 30, row.row_ft), row.at30[f], 1e-6);
    }
  }
}

TEST(ContaminatedClimbLimit, InterpolatesInAltitudeAndTemperatureAsStated) {
  // Outside the table the end pair is extended as a straight line: at 14000 ft the fraction is
  // (10000 - 14000) / 1000 = -4, four more steps past the 10000-ft row. The pieces over
  // temperature need not meet: flaps 0 at 0 ft gives about 33761 just below 35 degC and 33758.5 at
  // 35, a gap the tolerance of 0.001 can see.
  const struct {
    const char *name;
    int flaps;
    double oat_c, press_alt_ft, want_lb;
  } cases[] = {
      {"flaps 20, 15 degC, 6500 ft: rows 30023 and 28941", 2, 15, 6500, 29482},
      {"flaps 0, 15 degC, 2500 ft: the cap itself", 0, 15, 2500, 35650},
      {"on a breakpoint the piece above: flaps 0, 0 ft, 35 degC", 0, 35, 0, 33758.5},
      {"just below the breakpoint the piece below", 0, 34.999999, 0, 33761 - 0.0000306},
      {"beyond the last breakpoint the last line: flaps 0, 0 ft, 50 degC", 0, 50, 0, 29730},
      {"9500 ft: the 9000/10000-ft pair", 1, 15, 9500, (28683 + 27585) / 2.0},
      {"10000 ft: the 10000-ft row", 2, 30, 10000, 22428},
      {"above 10000 ft the top pair extends: flaps 20, 21 degC, 14000 ft", 2, 21, 14000, 20482.88},
      {"below 0 ft the bottom pair extends: flaps 20, 30 degC, -500 ft", 2, 30, -500, 32799},
      {"a result above the maximum is capped: flaps 0, 15 degC, -1000 ft", 0, 15, -1000, 35650},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(ClimbLimit(c.flaps, c.oat_c, c.press_alt_ft), c.want_lb, 1e-3);
  }
}

TEST(ContaminatedClimbLimit, DependsOnNothingButFlapsTemperatureAndAltitude) {
  const double want = ClimbLimit(1, 22, 4321);
  // Compared exactly over all six combinations: an input that has no part in the calculation may
  // not change even the last bit.
  for (int condition : {2, 3, 4})
    for (int eai : {0, 1}) {
      ResetState();
      PerformanceState &s = State();
      s.FlapIndex = 1;
      s.OATDegC = 22;
      s.PressAltFt = 4321;
      s.RunwayCondition = condition;
      s.EAIOn = eai;
      s.GrossWeightLb = 23456;
      ClimbWtCntam();
      EXPECT_EQ(s.TOWLimitLb[2], want);
    }
}

TEST(ContaminatedClimbLimit, AFlapValueOutsideTheTablesWritesNoRow) {
  ResetState();
  PerformanceState &s = State();
  // Slot k stands for (k - 1) x 1000 ft. With no row written these values survive, and 2500 ft
  // gives the mean of 29700 and 29600, which is 29650.
  for (int k = 1; k <= 11; ++k)
    s.ChartSlot[static_cast<size_t>(k)] = 30000 - 100.0 * k;
  // Guard values on either side of the eleven slots reveal a write outside them.
  s.ChartSlot[0] = s.ChartSlot[12] = 7;
  s.FlapIndex = 3;
  s.PressAltFt = 2500; // halfway between slots 3 and 4
  ClimbWtCntam();
  EXPECT_EQ(s.TOWLimitLb[2], 29650);
  EXPECT_EQ(s.ChartSlot[0], 7);
  EXPECT_EQ(s.ChartSlot[12], 7);
}

} // namespace
} // namespace zarn

namespace zarn {
namespace {

// The altitude step takes the fraction (A - H) / 1000 first and scales the
// difference of the two rows by it; the first altitude of a sweep where the
// other order differs in the last bit pins it.
TEST(ContaminatedClimbLimit, AltitudeStepKeepsTheOrderOfItsArithmetic) {
  ResetState();
  PerformanceState &s = State();
  for (int k = 1; k <= 11; ++k)
    s.ChartSlot[static_cast<size_t>(k)] = 35650 - 987.654321 * k;
  bool found = false;
  for (double h = 3000.3; h < 4000 && !found; h += 0.9) {
    // Slots 4 and 5 hold the rows for 3000 and 4000 ft, the pair that encloses the whole sweep.
    const double up = s.ChartSlot[5], low = s.ChartSlot[4];
    const double written = up - (up - low) * ((4000 - h) / 1000);
    if (written == up - (up - low) * (4000 - h) / 1000)
      continue;
    found = true;
    s.PressAltFt = h;
    // Called directly, so that it reads the slots filled above and no table row replaces them.
    InterpAltitudeCntam();
    EXPECT_EQ(s.ChartResult, written) << h;
  }
  // Without a height at which the two orders differ, nothing would have been compared and the test
  // would pass for no reason.
  EXPECT_TRUE(found);
}

} // namespace
} // namespace zarn
