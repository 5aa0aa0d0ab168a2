// The contaminated-runway landing distance and climb limit: corrections on
// the values the data state, the weight rows of the charts, the entries on
// chart doubles holding the stated 15 degC rows, and the routing.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "core/chart.h"
#include "core/performance_state.h"
#include "landing/contaminated_landing.h"
#include "landing/mdl_ld_cntam.h"

#include "tests/landing/contaminated_stated.inc"

namespace zarn {
namespace {

// Leaves slope, wind, anti-skid and anti-ice neutral, so that a following Route returns the bare
// chart value. Altitude, temperature and weight are left as they were.
void Calm(PerformanceState &s) {
  s.RunwaySlopePct = 0;
  s.HeadwindKt = 0;
  s.LandingASKOperative = 1;
  s.ASKOperative = 1;
  s.EAIOn = 0;
  s.SDIOn = 0;
}

/// The correction routine of `condition` on `d` ft.
double Corrected(int condition, double d, double slope, double wind, int ask) {
  // ChartResult carries the distance both into and out of the correction routine. Slope, wind and
  // anti-skid stay set in the shared state after the call.
  PerformanceState &s = State();
  s.RunwaySlopePct = slope;
  s.HeadwindKt = wind;
  s.LandingASKOperative = ask;
  s.ChartResult = d;
  if (condition == 2)
    CorrLandDistCntam2();
  else if (condition == 3)
    CorrLandDistCntam3();
  else
    CorrLandDistCntam4();
  return s.ChartResult;
}

TEST(ContaminatedLandingCorrections, StatedWorkedValues) {
  ResetState();
  for (const StatedCorrection &c : kStatedCorrections) {
    SCOPED_TRACE(testing::Message() << "condition " << c.condition << " slope " << c.slope
                                    << " wind " << c.wind << " anti-skid " << c.ask);
    EXPECT_NEAR(Corrected(c.condition, 5000, c.slope, c.wind, c.ask), c.result_ft, 5e-5);
  }
  // The steps of the first row: slope table slots 3 and 4, then the wind.
  Corrected(2, 5000, -1, 0, 1);
  // Slots 3 and 4 stand for 4500 and 5500 ft, and 5000 ft lies midway, so the slope step gives
  // (5080 + 6280) / 2 = 5680 ft. The wind then acts on that value.
  EXPECT_DOUBLE_EQ(State().ChartSlot[3], 5080);
  EXPECT_DOUBLE_EQ(State().ChartSlot[4], 6280);
  EXPECT_NEAR(Corrected(2, 5000, -1, -5, 1), 6486.90, 0.005);
}

// Wet-ice slope results follow from the table below: 8000 ft at +1 % lies midway between 7500 and
// 8500 ft, so (6407.479 + 7302.441) / 2 = 6854.96. A distance of 0 extends the first pair:
// 4040.889 − 4.5 × 676.214 = 997.926. The slopes of ±0.001 % still go through the table and turn
// 6500 ft into about 6526 ft, while a level runway bypasses it.
TEST(ContaminatedLandingCorrections, WetIceStatedValues) {
  ResetState();
  struct {
    double d, slope, wind;
    int ask;
    double result, tol;
  } cases[] = {
      {0, 0, 0, 1, 0, 0},
      {0, 0, 0, 0, 182.738, 1e-9},
      {0, 1, 0, 1, 997.926, 5e-4},
      {6500, 0.001, 0, 1, 6525.6964, 5e-5},
      {6500, -0.001, 0, 1, 6527.5663, 5e-5},
      {8000, 1, 0, 1, 6854.96, 5e-3},
      {8000, -1, 0, 1, 9718.748, 5e-4},
      {4000, 1, 0, 1, 3702.782, 5e-4},
      {13000, 1, 0, 1, 11170.5985, 5e-5},
      {8000, 0, -10, 1, 11319.7, 0.05},
      {8000, 0, 10, 1, 6696.623, 5e-4},
      {8000, 0, 0, 1, 8000, 0},
      {8000, 0, 0, 0, 9828.143, 5e-4},
      {12000, 0, 0, 0, 14740.34, 5e-3},
      {10000, -2, -10, 0, 27465.9918, 5e-5},
      {10000, 2, 20, 1, 5069.757, 5e-4},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << "D " << c.d << " slope " << c.slope << " wind " << c.wind
                                    << " anti-skid " << c.ask);
    // A tolerance of 0 demands the exact value; 5e-4, for example, is half a unit in the third
    // decimal.
    EXPECT_NEAR(Corrected(4, c.d, c.slope, c.wind, c.ask), c.result, c.tol);
  }
  // The wet-ice slope table at +1 % and −1 %, slots 3..10.
  const double up[] = {4040.889, 4717.103, 5572.203, 6407.479,
                       7302.441, 8157.556, 9032.626, 9887.815};
  const double down[] = {5592.108,  6765.509,  7958.695,  9151.944,
                         10285.552, 11498.647, 12711.800, 13944.850};
  for (double slope : {1.0, -1.0}) {
    // A single call at 8000 ft must fill all eight slots, 4500 to 11500 ft, not just the two
    // around the distance.
    Corrected(4, 8000, slope, 0, 1);
    for (int k = 3; k <= 10; ++k)
      EXPECT_NEAR(State().ChartSlot[k], (slope > 0 ? up : down)[k - 3], 5e-4) << k;
  }
}

TEST(ContaminatedLandingCorrections, LevelRunwayWritesNoSlotAndBreakpointsTakeThePieceAbove) {
  ResetState();
  PerformanceState &s = State();
  for (int condition : {2, 3, 4}) {
    SCOPED_TRACE(condition);
    // A different marker in each slot shows which one was overwritten. They are set again for each
    // condition because the sloped call below leaves its table behind.
    for (int k = 0; k <= 16; ++k)
      s.ChartSlot[k] = 100 + k;
    EXPECT_EQ(Corrected(condition, 6000, 0, 0, 1), 6000);
    for (int k = 0; k <= 16; ++k)
      EXPECT_EQ(s.ChartSlot[k], 100 + k) << k;
    // Any slope other than 0 builds the table, which has to stay within slots 1 to 10; the markers
    // on either side prove it.
    Corrected(condition, 6000, 0.5, 0, 1);
    EXPECT_EQ(s.ChartSlot[0], 100) << "the slope table stays in its slots";
    EXPECT_EQ(s.ChartSlot[11], 111);
    if (condition == 4) {
      EXPECT_EQ(s.ChartSlot[2], 102) << "the wet-ice table starts at slot 3";
    }
  }
  // D = 2500 ft on the slush-group tailwind breakpoint: the piece above.
  EXPECT_DOUBLE_EQ(Corrected(2, 2500, 0, -10, 1),
                   2500 + -10 * (7.3093 + -0.0293312000000004 * 2500));
  // D = 3500 on the slush-group anti-skid breakpoint: the linear piece above.
  EXPECT_DOUBLE_EQ(Corrected(2, 3500, 0, 0, 0), -92.69167 + 1.17573900000001 * 3500);
  // The slope table's end pairs extend beyond 2500 and 11500 ft.
  Corrected(2, 2000, 1, 0, 1);
  // The factor (2000 − 2500) / 1000 is −0.5, so the result lies half a step before slot 1.
  const double s1 = s.ChartSlot[1], s2 = s.ChartSlot[2];
  EXPECT_DOUBLE_EQ(s.ChartResult, s1 + (s2 - s1) * (2000 - 2500) / 1000);
  // Slots 9 and 10 stand for 10500 and 11500 ft; the factor of 2 puts 12500 ft one whole step past
  // slot 10.
  Corrected(3, 12500, -1, 0, 1);
  EXPECT_DOUBLE_EQ(s.ChartResult,
                   s.ChartSlot[9] + (s.ChartSlot[10] - s.ChartSlot[9]) * (12500 - 10500) / 1000);
}

TEST(ContaminatedLandingWeightRows, RowsEndsAndSlotZero) {
  ResetState();
  PerformanceState &s = State();
  // Each row is 100 ft shorter than the one before, so an expected result shows which rows were
  // used. Slot 1 is 35450 lb, slot 2 is 35000 lb, and from there to slot 15 (22000 lb) the rows
  // are 1000 lb apart.
  for (int k = 1; k <= 16; ++k)
    s.ChartSlot[k] = 10000 - 100 * k;
  s.ChartSlot[16] = 8000; // 20000 lb, 2000 lb below slot 15 (8500)
  s.ChartSlot[0] = 0;     // whatever an earlier chart left: never a row here
  struct {
    double w, result;
  } cases[] = {
      {35450, 9900}, {35000, 9800}, {35225, 9850},
      {30500, 9350}, {22000, 8500}, {21000, 8250},
      {20000, 8000}, {19000, 7750}, {35650, 9900 + 100 * 200.0 / 450},
  };
  // Uneven spacing matters at both ends: 21000 lb is midway between slots 15 and 16, (8500 + 8000)
  // / 2 = 8250, and 35650 lb extends the 450-lb pair by 200 lb. Below 20000 lb the last pair is
  // extended too, 8000 − 250 = 7750 at 19000 lb.
  for (const auto &c : cases) {
    s.GrossWeightLb = c.w;
    InterpWeightLandCntam();
    EXPECT_NEAR(s.ChartResult, c.result, 1e-9) << c.w;
  }
  // A huge value in slot 0 would show at once at 35650 lb, the weight beyond slot 1.
  s.ChartSlot[0] = 1e6;
  s.GrossWeightLb = 35650;
  InterpWeightLandCntam();
  EXPECT_NEAR(s.ChartResult, 9900 + 100 * 200.0 / 450, 1e-9) << "slot 0 is not read";
}

/// The contaminated distance for `condition` at `alt` ft and `w` lb, 15 degC.
double Route(int condition, double alt, double w) {
  // Slope, wind, anti-skid and anti-ice are taken as the state holds them, so callers set those
  // first.
  PerformanceState &s = State();
  s.RunwayCondition = condition;
  s.PressAltFt = alt;
  s.OATDegC = 15;
  s.GrossWeightLb = w;
  RouteLandDistCntam();
  return s.ContamLandingDistanceFt;
}

const StatedRows &Band(std::span<const StatedRows> rows, double band) {
  for (const StatedRows &r : rows)
    if (r.band_ft == band)
      return r;
  // ADD_FAILURE does not end the test, so a row must still be returned; `rows` must therefore not
  // be empty.
  ADD_FAILURE() << "no band " << band;
  return rows[0];
}

TEST(ContaminatedLandingEntries, BandsAltitudeAndWeight) {
  ResetState();
  Calm(State());
  struct Chart {
    int condition;
    std::span<const StatedRows> lo, hi;
  } charts[] = {{2, kSlush15, kSlush15}, {3, kSnowLo15, kSnowHi15}, {4, kIceLo15, kIceHi15}};
  for (const Chart &c : charts) {
    SCOPED_TRACE(c.condition);
    // Slot numbers here count from 1 as in the chart state, while the stated rows are stored from
    // index 0.
    const auto slot = [&](std::span<const StatedRows> rows, double band, int k) {
      return Band(rows, band).slot[k - 1];
    };
    EXPECT_DOUBLE_EQ(Route(c.condition, 0, 30000), slot(c.lo, 0, 7));
    EXPECT_NEAR(Route(c.condition, 500, 30000), (slot(c.lo, 0, 7) + slot(c.lo, 1000, 7)) / 2, 1e-9);
    EXPECT_NEAR(Route(c.condition, 2000, 21000), (slot(c.lo, 2000, 15) + slot(c.lo, 2000, 16)) / 2,
                1e-9)
        << "slot 16 is the 20000-lb row";
    EXPECT_DOUBLE_EQ(Route(c.condition, 3000, 20000), slot(c.lo, 3000, 16));
    // Both charts hold band 6000: no step there.
    EXPECT_DOUBLE_EQ(Route(c.condition, 6000, 25000), slot(c.hi, 6000, 12));
    // 5999 ft is 0.1 % of a band short of 6000, so the result may differ from that row by 0.001 of
    // the step between bands; the tolerance allows a step of up to 400 ft.
    EXPECT_NEAR(Route(c.condition, 5999, 25000), slot(c.lo, 6000, 12), 0.001 * 400);
    EXPECT_NEAR(Route(c.condition, 8250, 28000),
                slot(c.hi, 8000, 9) + 0.25 * (slot(c.hi, 9000, 9) - slot(c.hi, 8000, 9)), 1e-9);
    EXPECT_DOUBLE_EQ(Route(c.condition, 10000, 35450), slot(c.hi, 10000, 1));
    // Above the data the missing 11000-ft band counts as 0.
    EXPECT_NEAR(Route(c.condition, 10500, 34000), slot(c.hi, 10000, 3) / 2, 1e-9);
    // At 12000 ft neither neighbouring band has data, so nothing is left to interpolate.
    EXPECT_EQ(Route(c.condition, 12000, 34000), 0);
  }
  // The corrections then act on that 0.
  State().LandingASKOperative = 0;
  // The anti-skid correction has a constant term, so a chart value of 0 does not stay 0.
  EXPECT_DOUBLE_EQ(Route(2, 12000, 30000), -73.093);
}

TEST(ContaminatedLandingEntries, CorrectionsFollowTheChartValue) {
  ResetState();
  PerformanceState &s = State();
  Calm(s);
  s.RunwaySlopePct = -1;
  s.HeadwindKt = -5;
  s.LandingASKOperative = 0;
  s.ASKOperative = 1; // the landing window's own choice decides
  // Index 6 is slot 7, the 30000-lb row that Route reads below.
  const double chart = Band(kIceLo15, 0).slot[6];
  const double entry = Route(4, 0, 30000);
  EXPECT_DOUBLE_EQ(entry, Corrected(4, chart, -1, -5, 0));
  EXPECT_EQ(s.ChartResult, entry);
  // Both anti-skid fields are swapped, so a routine reading ASKOperative would fail one of the two
  // comparisons.
  s.LandingASKOperative = 1;
  s.ASKOperative = 0;
  EXPECT_DOUBLE_EQ(Route(4, 0, 30000), Corrected(4, chart, -1, -5, 1));
}

TEST(RouteLandDistCntam, AntiIceAndConditions) {
  ResetState();
  PerformanceState &s = State();
  Calm(s);
  const double plain = Route(3, 4000, 27000);
  struct {
    int eai, sdi;
    double factor;
  } cases[] = {{0, 0, 1}, {1, 0, 1.2}, {0, 1, 1.2}, {1, 1, 1.2}};
  // Either system alone brings the factor 1.2, and both together still give 1.2, not 1.44.
  for (const auto &c : cases) {
    s.EAIOn = c.eai;
    s.SDIOn = c.sdi;
    EXPECT_DOUBLE_EQ(Route(3, 4000, 27000), plain * c.factor) << c.eai << c.sdi;
  }
  // Any other condition computes nothing: only the factor acts on the value left.
  s.ContamLandingDistanceFt = 1000;
  // The factor works on the stored distance itself: 1000 × 1.2 = 1200. With both systems off
  // again, the next call leaves that 1200 as it is.
  s.EAIOn = 1;
  EXPECT_DOUBLE_EQ(Route(5, 4000, 27000), 1200);
  s.EAIOn = 0;
  s.SDIOn = 0;
  EXPECT_DOUBLE_EQ(Route(1, 4000, 27000), 1200);
}

double Climb(double oat, double alt, int eai, int sdi, int condition = 2) {
  PerformanceState &s = State();
  s.OATDegC = oat;
  s.PressAltFt = alt;
  s.EAIOn = eai;
  s.SDIOn = sdi;
  s.RunwayCondition = condition;
  LandClimbWtCntam();
  return s.LDWLimitClimbLb;
}

TEST(LandClimbWtCntam, StatedValuesAndRows) {
  ResetState();
  // The climb limit must come out the same for all three contaminants.
  for (const StatedClimb &c : kStatedClimb)
    for (int condition : {2, 3, 4})
      EXPECT_NEAR(Climb(c.oat, c.alt, c.eai, c.sdi, condition), c.result_lb, 1e-6)
          << c.oat << " degC " << c.alt << " ft eai " << c.eai << " sdi " << c.sdi;
  for (const StatedClimbRows &r : kStatedClimbRows) {
    // The rows are filled for every altitude whatever the altitude asked for, so one call at sea
    // level is enough. Slot k stands for (k − 1) × 1000 ft: slots 1 to 4 hold 30000 lb up to 3000
    // ft, and slot 5 is the 4000-ft row.
    Climb(r.oat, 0, r.set_b ? 1 : 0, 0);
    for (int k = 0; k < 7; ++k)
      EXPECT_NEAR(State().ChartSlot[5 + k], r.lb[k], 1e-6)
          << (r.set_b ? "B " : "A ") << r.oat << " degC, " << 4000 + 1000 * k << " ft";
    for (int k = 1; k <= 4; ++k)
      EXPECT_EQ(State().ChartSlot[k], 30000);
  }
  EXPECT_NEAR(Climb(38, 7000, 0, 0), 27512, 1e-6);
  EXPECT_NEAR(Climb(38, 8000, 0, 0), 27786, 1e-6);
  // On a breakpoint the piece above.
  Climb(40, 0, 0, 0);
  EXPECT_EQ(State().ChartSlot[5], 30000);
  // De-ice alone selects set B here, just as anti-ice alone does; the last check compares the two
  // at 10000 ft.
  Climb(0, 0, 0, 1);
  EXPECT_EQ(State().ChartSlot[11], 29680);
  EXPECT_EQ(Climb(0, 10000, 0, 1), Climb(0, 10000, 1, 0));
}

} // namespace
} // namespace zarn
