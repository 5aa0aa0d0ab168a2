// Departure-procedure and obstacle weight searches on chart doubles whose
// second-segment gradient is a known function of the trial weight.
#include <algorithm>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "core/numbers.h"
#include "core/performance_state.h"
#include "takeoff/flight_path.h"
#include "takeoff/obstacle_limits.h"
#include "tests/takeoff/chart_doubles.h"

namespace zarn {
namespace {

using test::Doubles;

class Obstacle : public ::testing::Test {
protected:
  void SetUp() override {
    test::ResetDoubles();
    PerformanceState &s = State();
    s.ABOperative = s.ASKOperative = s.TROperative = 1;
    s.RunwayLengthFt = 10000;
    for (int i = 1; i <= 3; ++i)
      s.TOWLimitLb[i] = 35650;
    // A final-segment obstacle: the search needs no takeoff distance.
    s.ObstacleDistanceFt = s.ObstaclePathDistanceFt = 70000;
    s.ObstacleHeightFt = s.ObstaclePathHeightFt = 500;
  }
  /// Gradient 50 % at and below `limit` lb, else 0.
  static void MetBelow(double limit) {
    Doubles().second_seg = [limit](double w, double, double) { return w <= limit ? 50.0 : 0.0; };
  }
  /// Gross weight at each gradient check (one per check: field then level-off).
  static std::vector<double> Trials() {
    std::vector<double> t;
    const auto &g = Doubles().gradient_weights;
    for (size_t i = 0; i < g.size(); i += 2)
      t.push_back(g[i]);
    return t;
  }
};

TEST_F(Obstacle, SidBecomesAnEquivalentObstacle) {
  PerformanceState &s = State();
  s.SIDGradientFtPerNm = 300;
  s.SIDAltitudeFt = 3000;
  s.FieldElevationCopyFt = 1000;
  s.RunwayLengthFt = 5000; // no excess runway at the start weight
  MetBelow(40000);
  SetupSID();
  EXPECT_NEAR(s.ObstacleDistanceFt, 39798.55, 0.005);
  EXPECT_NEAR(s.ObstacleHeightFt, 1646.61, 0.005);
  EXPECT_NEAR(s.Segment2EndDistanceFt, 45733, 0.5);
  EXPECT_EQ(s.FlightPathSegment, 2);
  // The level acceleration search ran: its required gradient is the far chart's.
  const double required = s.RequiredGradientPct;
  ReqGradientFar();
  EXPECT_EQ(R2(s.RequiredGradientPct), required);
  EXPECT_NEAR(s.LevelOffHeightFt, 2000, 1e-6);
}

TEST_F(Obstacle, MetAtTheStartWeight) {
  const struct {
    const char *name;
    double start, gradient_above_required;
    double limit;
  } cases[] = {{"with margin", 30000, 1, 30001},
               {"exactly", 30000, 0, 30000},
               {"at the maximum: the extra pound capped", 35650, 1, 35650}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    State().TOWLimitLb[2] = c.start;
    // The requirement of this obstacle, as the search will compute it.
    FinalSegGeometry();
    ReqGradientFar();
    const double required = R2(State().RequiredGradientPct);
    SetUp();
    State().TOWLimitLb[2] = c.start;
    Doubles().second_seg = [&](double, double, double) {
      return required + c.gradient_above_required;
    };
    ObsWtLimFinalSeg();
    EXPECT_EQ(State().TOWLimitLb[4], c.limit);
    EXPECT_EQ(Trials().size(), 1u);
  }
}

TEST_F(Obstacle, CoarseThenFineTrialWeights) {
  MetBelow(21100);
  ObsWtLimFinalSeg();
  const auto t = Trials();
  ASSERT_GT(t.size(), 52u);
  // Start weight, then 50 coarse trials of 293 lb down to 21000 lb, where it is met.
  for (int k = 0; k <= 50; ++k)
    EXPECT_EQ(t[static_cast<size_t>(k)], 35650 - 293.0 * k) << k;
  // Fine trials from 21293 lb in 5.86-lb steps, each formed from the last.
  double w = 21293;
  for (size_t i = 51; i < t.size(); ++i) {
    w = w - 5.86;
    EXPECT_EQ(t[i], w);
  }
  EXPECT_NEAR(State().TOWLimitLb[4], 21099.62, 1e-6);
  EXPECT_EQ(State().TOWLimitLb[4], t.back());
  EXPECT_EQ(State().OffChart, 0);
}

TEST_F(Obstacle, NotMetAtTheMinimumWeight) {
  MetBelow(20000);
  ObsWtLimFinalSeg();
  EXPECT_EQ(State().OffChart, -1);
  EXPECT_EQ(State().TOWLimitLb[4], 0);
  EXPECT_EQ(State().GrossWeightLb, 21000);
  EXPECT_EQ(Trials().size(), 51u); // no fine pass
}

TEST_F(Obstacle, NotANumberEndsTheSearch) {
  Doubles().second_seg = [](double, double, double) {
    return std::numeric_limits<double>::quiet_NaN();
  };
  ObsWtLimFinalSeg();
  EXPECT_EQ(State().OffChart, -1);
  EXPECT_EQ(State().TOWLimitLb[4], 0);
}

TEST_F(Obstacle, LevelOffColderThanAbsoluteZeroMeetsNothing) {
  // Any gradient a chart extrapolates to, however steep, at a level-off of
  // L ft: 2 degC colder per 1000 ft from 15 degC, absolute zero at 144075 ft.
  const struct {
    double level_off_ft;
    double limit;
  } cases[] = {{1095, 35650}, {140000, 35650}, {150000, 0}, {4e7, 0}, {8e17, 0}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.level_off_ft);
    SetUp();
    PerformanceState &s = State();
    s.OATDegC = 15;
    s.ISADeviationDegC = 0;
    s.ObstacleDistanceFt = s.ObstaclePathDistanceFt = (c.level_off_ft - 535) / 0.008;
    Doubles().second_seg = [](double, double, double) { return 1e6; };
    ObsWtLimFinalSeg();
    EXPECT_NEAR(s.LevelOffHeightFt, c.level_off_ft, 1e-6 * c.level_off_ft);
    EXPECT_EQ(s.TOWLimitLb[4], c.limit);
    EXPECT_EQ(s.OffChart, c.limit == 0 ? -1 : 0);
  }
}

TEST_F(Obstacle, ObstacleHeightOnWetAndContaminatedRunways) {
  for (int condition : {0, 1, 3}) {
    SCOPED_TRACE(condition);
    SetUp();
    State().RunwayCondition = condition;
    State().ObstacleDistanceFt = 70000;
    State().ObstacleHeightFt = 300;
    MetBelow(40000);
    SetupObstacle();
    // Met at the start weight: one final-segment geometry on the obstacle as placed.
    EXPECT_EQ(State().ObstacleDistanceCopyFt, 70000);
    EXPECT_EQ(State().LevelOffHeightFt, 0.008 * 70000 + (condition == 1 ? 320 : 300) + 35);
    EXPECT_EQ(State().TOWLimitLb[4], 35650);
  }
}

TEST_F(Obstacle, SecondSegmentSearchHandsOver) {
  // Flaps 0, calm: the second segment ends at 34885 ft for a 1000-ft obstacle.
  // The distance falls 0.5 ft per lb, so lighter weights push the obstacle on.
  PerformanceState &s = State();
  s.ObstacleDistanceFt = 34000;
  s.ObstacleHeightFt = 1000;
  Doubles().tofl_dry = [](double w) { return 10000 - 0.5 * (35650 - w); };
  Doubles().second_seg = [](double, double, double) { return 0.0; };
  SetupObstacle();
  const auto &w = Doubles().tofl_weights;
  EXPECT_EQ(w.front(), 35650);
  // The level acceleration search began again at the start weight.
  EXPECT_EQ(std::count(w.begin(), w.end(), 35650.0), 2);
  EXPECT_EQ(s.FlightPathSegment, 2);
  EXPECT_EQ(s.OffChart, -1); // never met
}

TEST_F(Obstacle, SidThatCannotLimit) {
  PerformanceState &s = State();
  s.FieldElevationCopyFt = 1000;
  s.SIDGradientFtPerNm = 200;
  s.SIDAltitudeFt = 1030; // within the screen height of the field
  SetupSID();
  EXPECT_EQ(s.TOWLimitLb[4], 35650);
  EXPECT_TRUE(Doubles().gradient_weights.empty());
  s.SIDAltitudeFt = 3000;
  for (double gradient : {0.0, -100.0}) {
    s.SIDGradientFtPerNm = gradient;
    SetupSID();
    EXPECT_EQ(s.TOWLimitLb[4], 0);
    EXPECT_EQ(s.OffChart, -1);
  }
}

TEST(ExcessRunway, WholeFeetHalvesToEven) {
  const struct {
    double ft;
    int whole;
  } cases[] = {{146.5, 146},   {147.5, 148},   {-0.5, 0},         {-2.5, -2},
               {1025.4, 1025}, {40000, 32767}, {-999999, -32768}, {std::nan(""), 0}};
  for (const auto &c : cases)
    EXPECT_EQ(WholeFeet16(c.ft), c.whole) << c.ft;
}

} // namespace
} // namespace zarn
