// The wet flaps-0 module as shipped, until the chart factory makes its
// V1 and distance tables: those charts hold the off-chart marks, and no wind,
// slope or anti-ice correction brings the distance down to a length a runway
// has, so a wet flaps-0 takeoff shows no figures; VR is on its chart.
#include <gtest/gtest.h>

#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps00_wet/mdl_to_flaps00_wet.h"
#include "tests/takeoff_charts/shipped_without_charts.h"

namespace zarn {
namespace {

TEST(WetFlaps0AsShipped, GivesNoFigures) {
  test::ForEachTakeoffCondition([](PerformanceState &s) {
    CalcTOFLWetF00();
    EXPECT_GT(s.TOFLWetFt, test::kLongestRunwayFt);
    CalcVRWetF00();
    EXPECT_GE(s.VRKt, 108);
    EXPECT_LE(s.VRKt, 171);
    CalcV1WetF00();
    EXPECT_GT(s.V1Kt, 9000);
  });
}

} // namespace
} // namespace zarn
