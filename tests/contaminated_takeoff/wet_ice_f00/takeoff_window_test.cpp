// Whole flaps-0 takeoffs on wet ice (list entry "Wet Ice", runway condition 4)
// through the takeoff window on the shipped charts. Until a wet-ice chart is
// made it holds its bands at the off-chart mark, and every takeoff that needs
// it ends off the chart with no figures; the figures from the charts' stated
// values wait, disabled, at the end of this file.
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

using WetIceTakeoffWindowTest = ContaminatedTakeoffWindow<kWetIceEntry>;

TEST_F(WetIceTakeoffWindowTest, NeverShowsAFigureMadeFromTheOffChartMark) {
  ExpectNoFigureFromTheOffChartMark();
}

// While every wet-ice chart holds the off-chart mark, a takeoff the window
// takes ends off the chart, with no distance and no speeds, at the lowest and
// the highest band, light and heavy.
TEST_F(WetIceTakeoffWindowTest, EndsOffTheChartWhileTheChartsAreNotMade) {
  for (const char *elevation : {"0", "6000", "10000"})
    for (const char *weight : {"21000", "35650"}) {
      SCOPED_TRACE(std::string(elevation) + " ft, " + weight + " lb");
      Go({"", elevation, "18000", "0", "0", weight, "", nullptr, "", 0, 0, 0});
      EXPECT_EQ(t().LabelWarning->Caption(), "Off the Takeoff Chart!");
      EXPECT_EQ(t().TextOutputA->Text().find("Takeoff Distance"), std::string::npos);
      EXPECT_EQ(t().TextOutputB->Text().find("(Kts)"), std::string::npos);
    }
}

TEST_F(WetIceTakeoffWindowTest, RefusesAPressureAltitudeAbove10000Ft) {
  ExpectTheRefusalAbove10000Ft();
}

// --- Waiting for the charts -------------------------------------------------
// The figures below need the wet-ice flaps-0 charts, which hold only the
// off-chart mark until they are made; each test names the charts it waits
// for. The same 15 degC cases pass today on the charts' doubles
// (doubles_window_test.cpp).

// Enabled when the low-band takeoff-distance, V1 and VR charts are made.
TEST_F(WetIceTakeoffWindowTest, DISABLED_LowBandFiguresFollowTheStatedRows) {
  ExpectFiguresOf(WetIceLowBandTakeoffs());
}

// Enabled when the high-band takeoff-distance, V1 and VR charts are made.
TEST_F(WetIceTakeoffWindowTest, DISABLED_HighBandFiguresFollowTheStatedRows) {
  ExpectFiguresOf(WetIceHighBandTakeoffs());
}

// Enabled when the low-band takeoff-distance, V1 and VR charts are made.
TEST_F(WetIceTakeoffWindowTest, DISABLED_LowBandLimitWeightsTakeTheStatedRows) {
  ExpectTheDryBrakeEnergyLimit();
  ExpectSidAndObstacleLimitsTakeTheRowsAtTheirWeight(kToflLo, kV1Lo, kVRLo, slush::kV2);
}

// Away from 15 degC only the made tables answer: the 29000-lb row, stated at
// five temperatures in the lowest and the highest band of each chart. Calm and
// level, so the stated distances are the figures; the dry distance lies below
// each and every limit above 29000 lb. V1 is the stated one, or Vmcg + 5 where
// that lies above it (V2 is the slush-group charts' and is not checked here).

// Enabled when the low-band takeoff-distance, V1 and VR charts are made.
TEST_F(WetIceTakeoffWindowTest, DISABLED_LowBandFiguresAwayFrom15DegCFollowTheStatedValues) {
  ExpectAwayFrom15(
      {// Vmcg 108.40 kt: V1 115 stands.
       {"band 0, -20 degC", "0", "-20", "Takeoff Distance .......  8334 (ft)\r\n", 115, 133},
       {"band 0, 0 degC", "0", "0", "Takeoff Distance .......  8845 (ft)\r\n", 115, 133},
       // Vmcg 108.19 kt: the stated V1 of 111 kt is raised to 113.
       {"band 0, 20 degC", "0", "20", "Takeoff Distance .......  9237 (ft)\r\n", 113, 134}});
}

// Enabled when the high-band takeoff-distance, V1 and VR charts are made.
TEST_F(WetIceTakeoffWindowTest, DISABLED_HighBandFiguresAwayFrom15DegCFollowTheStatedValues) {
  ExpectAwayFrom15(
      {// Vmcg 110.60 kt: V1 116 stands, just above Vmcg + 5.
       {"band 6000, -20 degC", "6000", "-20", "Takeoff Distance ......  10125 (ft)\r\n", 116, 134},
       // Vmcg 106.43 kt: the stated V1 of 108 kt is raised to 111.
       {"band 6000, 0 degC", "6000", "0", "Takeoff Distance ......  10287 (ft)\r\n", 111, 135},
       // Vmcg 100.14 kt; the climb limit there is 31445 lb.
       {"band 6000, 20 degC", "6000", "20", "Takeoff Distance ......  11734 (ft)\r\n", 111, 137},
       // Vmcg 104.48 kt: the stated V1 of 108 kt is raised to 109.
       {"band 10000, -20 degC", "10000", "-20", "Takeoff Distance ......  11032 (ft)\r\n", 109, 135},
       // Vmcg 100.22 kt; the climb limit there is 32248 lb.
       {"band 10000, 0 degC", "10000", "0", "Takeoff Distance ......  12192 (ft)\r\n", 108, 137}});
}

} // namespace zarn
