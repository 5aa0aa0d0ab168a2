// The wet flaps-12 module as shipped, until the chart factory makes its
// tables: every chart holds the off-chart marks, and no wind, slope or
// anti-ice correction brings the distance down to a length a runway has, so a
// wet flaps-12 takeoff shows no figures; the two distance charts hold one
// band 6000.
#include <gtest/gtest.h>

#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps12_wet/mdl_to_flaps12_wet.h"
#include "tests/takeoff_charts/shipped_without_charts.h"

namespace zarn {
namespace {

// The mark stays thousands of knots through the slope correction (beyond one
// percent uphill the rate is negative at such speeds).
TEST(WetFlaps12AsShipped, GivesNoFigures) {
  test::ExpectWetModuleGivesNoFigures(CalcTOFLWetF12, CalcVRWetF12, CalcV1WetF12, 5000);
}

TEST(WetFlaps12AsShipped, BothDistanceChartsHoldOneBand6000) {
  test::ExpectOneBand6000(ChartTOFLWetF12Lo, ChartTOFLWetF12Hi);
}

} // namespace
} // namespace zarn
