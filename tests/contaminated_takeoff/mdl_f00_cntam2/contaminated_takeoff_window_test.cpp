// Whole flaps-0 takeoffs on slush, standing water or loose snow (one list
// entry, runway condition 2) through the takeoff window, with the slush-group
// charts' doubles (their 15 degC rows) in place of those charts, or with the
// made tables, which hold those rows (a second executable), and every
// other chart real: inputs typed into the boxes, Go pressed, the result texts
// read back. Every case is at 15 degC (standard altimeter), all stopping
// aids operative, anti-ice off. The contaminated distance exceeds the dry one
// in every case, so it is the distance shown. The cases away from 15 degC are
// in contaminated_takeoff_temperatures_test.cpp (made tables only).
#include <cmath>
#include <span>
#include <string>

#include "takeoff_charts/mdl_to_flaps00/mdl_to_flaps00.h"
#include "tests/support/telling_rows_chart.h"
#include "tests/contaminated_takeoff/mdl_f00_cntam2/slush_takeoff_fixture.h"

namespace zarn {

namespace {

using test::TellingBand;
#include "tests/contaminated_takeoff/mdl_f00_cntam2/telling_rows.inc"

} // namespace

TEST_F(ContaminatedTakeoffWindowTest, FiguresFollowTheSlushChartsRows) {
  const Flaps0Takeoff cases[] = {
      // Band 0, 30000 lb (row 7): distance 7363 ft (dry 5168), V1 114, VR 137,
      // V2 153 kt; Vmcg 108 kt, so V1 stands.
      {"sea level, 30000 lb", "0", "12000", "0", "0", "30000", "Weight Not Limited!",
       "Max TOW Allowed ........ 30000 (lb)\r\n", "Takeoff Distance .......  7363 (ft)\r\n", 114,
       137, 153},
      // 6000 ft, 30000 lb: the high chart's band 6000, 11178 ft; V1 127, VR
      // 140, V2 154. The limits (climb 32988 lb, the stated 6000-ft row) lie above.
      {"6000 ft, 30000 lb", "6000", "14000", "0", "0", "30000", "Weight Not Limited!",
       "Max TOW Allowed ........ 30000 (lb)\r\n", "Takeoff Distance ......  11178 (ft)\r\n", 127,
       140, 154},
      // 10 kt headwind: 7363 ft + 10 x (9.90097 - 0.004559925 x 7363 ft/kt)
      // = 7126.26 ft.
      {"sea level, 30000 lb, 10 kt headwind", "0", "12000", "0", "10", "30000",
       "Weight Not Limited!", "Max TOW Allowed ........ 30000 (lb)\r\n",
       "Takeoff Distance .......  7126 (ft)\r\n", 114, 137, 153},
      // 2000 ft, 25000 lb (row 12): 7039 ft; the chart's V1 of 110 kt lies
      // below Vmcg (110) + 5, so V1 is raised to 115; VR 123, V2 140. The
      // second pass runs but changes nothing on a level runway without wind.
      {"2000 ft, 25000 lb: V1 at Vmcg + 5", "2000", "12000", "0", "0", "25000",
       "Weight Not Limited!", "Max TOW Allowed ........ 25000 (lb)\r\n",
       "Takeoff Distance .......  7039 (ft)\r\n", 115, 123, 140},
      // The same with a 5 kt tailwind on a 0.5 % uphill runway: the first pass
      // gives 7039 + 5 x 95.468 = 7516.34 ft, mapped to 7729.5 ft on the slope;
      // the slush-group second pass adds 5 x 122.4 ft and maps the 8341.5 ft
      // to 8226.4 ft on its own slope points.
      {"2000 ft, 25000 lb, tailwind and uphill: second pass", "2000", "12000", "0.5", "-5", "25000",
       "Weight Not Limited!", "Max TOW Allowed ........ 25000 (lb)\r\n",
       "Takeoff Distance .......  8226 (ft)\r\n", 115, 123, 140},
      // 7000 ft of runway: band 0 gives 7052 ft at 27000 lb and 6954 ft at
      // 26000 lb, so the runway admits 26000 + 1000 x 46/98 = 26469.4 lb and the
      // distance shown is the runway length. At that weight V1 114 (both rows),
      // VR 126 + 2 x 0.469 = 126.9, V2 144 + 2 x 0.469 = 144.9 kt.
      {"field length limited", "0", "7000", "0", "0", "35650", "Field Length Limited!",
       "Max TOW Allowed ........ 26469 (lb)\r\n", "Takeoff Distance .......  7000 (ft)\r\n", 114,
       127, 145},
      // 8000 ft: the contaminated climb limit, its 8000-ft row at 15 degC,
      // 30732 lb. Band 8000 at that weight: 13168 + 1007 x 0.732 = 13905 ft,
      // V1 132 + 4 x 0.732 = 134.9, VR 141 + 3 x 0.732 = 143.2, V2 154 + 3 x
      // 0.732 = 156.2 kt.
      {"climb limited", "8000", "18000", "0", "0", "35650", "Climb Limited!",
       "Max TOW Allowed ........ 30732 (lb)\r\n", "Takeoff Distance ......  13905 (ft)\r\n", 135,
       143, 156},
      // 3000 ft, 2 % downhill, 10 kt tailwind: the dry flaps-0 brake-energy
      // limit, 33457 lb, governs. Band 3000 there: 10836 + 731 x 0.457 =
      // 11170.1 ft, + 10 x 132.07 ft for the tailwind = 12490.8 ft, mapped on
      // the extended top slope segment to 10018.9 ft; V1 133 + 5 x 0.457 =
      // 135.3, VR 148 + 2 x 0.457 = 148.9, V2 162 + 3 x 0.457 = 163.4 kt.
      {"brake energy limited", "3000", "18000", "-2", "-10", "35650", "Brake Energy Limited!",
       "Max TOW Allowed ........ 33457 (lb)\r\n", "Takeoff Distance ......  10019 (ft)\r\n", 135,
       149, 163},
      // 5500 ft, 27000 lb: the low chart's bands 5000 and 6000, halfway:
      // (8345 + 8983) / 2 = 8664 ft, V1 (111 + 113) / 2 = 112, VR 130, V2 145
      // kt (both bands).
      {"5500 ft, 27000 lb: low chart, bands 5000 and 6000", "5500", "14000", "0", "0", "27000",
       "Weight Not Limited!", "Max TOW Allowed ........ 27000 (lb)\r\n",
       "Takeoff Distance .......  8664 (ft)\r\n", 112, 130, 145},
      // 6500 ft, 29000 lb: the high chart's bands 6000 and 7000, halfway:
      // (10398 + 11304) / 2 = 10851 ft, V1 (123 + 125) / 2 = 124, VR 137, V2
      // 151 kt (both bands).
      {"6500 ft, 29000 lb: high chart, bands 6000 and 7000", "6500", "16000", "0", "0", "29000",
       "Weight Not Limited!", "Max TOW Allowed ........ 29000 (lb)\r\n",
       "Takeoff Distance ......  10851 (ft)\r\n", 124, 137, 151},
      // 10000 ft, 27000 lb (row 10): 12370 ft, V1 123, VR 132, V2 145 kt.
      {"10000 ft, 27000 lb", "10000", "18000", "0", "0", "27000", "Weight Not Limited!",
       "Max TOW Allowed ........ 27000 (lb)\r\n", "Takeoff Distance ......  12370 (ft)\r\n", 123,
       132, 145},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    Go(c);
    ExpectFigures(t(), c);
  }
}

TEST_F(ContaminatedTakeoffWindowTest, LimitWeightsAreTheContaminatedOnes) {
  PerformanceState &s = State();
  // The climb limit is the contaminated table's, not the dry one.
  Go({"climb", "8000", "18000", "0", "0", "35650", "", nullptr, "", 0, 0, 0});
  EXPECT_EQ(s.TOWLimitLb[2], 30732);
  EXPECT_EQ(s.GrossWeightLb, 30732);
  // The field-length limit is the first trial weight whose distance fits
  // (to within the last step of the search).
  Go({"field length", "0", "7000", "0", "0", "35650", "", nullptr, "", 0, 0, 0});
  EXPECT_NEAR(s.TOWLimitLb[1], 26000 + 1000.0 * 46 / 98, 0.5);
  ExpectTheDryBrakeEnergyLimit();
}

// The limit weight of a SID or an obstacle comes from the flight path; the
// figures are the slush-group rows at that weight.
TEST_F(ContaminatedTakeoffWindowTest, SidAndObstacleLimitsTakeTheRowsAtTheirWeight) {
  ExpectSidAndObstacleLimitsTakeTheRowsAtTheirWeight(kToflLo, kV1, kVR, kV2);
}

TEST_F(ContaminatedTakeoffWindowTest, LevelOffV2IsHeldAtTheTopBand) {
  // From a 10000-ft field the level-off lies above the charts' last band: V2
  // there is read at 10000 ft, 145 kt at 27000 lb, not faded toward 0.
  Go({"10000 ft", "10000", "18000", "0", "0", "27000", "", nullptr, "", 0, 0, 0});
  EXPECT_GT(State().FinalSegmentPressAltFt, 10000);
  EXPECT_NE(t().TextOutputB->Text().find(SpeedLine("V2", 145)), std::string::npos)
      << t().TextOutputB->Text();
}

TEST_F(ContaminatedTakeoffWindowTest, RefusesAPressureAltitudeAbove10000Ft) {
  Go({"10001 ft", "10001", "18000", "0", "0", "30000", "", nullptr, "", 0, 0, 0});
  EXPECT_EQ(t().TextOutputA->Text(),
            "Contaminated Runway:\r\nNo Data For Pressure Altitudes Greater Than 10000 ft!\r\n");
  EXPECT_EQ(t().TextOutputB->Text().find("(Kts)"), std::string::npos);
}

} // namespace zarn
