// Whole flaps-0 takeoffs on compacted snow (list entry "Compacted Snow",
// runway condition 3) through the takeoff window, with the compacted-snow
// charts' doubles (their 15 degC rows) in place of those charts and every
// other chart real: inputs typed into the boxes, Go pressed, the result texts
// read back. The same cases wait for the made charts in
// takeoff_window_test.cpp.
#include "tests/contaminated_takeoff/compacted_snow_f00/compacted_snow_takeoffs.h"
#include "tests/contaminated_takeoff/contaminated_takeoff_fixture.h"

namespace zarn {

namespace {

using test::TellingBand;
#include "tests/contaminated_takeoff/compacted_snow_f00/telling_rows.inc"
namespace slush { // V2 on compacted snow comes from the slush-group charts
#include "tests/contaminated_takeoff/mdl_f00_cntam2/telling_rows.inc"
} // namespace slush

} // namespace

using CompactedSnowDoublesWindowTest = ContaminatedTakeoffWindow<kCompactedSnowEntry>;

TEST_F(CompactedSnowDoublesWindowTest, FiguresFollowTheChartsRows) {
  ExpectFiguresOf(CompactedSnowLowBandTakeoffs());
  ExpectFiguresOf(CompactedSnowHighBandTakeoffs());
}

TEST_F(CompactedSnowDoublesWindowTest, LimitWeightsAreTheContaminatedOnes) {
  // Band 0: 5218 ft at 28000 lb, 5562 ft at 29000 lb.
  ExpectTheLimitWeights("5500", 28000 + 1000.0 * 282 / 344);
}

// The limit weight of a SID or an obstacle comes from the flight path; the
// figures are the compacted-snow rows (V2 the slush group's) at that weight.
TEST_F(CompactedSnowDoublesWindowTest, SidAndObstacleLimitsTakeTheRowsAtTheirWeight) {
  ExpectSidAndObstacleLimitsTakeTheRowsAtTheirWeight(kToflLo, kV1Lo, kVRLo, slush::kV2);
}

} // namespace zarn
