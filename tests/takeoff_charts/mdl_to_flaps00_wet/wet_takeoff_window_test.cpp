// Whole wet-runway flaps-0 takeoffs through the takeoff window, with the wet
// charts' doubles (their 15 degC rows) in place of the wet charts, or with the
// made wet tables, which hold those rows (a second executable), and every
// other chart real: inputs typed into the boxes, Go pressed, the result texts
// read back. Every case is at 15 degC on a whole-thousand pressure altitude
// (standard altimeter), all stopping aids operative, anti-ice off. The wet
// distance exceeds the dry one in every case, so it is the distance shown;
// V2 is the dry one.
#include "tests/windows/flaps0_takeoff_script.h"
#include "tests/windows/window_fixture.h"

namespace zarn {

class WetTakeoffWindowTest : public WindowTest {
protected:
  void SetUp() override {
    WindowTest::SetUp();
    OpenTakeoffWindow();
  }
  Form1T &t() { return TakeoffWindow(); }

  /// Flaps 0, wet runway (list entry 1; see GoFlaps0).
  void Go(const Flaps0Takeoff &c) { GoFlaps0(t(), c, 1); }
};

TEST_F(WetTakeoffWindowTest, FiguresFollowTheWetChartsValues) {
  const Flaps0Takeoff cases[] = {
      // Band 0, 30000 lb (row 7): wet distance 5540 ft (dry 5168), wet V1
      // 117 and VR 136 kt, dry V2 153 kt.
      {"sea level, 30000 lb", "0", "10000", "0", "0", "30000", "Weight Not Limited!",
       "Max TOW Allowed ........ 30000 (lb)\r\n", "Takeoff Distance .......  5540 (ft)\r\n", 117,
       136, 153},
      // Band 0, 25000 lb (row 12): 5085 ft (dry 3892), V1 115, VR 124, V2 142.
      {"sea level, 25000 lb", "0", "10000", "0", "0", "25000", "Weight Not Limited!",
       "Max TOW Allowed ........ 25000 (lb)\r\n", "Takeoff Distance .......  5085 (ft)\r\n", 115,
       124, 142},
      // 6000 ft, 30000 lb: the high chart's band 6000, 7837 ft (dry 7330);
      // V1 124, VR 138, V2 154.
      {"6000 ft, 30000 lb", "6000", "12000", "0", "0", "30000", "Weight Not Limited!",
       "Max TOW Allowed ........ 30000 (lb)\r\n", "Takeoff Distance .......  7837 (ft)\r\n", 124,
       138, 154},
      // 10 kt headwind: 5540 ft + 10 x (-22.26616 ft/kt, the headwind rate's
      // 4500-8000 ft piece at 5540 ft) = 5317.34 ft.
      {"sea level, 30000 lb, 10 kt headwind", "0", "10000", "0", "10", "30000",
       "Weight Not Limited!", "Max TOW Allowed ........ 30000 (lb)\r\n",
       "Takeoff Distance .......  5317 (ft)\r\n", 117, 136, 153},
      // 1 % downhill: 5540 ft - 5.638 ft (the first-percent downhill rate at
      // 5540 ft) = 5534.36 ft; V1 117 - 2.857 kt = 114.14 kt.
      {"sea level, 30000 lb, 1 % downhill", "0", "10000", "-1", "0", "30000", "Weight Not Limited!",
       "Max TOW Allowed ........ 30000 (lb)\r\n", "Takeoff Distance .......  5534 (ft)\r\n", 114,
       136, 153},
      // 5400 ft of runway: 5540 ft does not fit. Band 0 gives 5315 ft at
      // 29000 lb, so the runway admits 29000 + 1000 x 85/225 = 29377.8 lb,
      // and the distance shown is the runway length. At that weight, 0.378 of
      // the way from row 8 up to row 7: V1 115.13 (114 to 117), VR 134.13
      // (133 to 136), V2 151.13 kt (150 to 153).
      {"field length limited", "0", "5400", "0", "0", "30000", "Field Length Limited!", nullptr,
       "Takeoff Distance .......  5400 (ft)\r\n", 115, 134, 151},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    Go(c);
    ExpectFigures(t(), c);
  }
}

TEST_F(WetTakeoffWindowTest, RunwayLimitedWeightLiesBetweenTheWetRows) {
  Go({"field length limited", "0", "5400", "0", "0", "30000", "", nullptr, "", 0, 0, 0});
  EXPECT_NEAR(State().TOWLimitLb[1], 29000 + 1000.0 * 85 / 225, 1.0);
  EXPECT_EQ(State().GrossWeightLb, State().TOWLimitLb[1]);
}

} // namespace zarn
