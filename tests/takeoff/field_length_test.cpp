// Field-length weight searches on chart doubles whose distance is a known
// function of the trial weight.
#include <algorithm>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "core/performance_state.h"
#include "takeoff/field_length_limits.h"
#include "tests/takeoff/chart_doubles.h"

namespace zarn {
namespace {

using test::Doubles;

/// Distance growing 0.4 ft per lb: 5000 ft at 21000 lb, 10860 ft at 35650 lb.
double Linear(double w) { return 5000 + 0.4 * (w - 21000); }

class FieldLength : public ::testing::Test {
protected:
  void SetUp() override {
    test::ResetDoubles();
    State().ABOperative = State().ASKOperative = State().TROperative = 1;
  }
  /// The search of the runway condition, every distance from `distance`.
  static void Run(int condition, double runway, double (*distance)(double) = Linear) {
    State().RunwayCondition = condition;
    State().RunwayLengthFt = runway;
    Doubles().tofl_dry = Doubles().tofl_wet = Doubles().tofl_contam = distance;
    if (condition == 0)
      FindWtLimTOFLDry();
    else if (condition == 1)
      FindWtLimTOFLWet();
    else
      FindWtLimTOFLContam();
  }
};

TEST_F(FieldLength, LongRunwayGivesTheMaximum) {
  for (int condition : {0, 1, 2}) {
    SCOPED_TRACE(condition);
    SetUp();
    Run(condition, 12000);
    EXPECT_EQ(State().TOWLimitLb[1], 35650);
    EXPECT_EQ(State().OffChart, 0);
  }
}

TEST_F(FieldLength, DryAndWetInterpolateToTheRunwayLength) {
  // On a straight distance line the interpolation is the exact weight.
  const double runway = 9000, exact = 21000 + (runway - 5000) / 0.4;
  for (int condition : {0, 1}) {
    SCOPED_TRACE(condition);
    SetUp();
    Run(condition, runway);
    EXPECT_NEAR(State().TOWLimitLb[1], exact, 1e-6);
    EXPECT_EQ(State().GrossWeightLb, State().TOWLimitLb[1]);
    EXPECT_LE(State().SearchNextWeightLb, exact);
    EXPECT_GT(State().SearchWeightLb, exact);
  }
}

TEST_F(FieldLength, DryTrialWeightsByRepeatedSubtraction) {
  Run(0, 9000);
  const auto &w = Doubles().tofl_weights;
  ASSERT_GE(w.size(), 4u);
  EXPECT_EQ(w[0], 35650);
  EXPECT_EQ(w[1], 35357);
  EXPECT_EQ(w[2], 35064);
  // Fine stage: from the last too-long coarse weight in 14.65-lb steps.
  double expected_next = 0;
  size_t fine_start = 0;
  for (size_t i = 1; i < w.size(); ++i)
    if (w[i] > w[i - 1]) {
      fine_start = i;
      break;
    }
  ASSERT_GT(fine_start, 0u);
  expected_next = w[fine_start];
  for (size_t i = fine_start + 1; i < w.size(); ++i) {
    expected_next = expected_next - 14.65;
    EXPECT_EQ(w[i], expected_next);
  }
}

TEST_F(FieldLength, DryAndWetNeverTry21000) {
  // Only 21000 lb itself would fit: dry and wet are off the chart.
  for (int condition : {0, 1}) {
    SCOPED_TRACE(condition);
    SetUp();
    Run(condition, 5000);
    EXPECT_EQ(State().TOWLimitLb[1], 0);
    EXPECT_EQ(State().OffChart, -1);
    for (double w : Doubles().tofl_weights)
      EXPECT_GT(w, 21000);
    EXPECT_EQ(State().GrossWeightLb, State().SearchNextWeightLb); // the weight not evaluated
  }
  // The contaminated search evaluates 21000 lb and goes on to its finer stages.
  SetUp();
  Run(2, 5004); // 21010 lb fits
  EXPECT_EQ(State().OffChart, 0);
  EXPECT_GT(State().TOWLimitLb[1], 21010 - 0.36625);
  EXPECT_LE(Linear(State().TOWLimitLb[1]), 5004);
  EXPECT_EQ(std::count(Doubles().tofl_weights.begin(), Doubles().tofl_weights.end(), 21000.0), 1);
}

TEST_F(FieldLength, ContaminatedTrialWeightsDriftBelowTheMinimum) {
  // Only 21000 lb fits (so does up to 21001.25 lb with half a foot more).
  // The coarse stage meets 21000 lb exactly; the second stage's 5.86-lb steps,
  // formed by repeated subtraction from 21293 lb, reach 20999.99999999997 lb,
  // whose whole-pound part is below the minimum: the search stops there
  // without evaluating it.
  for (double runway : {5000.0, 5000.5}) {
    SCOPED_TRACE(runway);
    SetUp();
    Run(2, runway);
    EXPECT_EQ(State().OffChart, -1);
    EXPECT_EQ(State().TOWLimitLb[1], 0);
    EXPECT_LT(State().SearchNextWeightLb, 21000);
    EXPECT_GT(State().SearchNextWeightLb, 20999.9999);
  }
}

TEST_F(FieldLength, SkippedCoarseStage) {
  // 0.3 ft too long at the maximum: the rounded test passes.
  State().RunwayLengthFt = 10000;
  Doubles().tofl_dry = [](double w) { return 10000.3 - 0.4 * (35650 - w); };
  FindWtLimTOFLDry();
  const auto &w = Doubles().tofl_weights;
  ASSERT_EQ(w.size(), 3u);
  EXPECT_EQ(w[1], 35650); // the long distance, unrounded, at the maximum
  EXPECT_EQ(w[2], 35650 - 14.65);
  EXPECT_NEAR(State().TOWLimitLb[1], 35650 - 0.75, 1e-6);
}

TEST_F(FieldLength, DistanceEqualToTheRunwayFits) {
  State().RunwayLengthFt = 10860;
  Doubles().tofl_dry = Linear;
  FindWtLimTOFLDry();
  EXPECT_EQ(State().TOWLimitLb[1], 35650);
  // Unchanging distance that fits: the maximum, never 0/0.
  SetUp();
  State().RunwayLengthFt = 10000;
  Doubles().tofl_dry = [](double) { return 9999.8; };
  FindWtLimTOFLDry();
  EXPECT_EQ(State().TOWLimitLb[1], 35650);
}

TEST_F(FieldLength, ContaminatedFirstFittingWeight) {
  Run(3, 9000);
  const double exact = 21000 + 4000 / 0.4;
  EXPECT_LE(Linear(State().TOWLimitLb[1]), 9000);
  EXPECT_GT(State().TOWLimitLb[1], exact - 0.36625);
  EXPECT_EQ(State().GrossWeightLb, State().TOWLimitLb[1]);
}

TEST_F(FieldLength, ContaminatedComparesTheRoutedDistance) {
  // The dry distance is longer than the contaminated one: the limit weight's
  // routed distance (the longer) fits the runway.
  State().RunwayCondition = 2;
  State().RunwayLengthFt = 9000;
  Doubles().tofl_dry = Linear;
  Doubles().tofl_contam = [](double w) { return Linear(w) - 1000; };
  FindWtLimTOFLContam();
  EXPECT_LE(Linear(State().TOWLimitLb[1]), 9000);
  EXPECT_LE(State().TOFLFt, 9000);
}

TEST_F(FieldLength, NotANumberEndsEverySearch) {
  for (int condition : {0, 1, 4}) {
    SCOPED_TRACE(condition);
    SetUp();
    Run(condition, 9000, [](double) { return std::numeric_limits<double>::quiet_NaN(); });
    EXPECT_EQ(State().TOWLimitLb[1], 0);
    EXPECT_EQ(State().OffChart, -1);
  }
}

} // namespace
} // namespace zarn
