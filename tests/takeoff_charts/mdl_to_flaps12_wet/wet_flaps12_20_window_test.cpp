// Whole wet-runway flaps-12 and flaps-20 takeoffs through the takeoff
// window, with the doubles of the wet and dry charts of both flap settings
// (their stated 15 degC rows) in place of those charts and every other chart
// real, the limit weights included: inputs typed into the boxes, Go pressed,
// the result texts read back. Every case is at 15 degC on sea level
// (standard altimeter), all stopping aids operative, anti-ice off; there the
// climb and brake-energy limits are the maximum takeoff weight. The wet
// distance exceeds the dry one in every case, so it is the distance shown; V1
// and VR are the wet ones.
#include "tests/windows/flaps0_takeoff_script.h"
#include "tests/windows/window_fixture.h"

namespace zarn {

class WetFlaps12And20TakeoffWindowTest : public WindowTest {
protected:
  void SetUp() override {
    WindowTest::SetUp();
    OpenTakeoffWindow();
  }
  Form1T &t() { return TakeoffWindow(); }

  /// Wet runway (list entry 1), the flap setting given; see GoTakeoff.
  template <size_t N>
  void GoAndExpect(const Flaps0Takeoff (&cases)[N], platform::OptionButton &flaps) {
    for (const auto &c : cases) {
      SCOPED_TRACE(c.name);
      GoTakeoff(t(), c, 1, flaps);
      ExpectDistanceAndSpeeds(t(), c);
    }
  }
};

TEST_F(WetFlaps12And20TakeoffWindowTest, Flaps12FiguresFollowTheWetChartsStatedRows) {
  const Flaps0Takeoff cases[] = {
      // Band 0, 31000 lb (row 6): wet 5395 ft (dry 4829), V1 114, VR 130 kt.
      {"sea level, 31000 lb", "0", "10000", "0", "0", "31000", "Weight Not Limited!",
       "Max TOW Allowed ........ 31000 (lb)\r\n", "Takeoff Distance .......  5395 (ft)\r\n", 114,
       130, 0},
      // Band 0, 25000 lb (row 12): wet 5044 ft (dry 3908), V1 115, VR 118 kt.
      {"sea level, 25000 lb", "0", "10000", "0", "0", "25000", "Weight Not Limited!",
       "Max TOW Allowed ........ 25000 (lb)\r\n", "Takeoff Distance .......  5044 (ft)\r\n", 115,
       118, 0},
      // 10 kt headwind: 5395 ft + 10 x (-23.1892 ft/kt, the headwind rate's
      // 4000-5500 ft piece at 5395 ft) = 5163.11 ft.
      {"sea level, 31000 lb, 10 kt headwind", "0", "10000", "0", "10", "31000",
       "Weight Not Limited!", "Max TOW Allowed ........ 31000 (lb)\r\n",
       "Takeoff Distance .......  5163 (ft)\r\n", 114, 130, 0},
      // 1 % uphill: 5395 ft + the first-percent uphill rate at 5395 ft
      // (0.165714 x 5395 - 828.57 = 65.457 ft) = 5460.46 ft; V1 114 kt +
      // 2.4946 kt (the first-percent uphill rate's 87.5-115 kt piece) =
      // 116.49 kt.
      {"sea level, 31000 lb, 1 % uphill", "0", "10000", "1", "0", "31000", "Weight Not Limited!",
       "Max TOW Allowed ........ 31000 (lb)\r\n", "Takeoff Distance .......  5460 (ft)\r\n", 116,
       130, 0},
      // 5300 ft of runway: band 0 gives 5337 ft at 30000 lb and 5280 ft at
      // 29000 lb, so the runway admits 29000 + 1000 x 20/57 = 29350.9 lb, and
      // the distance shown is the runway length. At that weight V1 is 114 kt
      // (114 at 31000 and at 29000 lb) and VR 126.70 kt (126 at 29000 lb, on
      // the line to 130 at 31000 lb).
      {"field length limited", "0", "5300", "0", "0", "31000", "Field Length Limited!", nullptr,
       "Takeoff Distance .......  5300 (ft)\r\n", 114, 127, 0},
  };
  GoAndExpect(cases, *t().OptionFlaps2);
}

TEST_F(WetFlaps12And20TakeoffWindowTest, Flaps20FiguresFollowTheWetChartsStatedRows) {
  const Flaps0Takeoff cases[] = {
      // Band 0, 31000 lb (row 6): wet 5413 ft (dry 4730), V1 114, VR 129 kt.
      {"sea level, 31000 lb", "0", "10000", "0", "0", "31000", "Weight Not Limited!",
       "Max TOW Allowed ........ 31000 (lb)\r\n", "Takeoff Distance .......  5413 (ft)\r\n", 114,
       129, 0},
      // Band 0, 25000 lb (row 12): wet 5076 ft (dry 3959), V1 115, VR 118 kt.
      {"sea level, 25000 lb", "0", "10000", "0", "0", "25000", "Weight Not Limited!",
       "Max TOW Allowed ........ 25000 (lb)\r\n", "Takeoff Distance .......  5076 (ft)\r\n", 115,
       118, 0},
      // 10 kt headwind: 5413 ft + 10 x (-23.0264 ft/kt, the headwind rate's
      // 4000-8500 ft piece at 5413 ft) = 5182.74 ft.
      {"sea level, 31000 lb, 10 kt headwind", "0", "10000", "0", "10", "31000",
       "Weight Not Limited!", "Max TOW Allowed ........ 31000 (lb)\r\n",
       "Takeoff Distance .......  5183 (ft)\r\n", 114, 129, 0},
      // 1 % uphill: below 5500 ft the first percent leaves the distance at
      // 5413 ft; V1 114 kt + 2.2398 kt (the first-percent uphill rate's
      // 112.5-120 kt piece) = 116.24 kt.
      {"sea level, 31000 lb, 1 % uphill", "0", "10000", "1", "0", "31000", "Weight Not Limited!",
       "Max TOW Allowed ........ 31000 (lb)\r\n", "Takeoff Distance .......  5413 (ft)\r\n", 116,
       129, 0},
      // 5350 ft of runway: band 0 gives 5413 ft at 31000 lb and 5302 ft at
      // 29000 lb, so the runway admits 29000 + 2000 x 48/111 = 29864.9 lb,
      // and the distance shown is the runway length. At that weight V1 is
      // 114 kt (114 at 31000 and at 29000 lb) and VR 126.73 kt (125 at
      // 29000 lb, on the line to 129 at 31000 lb).
      {"field length limited", "0", "5350", "0", "0", "31000", "Field Length Limited!", nullptr,
       "Takeoff Distance .......  5350 (ft)\r\n", 114, 127, 0},
  };
  GoAndExpect(cases, *t().OptionFlaps3);
}

TEST_F(WetFlaps12And20TakeoffWindowTest, RunwayLimitedWeightsLieBetweenTheWetRows) {
  // Flaps 12: 5337 ft at 30000 lb, 5280 ft at 29000 lb; flaps 20: 5413 ft at
  // 31000 lb, 5302 ft at 29000 lb.
  GoTakeoff(t(), {"flaps 12", "0", "5300", "0", "0", "31000", "", nullptr, "", 0, 0, 0}, 1,
            *t().OptionFlaps2);
  EXPECT_NEAR(State().TOWLimitLb[1], 29000 + 1000.0 * 20 / 57, 1.0);
  EXPECT_EQ(State().TOWLimitLb[2], 35650); // climb
  EXPECT_EQ(State().TOWLimitLb[3], 35650); // brake energy
  EXPECT_EQ(State().GrossWeightLb, State().TOWLimitLb[1]);
  GoTakeoff(t(), {"flaps 20", "0", "5350", "0", "0", "31000", "", nullptr, "", 0, 0, 0}, 1,
            *t().OptionFlaps3);
  EXPECT_NEAR(State().TOWLimitLb[1], 29000 + 2000.0 * 48 / 111, 1.0);
  EXPECT_EQ(State().GrossWeightLb, State().TOWLimitLb[1]);
}

} // namespace zarn
