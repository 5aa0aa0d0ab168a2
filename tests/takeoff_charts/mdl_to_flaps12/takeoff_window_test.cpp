// Whole dry-runway flaps-12 takeoffs through the takeoff window, once with the
// flaps-12 charts' doubles (their 15 degC rows) in place of the V2, V1, VR and
// distance charts and every other chart real, the limit weights included, once
// with the module as shipped: every figure follows from values the charts
// state, so both give it. Inputs typed into the boxes, Go pressed, the result
// texts read back. Every case is at 15 degC (standard altimeter), all stopping
// aids operative, anti-ice off; there the climb and brake-energy limits are the
// maximum takeoff weight.
#include "tests/windows/flaps0_takeoff_script.h"
#include "tests/windows/window_fixture.h"

namespace zarn {

class Flaps12TakeoffWindowTest : public WindowTest {
protected:
  void SetUp() override {
    WindowTest::SetUp();
    OpenTakeoffWindow();
  }
  Form1T &t() { return TakeoffWindow(); }

  /// Flaps 12, dry runway (list entry 0; see GoTakeoff).
  void Go(const Flaps0Takeoff &c) { GoTakeoff(t(), c, 0, *t().OptionFlaps2); }

  void Expect(const Flaps0Takeoff &c) { ExpectDistanceAndSpeeds(t(), c); }

  template <std::size_t N> void GoAndExpect(const Flaps0Takeoff (&cases)[N]) {
    for (const auto &c : cases) {
      SCOPED_TRACE(c.name);
      Go(c);
      Expect(c);
    }
  }
};

TEST_F(Flaps12TakeoffWindowTest, FiguresFollowTheChartsStatedRows) {
  const Flaps0Takeoff cases[] = {
      // Band 0, 30000 lb (row 7): 4574 ft, V1 121, VR 128 kt.
      {"sea level, 30000 lb", "0", "10000", "0", "0", "30000", "Weight Not Limited!",
       "Max TOW Allowed ........ 30000 (lb)\r\n", "Takeoff Distance .......  4574 (ft)\r\n", 121,
       128, 0},
      // Band 0, 25000 lb (row 12): 3908 ft, V1 115, VR 118 kt.
      {"sea level, 25000 lb", "0", "10000", "0", "0", "25000", "Weight Not Limited!",
       "Max TOW Allowed ........ 25000 (lb)\r\n", "Takeoff Distance .......  3908 (ft)\r\n", 115,
       118, 0},
      // 10 kt headwind: 4574 ft + 10 x (-17.0431 ft/kt, the headwind rate's
      // 4000-8500 ft piece at 4574 ft) = 4403.57 ft.
      {"sea level, 30000 lb, 10 kt headwind", "0", "10000", "0", "10", "30000",
       "Weight Not Limited!", "Max TOW Allowed ........ 30000 (lb)\r\n",
       "Takeoff Distance .......  4404 (ft)\r\n", 121, 128, 0},
      // 1 % uphill: 4574 ft + the first-percent uphill rate at 4574 ft
      // (246.217 ft) = 4820.22 ft; V1 121 + 1.74926 + 0.00212451 x 121 =
      // 123.01 kt.
      {"sea level, 30000 lb, 1 % uphill", "0", "10000", "1", "0", "30000", "Weight Not Limited!",
       "Max TOW Allowed ........ 30000 (lb)\r\n", "Takeoff Distance .......  4820 (ft)\r\n", 123,
       128, 0},
      // 4400 ft of runway: 4574 ft does not fit. Band 0 gives 4346 ft at
      // 29000 lb, so the runway admits 29000 + 1000 x 54/228 = 29236.8 lb,
      // and the distance shown is the runway length. At that weight, 0.237
      // of the way from row 8 up to row 7: V1 118.71 (118 to 121), VR 126.47
      // (126 to 128).
      {"field length limited", "0", "4400", "0", "0", "30000", "Field Length Limited!", nullptr,
       "Takeoff Distance .......  4400 (ft)\r\n", 119, 126, 0},
  };
  GoAndExpect(cases);
}

#ifdef ZARN_FLAPS12_SHIPPED
// Only the shipped charts hold every band; at 15 degC each states its rows
// there. 21000 lb (row 16), still air, level runway.
TEST_F(Flaps12TakeoffWindowTest, ShippedFiguresFollowTheChartsStatedRowsAtAltitude) {
  const Flaps0Takeoff cases[] = {
      // Band 6000 (the lower chart's, read by both): 4253 ft, V1 108, VR 108 kt.
      {"6000 ft, 21000 lb", "6000", "10000", "0", "0", "21000", "Weight Not Limited!",
       "Max TOW Allowed ........ 21000 (lb)\r\n", "Takeoff Distance .......  4253 (ft)\r\n", 108,
       108, 0},
      // Band 14000: 5664 ft, V1 100, VR 105 kt.
      {"14000 ft, 21000 lb", "14000", "12000", "0", "0", "21000", "Weight Not Limited!",
       "Max TOW Allowed ........ 21000 (lb)\r\n", "Takeoff Distance .......  5664 (ft)\r\n", 100,
       105, 0},
      // 13500 ft: halfway between bands 13000 and 14000, (5199 + 5664) / 2 =
      // 5431.5 ft; V1 (99 + 100) / 2 = 99.5 and VR 105 kt.
      {"13500 ft, 21000 lb", "13500", "12000", "0", "0", "21000", "Weight Not Limited!",
       "Max TOW Allowed ........ 21000 (lb)\r\n", "Takeoff Distance .......  5432 (ft)\r\n", 100,
       105, 0},
  };
  GoAndExpect(cases);
}
#endif

TEST_F(Flaps12TakeoffWindowTest, RunwayLimitedWeightLiesBetweenTheRows) {
  Go({"field length limited", "0", "4400", "0", "0", "30000", "", nullptr, "", 0, 0, 0});
  EXPECT_NEAR(State().TOWLimitLb[1], 29000 + 1000.0 * 54 / 228, 1.0);
  EXPECT_EQ(State().TOWLimitLb[2], 35650); // climb
  EXPECT_EQ(State().TOWLimitLb[3], 35650); // brake energy
  EXPECT_EQ(State().GrossWeightLb, State().TOWLimitLb[1]);
}

} // namespace zarn
