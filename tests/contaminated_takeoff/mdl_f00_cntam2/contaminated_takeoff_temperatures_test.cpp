// Whole flaps-0 takeoffs on slush, standing water or loose snow through the
// takeoff window away from 15 degC, on the made slush-group tables: cold and
// hot, at 0 ft (the low charts' band 0) and at 6000 ft (the high charts' band
// 6000), where the charts state every weight row at 0, 15, 30 and 45 degC.
// The V2 charts state band 6000 at 15 degC only; there the field V2 shown is
// checked against the slush-group V2 entry at the same weight and
// temperature. Vmcg is the minimum-control-speed table's (106.172 kt at 0 ft
// and 30 degC, its 6000-ft row 95.82 kt at 30 degC). All stopping aids
// operative, anti-ice off, 29.92 inHg unless a case says otherwise.
#include <cmath>
#include <string>

#include "contaminated_takeoff/contaminated_entries.h"
#include "core/performance_state.h"
#include "tests/contaminated_takeoff/mdl_f00_cntam2/slush_takeoff_fixture.h"

namespace zarn {

namespace {

/// The slush-group V2 entry at the run's field conditions and weight,
/// rounded as the window shows it; the run's state is kept.
int FieldV2Kt() {
  PerformanceState &s = State();
  const PerformanceState kept = s;
  CalcV2Cntam2F00();
  const int v2 = static_cast<int>(std::floor(s.ContamV2Kt + 0.5));
  s = kept;
  return v2;
}

} // namespace

TEST_F(ContaminatedTakeoffWindowTest, FiguresFollowTheChartsColdAndHot) {
  // v2 0: the field V2 is the V2 entry's (band 6000 away from 15 degC).
  const Flaps0Takeoff cases[] = {
      // Typed -20 degC at 0 ft is computed at ISA - 15 = 0 degC. Band 0 at
      // 0 degC, 32000 lb: 7576 ft (7106.8 at -20 degC), V1 119, VR 142, V2
      // 158 kt.
      {"0 ft, -20 degC typed: computed at 0 degC", "0", "12000", "0", "0", "32000",
       "Weight Not Limited!", "Max TOW Allowed ........ 32000 (lb)\r\n",
       "Takeoff Distance .......  7576 (ft)\r\n", 119, 142, 158, "-20"},
      // Band 0 at 30 degC, 28000 lb: 7746 ft, V1 113, VR 133, V2 148 kt. V1
      // lies above Vmcg + 5 = 111.172, so only the first pass runs: a 5 kt
      // tailwind adds 5 x 101.350 ft (the 6500 .. 8500 ft tailwind row at
      // 7746 ft), 8252.75 ft.
      {"0 ft, 30 degC, 28000 lb, tailwind: first pass only", "0", "12000", "0", "-5", "28000",
       "Weight Not Limited!", "Max TOW Allowed ........ 28000 (lb)\r\n",
       "Takeoff Distance .......  8253 (ft)\r\n", 113, 133, 148, "30"},
      // Band 0 at 30 degC, 27000 lb: 7171 ft, V1 108 below Vmcg + 5, so the
      // second pass runs: the first pass adds 5 x 96.520 ft of tailwind and
      // maps 7653.60 ft to 7872.39 ft on its 0.5 % slope points; the
      // slush-group second pass adds 5 x 125.517 ft and maps 8499.98 ft to
      // 8383.94 ft on its own. V1 shown 106 + 5 = 111 kt (Vmcg rounded), VR
      // 130, V2 145 kt.
      {"0 ft, 30 degC, 27000 lb, tailwind and uphill: second pass", "0", "12000", "0.5", "-5",
       "27000", "Weight Not Limited!", "Max TOW Allowed ........ 27000 (lb)\r\n",
       "Takeoff Distance .......  8384 (ft)\r\n", 111, 130, 145, "30"},
      // 45 degC at 0 ft: the contaminated climb limit, its 0-ft row 41850 -
      // 242.4 x 45 = 30942 lb. Band 0 at 45 degC there, 0.058 of the way from
      // the 31000-lb row to the 30000-lb row: 11825 - 833 x 0.058 = 11776.7
      // ft, V1 136 - 4 x 0.058 = 135.8, VR 144 - 3 x 0.058 = 143.8, V2 157 -
      // 3 x 0.058 = 156.8 kt.
      {"0 ft, 45 degC: climb limited", "0", "18000", "0", "0", "35650", "Climb Limited!",
       "Max TOW Allowed ........ 30942 (lb)\r\n", "Takeoff Distance ......  11777 (ft)\r\n", 136,
       144, 157, "45"},
      // Band 6000 of the high chart at 0 degC, 30000 lb: 9239 ft, V1 119, VR
      // 138 kt.
      {"6000 ft, 0 degC, 30000 lb", "6000", "14000", "0", "0", "30000", "Weight Not Limited!",
       "Max TOW Allowed ........ 30000 (lb)\r\n", "Takeoff Distance .......  9239 (ft)\r\n", 119,
       138, 0, "0"},
      // Band 6000 at 30 degC, 25000 lb: 9621 ft, V1 113, VR 126 kt; the climb
      // limit (28742 lb, its 6000-ft row) lies above.
      {"6000 ft, 30 degC, 25000 lb", "6000", "14000", "0", "0", "25000", "Weight Not Limited!",
       "Max TOW Allowed ........ 25000 (lb)\r\n", "Takeoff Distance .......  9621 (ft)\r\n", 113,
       126, 0, "30"},
      // Band 6000 at 30 degC, 21000 lb: 6962 ft, V1 95 below Vmcg + 5 =
      // 100.82, so the second pass runs: a 10 kt headwind takes 10 x 21.845
      // ft off and the -1 % slope points map 6743.55 ft to 6324.45 ft; the
      // slush-group second pass takes 10 x 28.392 ft off and maps 6040.53 ft
      // to 6232.90 ft on its downhill points. V1 shown 96 + 5 = 101, VR 113
      // kt.
      {"6000 ft, 30 degC, 21000 lb, headwind and downhill: second pass", "6000", "14000", "-1",
       "10", "21000", "Weight Not Limited!", "Max TOW Allowed ........ 21000 (lb)\r\n",
       "Takeoff Distance .......  6233 (ft)\r\n", 101, 113, 0, "30"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    Go(c);
    ExpectDistanceAndSpeeds(t(), c);
    const PerformanceState &s = State();
    // The contaminated distance is the one shown, not the dry one.
    EXPECT_LT(s.TOFLDryFt, s.TOFLFt);
    const int v2 = c.v2 != 0 ? c.v2 : FieldV2Kt();
    EXPECT_NE(t().TextOutputB->Text().find(" Vfto......... " + std::to_string(v2) + " (Kts)\r\n"),
              std::string::npos)
        << t().TextOutputB->Text();
  }
}

TEST_F(ContaminatedTakeoffWindowTest, RefusesAPressureAltitudeAbove10000FtFromTheAltimeter) {
  // A 9500-ft field at 29.32 inHg lies at 10100 ft pressure altitude: the
  // charts end at 10000 ft, whatever the elevation.
  Flaps0Takeoff c{"9500 ft at 29.32 inHg", "9500", "18000", "0", "0", "27000", "", nullptr, "",
                  0, 0, 0};
  c.altimeter = "29.32";
  Go(c);
  EXPECT_EQ(t().TextOutputA->Text(),
            "Contaminated Runway:\r\nNo Data For Pressure Altitudes Greater Than 10000 ft!\r\n");
  // At 29.92 inHg the same field is computed.
  c.altimeter = "29.92";
  Go(c);
  EXPECT_NE(t().TextOutputB->Text().find("(Kts)"), std::string::npos) << t().TextOutputA->Text();
}

} // namespace zarn
