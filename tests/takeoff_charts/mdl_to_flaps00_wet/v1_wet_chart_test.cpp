// The wet flaps-0 V1 chart as shipped: every statement of its catalogue
// through the real evaluator (its difference to the dry flaps-0 V1 read on
// that chart's shipped table), and the stated values through the module's
// entry.
#include <gtest/gtest.h>

#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps00/speed_chart_curves.h"
#include "takeoff_charts/mdl_to_flaps00_wet/mdl_to_flaps00_wet.h"
#include "takeoff_charts/mdl_to_flaps00_wet/v1_wet_curves.h"
#include "tests/support/chart_catalogue.h"
#include "tests/takeoff_charts/stated_speeds.h"

namespace zarn {
namespace {

TEST(ChartV1WetF00, EveryCatalogueStatementHolds) {
  test::ProveCatalogue("v1_wet_f00", {V1WetF00Curves(), {}, {{"v1_f00", V1F00Curves()}}});
}

// Level runway: the entry reads the chart at two bands and interpolates the
// rows at the weight, then the altitudes.
TEST(CalcV1WetF00, GivesTheStatedValues) {
  test::ExpectStated(
      CalcV1WetF00, &PerformanceState::V1Kt,
      {
          {"0 ft, heaviest row", 0, 15, 35650, 140},
          {"0 ft, 30000 lb", 0, 15, 30000, 117},
          {"0 ft, 34500 lb: halfway between 138 and 134 kt", 0, 15, 34500, 136},
          {"0 ft, lightest row: the common floor", 0, 15, 21000, 115},
          {"6000 ft, between 30000 and 29000 lb", 6000, 15, 29500, (124 + 120) / 2.0},
          {"13000 ft, lightest row", 13000, 15, 21000, 97},
          {"13500 ft: the mean of 13000 and 14000 ft", 13500, 15, 35650, (154 + 174) / 2.0},
          {"0 ft at -40 degC, 30000 lb", 0, -40, 30000, 116},
          {"0 ft at 45 degC, its highest breakpoint, 28000 lb", 0, 45, 28000, 118},
          {"0 ft at 50 degC, above the last breakpoint, 35650 lb", 0, 50, 35650, 151},
          {"7000 ft at 50 degC, 30000 lb: a constant end", 7000, 50, 30000, 134},
          {"6000 ft at 35 degC, 23000 lb: the piece above the breakpoint", 6000, 35, 23000,
           101.99655},
          // the row's end line 107.33 + 0.66667 T from 124 kt holds the stated example constant term
          {"11000 ft at 25 degC, 27000 lb: the end line's rounded constant term steps down", 11000, 25,
           27000, 123.99675},
          {"14000 ft at 20 degC, 35650 lb", 14000, 20, 35650, 177},
      },
      5e-4);
}

} // namespace
} // namespace zarn
