// Whole flaps-0 takeoffs on compacted snow (list entry "Compacted Snow",
// runway condition 3) through the takeoff window on the shipped charts. Until
// a compacted-snow chart is made it holds its bands at the off-chart mark, and
// every takeoff that needs it ends off the chart with no figures; the figures
// from the charts' stated values wait, disabled, at the end of this file.
#include <initializer_list>
#include <string>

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

/// A figure case away from 15 degC (see the tests at the end).
struct AwayFrom15 {
  const char *name, *elevation, *oat, *distance_line;
  int v1, vr;
};

class CompactedSnowTakeoffWindowTest : public ContaminatedTakeoffWindow<kCompactedSnowEntry> {
protected:
  /// At 29000 lb, calm and level, 18000 ft of runway: the distance, V1 and
  /// VR shown are the case's, the weight not limited.
  void ExpectAwayFrom15(std::initializer_list<AwayFrom15> cases) {
    for (const auto &a : cases) {
      SCOPED_TRACE(a.name);
      Flaps0Takeoff c{a.name, a.elevation, "18000", "0", "0", "29000", "Weight Not Limited!",
                      "Max TOW Allowed ........ 29000 (lb)\r\n", a.distance_line, a.v1, a.vr, 0};
      c.oat = a.oat;
      Go(c);
      ExpectDistanceAndSpeeds(t(), c);
    }
  }
};

// At every altitude of the charts and temperatures from -40 to 50 degC, calm
// and level or with a strong headwind down a slope (the corrections that
// shorten a distance most): a run that the window takes either ends off the
// chart with no figure, or every figure shown is a real one, never one made
// from the off-chart marks (999999 ft, 9999 kt) of a chart not made yet.
TEST_F(CompactedSnowTakeoffWindowTest, NeverShowsAFigureMadeFromTheOffChartMark) {
  const struct {
    const char *slope, *wind;
  } runways[] = {{"0", "0"}, {"-2", "30"}};
  int runs = 0;
  for (const auto &r : runways)
    for (int elevation = 0; elevation <= 10000; elevation += 500)
      for (int oat = -40; oat <= 50; oat += 10) {
        const std::string e = std::to_string(elevation), o = std::to_string(oat);
        SCOPED_TRACE(e + " ft, " + o + " degC, slope " + r.slope + " %, headwind " + r.wind);
        Flaps0Takeoff c{"", e.c_str(), "18000", r.slope, r.wind, "30000", "", nullptr, "", 0, 0, 0};
        c.oat = o.c_str();
        Go(c);
        const PerformanceState &s = State();
        const std::string a = t().TextOutputA->Text(), b = t().TextOutputB->Text();
        const bool off_chart = t().LabelWarning->Caption() == "Off the Takeoff Chart!";
        const bool figures = a.find("Takeoff Distance") != std::string::npos;
        if (off_chart || !figures) { // off the chart, or a temperature the window refuses here
          EXPECT_FALSE(figures) << a;
          EXPECT_EQ(b.find("(Kts)"), std::string::npos) << b;
          runs += off_chart;
          continue;
        }
        ++runs;
        EXPECT_LT(s.TOFLContamFt, 40000);
        EXPECT_LE(s.TOFLFt, 18000);
        EXPECT_LT(s.V1Kt, 200);
        EXPECT_LT(s.VRKt, 200);
        EXPECT_LT(s.V2Kt, 200);
      }
  EXPECT_GT(runs, 300); // most of the temperatures are taken at every altitude
}

TEST_F(CompactedSnowTakeoffWindowTest, RefusesAPressureAltitudeAbove10000Ft) {
  for (const char *elevation : {"10001", "14000"}) {
    SCOPED_TRACE(elevation);
    Go({"", elevation, "18000", "0", "0", "30000", "", nullptr, "", 0, 0, 0});
    EXPECT_EQ(t().TextOutputA->Text(),
              "Contaminated Runway:\r\nNo Data For Pressure Altitudes Greater Than 10000 ft!\r\n");
    EXPECT_EQ(t().TextOutputB->Text().find("(Kts)"), std::string::npos);
  }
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
