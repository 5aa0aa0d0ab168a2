// Slope correction of V1 and wind, slope and anti-ice corrections of the
// field length, flaps 0, dry runway: the rate tables at chosen points, the
// steps between pieces, and the whole corrections.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps00/flaps00_internal.h"
#include "takeoff_charts/mdl_to_flaps00/mdl_to_flaps00.h"

namespace zarn {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
// Half a unit of the last decimal shown, plus room for the binary form.
double Half(int decimals) { return 0.5 * std::pow(10.0, -decimals) + 1e-9; }

// ChartResult must end equal to the corrected V1, so each value read through this helper also
// checks that the two outputs agree. The state is shared between tests, so the reset has to come
// before the inputs are set.
double CorrectedV1(double v1, double slope) {
  ResetState();
  State().V1Kt = v1;
  State().RunwaySlopePct = slope;
  CorrV1SlopeF00();
  EXPECT_EQ(State().ChartResult, State().V1Kt);
  return State().V1Kt;
}

// The rates are magnitudes in knots per percent of slope: the correction subtracts Vd1 and Vd2
// downhill and adds Vu1 and Vu2 uphill. The first of each pair covers the first percent, the
// second what lies beyond it.
TEST(V1SlopeRates, AtChosenSpeeds) {
  const struct {
    double v, vd1, vd2, vu1, vu2;
  } cases[] = {
      {100, 1.4196, 1.5117, 1.0773, 2.7910}, {110, 1.4523, 1.4989, 0.9818, 3.0165},
      {120, 1.4778, 1.4861, 2.8644, 2.6228}, {130, 1.4962, 1.4734, 3.3404, 2.5465},
      {140, 1.5074, 1.4606, 3.1534, 1.6000}, {150, 1.5115, 1.4478, 2.8411, 0.5373},
      {160, 1.5083, 1.4351, 2.4211, 0.2323},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.v);
    EXPECT_NEAR(V1SlopeRateAt(V1SlopeRate::Vd1, c.v), c.vd1, Half(4));
    EXPECT_NEAR(V1SlopeRateAt(V1SlopeRate::Vd2, c.v), c.vd2, Half(4));
    EXPECT_NEAR(V1SlopeRateAt(V1SlopeRate::Vu1, c.v), c.vu1, Half(4));
    EXPECT_NEAR(V1SlopeRateAt(V1SlopeRate::Vu2, c.v), c.vu2, Half(4));
  }
}

TEST(V1SlopeRates, PiecesMeetOnlyApproximatelyAndABreakpointTakesThePieceAbove) {
  const struct {
    V1SlopeRate rate;
    double bp, below, at;
  } cases[] = {
      {V1SlopeRate::Vu1, 102.5, 1.0496, 1.0481},  {V1SlopeRate::Vu1, 115, 0.9126, 0.9111},
      {V1SlopeRate::Vu1, 122.5, 3.4548, 3.4418},  {V1SlopeRate::Vu1, 147.5, 2.9650, 2.9461},
      {V1SlopeRate::Vu2, 103.55, 3.0131, 3.0131}, {V1SlopeRate::Vu2, 105.94, 3.2449, 3.2444},
      {V1SlopeRate::Vu2, 125.95, 2.8736, 2.9037}, {V1SlopeRate::Vu2, 150.45, 0.5035, 0.5408},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.bp);
    // One double below the breakpoint still takes the lower piece. A step must exceed the
    // tolerance to tell the sides apart: Vu1 at 147.5 kt goes from 2.9650 to 2.9461, while Vu2 at
    // 103.55 kt shows 3.0131 on both sides and only pins the value.
    EXPECT_NEAR(V1SlopeRateAt(c.rate, std::nextafter(c.bp, -kInf)), c.below, Half(4));
    EXPECT_NEAR(V1SlopeRateAt(c.rate, c.bp), c.at, Half(4));
  }
  // the steep climb inside the 115..122.5-kt piece
  EXPECT_NEAR(V1SlopeRateAt(V1SlopeRate::Vu1, 116), 0.8271, Half(4));
  // The rate peaks inside this piece: 3.5073 at 122 kt is higher than the 3.4548 reached just
  // below 122.5 kt, so checking the ends alone would miss the hump.
  EXPECT_NEAR(V1SlopeRateAt(V1SlopeRate::Vu1, 122), 3.5073, Half(4));
}

// Up to 1 percent the first rate is scaled by the slope; beyond it the full first rate is applied
// and the second is scaled by the remainder. For 130 kt, slope 0.5 gives 130 + 0.5 · 3.3404 =
// 131.6702; slope 2 gives 133.3404 + 2.2615 = 135.6019, with the second rate read at 133.3404 kt.
TEST(V1SlopeCorrection, CorrectedV1ForChosenSpeedsAndSlopes) {
  const struct {
    double before, slope, after;
  } cases[] = {
      {100, -2, 97.0669},   {100, -1.5, 97.8237},  {100, -1, 98.5804},   {100, -0.5, 99.2902},
      {100, 0.5, 100.5386}, {100, 1, 101.0773},    {100, 1.5, 102.5065}, {100, 2, 103.9357},
      {130, -2, 127.0285},  {130, -1.5, 127.7661}, {130, -1, 128.5038},  {130, -0.5, 129.2519},
      {130, 0.5, 131.6702}, {130, 1, 133.3404},    {130, 1.5, 134.4711}, {130, 2, 135.6019},
      {150, -2, 147.0388},  {150, -1.5, 147.7637}, {150, -1, 148.4885},  {150, -0.5, 149.2443},
      {150, 0.5, 151.4206}, {150, 1, 152.8411},    {150, 1.5, 153.0729}, {150, 2, 153.3047},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.before << " kt, slope " << c.slope);
    EXPECT_NEAR(CorrectedV1(c.before, c.slope), c.after, Half(4));
  }
}

TEST(V1SlopeCorrection, LevelRunwayAndTheOneStretchFormsAtPlusMinusOne) {
  EXPECT_EQ(CorrectedV1(131.37, 0), 131.37);
  // s = ±1 is the first stretch alone, the same as the two-stretch form with
  // nothing beyond
  const double down = 130 - V1SlopeRateAt(V1SlopeRate::Vd1, 130);
  const double up = 130 + V1SlopeRateAt(V1SlopeRate::Vu1, 130);
  EXPECT_EQ(CorrectedV1(130, -1), down);
  EXPECT_EQ(CorrectedV1(130, 1), up);
  EXPECT_NEAR(down, 128.5038, Half(4));
  EXPECT_NEAR(up, 133.3404, Half(4));
  // continuous on both sides of ±1
  EXPECT_NEAR(CorrectedV1(130, -1 - 1e-9), down, 1e-8);
  // A slope 1e-9 percent beyond 1 adds about 2.3e-9 kt (the second rate near 133 kt is 2.26),
  // inside the 1e-8 allowed; a jump between the two forms would not fit.
  EXPECT_NEAR(CorrectedV1(130, 1 + 1e-9), up, 1e-8);
}

TEST(V1SlopeCorrection, SecondStretchRateTakenAtTheSpeedAfterTheFirstPercent) {
  // 103 kt + 1.0082 = 104.0082 lies in the 103.55..105.94 piece of Vu2
  EXPECT_NEAR(V1SlopeRateAt(V1SlopeRate::Vu2, 104.0082), 3.0575, Half(4));
  EXPECT_NEAR(CorrectedV1(103, 2), 107.0658, Half(4));
  // above 167.19 kt the slope beyond +1 percent lowers V1 a little
  EXPECT_LT(V1SlopeRateAt(V1SlopeRate::Vu2, 167.2), 0);
  EXPECT_GT(V1SlopeRateAt(V1SlopeRate::Vu2, 167.18), 0);
  EXPECT_NEAR(CorrectedV1(170, 1), 172.0011, Half(4));
  // 172.0011 kt after the first percent lies past the sign change, so the second percent takes off
  // 0.1553 kt and the steeper slope ends with the lower V1.
  EXPECT_NEAR(CorrectedV1(170, 2), 171.8458, Half(4));
  // downhill beyond −1 percent: Vd2 at 128.5038, not at 130
  EXPECT_NEAR(V1SlopeRateAt(V1SlopeRate::Vd2, 128.5038), 1.4753, Half(4));
  // 128.5038 − 1.4753 = 127.0285; with the rate at 130 kt, 1.4734, the result would be 127.0304,
  // far outside the tolerance.
  EXPECT_NEAR(CorrectedV1(130, -2), 127.0285, Half(4));
}

// -- field length ------------------------------------------------------------

double CorrectedTOFL(double d, double wind, double slope, int eai) {
  ResetState();
  PerformanceState &s = State();
  s.TOFLDryFt = d;
  s.HeadwindKt = wind;
  s.RunwaySlopePct = slope;
  s.EAIOn = eai;
  s.ChartResult = -12345; // overwritten on entry
  // ChartResult has to finish equal to the field length even when no correction acts, and slot 3
  // must keep the 7 put here.
  s.ChartSlot.fill(7);
  CorrTOFLF00();
  EXPECT_EQ(s.ChartResult, s.TOFLDryFt);
  EXPECT_EQ(s.ChartSlot[3], 7); // no chart runs
  return s.TOFLDryFt;
}

// The functions differ in kind. Rh and Rt are feet per knot of headwind and tailwind, the four
// slope functions feet per percent, but Dai returns the whole new distance, not an increment: 6000
// ft becomes 6546.23 ft. Rd2 has levelled off at 865.02 ft by 11714.5 ft, hence the equal values
// at 12000 and 14000 ft.
TEST(TOFLCorrections, FunctionsAtWholeThousandsOfFeet) {
  const struct {
    TOFLCorrection fn;
    double d, value;
  } cases[] = {
      {TOFLCorrection::Rh, 3000, -15.44},     {TOFLCorrection::Rh, 4000, -18.01},
      {TOFLCorrection::Rh, 5000, -19.04},     {TOFLCorrection::Rh, 6000, -20.60},
      {TOFLCorrection::Rh, 8000, -23.16},     {TOFLCorrection::Rh, 10000, -26.70},
      {TOFLCorrection::Rh, 12000, -29.13},    {TOFLCorrection::Rh, 14000, -33.71},
      {TOFLCorrection::Rt, 3000, -33.57},     {TOFLCorrection::Rt, 4000, -38.73},
      {TOFLCorrection::Rt, 5000, -43.89},     {TOFLCorrection::Rt, 6000, -47.33},
      {TOFLCorrection::Rt, 8000, -56.45},     {TOFLCorrection::Rt, 10000, -65.13},
      {TOFLCorrection::Rt, 12000, -73.22},    {TOFLCorrection::Rt, 14000, -83.54},
      {TOFLCorrection::Ru1, 3000, 0},         {TOFLCorrection::Ru1, 4000, 0},
      {TOFLCorrection::Ru1, 5000, 244.39},    {TOFLCorrection::Ru1, 6000, 458.61},
      {TOFLCorrection::Ru1, 8000, 872.88},    {TOFLCorrection::Ru1, 10000, 1304.73},
      {TOFLCorrection::Ru1, 12000, 1885.50},  {TOFLCorrection::Ru1, 14000, 2531.42},
      {TOFLCorrection::Ru2, 3000, 0},         {TOFLCorrection::Ru2, 4000, 203.40},
      {TOFLCorrection::Ru2, 5000, 836.12},    {TOFLCorrection::Ru2, 6000, 1941.74},
      {TOFLCorrection::Ru2, 8000, 5122.26},   {TOFLCorrection::Ru2, 10000, 8722.27},
      {TOFLCorrection::Ru2, 12000, 12322.27}, {TOFLCorrection::Ru2, 14000, 15922.27},
      {TOFLCorrection::Rd1, 3000, 0},         {TOFLCorrection::Rd1, 4000, 0},
      {TOFLCorrection::Rd1, 5000, 203.94},    {TOFLCorrection::Rd1, 6000, 283.41},
      {TOFLCorrection::Rd1, 8000, 445.27},    {TOFLCorrection::Rd1, 10000, 596.83},
      {TOFLCorrection::Rd1, 12000, 760.59},   {TOFLCorrection::Rd1, 14000, 1013.42},
      {TOFLCorrection::Rd2, 3000, 0},         {TOFLCorrection::Rd2, 4000, 0},
      {TOFLCorrection::Rd2, 5000, 169.26},    {TOFLCorrection::Rd2, 6000, 229.96},
      {TOFLCorrection::Rd2, 8000, 472.92},    {TOFLCorrection::Rd2, 10000, 670.07},
      {TOFLCorrection::Rd2, 12000, 865.02},   {TOFLCorrection::Rd2, 14000, 865.02},
      {TOFLCorrection::Dai, 3000, 3000.00},   {TOFLCorrection::Dai, 4000, 4112.85},
      {TOFLCorrection::Dai, 5000, 5337.43},   {TOFLCorrection::Dai, 6000, 6546.23},
      {TOFLCorrection::Dai, 8000, 8969.39},   {TOFLCorrection::Dai, 10000, 11381.54},
      {TOFLCorrection::Dai, 12000, 13834.60}, {TOFLCorrection::Dai, 14000, 16277.00},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.fn) << " at " << c.d << " ft");
    EXPECT_NEAR(TOFLCorrectionAt(c.fn, c.d), c.value, Half(2));
  }
}

TEST(TOFLCorrections, SignsAndTheSlopeRatesStartingFromZero) {
  // Both wind rates must stay negative because they are multiplied by a signed wind: at 6000 ft,
  // +10 kt gives about −206 ft and −5 kt gives −5 · −47.33, about +237 ft. A sign change would
  // make a headwind lengthen the distance.
  for (double d = 0; d <= 20000; d += 10) {
    SCOPED_TRACE(d);
    EXPECT_LT(TOFLCorrectionAt(TOFLCorrection::Rh, d), 0);
    EXPECT_LT(TOFLCorrectionAt(TOFLCorrection::Rt, d), 0);
  }
  EXPECT_NEAR(TOFLCorrectionAt(TOFLCorrection::Rh, 20000), -48.76, Half(2));
  EXPECT_NEAR(TOFLCorrectionAt(TOFLCorrection::Rt, 20000), -114.50, Half(2));
  const struct {
    TOFLCorrection fn;
    double start;
  } slopes[] = {{TOFLCorrection::Ru1, 4000},
                {TOFLCorrection::Ru2, 3500},
                {TOFLCorrection::Rd1, 4000},
                {TOFLCorrection::Rd2, 4000}};
  for (const auto &c : slopes) {
    SCOPED_TRACE(static_cast<int>(c.fn));
    EXPECT_EQ(TOFLCorrectionAt(c.fn, std::nextafter(c.start, -kInf)), 0);
    // At its start the piece is already in force and need be zero only to within a small residue,
    // while the value just below is exactly 0. The sweep for positive values therefore begins 1 ft
    // higher.
    EXPECT_NEAR(TOFLCorrectionAt(c.fn, c.start), 0, 1e-5);
    for (double d = c.start + 1; d <= 20000; d += 1)
      ASSERT_GT(TOFLCorrectionAt(c.fn, d), 0) << d;
  }
}

// Some steps go down, so a slightly longer distance can get a smaller correction: Ru1 falls from
// 1407.05 to 1401.06 ft at 10500 ft. Smoothing a step would change results near it and fail here.
TEST(TOFLCorrections, StepsBetweenPieces) {
  const struct {
    TOFLCorrection fn;
    double bp, below, at;
  } steps[] = {
      {TOFLCorrection::Ru1, 4500, 124.74, 126.81},
      {TOFLCorrection::Ru1, 10500, 1407.05, 1401.06},
      {TOFLCorrection::Ru2, 4000, 200.71, 203.40},
      {TOFLCorrection::Ru2, 7067.138, 3445.13, 3443.11},
      {TOFLCorrection::Rd1, 5000, 205.65, 203.94},
      {TOFLCorrection::Dai, 3500, 3522.30, 3523.65},
      {TOFLCorrection::Dai, 7000, 7727.38, 7726.03},
      {TOFLCorrection::Dai, 10500, 12001.27, 12002.80},
  };
  for (const auto &c : steps) {
    SCOPED_TRACE(c.bp);
    EXPECT_NEAR(TOFLCorrectionAt(c.fn, std::nextafter(c.bp, -kInf)), c.below, Half(2));
    EXPECT_NEAR(TOFLCorrectionAt(c.fn, c.bp), c.at, Half(2));
  }
  // Unlike the steps above, the pieces of Rd2 join to within 1e-5 ft, so one expected value serves
  // for both sides of each breakpoint.
  const struct {
    double bp, value;
  } rd2[] = {{4421.2, 101.766}, {6168.2, 254.417},  {7559, 424.029},
             {8932.9, 559.717}, {10323.7, 695.401}, {11714.5, 865.02}};
  for (const auto &c : rd2) {
    SCOPED_TRACE(c.bp);
    const double below = TOFLCorrectionAt(TOFLCorrection::Rd2, std::nextafter(c.bp, -kInf));
    const double at = TOFLCorrectionAt(TOFLCorrection::Rd2, c.bp);
    EXPECT_NEAR(at, below, 1e-5);
    EXPECT_NEAR(at, c.value, Half(3));
  }
  // anti-ice: 3000 ft at 3000 ft (exact in decimals, to the last bit in binary), less
  // below it, 0.7 and 15.8 percent more above
  EXPECT_NEAR(TOFLCorrectionAt(TOFLCorrection::Dai, 3000), 3000, 1e-9);
  EXPECT_NEAR(TOFLCorrectionAt(TOFLCorrection::Dai, 2000), 1955.4, 1e-9);
  EXPECT_NEAR(TOFLCorrectionAt(TOFLCorrection::Dai, 3500) / 3500, 1.007, 0.0005);
  EXPECT_NEAR(TOFLCorrectionAt(TOFLCorrection::Dai, 13000) / 13000, 1.158, 0.0005);
}

// The corrections chain in the order wind, slope, anti-ice, each taking the distance left by the
// one before. Slope 2 gives 6458.61 ft after the first percent, then adds Ru2 read at 6458.61 ft,
// 2558.82 ft, for 9017.43; Ru2 at 6000 ft is only 1941.74. At slope −1.5, 6000 − 283.41 = 5716.59,
// and half of Rd2 there, 110.27, leaves 5606.32.
TEST(TOFLCorrection, WorkedValuesFor6000Ft) {
  const struct {
    double wind, slope;
    int eai;
    double result;
  } cases[] = {
      {10, 0, 0, 5793.95}, {-5, 0, 0, 6236.64},   {0, 1, 0, 6458.61},
      {0, 2, 0, 9017.43},  {0, -1.5, 0, 5606.32}, {0, 0, 1, 6546.23},
      {10, 1, 1, 6795.02}, {10, 1.5, 1, 8127.05}, {-5, -1.5, 1, 6328.21},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "wind " << c.wind << ", slope " << c.slope << ", EAI " << c.eai);
    EXPECT_NEAR(CorrectedTOFL(6000, c.wind, c.slope, c.eai), c.result, Half(2));
  }
}

// With nothing to correct, the input must come back bit for bit. Unlike the climb limit, where any
// non-zero EAIOn selects the anti-ice curves, values such as 2 and −1 act as off here.
TEST(TOFLCorrection, NothingChangesOnALevelRunwayInCalmAirWithoutAntiIce) {
  EXPECT_EQ(CorrectedTOFL(7329.511, 0, 0, 0), 7329.511);
  EXPECT_EQ(CorrectedTOFL(7329.511, 0, 0, 2), 7329.511); // anti-ice only for exactly 1
  EXPECT_EQ(CorrectedTOFL(7329.511, 0, 0, -1), 7329.511);
}

// A tolerance of 0 demands an unchanged distance. With the 10-kt headwind, 3999 ft and 4000 ft use
// different pieces of Rh, about −17.95 and −18.01 ft per knot, so the results differ by 0.35 ft,
// not by about 1 ft. At 0 ft the rate is −7.9153, giving −79.153 ft: the result is not clamped at
// zero.
TEST(TOFLCorrection, EdgeCases) {
  const struct {
    const char *name;
    double d, wind, slope;
    int eai;
    double result, tol;
  } cases[] = {
      {"4000 ft on the breakpoint, 10 kt headwind", 4000, 10, 0, 0, 3819.87, Half(2)},
      {"3999 ft below it, 10 kt headwind", 3999, 10, 0, 0, 3819.52, Half(2)},
      {"3800 ft uphill 1: no first-percent change below 4000 ft", 3800, 0, 1, 0, 3800, 0},
      {"3800 ft downhill 2", 3800, 0, -2, 0, 3800, 0},
      {"3800 ft uphill 2: the rate beyond 1 acts from 3500 ft", 3800, 0, 2, 0, 3920.42, Half(2)},
      {"3499 ft uphill 2", 3499, 0, 2, 0, 3499, 0},
      {"3800 ft, 10 kt tailwind lifts it into the sloped range, uphill 2", 3800, -10, 2, 0, 4498.38,
       Half(2)},
      {"0 ft, 10 kt headwind: the end piece extends", 0, 10, 0, 0, -79.153, 1e-9},
      {"2000 ft with anti-ice", 2000, 0, 0, 1, 1955.4, 1e-9},
      {"13000 ft, 10 kt tailwind", 13000, -10, 0, 0, 13783.76, Half(2)},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(CorrectedTOFL(c.d, c.wind, c.slope, c.eai), c.result, c.tol);
  }
  // For 3800 ft uphill 2, Ru1 is still 0, so Ru2 is read at 3800 ft itself: 3800 + 120.4242 =
  // 3920.42 ft.
  EXPECT_NEAR(TOFLCorrectionAt(TOFLCorrection::Ru2, 3800), 120.4242, Half(4));
  // the one-stage forms at ±1 percent equal the two-stage forms with nothing beyond
  EXPECT_EQ(CorrectedTOFL(6000, 0, 1, 0), 6000 + TOFLCorrectionAt(TOFLCorrection::Ru1, 6000));
  EXPECT_EQ(CorrectedTOFL(6000, 0, -1, 0), 6000 - TOFLCorrectionAt(TOFLCorrection::Rd1, 6000));
}

} // namespace
} // namespace zarn
