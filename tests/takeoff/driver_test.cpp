// The takeoff driver on chart doubles: limits, governing weight, distance,
// speeds, rounding and the level-off values.
#include <limits>

#include <gtest/gtest.h>

#include "core/numbers.h"
#include "core/performance_state.h"
#include "takeoff/takeoff_calc.h"
#include "tests/takeoff/chart_doubles.h"

namespace zarn {
namespace {

using test::CallCount;
using test::Doubles;

// Starts from a case with room to spare: a long runway, 15 °C and all three systems operative.
// Table tests call SetUp again for each case, because TakeoffCalc leaves its results in the shared
// state, and they change doubles after that call, since the reset would wipe them.
class Driver : public ::testing::Test {
protected:
  void SetUp() override {
    test::ResetDoubles();
    PerformanceState &s = State();
    s.ABOperative = s.ASKOperative = s.TROperative = 1;
    s.RunwayLengthFt = 12000;
    s.OATDegC = 15;
    s.GrossWeightLb = 21000;
  }
};

TEST_F(Driver, GoverningWeightAndDistance) {
  // A proposed weight of 0 means none is proposed, so the lowest limit governs. A gross of 0 means
  // the weight is not checked: in the last case the double's constant 5000 ft fits a 4000 ft
  // runway at no weight.
  const struct {
    const char *name;
    double climb, brake, proposed, runway, gross, tofl;
  } cases[] = {
      {"all limits at the maximum", 35650, 35650, 0, 12000, 35650, 5000},
      {"climb governs", 33000, 34000, 0, 12000, 33000, 5000},
      {"proposed weight below every limit", 33000, 34000, 30000, 12000, 30000, 5000},
      {"distance capped at the runway", 35650, 35650, 0, 4000, 0, 4000},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Doubles().climb_wt = c.climb;
    Doubles().brake_wt = c.brake;
    State().ProposedWeightLb = c.proposed;
    State().RunwayLengthFt = c.runway;
    TakeoffCalc();
    if (c.gross != 0) {
      EXPECT_EQ(State().GrossWeightLb, c.gross);
    }
    EXPECT_EQ(State().TOFLFt, c.tofl);
  }
}

TEST_F(Driver, FieldLengthLimitedTakeoffUsesTheRunway) {
  // The line reaches 9000 ft at 21000 + 4000 / 0.4 = 31000 lb, below the other limits of 35650 lb,
  // so field length (limit 1) governs.
  Doubles().tofl_dry = [](double w) { return 5000 + 0.4 * (w - 21000); };
  State().RunwayLengthFt = 9000;
  TakeoffCalc();
  EXPECT_EQ(State().GrossWeightLb, State().TOWLimitLb[1]);
  EXPECT_LT(State().GrossWeightLb, 35650);
  EXPECT_EQ(State().TOFLFt, 9000);
  EXPECT_EQ(State().OffChart, 0);
}

TEST_F(Driver, ClimbOrBrakeEnergyBelowTheChartsEndsTheRun) {
  for (bool climb : {true, false}) {
    SCOPED_TRACE(climb ? "climb" : "brake energy");
    SetUp();
    (climb ? Doubles().climb_wt : Doubles().brake_wt) = 20500;
    // A marker value: V1 still being 1 afterwards shows that the run ended before any speed was
    // stored.
    State().V1Kt = 1;
    TakeoffCalc();
    EXPECT_EQ(State().OffChart, -1);
    EXPECT_EQ(State().TOWLimitLb[climb ? 2 : 3], 0);
    EXPECT_EQ(State().GrossWeightLb, 21000);
    EXPECT_EQ(State().V1Kt, 1);
    EXPECT_EQ(CallCount("CalcTOFLF00"), 0);
    // The climb limit is worked out first, so a climb failure ends the run before the brake-energy
    // chart is called.
    EXPECT_EQ(CallCount("BrakeEnergyWtF00"), climb ? 0 : 1);
  }
}

TEST_F(Driver, ClimbLimitNotANumberIsOffTheChart) {
  // A NaN compares false with every number, so a plain "below the minimum" test would let it pass
  // as a valid limit.
  Doubles().climb_wt = std::numeric_limits<double>::quiet_NaN();
  TakeoffCalc();
  EXPECT_EQ(State().OffChart, -1);
  EXPECT_EQ(State().TOWLimitLb[2], 0);
}

TEST_F(Driver, FieldLengthOffChartGoesOn) {
  // Longer than the 12000 ft runway at every weight. Unlike a climb or brake-energy failure this
  // does not end the run, which the later CalcVref call proves.
  Doubles().tofl_dry = [](double) { return 20000.0; };
  TakeoffCalc();
  EXPECT_EQ(State().OffChart, -1);
  EXPECT_EQ(State().TOWLimitLb[1], 0);
  EXPECT_EQ(CallCount("CalcVref"), 1);
}

TEST_F(Driver, V1Bounds) {
  // The lower bound comes before the VR cap. In the third case 101.4 + 5 = 106.4 lifts V1 to 106;
  // in the last 104.6 + 5 = 109.6 exceeds VR, so V1 ends at 108.
  const struct {
    const char *name;
    double v1, vr, vmcg, expected;
  } cases[] = {
      {"from the chart", 110.4, 120, 100, 110},
      {"chart V1 above VR", 123.6, 120.2, 100, 120},
      {"below Vmcg + 5", 104.2, 120, 101.4, 106},
      {"Vmcg + 5 above VR", 104, 108, 104.6, 108},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Doubles().v1 = c.v1;
    Doubles().vr = c.vr;
    Doubles().vmcg = c.vmcg;
    TakeoffCalc();
    EXPECT_EQ(State().V1Kt, c.expected);
  }
}

TEST_F(Driver, RoundingAndGradientFloor) {
  Doubles().second_seg = [](double, double, double) { return 2.34; };
  Doubles().vmca = 117.5;
  Doubles().takeoff_n1 = 99.043;
  // The double returns this same V2 for the field and the level-off call, so the difference
  // between VftoKt and V2Kt below comes from rounding alone.
  Doubles().v2 = 130.64;
  State().FlapIndex = 0;
  TakeoffCalc();
  EXPECT_EQ(State().SecondSegmentGradientPct, 2.4); // 2.3 after rounding, shown as 2.4
  EXPECT_EQ(State().VmcaKt, 118);
  EXPECT_EQ(State().TakeoffN1Pct, 99.0);
  EXPECT_EQ(State().VftoKt, 131);  // flaps 0: the field V2, rounded
  EXPECT_EQ(State().V2Kt, 130.64); // the level-off V2, not rounded here
}

TEST_F(Driver, NeitherSidNorObstacle) {
  State().ObsSIDMode = 0;
  // A stale limit that the driver must overwrite with the maximum. If it stayed, 1 lb would be the
  // lowest limit.
  State().TOWLimitLb[4] = 1;
  TakeoffCalc();
  EXPECT_EQ(State().RequiredGradientPct, -10);
  EXPECT_EQ(State().LevelOffHeightFt, 400);
  EXPECT_EQ(State().TOWLimitLb[4], 35650);
}

TEST_F(Driver, LevelOffFromTheObstacle) {
  // Standard day at sea level, an obstacle whose level-off height is 1500 ft
  // (1520 ft on a wet runway), met with margin at every weight.
  for (int condition : {0, 1}) {
    SCOPED_TRACE(condition);
    SetUp();
    PerformanceState &s = State();
    s.RunwayCondition = condition;
    s.ObsSIDMode = 2;
    s.ObstacleDistanceFt = 20000;
    // The level-off height is obstacle height + 35 ft + 0.8 % of the distance: 1305 + 35 + 160 =
    // 1500 ft.
    s.ObstacleHeightFt = 1500 - 160 - 35;
    Doubles().second_seg = [](double, double, double) { return 20.0; };
    TakeoffCalc();
    const double L = condition == 1 ? 1520 : 1500;
    EXPECT_EQ(s.LevelOffHeightFt, L);
    EXPECT_EQ(s.FinalSegmentPressAltFt, L);
    EXPECT_EQ(s.FinalSegmentOATDegC, R1(15 - 2 * L / 1000)); // 2 °C per 1000 ft
    EXPECT_EQ(s.TOWLimitLb[4], 35650);
  }
}

TEST_F(Driver, LevelOffV2HeldAtTheTopBand) {
  // Level-off lies 400 ft above the field. Dry, 13800 + 400 = 14200 is held at 14000; condition 3,
  // 9800 + 400 = 10200 is held at 10000. The other two cases stay below the top and pass
  // unchanged.
  const struct {
    int condition;
    double press_alt, v2_alt;
  } cases[] = {{0, 13800, 14000}, {1, 13000, 13400}, {3, 9800, 10000}, {2, 5000, 5400}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.condition);
    SetUp();
    State().RunwayCondition = c.condition;
    State().PressAltFt = c.press_alt;
    State().OATDegC = 15 - 0.00198 * c.press_alt; // standard day: level-off 400 ft up
    const double oat = State().OATDegC;
    TakeoffCalc();
    ASSERT_FALSE(Doubles().v2_at.empty());
    // The last V2 call is the level-off one. The double logs the state's altitude and temperature,
    // so the driver has to put level-off values there for the call and restore the field values
    // afterwards.
    EXPECT_EQ(Doubles().v2_at.back().first, c.v2_alt);
    EXPECT_EQ(Doubles().v2_at.back().second, State().FinalSegmentOATDegC);
    EXPECT_EQ(State().PressAltFt, c.press_alt); // field values put back
    EXPECT_EQ(State().OATDegC, oat);
  }
}

} // namespace
} // namespace zarn
