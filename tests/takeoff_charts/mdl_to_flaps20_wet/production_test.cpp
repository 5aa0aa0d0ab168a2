// The wet flaps-20 module as shipped, until the chart factory makes its
// tables: every chart holds the off-chart marks, and no wind, slope or
// anti-ice correction brings the distance down to a length a runway has, so a
// wet flaps-20 takeoff shows no figures; the two distance charts hold one
// band 6000.
#include <gtest/gtest.h>

#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps20_wet/mdl_to_flaps20_wet.h"
#include "tests/takeoff_charts/shipped_without_charts.h"

namespace zarn {
namespace {

TEST(WetFlaps12AsShipped, GivesNoFigures) {
  test::ForEachTakeoffCondition([](PerformanceState &s) {
    CalcTOFLWetF20();
    EXPECT_GT(s.TOFLWetFt, test::kLongestRunwayFt);
    CalcVRWetF20();
    EXPECT_EQ(s.VRKt, 9999);
    // The mark stays thousands of knots through the slope correction (beyond
    // one percent uphill the rate is negative at such speeds).
    CalcV1WetF20();
    EXPECT_GT(s.V1Kt, 5000);
  });
}

TEST(WetFlaps12AsShipped, BothDistanceChartsHoldOneBand6000) {
  for (double oat = -60; oat <= 60; oat += 2.5) {
    SCOPED_TRACE(oat);
    ResetState();
    State().OATDegC = oat;
    State().GrossWeightLb = 30000;
    ChartTOFLWetF20Lo(6000);
    const auto low = State().ChartSlot;
    ChartTOFLWetF20Hi(6000);
    EXPECT_EQ(State().ChartSlot, low);
  }
}

} // namespace
} // namespace zarn
