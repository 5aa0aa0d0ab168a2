/*
 * Tests the weight and balance arithmetic through the global state that it reads and writes. The
 * fixture resets that state and stores one light loading; a test then changes a few inputs, calls
 * CalcWeightBalance and reads the results from the same state. The tests without the fixture call
 * the limit and fuel moment functions directly, or set a takeoff CG and run the trim step alone.
 */
#include "weight_balance/wb_calc.h"

#include <cmath>
#include <gtest/gtest.h>

#include "core/numbers.h"
#include "core/performance_state.h"

namespace zarn {

namespace {

/// A light loading: BOW 20000 lb at 420 in, two seats of 170 lb at 300 and
/// 330 in, no baggage, fuel 5000 lb, taxi 200 lb, burned 3000 lb.
class WBCalc : public ::testing::Test {
protected:
  void SetUp() override {
    ResetState();
    PerformanceState &s = State();
    s.BOWLb = 20000;
    s.BOWArmIn = 420.0;
    s.NumSeats = 2;
    s.SeatLoadLb[1] = s.SeatLoadLb[2] = 170;
    s.SeatArmIn[1] = 300.0;
    s.SeatArmIn[2] = 330.0;
    s.NumBaggAreas = 1;
    s.BaggArmIn[1] = 500;
    s.InitialFuelLb[1] = 5000;
    s.TaxiBurnFuelLb[1] = 200;
    s.FuelBurnedLb = 3000;
  }
};

} // namespace

TEST_F(WBCalc, LightLoadingGivesWeightsCGsLimitsAndTrims) {
  ASSERT_TRUE(CalcWeightBalance());
  const PerformanceState &s = State();
  EXPECT_DOUBLE_EQ(s.ZFWLb, 20340);
  // The CG keeps more than one decimal at this stage: 8507100 lb-in over 20340 lb is an arm of
  // 418.24 in, or 21.39 %MAC.
  EXPECT_NEAR(s.ZFWCGPctMAC, 21.39, 0.005);
  EXPECT_DOUBLE_EQ(s.ZFWFwdLimitPctMAC, 22.0);
  EXPECT_DOUBLE_EQ(s.ZFWAftLimitPctMAC, 40);
  // The fuel aboard steps down from 5000 lb on the ramp to 4800 lb at takeoff and 1800 lb at
  // landing, each added to the 20340 lb.
  EXPECT_DOUBLE_EQ(s.RampWeightLb, 25340);
  EXPECT_NEAR(s.RampCGPctMAC, 23.53, 0.005);
  EXPECT_DOUBLE_EQ(s.TOWLb, 25140);
  EXPECT_NEAR(s.TOWCGPctMAC, 23.66, 0.005);
  EXPECT_DOUBLE_EQ(s.LDWLb, 22140);
  EXPECT_NEAR(s.LDWCGPctMAC, 21.83, 0.005);
  // Unlike the CGs, the trims come out of CalcWeightBalance already rounded to one decimal.
  EXPECT_DOUBLE_EQ(s.TrimFlaps20, -6.6);
  EXPECT_DOUBLE_EQ(s.TrimFlaps12, -5.6);
  EXPECT_DOUBLE_EQ(s.TrimFlaps0, -4.7);
}

TEST_F(WBCalc, StationsBeyondTheCountsDoNotCount) {
  PerformanceState &s = State();
  // These stations fit the arrays but lie above the counts of 2 seats and 1 area, so visiting even
  // one would add 999 lb.
  for (int i = 3; i <= 24; ++i) {
    s.SeatLoadLb[i] = 999;
    s.SeatArmIn[i] = 600;
  }
  for (int i = 2; i <= 10; ++i) {
    s.BaggLoadLb[i] = 999;
    s.BaggArmIn[i] = 600;
  }
  CalcWeightBalance();
  EXPECT_DOUBLE_EQ(s.ZFWLb, 20340);
  EXPECT_NEAR(s.ZFWCGPctMAC, 21.39, 0.005);
}

TEST_F(WBCalc, CountsOutsideTheCapacitiesVisitOnlyStationsThatExist) {
  PerformanceState &s = State();
  s.NumSeats = 99;
  s.NumBaggAreas = 11;
  // The accessors limit the count, not the stored field: 99 gives 24, 11 gives 10, and below, -3
  // gives 0.
  EXPECT_EQ(SeatsInUse(), 24);
  EXPECT_EQ(BaggAreasInUse(), 10);
  CalcWeightBalance(); // the loads of seats 3..24 and areas 1..10 are 0
  EXPECT_DOUBLE_EQ(s.ZFWLb, 20340);
  s.NumSeats = -3;
  EXPECT_EQ(SeatsInUse(), 0);
}

TEST_F(WBCalc, NoFuelBurnedLandsAsItTookOff) {
  PerformanceState &s = State();
  s.FuelBurnedLb = 0;
  CalcWeightBalance();
  // The comparison is exact on purpose: with nothing burned, the landing results must equal the
  // takeoff results to the last bit.
  EXPECT_EQ(s.LDWLb, s.TOWLb);
  EXPECT_EQ(s.LDWCGPctMAC, s.TOWCGPctMAC);
  EXPECT_EQ(s.LDWFwdLimitPctMAC, s.TOWFwdLimitPctMAC);
  EXPECT_EQ(s.LDWAftLimitPctMAC, s.TOWAftLimitPctMAC);
}

TEST_F(WBCalc, ZeroFuelWeightOfZeroComputesNoCG) {
  PerformanceState &s = State();
  s.BOWLb = 0;
  s.SeatLoadLb[1] = s.SeatLoadLb[2] = 0;
  s.InitialFuelLb[1] = s.TaxiBurnFuelLb[1] = s.FuelBurnedLb = 0;
  // Marker values that the calculation must not overwrite: without a weight to divide by, it
  // stores the zero-fuel weight, returns false and leaves the CGs and trims alone.
  s.ZFWCGPctMAC = s.RampCGPctMAC = s.TOWCGPctMAC = s.LDWCGPctMAC = 41.0;
  s.TrimFlaps0 = 1.5;
  EXPECT_FALSE(CalcWeightBalance());
  EXPECT_EQ(s.ZFWLb, 0);
  for (double cg : {s.ZFWCGPctMAC, s.RampCGPctMAC, s.TOWCGPctMAC, s.LDWCGPctMAC})
    EXPECT_EQ(cg, 41.0);
  EXPECT_EQ(s.TrimFlaps0, 1.5);
}

TEST(WBLimits, ForwardLimitLinesAndAftLimit) {
  const struct {
    const char *name;
    double weight, expected, tol;
  } cases[] = {
      {"envelope's lower corner", 16950, 35.0, 1e-9},
      {"just below the flat part", 19999, 22.0043, 5e-5},
      {"flat part starts", 20000, 22.0, 0},
      {"flat part ends", 32000, 22.0, 1e-9},
      {"maximum ramp weight", 35800, 24.53, 1e-9},
      {"line continued below", 15000, 43.31, 0.005},
      {"line continued above", 40000, 27.33, 0.005},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // From 16950 to 20000 lb the limit falls 13 %MAC in 3050 lb. The same line runs on below the
    // corner: 15000 lb gives 35 + 1950 * 13 / 3050 = 43.31. A tolerance of 0 demands exactly 22.
    EXPECT_NEAR(FwdCGLimit(c.weight), c.expected, c.tol);
    EXPECT_EQ(AftCGLimit(c.weight), 40);
  }
}

TEST(WBTrim, TrimLinesInTheTakeoffCG) {
  const struct {
    double tow_cg, flaps20, flaps12, flaps0;
  } cases[] = {{25, -6.2, -5.3, -4.5}, {40, -2.2, -2.0, -1.8}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.tow_cg);
    ResetState();
    State().TOWCGPctMAC = c.tow_cg;
    CalcTrimSettings();
    // CalcTrimSettings itself does not round, so R1 brings its result to the one decimal of the
    // table.
    EXPECT_DOUBLE_EQ(R1(State().TrimFlaps20), c.flaps20);
    EXPECT_DOUBLE_EQ(R1(State().TrimFlaps12), c.flaps12);
    EXPECT_DOUBLE_EQ(R1(State().TrimFlaps0), c.flaps0);
  }
  // Unrounded at 25 %MAC: -6.2046 (flaps 20) and -4.4708 (flaps 0).
  State().TOWCGPctMAC = 25;
  CalcTrimSettings();
  EXPECT_NEAR(State().TrimFlaps20, -6.2046, 1e-9);
  EXPECT_NEAR(State().TrimFlaps0, -4.4708, 1e-9);
}

TEST(WBFuelMoment, TellingValues) {
  const struct {
    double fuel, moment;
  } cases[] = {{0, 0},           {50, 21850},      {4050, 1744100}, {7750, 3242350},
               {15000, 6541300}, {15010, 6546300}, {-100, -43700}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.fuel);
    // Outside the table the moment goes on in a straight line: -100 lb uses the first arm of 437
    // in, and the 10 lb above 15000 add 5000 lb-in, an arm of 500 in.
    EXPECT_NEAR(FuelMoment(c.fuel), c.moment, 1e-6);
  }
}

// Every segment of the table has a whole-inch arm, and the arms fall in the
// four groups of the tank layout; the breakpoint moments add up to the
// table's sum. A slip in transcribing any value breaks one of these.
TEST(WBFuelMoment, TableSegmentsAndSum) {
  const struct {
    int from_lb, to_lb, min_arm, max_arm;
  } groups[] = {{0, 7700, 394, 439},
                {7700, 9900, 491, 497},
                {9900, 11700, 319, 350},
                {11700, 15000, 496, 497}};
  double sum = 0;
  for (int a = 0; a <= 15000; a += 100)
    sum += FuelMoment(a);
  // Exact equality works because the moments are whole numbers far below 2^53, which a double adds
  // without rounding.
  EXPECT_EQ(sum, 483734600);
  for (const auto &g : groups) {
    SCOPED_TRACE(g.from_lb);
    // The upper end is left out because a is where a segment starts: the one from 7700 to 7800 lb
    // belongs to the second group.
    for (int a = g.from_lb; a < g.to_lb; a += 100) {
      const double arm = (FuelMoment(a + 100) - FuelMoment(a)) / 100;
      EXPECT_EQ(arm, std::floor(arm)) << a;
      EXPECT_GE(arm, g.min_arm) << a;
      EXPECT_LE(arm, g.max_arm) << a;
      // Inside a segment the moment lies on its straight line.
      EXPECT_NEAR(FuelMoment(a + 37.5), FuelMoment(a) + arm * 37.5, 1e-6) << a;
    }
  }
}

} // namespace zarn
