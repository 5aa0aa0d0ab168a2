// The wet-ice flaps-0 VR charts as shipped: every statement of their
// catalogues through the real evaluator (the compacted-snow charts' rows
// but in the listed spans, read against those charts; band 6000 alike in the
// pair; the bands not held among them), and the entry at the figures that
// follow from the stated rows.
#include <gtest/gtest.h>

#include <vector>

#include "contaminated_takeoff/compacted_snow_f00/vr_curves.h"
#include "contaminated_takeoff/contaminated_entries.h"
#include "contaminated_takeoff/wet_ice_f00/vr_curves.h"
#include "contaminated_takeoff/wet_ice_f00/wet_ice_f00.h"
#include "core/performance_state.h"
#include "tests/contaminated_takeoff/speed_pair_proof.h"
#include "tests/support/chart_catalogue.h"
#include "tests/takeoff_charts/stated_speeds.h"

namespace zarn {
namespace {

test::ChartProof VRProof() {
  static std::vector<NamedCurve> curves;
  return test::SpeedPairProof(curves, {"ChartVRCntam4F00Lo", ChartVRCntam4F00Lo, VRCntam4F00LoCurves()},
                              {"ChartVRCntam4F00Hi", ChartVRCntam4F00Hi, VRCntam4F00HiCurves()},
                              {{"vr_cntam3_f00_lo", VRCntam3F00LoCurves()},
                               {"vr_cntam3_f00_hi", VRCntam3F00HiCurves()}});
}

TEST(WetIceVRCharts, EveryStatementOfTheLowChartHolds) {
  test::ProveCatalogue("vr_cntam4_f00_lo", VRProof());
}

TEST(WetIceVRCharts, EveryStatementOfTheHighChartHolds) {
  test::ProveCatalogue("vr_cntam4_f00_hi", VRProof());
}

// The entry reads the low chart below 6000 ft and the high one from there,
// each at the two bands around the pressure altitude, and fades to 0 between
// 10000 and 11000 ft. The figures follow from the rows stated at 15 degC and
// 35650 lb, and where the two charts differ (5000 ft, 29000 lb, -10 degC) from
// this chart's own 134 kt.
TEST(WetIceVREntry, GivesTheFiguresOfTheStatedRows) {
  test::ExpectStated(CalcVRCntam4F00, &PerformanceState::ContamVRKt,
                     {
                         {"0 ft: the 0-ft row", 0, 15, 35650, 154},
                         {"500 ft: halfway between bands 0 and 1000", 500, 15, 35650, 154},
                         {"5500 ft: halfway to the shared band", 5500, 15, 35650, 157.5},
                         {"6000 ft: the high chart's band 6000", 6000, 15, 35650, 158},
                         {"9500 ft: halfway between bands 9000 and 10000", 9500, 15, 35650, 160.5},
                         {"10000 ft: the top band", 10000, 15, 35650, 161},
                         {"10500 ft: halfway toward the 0 of a band not held", 10500, 15, 35650, 80.5},
                         {"11000 ft: no band held", 11000, 15, 35650, 0},
                         {"5000 ft, -10 degC, 29000 lb: where the two charts differ", 5000, -10, 29000, 134},
                     },
                     5e-4);
}

} // namespace
} // namespace zarn
