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
  for (const auto &cases : {CompactedSnowLowBandTakeoffs(), CompactedSnowHighBandTakeoffs()})
    for (const auto &c : cases) {
      SCOPED_TRACE(c.name);
      Go(c);
      ExpectFigures(t(), c);
    }
}

TEST_F(CompactedSnowDoublesWindowTest, LimitWeightsAreTheContaminatedOnes) {
  PerformanceState &s = State();
  // The climb limit is the contaminated table's, not the dry one.
  Go({"climb", "8000", "18000", "0", "0", "35650", "", nullptr, "", 0, 0, 0});
  EXPECT_EQ(s.TOWLimitLb[2], 30732);
  // The field-length limit is a weight whose distance fits, short of the
  // weight whose distance is the runway by less than the last step of the
  // search (1 lb).
  Go({"field length", "0", "5500", "0", "0", "35650", "", nullptr, "", 0, 0, 0});
  const double runway_weight = 28000 + 1000.0 * 282 / 344;
  EXPECT_LE(s.TOWLimitLb[1], runway_weight);
  EXPECT_GT(s.TOWLimitLb[1], runway_weight - 1);
  ExpectTheDryBrakeEnergyLimit();
}

// The limit weight of a SID or an obstacle comes from the flight path; the
// figures are the compacted-snow rows (V2 the slush group's) at that weight.
TEST_F(CompactedSnowDoublesWindowTest, SidAndObstacleLimitsTakeTheRowsAtTheirWeight) {
  ExpectSidAndObstacleLimitsTakeTheRowsAtTheirWeight(kToflLo, kV1Lo, kVRLo, slush::kV2);
}

} // namespace zarn
