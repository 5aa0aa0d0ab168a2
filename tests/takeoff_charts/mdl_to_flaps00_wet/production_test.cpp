// The wet flaps-0 module as shipped: over every altitude, wind, slope and
// anti-ice condition the distance, VR and V1 are figures inside their charts'
// stated extents (V1 with the slope correction of up to 2 %).
#include <cmath>

#include <gtest/gtest.h>

#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps00_wet/mdl_to_flaps00_wet.h"
#include "tests/takeoff_charts/shipped_without_charts.h"

namespace zarn {
namespace {

TEST(WetFlaps0AsShipped, TheDistanceAndSpeedsAreFigures) {
  test::ForEachTakeoffCondition([](PerformanceState &s) {
    CalcTOFLWetF00();
    EXPECT_TRUE(std::isfinite(s.TOFLWetFt));
    EXPECT_GT(s.TOFLWetFt, 3000);
    EXPECT_LT(s.TOFLWetFt, test::kLongestRunwayFt);
    CalcVRWetF00();
    EXPECT_GE(s.VRKt, 108);
    EXPECT_LE(s.VRKt, 171);
    CalcV1WetF00();
    EXPECT_GE(s.V1Kt, 85);
    EXPECT_LE(s.V1Kt, 187);
  });
}

} // namespace
} // namespace zarn
