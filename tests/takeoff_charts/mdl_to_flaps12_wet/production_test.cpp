// The wet flaps-12 module as shipped: VR holds its table, the distance and V1
// charts still hold only the off-chart marks, and no wind, slope or anti-ice
// correction brings the distance down to a length a runway has, so a wet
// flaps-12 takeoff still shows no figures; the two distance charts hold one
// band 6000.
#include <gtest/gtest.h>

#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps12_wet/mdl_to_flaps12_wet.h"
#include "tests/takeoff_charts/shipped_without_charts.h"

namespace zarn {
namespace {

// At the lightest row VR lies within the chart's stated range of every band
// (102.7 to 158 kt); the marks stay thousands through the slope correction
// (beyond one percent uphill the rate is negative at such speeds).
TEST(WetFlaps12AsShipped, VRIsAFigureWhileTheDistanceAndV1AreOffTheChart) {
  test::ForEachTakeoffCondition([](PerformanceState &s) {
    CalcTOFLWetF12();
    EXPECT_GT(s.TOFLWetFt, test::kLongestRunwayFt);
    CalcVRWetF12();
    EXPECT_GE(s.VRKt, 102.7);
    EXPECT_LE(s.VRKt, 158);
    CalcV1WetF12();
    EXPECT_GT(s.V1Kt, 5000);
  });
}

TEST(WetFlaps12AsShipped, BothDistanceChartsHoldOneBand6000) {
  test::ExpectOneBand6000(ChartTOFLWetF12Lo, ChartTOFLWetF12Hi);
}

} // namespace
} // namespace zarn
