// The flaps-20 dry module as shipped, every chart made: the field-length
// charts now give figures where they held the off-chart marks before, and the
// speed charts stay within their values.
#include <gtest/gtest.h>

#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps20/mdl_to_flaps20.h"
#include "tests/takeoff_charts/shipped_without_charts.h"

namespace zarn {
namespace {

// At the lightest row and 15 degC the charts give 3688 ft (sea level) to
// 5382 ft (14000 ft); no wind, slope or anti-ice correction takes that off a
// runway or below a figure a takeoff could use.
TEST(Flaps20AsShipped, GivesFieldLengthFigures) {
  test::ForEachTakeoffCondition([](PerformanceState &s) {
    CalcTOFLF20();
    EXPECT_GT(s.TOFLDryFt, 2000);
    EXPECT_LT(s.TOFLDryFt, test::kLongestRunwayFt);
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
