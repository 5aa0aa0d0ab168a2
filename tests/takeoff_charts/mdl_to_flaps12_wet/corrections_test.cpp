// Flaps-12 wet corrections: the slope correction of V1 and the wind, slope
// and anti-ice steps of the field length, at the figures the data state, with
// the rates read where the tables step.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps12_wet/flaps12_wet_internal.h"
#include "takeoff_charts/mdl_to_flaps12_wet/mdl_to_flaps12_wet.h"
#include "tests/takeoff_charts/correction_runs.h"

namespace zarn {
namespace {

using R = WetV1SlopeRate;
using F = WetDistanceFn;

// Runs the real correction on a given chart V1, so these figures do not depend on the V1 chart.
double CorrectedV1(double v1_kt, double slope_pct) {
  return test::RunV1Correction(CorrV1SlopeWetF12, v1_kt, slope_pct);
}

// Positive wind is a headwind and positive slope is uphill; eai is the anti-ice switch, on only at
// the value 1.
double CorrectedDistance(double distance_ft, double wind_kt, double slope_pct, int eai) {
  return test::RunDistanceCorrection(CorrTOFLWetF12, &PerformanceState::TOFLWetFt, distance_ft,
                                     wind_kt, slope_pct, eai);
}

// Reads a single rate table directly, so that a wrong corrected figure can be traced to its stage.
double Rate(R r, double v) { return V1SlopeRateWetF12At(r, v); }
// Four kinds of function share this call: the wind ones give ft per kt, the slope ones ft per
// percent, and AntiIce gives the new distance itself, not an increase.
double Fn(F f, double d) { return ToflCorrectionWetF12At(f, d); }
/// The piece just below a breakpoint, at the breakpoint.
double Below(double x) { return std::nextafter(x, -std::numeric_limits<double>::infinity()); }

// Figures stated to four decimals hold to half a unit of the last.
constexpr double k4 = 5.01e-5;

// The correction has two stages: the first percent of slope uses the rate at the chart V1, and the
// rest uses a second rate read at the speed the first stage left. For 120 kt and 2 % up, 120 +
// 5.5626 = 125.5626, and the second rate there adds 7.6220 to give 133.1846 kt. For 1.5 % only
// half of the second rate counts: 117.4832 + 0.5 x 9.6679 = 122.3172 kt.
TEST(WetV1SlopeCorrectionF12, GivesTheStatedFigures) {
  const struct {
    const char *name;
    double v1_kt, slope_pct, want_kt;
  } cases[] = {
      {"120 kt, 1 % down", 120, -1, 116.7737},
      {"120 kt, 2 % down", 120, -2, 114.8142},
      {"120 kt, 1 % up", 120, 1, 125.5626},
      {"120 kt, 2 % up", 120, 2, 133.1846},
      {"100 kt, 1.5 % down", 100, -1.5, 97.7403},
      {"115 kt, 1.5 % up: the second stage just above 117.48 kt", 115, 1.5, 122.3172},
      {"160 kt, 2 % up: beyond 1 % the rate is negative", 160, 2, 163.5272},
      {"85 kt, 1 % down: first piece", 85, -1, 83.6942},
      {"85 kt, 1 % up: first piece", 85, 1, 87.5963},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(CorrectedV1(c.v1_kt, c.slope_pct), c.want_kt, k4);
  }
  // A level runway must return the speed untouched, hence exact equality.
  EXPECT_EQ(CorrectedV1(120, 0), 120);
  // This is the intermediate speed of the 160 kt, 2 % case above; the second percent then takes
  // 2.1114 kt off it.
  EXPECT_NEAR(CorrectedV1(160, 1), 165.6386, k4);
}

// The uneven speeds are what the first stage leaves in the cases above, such as 100 - 1.4969 =
// 98.5031 kt for kD2. Downhill rates are stated positive and subtracted, uphill ones are added.
TEST(WetV1SlopeCorrectionF12, RatesAreTheStatedOnes) {
  const struct {
    const char *name;
    R rate;
    double v1_kt, want, tol;
  } cases[] = {
      {"kD1(120), on a breakpoint: the piece above", R::DownFirst, 120, 3.2263, k4},
      {"kD1(119.99): the piece below", R::DownFirst, 119.99, 3.2234, k4},
      {"kD1(115)", R::DownFirst, 115, 1.419, 5e-4},
      {"kD1(100)", R::DownFirst, 100, 1.4969, k4},
      {"kD2(116.7737)", R::DownBeyond, 116.7737, 1.9595, k4},
      {"kD2(98.5031)", R::DownBeyond, 98.5031, 1.5255, k4},
      {"kU1(120)", R::UpFirst, 120, 5.5626, k4},
      {"kU1(115)", R::UpFirst, 115, 2.4832, k4},
      {"kU1 just below 120", R::UpFirst, Below(120), 5.553, 5e-4},
      {"kU2(125.5626)", R::UpBeyond, 125.5626, 7.6220, k4},
      {"kU2(117.4832)", R::UpBeyond, 117.4832, 9.6679, k4},
      {"kU2(112.52)", R::UpBeyond, 112.52, 4.523, 5e-4},
      {"kU2(117.48)", R::UpBeyond, 117.48, 9.667, 5e-4},
      {"kU2(165.6386)", R::UpBeyond, 165.6386, -2.1114, k4},
      {"kD1(85), first piece", R::DownFirst, 85, 1.3058, k4},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(Rate(c.rate, c.v1_kt), c.want, c.tol);
  }
  // The first piece of U2 is constant for all practical purposes.
  EXPECT_NEAR(Rate(R::UpBeyond, 60), Rate(R::UpBeyond, 90.07), 1e-11);
}

TEST(WetV1SlopeCorrectionF12, RatesKeepTheirSignsOverTheSpeedsThatOccur) {
  // V1 from the chart 86 to 161 kt; after the first percent up to 6 kt more
  // or less. U2 changes sign at 157.17 kt.
  for (double v = 80; v <= 167; v += 0.01) {
    SCOPED_TRACE(v);
    // The first-percent rates are read only at chart speeds, so they are checked over that
    // narrower range; the second-stage rates must hold over the whole sweep.
    if (v >= 86 && v <= 161) {
      EXPECT_GT(Rate(R::DownFirst, v), 0);
      EXPECT_GT(Rate(R::UpFirst, v), 0);
    }
    EXPECT_GT(Rate(R::DownBeyond, v), 0);
    // The 0.01-kt band around the sign change is left out, since the rate is practically zero
    // there and v carries the rounding of its repeated additions.
    if (v < 157.165)
      EXPECT_GT(Rate(R::UpBeyond, v), 0);
    if (v > 157.175)
      EXPECT_LT(Rate(R::UpBeyond, v), 0);
  }
}

TEST(WetV1SlopeCorrectionF12, NeighbouringPiecesMeetWithin0_02KtPerPercent) {
  const struct {
    R rate;
    std::vector<double> bp;
  } tables[] = {
      {R::DownFirst, {90, 100, 115, 120, 125, 132.5, 140, 145}},
      {R::DownBeyond, {91.06, 103.56, 115.09, 124.22, 129.19, 144.53}},
      {R::UpFirst, {87.5, 115, 120, 137.5}},
      {R::UpBeyond, {90.08, 97.62, 112.52, 117.48, 128.04, 137.61}},
  };
  for (const auto &t : tables)
    for (double b : t.bp) {
      SCOPED_TRACE(b);
      // The left side takes the piece starting at the breakpoint, the right side the piece ending
      // there, so the difference is the jump between the two.
      EXPECT_NEAR(Rate(t.rate, b), Rate(t.rate, Below(b)), 0.02);
    }
  // The steep stretches are part of the curves.
  EXPECT_GT(Rate(R::DownFirst, 120) - Rate(R::DownFirst, 115), 1.8);
  // From 4.523 to 9.667 the rate rises by 5.144 within 5 kt, so a smoother fit through this
  // stretch would fail.
  EXPECT_GT(Rate(R::UpBeyond, 117.48) - Rate(R::UpBeyond, 112.52), 5.1);
}

// The steps run in the order wind, slope, anti-ice, and each reads its table at the distance the
// last one left. With 10 kt headwind, 1.5 % up and anti-ice, 8000 ft becomes 7708.5715, then
// 8286.3117 after the first percent, then 11510.331 with half of kU2, and 13120.2689 with
// anti-ice. Reordering the steps would change the result.
TEST(WetToflCorrectionF12, GivesTheStatedFigures) {
  const struct {
    const char *name;
    double distance_ft, wind_kt, slope_pct;
    int eai;
    double want_ft, tol;
  } cases[] = {
      {"10 kt headwind", 8000, 10, 0, 0, 7708.5715, k4},
      {"5 kt tailwind", 8000, -5, 0, 0, 8394.6103, k4},
      {"1 % down", 8000, 0, -1, 0, 7646.8642, k4},
      {"2 % down", 8000, 0, -2, 0, 7419.9571, k4},
      {"1 % up", 8000, 0, 1, 0, 8651.4291, k4},
      {"2 % up", 8000, 0, 2, 0, 16428.0847, k4},
      {"anti-ice", 8000, 0, 0, 1, 8744.0002, k4},
      {"headwind, 1.5 % up, anti-ice: each step on the last one's distance", 8000, 10, 1.5, 1,
       13120.2689, k4},
      {"tailwind, 2 % down, anti-ice", 6000, -10, -2, 1, 6780.0299, k4},
      {"short: wind only, first piece extended", 3000, 10, 0, 0, 2834.2860, k4},
      {"2 % down: the second stage by the distance after the first", 5600, 0, -2, 0, 5584.5712, k4},
      {"short: 2 % up changes nothing", 4900, 0, 2, 0, 4900, 0},
      {"short: downhill below 5500 ft changes nothing", 5400, 0, -2, 0, 5400, 0},
      {"anti-ice at 5000 ft", 5000, 0, 0, 1, 5000, 0},
      {"anti-ice below 5000 ft", 4999, 0, 0, 1, 4999, 0},
      {"anti-ice: only the value 1 is on", 8000, 0, 0, 2, 8000, 0},
      {"nothing to correct", 8000, 0, 0, 0, 8000, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // A tolerance of 0 demands the very same distance back, for the cases where no correction may
    // act.
    EXPECT_NEAR(CorrectedDistance(c.distance_ft, c.wind_kt, c.slope_pct, c.eai), c.want_ft, c.tol);
  }
}

// Both wind rates are negative and multiply the signed wind: 10 x -29.1429 shortens the distance,
// while -5 x -78.9221 lengthens it.
TEST(WetToflCorrectionF12, RatesAreTheStatedOnes) {
  const struct {
    const char *name;
    F fn;
    double distance_ft, want, tol;
  } cases[] = {
      {"kH(8000)", F::Headwind, 8000, -29.1429, k4},
      {"kT(8000)", F::Tailwind, 8000, -78.9221, k4},
      {"kT(6000)", F::Tailwind, 6000, -69.0150, k4},
      {"kD1(8000)", F::DownFirst, 8000, 353.1358, k4},
      {"kD1(6690.1496)", F::DownFirst, 6690.1496, 155.5433, k4},
      {"kD2(7646.8642)", F::DownBeyond, 7646.8642, 226.9072, k4},
      {"kD2(6534.6062)", F::DownBeyond, 6534.6062, 89.3772, k4},
      {"kU1(8000)", F::UpFirst, 8000, 651.4291, k4},
      {"kU1(7708.5715)", F::UpFirst, 7708.5715, 577.7402, k4},
      {"kU2(8651.4291)", F::UpBeyond, 8651.4291, 7776.6556, k4},
      {"kU2(8286.3117)", F::UpBeyond, 8286.3117, 6448.0386, k4},
      {"kU2(6000)", F::UpBeyond, 6000, 330.653, 5e-4},
      {"kU2(7000)", F::UpBeyond, 7000, 2084.624, 5e-4},
      {"kU2(7400)", F::UpBeyond, 7400, 3222.86, 5e-3},
      {"kU2(8000)", F::UpBeyond, 8000, 5406.186, 5e-4},
      {"kH(3000)", F::Headwind, 3000, -16.57, 5e-3},
      {"kH(14000)", F::Headwind, 14000, -46.29, 5e-3},
      {"kT(3000)", F::Tailwind, 3000, -52.57, 5e-3},
      {"kT(14000)", F::Tailwind, 14000, -132.00, 5e-3},
      {"kD1 starts from 0 at 5500 ft", F::DownFirst, 5500, 0, 1e-9},
      {"kU1 starts from 0 at 5000 ft", F::UpFirst, 5000, 0, 1e-9},
      {"kD2 starts from 0 at 5500 ft", F::DownBeyond, 5500, 0, 1e-5},
      {"kU2 starts from 0 at 5000 ft", F::UpBeyond, 5000, 0, 1e-5},
      {"g(5000)", F::AntiIce, 5000, 5000, 1e-9},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(Fn(c.fn, c.distance_ft), c.want, c.tol);
  }
  // kU2 rises 3.63887624100093 ft per ft above 7400 ft.
  EXPECT_NEAR(Fn(F::UpBeyond, 9000) - Fn(F::UpBeyond, 8000), 3638.87624100093, 1e-6);
}

// These jumps belong to the data and may go either way: anti-ice at 8500 ft drops from 9374.86 to
// 9370.94 ft. Smoothing them, or giving the breakpoint to the lower piece, fails here.
TEST(WetToflCorrectionF12, TablesStepWhereTheDataSay) {
  // A breakpoint takes the piece above: the values on both sides, to 0.01 ft.
  const struct {
    const char *name;
    F fn;
    double bp, below, above;
  } steps[] = {
      {"D1 at 6000", F::DownFirst, 6000, 40, 40.63},
      {"D1 at 9000", F::DownFirst, 9000, 519.00, 517.92},
      {"D1 at 12500", F::DownFirst, 12500, 1021.82, 1020.00},
      {"U2 at 5582.857", F::UpBeyond, 5582.857, 51.43, 55.66},
      {"U2 at 7400", F::UpBeyond, 7400, 3218.81, 3222.86},
      {"A at 5500", F::AntiIce, 5500, 5600, 5597.14},
      {"A at 6500", F::AntiIce, 6500, 6848.57, 6851.43},
      {"A at 8500", F::AntiIce, 8500, 9374.86, 9370.94},
      {"A at 10500", F::AntiIce, 10500, 11976.65, 11977.14},
  };
  for (const auto &s : steps) {
    SCOPED_TRACE(s.name);
    // Below(bp) is the nearest double under the breakpoint, so this reads the end of the lower
    // piece and the next line the start of the upper one.
    EXPECT_NEAR(Fn(s.fn, Below(s.bp)), s.below, 0.005);
    EXPECT_NEAR(Fn(s.fn, s.bp), s.above, 0.005);
  }
  // Elsewhere in H, T, D2 and U1 the pieces meet within 1 ft per unit.
  const struct {
    F fn;
    std::vector<double> bp;
  } joins[] = {
      {F::Headwind, {4000, 5500, 7500, 9000, 10500, 12500}},
      {F::Tailwind, {3500, 7500, 11000}},
      {F::DownBeyond, {5500, 5963, 7238, 8514, 9789, 11489}},
      {F::UpFirst, {5000, 5500, 7000, 9000, 11000}},
  };
  for (const auto &j : joins)
    for (double b : j.bp) {
      SCOPED_TRACE(b);
      // The bound is loose because these joins have small steps of their own, and it still catches
      // a misplaced breakpoint or a wrong coefficient that opens a larger gap.
      EXPECT_NEAR(Fn(j.fn, b), Fn(j.fn, Below(b)), 1);
    }
  // A headwind on 5500 ft takes the piece from 5500 ft.
  EXPECT_NEAR(CorrectedDistance(5500, 10, 0, 0), 5500 + 10 * Fn(F::Headwind, 5500), 1e-9);
  // Shows that the two pieces differ at 5500 ft; if they agreed, the check before it could not
  // tell which one was used.
  EXPECT_NE(Fn(F::Headwind, 5500), Fn(F::Headwind, Below(5500)));
}

// The second stage counts only the slope beyond 1 %, so it must start from nothing there. For 120
// kt uphill, 1.001 % adds about 0.001 x 7.622 = 0.008 kt to the 125.5626 kt at 1 %.
TEST(WetSlopeCorrectionsF12, AreContinuousAtOnePercent) {
  test::ExpectContinuousAtOnePercent(CorrTOFLWetF12, &PerformanceState::TOFLWetFt,
                                     CorrV1SlopeWetF12);
}

} // namespace
} // namespace zarn
