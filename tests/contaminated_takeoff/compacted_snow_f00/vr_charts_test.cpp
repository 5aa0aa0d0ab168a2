// The compacted-snow flaps-0 VR charts as shipped: every statement of their
// catalogues through the real evaluator (the high chart's statements read the
// low chart's band 6000 too; the pair alike at band 6000 and the bands not held
// among them; the rows beside the wet-ice chart's spans against that chart's
// rows), and the entry at stated values.
#include <gtest/gtest.h>

#include <vector>

#include "contaminated_takeoff/compacted_snow_f00/compacted_snow_f00.h"
#include "contaminated_takeoff/compacted_snow_f00/vr_curves.h"
#include "contaminated_takeoff/contaminated_entries.h"
#include "contaminated_takeoff/wet_ice_f00/vr_curves.h"
#include "core/performance_state.h"
#include "tests/contaminated_takeoff/speed_pair_proof.h"
#include "tests/support/chart_catalogue.h"
#include "tests/takeoff_charts/stated_speeds.h"

namespace zarn {
namespace {

test::ChartProof VRProof() {
  static std::vector<NamedCurve> curves;
  return test::SpeedPairProof(curves, {"ChartVRCntam3F00Lo", ChartVRCntam3F00Lo, VRCntam3F00LoCurves()},
                              {"ChartVRCntam3F00Hi", ChartVRCntam3F00Hi, VRCntam3F00HiCurves()},
                              {{"vr_cntam4_f00_lo", VRCntam4F00LoCurves()},
                               {"vr_cntam4_f00_hi", VRCntam4F00HiCurves()}});
}

TEST(CompactedSnowVRCharts, EveryStatementOfTheLowChartHolds) {
  test::ProveCatalogue("vr_cntam3_f00_lo", VRProof());
}

TEST(CompactedSnowVRCharts, EveryStatementOfTheHighChartHolds) {
  test::ProveCatalogue("vr_cntam3_f00_hi", VRProof());
}

// The entry reads the low chart below 6000 ft and the high one from there,
// each at the two bands around the pressure altitude. The stated figures hold
// to 0.0005 kt: a cubic step's rounded coefficients leave its knots up to
// 0.0002 kt off the whole knot.
TEST(CompactedSnowVREntry, GivesTheStatedValuesBetweenBandsAndRows) {
  test::ExpectStated(CalcVRCntam3F00, &PerformanceState::ContamVRKt,
                     {
                         {"0 ft, 15 degC, 35650 lb", 0, 15, 35650, 154},
                         {"500 ft, 15 degC, 23000 lb: halfway between two bands", 500, 15, 23000, 119},
                         {"5500 ft, 15 degC, 35450 lb: halfway to the shared band", 5500, 15, 35450, 156},
                         {"6000 ft, 15 degC, 22500 lb: halfway between two rows", 6000, 15, 22500, 116.5},
                         {"6500 ft, 15 degC, 35650 lb: from the high chart", 6500, 15, 35650, 156.5},
                         {"10000 ft, -55 degC, 31000 lb: the sloped first piece", 10000, -55, 31000, 140.25},
                         {"0 ft, 55 degC, 35650 lb: the last piece beyond the end", 0, 55, 35650, 161},
                         {"10500 ft, 15 degC, 35650 lb: halfway toward the 0 of a band not held", 10500, 15,
                          35650, 80.5},
                     },
                     5e-4);
}

} // namespace
} // namespace zarn
