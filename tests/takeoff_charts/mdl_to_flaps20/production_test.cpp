// The flaps-20 dry module as shipped, until the chart factory makes its chart
// tables: every chart holds the off-chart marks, and no wind, slope or
// anti-ice correction brings them down to figures a takeoff could use.
#include <gtest/gtest.h>

#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps20/mdl_to_flaps20.h"
#include "tests/takeoff_charts/shipped_without_charts.h"

namespace zarn {
namespace {

TEST(Flaps20AsShipped, GivesNoFigures) {
  test::ForEachTakeoffCondition([](PerformanceState &s) {
    CalcTOFLF20();
    EXPECT_GT(s.TOFLDryFt, test::kLongestRunwayFt);
    CalcV2F20();
    EXPECT_EQ(s.V2Kt, 9999);
    CalcVRF20();
    EXPECT_EQ(s.VRKt, 9999);
    CalcV1F20();
    EXPECT_GT(s.V1Kt, 9000);
  });
}

} // namespace
} // namespace zarn
