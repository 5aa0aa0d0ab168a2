// The flaps-20 dry module as shipped: the V2, VR and V1 charts are made; the
// field-length charts still to come hold the off-chart marks, and no wind, slope or anti-ice
// correction brings them down to figures a takeoff could use.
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
  });
}

// V2, VR and V1 at the lightest row and 15 degC stay within the charts' values
// at every altitude, 14000 ft included, where the band above is not held; V1
// within the slope correction of its chart's 97 to 112 kt.
TEST(Flaps20AsShipped, GivesSpeedFigures) {
  test::ForEachTakeoffCondition([](PerformanceState &s) {
    CalcV2F20();
    EXPECT_GE(s.V2Kt, 113);
    EXPECT_LE(s.V2Kt, 126);
    CalcVRF20();
    EXPECT_GE(s.VRKt, 94);
    EXPECT_LE(s.VRKt, 111);
    CalcV1F20();
    EXPECT_GE(s.V1Kt, 94.5);
    EXPECT_LE(s.V1Kt, 116);
  });
}

} // namespace
} // namespace zarn
