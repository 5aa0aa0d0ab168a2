// Whole flaps-0 takeoffs on compacted snow (list entry "Compacted Snow",
// runway condition 3) through the takeoff window on the shipped charts. Until
// a compacted-snow chart is made it holds its bands at the off-chart mark, and
// every takeoff that needs it ends off the chart with no figures; the figures
// from the charts' stated values wait, disabled, at the end of this file.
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

using CompactedSnowTakeoffWindowTest = ContaminatedTakeoffWindow<kCompactedSnowEntry>;

TEST_F(CompactedSnowTakeoffWindowTest, NeverShowsAFigureMadeFromTheOffChartMark) {
  ExpectNoFigureFromTheOffChartMark();
}

TEST_F(CompactedSnowTakeoffWindowTest, RefusesAPressureAltitudeAbove10000Ft) {
  ExpectTheRefusalAbove10000Ft();
}

// --- Waiting for the charts -------------------------------------------------
// The figures below need the compacted-snow flaps-0 charts, which hold only
// the off-chart mark until they are made; each test names the charts it waits
// for. The same 15 degC cases pass today on the charts' doubles
// (doubles_window_test.cpp).

// Enabled when the low-band takeoff-distance, V1 and VR charts are made.
TEST_F(CompactedSnowTakeoffWindowTest, DISABLED_LowBandFiguresFollowTheStatedRows) {
  for (const auto &c : CompactedSnowLowBandTakeoffs()) {
    SCOPED_TRACE(c.name);
    Go(c);
    ExpectFigures(t(), c);
  }
}

// Enabled when the high-band takeoff-distance, V1 and VR charts are made.
TEST_F(CompactedSnowTakeoffWindowTest, DISABLED_HighBandFiguresFollowTheStatedRows) {
  for (const auto &c : CompactedSnowHighBandTakeoffs()) {
    SCOPED_TRACE(c.name);
    Go(c);
    ExpectFigures(t(), c);
  }
}

// Enabled when the low-band takeoff-distance, V1 and VR charts are made.
TEST_F(CompactedSnowTakeoffWindowTest, DISABLED_LowBandLimitWeightsTakeTheStatedRows) {
  ExpectTheDryBrakeEnergyLimit();
  ExpectSidAndObstacleLimitsTakeTheRowsAtTheirWeight(kToflLo, kV1Lo, kVRLo, slush::kV2);
}

// Away from 15 degC only the made tables answer: the 29000-lb row, stated at
// five temperatures in the lowest and the highest band of each chart. Calm and
// level, so the stated values are the figures; the dry distance lies below
// each, Vmcg + 5 below each V1, and every limit above 29000 lb (V2 is the
// slush-group charts' and is not checked here).

// Enabled when the low-band takeoff-distance, V1 and VR charts are made.
TEST_F(CompactedSnowTakeoffWindowTest, DISABLED_LowBandFiguresAwayFrom15DegCFollowTheStatedValues) {
  ExpectAwayFrom15({{"band 0, 0 degC", "0", "0", "Takeoff Distance .......  5189 (ft)\r\n", 118, 133},
                    {"band 0, -20 degC", "0", "-20", "Takeoff Distance .......  4868 (ft)\r\n", 118, 133}});
}

// Enabled when the high-band takeoff-distance, V1 and VR charts are made.
TEST_F(CompactedSnowTakeoffWindowTest, DISABLED_HighBandFiguresAwayFrom15DegCFollowTheStatedValues) {
  ExpectAwayFrom15(
      {// Vmcg 110 kt here: V1 116 stands, just above Vmcg + 5.
       {"band 6000, -20 degC", "6000", "-20", "Takeoff Distance .......  5784 (ft)\r\n", 116, 134},
       {"band 6000, 0 degC", "6000", "0", "Takeoff Distance .......  7128 (ft)\r\n", 122, 135},
       {"band 10000, -20 degC", "10000", "-20", "Takeoff Distance .......  7495 (ft)\r\n", 121, 135},
       {"band 10000, 0 degC", "10000", "0", "Takeoff Distance .......  9537 (ft)\r\n", 128, 137}});
}

} // namespace zarn
