// The wet flaps-0 module as shipped, until the chart factory makes its
// tables: every chart holds the off-chart marks, and no wind, slope or
// anti-ice correction brings the distance down to a length a runway has, so a
// wet flaps-0 takeoff shows no figures.
#include <gtest/gtest.h>

#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps00_wet/mdl_to_flaps00_wet.h"
#include "tests/takeoff_charts/shipped_without_charts.h"

namespace zarn {
namespace {

TEST(WetFlaps0AsShipped, GivesNoFigures) {
  test::ExpectWetModuleGivesNoFigures(CalcTOFLWetF00, CalcVRWetF00, CalcV1WetF00, 9000);
}

} // namespace
} // namespace zarn
