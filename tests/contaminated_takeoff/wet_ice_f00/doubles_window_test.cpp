// Whole flaps-0 takeoffs on wet ice (list entry "Wet Ice", runway condition 4)
// through the takeoff window, with the wet-ice charts' doubles (their 15 degC
// rows) in place of those charts and every other chart real: inputs typed
// into the boxes, Go pressed, the result texts read back. The same cases wait
// for the made charts in takeoff_window_test.cpp.
#include "tests/contaminated_takeoff/contaminated_takeoff_fixture.h"
#include "tests/contaminated_takeoff/wet_ice_f00/wet_ice_takeoffs.h"

namespace zarn {

namespace {

using test::TellingBand;
#include "tests/contaminated_takeoff/wet_ice_f00/telling_rows.inc"
namespace slush { // V2 on wet ice comes from the slush-group charts
#include "tests/contaminated_takeoff/mdl_f00_cntam2/telling_rows.inc"
} // namespace slush

} // namespace

using WetIceDoublesWindowTest = ContaminatedTakeoffWindow<kWetIceEntry>;

TEST_F(WetIceDoublesWindowTest, FiguresFollowTheChartsRows) {
  ExpectFiguresOf(WetIceLowBandTakeoffs());
  ExpectFiguresOf(WetIceHighBandTakeoffs());
}

TEST_F(WetIceDoublesWindowTest, LimitWeightsAreTheContaminatedOnes) {
  // Band 0: 8930 ft at 27000 lb, 9095 ft at 28000 lb.
  ExpectTheLimitWeights("9000", 27000 + 1000.0 * 70 / 165);
}

// The limit weight of a SID or an obstacle comes from the flight path; the
// figures are the wet-ice rows (V2 the slush group's) at that weight.
TEST_F(WetIceDoublesWindowTest, SidAndObstacleLimitsTakeTheRowsAtTheirWeight) {
  ExpectSidAndObstacleLimitsTakeTheRowsAtTheirWeight(kToflLo, kV1Lo, kVRLo, slush::kV2);
}

} // namespace zarn
