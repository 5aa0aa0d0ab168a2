// The wet flaps-0 module as shipped: the distance charts and VR hold their
// tables, V1 still holds only the off-chart mark, so a wet flaps-0 takeoff
// still ends off the chart and shows no speeds nobody has checked.
#include <cmath>

#include <gtest/gtest.h>

#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps00_wet/mdl_to_flaps00_wet.h"
#include "tests/takeoff_charts/shipped_without_charts.h"

namespace zarn {
namespace {

TEST(WetFlaps0AsShipped, V1IsOffTheChartWhileTheDistanceAndVRAreFigures) {
  test::ForEachTakeoffCondition([](PerformanceState &s) {
    CalcTOFLWetF00();
    EXPECT_TRUE(std::isfinite(s.TOFLWetFt));
    EXPECT_GT(s.TOFLWetFt, 3000);
    EXPECT_LT(s.TOFLWetFt, test::kLongestRunwayFt);
    CalcVRWetF00();
    EXPECT_GE(s.VRKt, 108);
    EXPECT_LE(s.VRKt, 171);
    CalcV1WetF00();
    EXPECT_GT(s.V1Kt, 9000);
  });
}

} // namespace
} // namespace zarn
