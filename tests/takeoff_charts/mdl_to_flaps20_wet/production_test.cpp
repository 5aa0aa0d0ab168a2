// The wet flaps-20 module as shipped: VR, V1 and both distance charts hold
// their tables, so a wet flaps-20 takeoff shows figures at every altitude;
// the two distance charts hold one band 6000.
#include <gtest/gtest.h>

#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps20_wet/mdl_to_flaps20_wet.h"
#include "tests/takeoff_charts/shipped_without_charts.h"

namespace zarn {
namespace {

// At the lightest row VR lies within the chart's stated range of every band
// (100 to 152 kt), and so does V1 at 15 degC (the lightest row's stated 92 to
// 112 kt) but for the few knots a 2 % slope moves it either way. In still air
// on a level runway without anti-ice the distance lies within the lightest
// row's stated 4720 to 6242 ft at 15 degC (sea level to 14000 ft); wind, slope
// and anti-ice together add or take away less than 60 % of it.
TEST(WetFlaps20AsShipped, FiguresAtEveryAltitude) {
  test::ForEachTakeoffCondition([](PerformanceState &s) {
    const bool plain = s.HeadwindKt == 0 && s.RunwaySlopePct == 0 && s.EAIOn == 0;
    CalcTOFLWetF20();
    EXPECT_GT(s.TOFLWetFt, plain ? 4720 - 0.5 : 3000);
    EXPECT_LE(s.TOFLWetFt, plain ? 6242 + 0.5 : 10000);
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
