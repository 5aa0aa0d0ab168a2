// The wet flaps-20 module as shipped: VR, V1 and the lower distance chart hold
// their tables, the upper distance chart's bands above 6000 ft still hold only
// the off-chart marks, and no wind, slope or anti-ice correction brings the
// distance above 6000 ft down to a length a runway has, so a wet flaps-20
// takeoff shows figures up to 6000 ft only; the two distance charts hold one
// band 6000.
#include <gtest/gtest.h>

#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps20_wet/mdl_to_flaps20_wet.h"
#include "tests/takeoff_charts/shipped_without_charts.h"

namespace zarn {
namespace {

// At the lightest row VR lies within the chart's stated range of every band
// (100 to 152 kt), and so does V1 at 15 degC (the lightest row's stated 92 to
// 112 kt) but for the few knots a 2 % slope moves it either way. Up to 6000 ft
// the distance lies within the lightest row's stated 4720 to 5507 ft at 15 degC
// but for what wind, slope and anti-ice add or take away.
TEST(WetFlaps20AsShipped, FiguresUpTo6000FeetAndTheDistanceOffTheChartAbove) {
  test::ForEachTakeoffCondition([](PerformanceState &s) {
    CalcTOFLWetF20();
    if (s.PressAltFt <= 6000) {
      EXPECT_GT(s.TOFLWetFt, 3000);
      EXPECT_LT(s.TOFLWetFt, 9000);
    } else {
      EXPECT_GT(s.TOFLWetFt, test::kLongestRunwayFt);
    }
    CalcVRWetF20();
    EXPECT_GE(s.VRKt, 100);
    EXPECT_LE(s.VRKt, 152);
    CalcV1WetF20();
    EXPECT_GE(s.V1Kt, 85);
    EXPECT_LE(s.V1Kt, 120);
  });
}

TEST(WetFlaps20AsShipped, BothDistanceChartsHoldOneBand6000) {
  test::ExpectOneBand6000(ChartTOFLWetF20Lo, ChartTOFLWetF20Hi);
}

} // namespace
} // namespace zarn
