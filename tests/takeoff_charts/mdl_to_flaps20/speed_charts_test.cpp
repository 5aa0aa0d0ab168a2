// The flaps-20 speed charts as shipped: every statement of their catalogues
// through the real evaluator, and stated results through the module's entries.
#include <gtest/gtest.h>

#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps20/mdl_to_flaps20.h"
#include "takeoff_charts/mdl_to_flaps20/speed_curves.h"
#include "tests/support/chart_catalogue.h"
#include "tests/takeoff_charts/stated_speeds.h"

namespace zarn {
namespace {

using test::ExpectStated;

// The sheet states these to the thousandth of a knot.
constexpr double kStatedTol = 0.0005;

TEST(ChartV2F20, EveryCatalogueStatementHolds) { test::ProveCatalogue("v2_f20", {V2F20Curves(), {}, {}}); }

TEST(CalcV2F20, GivesTheStatedResults) {
  ExpectStated(CalcV2F20, &PerformanceState::V2Kt,
               {
                   {"0 ft, 15 degC, 30500 lb: between two rows", 0, 15, 30500, 140},
                   {"0 ft, 15 degC, above the heaviest row", 0, 15, 35800, 151},
                   {"0 ft, 45 degC, below the lightest row", 0, 45, 20000, 119},
                   {"7000 ft, 30 degC, 34500 lb: the inverted rows", 7000, 30, 34500, 151},
                   {"12500 ft, 15 degC, 35650 lb: between the bands", 12500, 15, 35650, 153},
                   {"14000 ft, 15 degC, 35550 lb: the band above is not held", 14000, 15, 35550, 154.5},
                   {"6000 ft, 20 degC, 22000 lb: the quartic", 6000, 20, 22000, 121.309},
               }, kStatedTol);
}

TEST(ChartVRF20, EveryCatalogueStatementHolds) { test::ProveCatalogue("vr_f20", {VRF20Curves(), {}, {}}); }

TEST(CalcVRF20, GivesTheStatedResults) {
  ExpectStated(CalcVRF20, &PerformanceState::VRKt,
               {
                   {"0 ft, 15 degC, 27500 lb: between two rows", 0, 15, 27500, 122},
                   {"0 ft, 55 degC, 35650 lb: the last piece goes on", 0, 55, 35650, 146},
                   {"10000 ft, 15 degC, 35550 lb: the inverted heavy rows", 10000, 15, 35550, 143},
                   {"14000 ft, 15 degC, 35550 lb: the band above is not held", 14000, 15, 35550, 148.5},
                   {"6000 ft, 35 degC, 26000 lb: the last piece from its breakpoint", 6000, 35, 26000, 114.99655},
               }, kStatedTol);
}

// V1 is proven against the shipped VR table, which it may not pass.
TEST(ChartV1F20, EveryCatalogueStatementHolds) {
  test::ProveCatalogue("v1_f20", {V1F20Curves(), {}, {{"vr_f20", VRF20Curves()}}});
}

// Before the slope correction, on a level runway.
TEST(CalcV1F20, GivesTheStatedResults) {
  ExpectStated(CalcV1F20, &PerformanceState::V1Kt,
               {
                   {"0 ft, 15 degC, 35225 lb: between two rows", 0, 15, 35225, 134},
                   {"14000 ft, 15 degC, 35550 lb: the flat heavy rows, the band above not held", 14000, 15, 35550,
                    148.5},
                   {"0 ft, -60 degC, 35000 lb: the cold line goes on", 0, -60, 35000, 135.5},
                   {"1000 ft, 30 degC, 27000 lb: the cubic from its breakpoint", 1000, 30, 27000, 109.999909},
                   {"12000 ft, -30 degC, 35650 lb: the two heaviest rows equal", 12000, -30, 35650, 137},
               }, kStatedTol);
}

// The chart's values run from 92 kt up: the light rows of band 6000 at the
// hot end stay at or above it.
TEST(CalcV1F20, HotLightRowNotBelowTheChartsLeast) {
  ResetState();
  PerformanceState &s = State();
  s.PressAltFt = 6000;
  s.OATDegC = 50;
  s.GrossWeightLb = 21000;
  CalcV1F20();
  EXPECT_GE(s.V1Kt, 92);
}

} // namespace
} // namespace zarn
