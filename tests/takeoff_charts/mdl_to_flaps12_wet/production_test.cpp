// The wet flaps-12 module as shipped: VR, V1 and both distance charts hold
// their tables, so a wet flaps-12 takeoff shows figures at every altitude
// band; the two distance charts hold one band 6000.
#include <gtest/gtest.h>

#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps12_wet/mdl_to_flaps12_wet.h"
#include "tests/takeoff_charts/shipped_without_charts.h"

namespace zarn {
namespace {

// At the lightest row VR lies within the chart's stated range of every band
// (102.7 to 158 kt), and so does V1 at 15 degC (the lightest row's stated 92
// to 111 kt) but for the few knots a 2 % slope moves it either way; the
// distance is a length a runway has (the lightest row's stated 4673 ft at sea
// level to 6229 ft at 14000 ft at 15 degC before the corrections).
TEST(WetFlaps12AsShipped, VRV1AndTheDistanceAreFiguresAtEveryBand) {
  test::ForEachTakeoffCondition([](PerformanceState &s) {
    CalcTOFLWetF12();
    EXPECT_GT(s.TOFLWetFt, 3000);
    EXPECT_LT(s.TOFLWetFt, test::kLongestRunwayFt);
    CalcVRWetF12();
    EXPECT_GE(s.VRKt, 102.7);
    EXPECT_LE(s.VRKt, 158);
    CalcV1WetF12();
    EXPECT_GE(s.V1Kt, 85);
    EXPECT_LE(s.V1Kt, 120);
  });
}

TEST(WetFlaps12AsShipped, BothDistanceChartsHoldOneBand6000) {
  test::ExpectOneBand6000(ChartTOFLWetF12Lo, ChartTOFLWetF12Hi);
}

// The lower chart sums its pieces high first and the upper chart its own low
// first; band 6000, one table, must be summed alike by both, or the two give
// values a bit apart at temperatures off the round ones.
TEST(WetFlaps12AsShipped, Band6000IsSummedAlikeByBothCharts) {
  test::ExpectOneBand6000(ChartTOFLWetF12Lo, ChartTOFLWetF12Hi, 0.1713);
}

} // namespace
} // namespace zarn
