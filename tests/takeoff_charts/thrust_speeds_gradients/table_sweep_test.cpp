// Every shipped table of these charts: breakpoints ascend, one piece more than
// breakpoints, values finite over −60..60 of the table's variable.
#include <cmath>

#include <gtest/gtest.h>

#include "takeoff_charts/thrust_speeds_gradients/chart_curves.h"

namespace zarn {
namespace {

TEST(ThrustSpeedGradientTables, AscendingAndFiniteEverywhere) {
  const std::span<const NamedCurve> tables[] = {TakeoffN1Curves(),
                                                RetractSpeedCurves(),
                                                FinalSegmentGradientCurves(),
                                                SecondSegmentGradientCurves(0),
                                                SecondSegmentGradientCurves(12),
                                                SecondSegmentGradientCurves(20)};
  int curves = 0;
  for (const auto &table : tables) {
    for (const NamedCurve &c : table) {
      SCOPED_TRACE(c.id);
      ++curves;
      // Stops the test at a mismatch, because the evaluation below needs a piece for every
      // interval.
      ASSERT_EQ(c.curve->pieces.size(), c.curve->bp.size() + 1);
      // Equal breakpoints fail as well; a curve with fewer than two has nothing to compare.
      for (size_t i = 1; i < c.curve->bp.size(); ++i)
        EXPECT_LT(c.curve->bp[i - 1], c.curve->bp[i]);
      // 0.25 is exact in binary, so x lands on 60 itself and each curve is evaluated at 481
      // points.
      for (double x = -60; x <= 60; x += 0.25)
        EXPECT_TRUE(std::isfinite(EvaluateCurve(*c.curve, x, c.order))) << x;
    }
  }
  // With empty tables the loops above would pass without checking anything.
  EXPECT_GT(curves, 0);
}

} // namespace
} // namespace zarn
