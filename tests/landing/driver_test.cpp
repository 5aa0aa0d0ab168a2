// The landing driver and its limit-weight searches.
#include <gtest/gtest.h>

#include <cmath>

#include "core/chart.h"
#include "core/performance_state.h"
#include "landing/landing_calc.h"
#include "landing/landing_distance.h"

namespace zarn {
namespace {

class LandingDriver : public ::testing::Test {
protected:
  void SetUp() override {
    ResetState();
    PerformanceState &s = State();
    s.OATDegC = 15;
    s.ASKOperative = 1;
    s.ProposedWeightLb = 30000;
    s.GrossWeightLb = 30000;
  }
  /// LandingCalc on a runway; returns how many distances it computed.
  unsigned long long Run(double runway) {
    State().RunwayLengthFt = runway;
    const auto before = ChartEvaluationCount();
    LandingCalc();
    return (ChartEvaluationCount() - before) / 2; // two chart bands per distance
  }
  static double DistanceAt(double weight) {
    State().GrossWeightLb = weight;
    RouteLandDist();
    return State().LandingDistanceFt;
  }
};

TEST_F(LandingDriver, LongRunwayStopsAtTheFirstTest) {
  EXPECT_EQ(Run(16000), 3u);
  const PerformanceState &s = State();
  EXPECT_EQ(s.LDWLimitDistanceLb, 30000);
  EXPECT_EQ(s.LDWLimitFieldLengthLb, 30000);
  EXPECT_EQ(s.LDWLimitClimbLb, 35650);
  EXPECT_EQ(s.OffChart, 0);
  EXPECT_EQ(s.GrossWeightLb, 30000);
  EXPECT_NEAR(s.LandingDistanceFt, 3284.7, 1e-6);
  EXPECT_EQ(s.LandingFieldLengthFt, 5475);
  EXPECT_EQ(s.LandingClimbGradientPct, 18.7);
  EXPECT_EQ(s.ApproachClimbGradientPct, 5.9);
  EXPECT_EQ(s.VrefKt, 140);
  EXPECT_EQ(s.ApproachClimbSpeedKt, 146.6);
}

TEST_F(LandingDriver, RunwayShorterThanTheLowestWeightNeedsIsOffTheChart) {
  EXPECT_EQ(Run(2000), 5u);
  EXPECT_EQ(State().LDWLimitDistanceLb, 0);
  EXPECT_EQ(State().LDWLimitFieldLengthLb, 0);
  EXPECT_EQ(State().OffChart, -1);
}

TEST_F(LandingDriver, BisectionTakesFourteenTrials) {
  // 20000 lb needs 2396.7 ft, its field length 3994.5 ft: only the distance fits.
  EXPECT_EQ(Run(3000), 16u + 2u + 1u);
  const PerformanceState &s = State();
  EXPECT_EQ(s.LDWLimitFieldLengthLb, 0);
  EXPECT_EQ(s.OffChart, 0) << "a field length alone does not leave the chart";
  // The 26000 and 27000-lb rows at 15 °C cross 3000 ft at 26744.08 lb.
  EXPECT_NEAR(s.LDWLimitDistanceLb, 26744.08, 1.0);
  EXPECT_EQ(s.LDWLimitDistanceLb, std::floor(s.LDWLimitDistanceLb));
}

TEST_F(LandingDriver, CrossingBetweenTwentyAndTwentyOneThousandIsFound) {
  const double runway = DistanceAt(20500);
  Run(runway);
  EXPECT_NEAR(State().LDWLimitDistanceLb, 20500, 1.0);
  Run(DistanceAt(20300) / 0.6);
  EXPECT_NEAR(State().LDWLimitFieldLengthLb, 20300, 1.0);
}

TEST_F(LandingDriver, HalfAFootOfFieldLengthAtTheTopStillFits) {
  // Find a temperature whose field length at 30000 lb has a fraction below
  // one half; a runway of its whole feet then takes 30000 lb by field length
  // but not by distance when the distance is set the same way.
  PerformanceState &s = State();
  for (double oat = 0; oat < 30; oat += 0.37) {
    s.OATDegC = oat;
    const double fl = DistanceAt(30000) / 0.6;
    const double frac = fl - std::floor(fl);
    if (frac < 0.1 || frac > 0.4)
      continue;
    SCOPED_TRACE(oat);
    Run(std::floor(fl));
    EXPECT_EQ(s.LDWLimitFieldLengthLb, 30000);
    EXPECT_LT(s.LDWLimitDistanceLb, 30000.5);
    const double d = DistanceAt(30000);
    if (d - std::floor(d) > 0) {
      Run(std::floor(d));
      EXPECT_LT(s.LDWLimitDistanceLb, 30000) << "the distance test does not round";
    }
    return;
  }
  FAIL() << "no temperature found";
}

TEST_F(LandingDriver, NegativeWeightIsComputedAtTheMaximumLandingWeight) {
  State().ProposedWeightLb = 25000;
  Run(3000);
  const double limit = State().LDWLimitDistanceLb;
  State().ProposedWeightLb = -5;
  Run(3000);
  EXPECT_EQ(State().LDWLimitDistanceLb, limit);
  EXPECT_EQ(State().GrossWeightLb, 30000);
  EXPECT_NEAR(State().LandingDistanceFt, 3284.7, 1e-6);
}

TEST_F(LandingDriver, ChartValueThatIsNotANumberRaisesTheArithmeticFault) {
  State().OATDegC = std::nan("");
  State().RunwayLengthFt = 8000;
  EXPECT_THROW(LandingCalc(), ChartArithmeticFault);
}

} // namespace
} // namespace zarn
