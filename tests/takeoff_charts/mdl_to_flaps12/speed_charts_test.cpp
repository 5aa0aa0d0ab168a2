// The flaps-12 V2, VR and V1 charts as shipped: every statement of their
// catalogues through the real evaluator, and the stated figures through the
// module's entries.
#include <gtest/gtest.h>

#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps12/mdl_to_flaps12.h"
#include "takeoff_charts/mdl_to_flaps12/v1_curves.h"
#include "takeoff_charts/mdl_to_flaps12/v2_curves.h"
#include "takeoff_charts/mdl_to_flaps12/vr_curves.h"
#include "tests/support/chart_catalogue.h"
#include "tests/takeoff_charts/stated_speeds.h"

namespace zarn {
namespace {

using test::ExpectStated;

// V2 is proven from its own curves alone, while the VR and V1 proofs below are also handed other
// speed tables by name.
TEST(ChartV2F12, EveryCatalogueStatementHolds) { test::ProveCatalogue("v2_f12", {V2F12Curves(), {}, {}}); }

// The entry weighs the answers of the two 1000-ft bands around the altitude, and a band that is
// not held counts as 0. At 500 ft that gives (144 + 145) / 2 = 144.5 kt. At 14400 ft it gives 144
// + (0 - 144) x 0.4 = 86.4 kt, so above 14000 ft the speed fades towards 0 instead of holding the
// top band's value.
TEST(CalcV2F12, GivesTheStatedFigures) {
  ExpectStated(CalcV2F12, &PerformanceState::V2Kt,
               {
                   {"0 ft, 15 degC, 30000 lb: the constant row", 0, 15, 30000, 144},
                   {"500 ft: halfway to the 1000-ft answer", 500, 15, 30000, 144.5},
                   {"1000 ft, 15 degC, 30000 lb", 1000, 15, 30000, 145},
                   {"0 ft, 34500 lb", 0, 15, 34500, 155},
                   {"0 ft, 33500 lb", 0, 15, 33500, 152.5},
                   {"0 ft, 27500 lb", 0, 15, 27500, 140},
                   {"14000 ft, 33500 lb: above the 34500-lb answer", 14000, 15, 33500, 156.5},
                   {"14000 ft, 34500 lb", 14000, 15, 34500, 155.5},
                   {"14000 ft, 21000 lb", 14000, 15, 21000, 119},
                   {"14400 ft: 0.6 times the 14000-ft answer", 14400, 15, 30000, 144 * 0.6},
                   {"15000 ft: neither band held", 15000, 15, 30000, 0},
                   {"0 ft, 55 degC, 33000 lb: the last piece of that row", 0, 55, 33000, 154},
               });
}

// The VR catalogue is proven together with the V2 and V1 tables, so a change to either of those
// curves can fail this test too.
TEST(ChartVRF12, EveryCatalogueStatementHolds) {
  test::ProveCatalogue("vr_f12",
                       {VRF12Curves(), {}, {{"v2_f12", V2F12Curves()}, {"v1_f12", V1F12Curves()}}});
}

// Two figures come from curved or sloping pieces in temperature and carry their own tolerance of
// 5e-6, half a unit of the fifth decimal. VR need not rise with weight, and above the heaviest row
// it stays level: at 0 ft both 35650 and 36000 lb give 143 kt.
TEST(CalcVRF12, GivesTheStatedFigures) {
  ExpectStated(CalcVRF12, &PerformanceState::VRKt,
               {
                   {"0 ft, 15 degC, 33500 lb: between two rows", 0, 15, 33500, 136.5},
                   {"0 ft, 15 degC, 36000 lb: above the heaviest row", 0, 15, 36000, 143},
                   {"500 ft, 15 degC, 35650 lb: both bands give 143", 500, 15, 35650, 143},
                   {"10000 ft, 15 degC, 35550 lb: VR falls as the weight rises", 10000, 15, 35550, 147},
                   {"14000 ft, 15 degC, 26500 lb: the band above is not held", 14000, 15, 26500, 122.5},
                   {"14000 ft, -60 degC, 35650 lb: the constant rows", 14000, -60, 35650, 145},
                   {"6000 ft, 35 degC, 27000 lb: the upper piece at its breakpoint", 6000, 35, 27000, 121.99655, 5e-6},
                   {"13000 ft, 12.5 degC, 21000 lb: the bottom of the parabola", 13000, 12.5, 21000, 104.875, 5e-6},
                   {"15000 ft: neither band held", 15000, 15, 30000, 0},
               });
}

// V1 is proven against the shipped VR table, which it passes by 30 kt at most.
TEST(ChartV1F12, EveryCatalogueStatementHolds) {
  // The dependence runs both ways: VR's proof reads the V1 curves and this one reads the VR
  // curves, so run both after changing either table.
  test::ProveCatalogue("v1_f12", {V1F12Curves(), {}, {{"vr_f12", VRF12Curves()}}});
}

// Before the slope correction, on a level runway.
TEST(CalcV1F12, GivesTheStatedFigures) {
  // Below the lightest row V1 goes on falling: 111 kt at 21000 lb becomes 109 kt at 20000 lb. At
  // 14000 ft the band above has no weight, so 36000 lb gives the full 145.75 kt, which is less
  // than the 151 kt at 33500 lb.
  ExpectStated(CalcV1F12, &PerformanceState::V1Kt,
               {
                   {"0 ft, 15 degC, 33500 lb: between two rows", 0, 15, 33500, 132.5},
                   {"0 ft, 15 degC, 36000 lb: above the heaviest row", 0, 15, 36000, 140},
                   {"0 ft, 15 degC, 20000 lb: below the lightest row", 0, 15, 20000, 109},
                   {"500 ft, 15 degC, 21000 lb: halfway between the bands", 500, 15, 21000, 111.5},
                   {"14000 ft, 15 degC, 33500 lb: a lighter row above the heavier ones", 14000, 15, 33500, 151},
                   {"14000 ft, 15 degC, 36000 lb: the band above is not held", 14000, 15, 36000, 145.75},
                   {"14000 ft, -60 degC, 35650 lb: the cold line goes on", 14000, -60, 35650, 145.5},
                   {"7000 ft, 50 degC, 24000 lb: the steepest last piece", 7000, 50, 24000, 124},
                   {"10000 ft, 0 degC, 25000 lb: the quartic piece", 10000, 0, 25000, 108},
                   {"14000 ft, 10 degC, 21000 lb: the cubic piece", 14000, 10, 21000, 98.99997, 5e-6},
                   {"15000 ft: neither band held", 15000, 15, 30000, 0},
               });
}

} // namespace
} // namespace zarn
