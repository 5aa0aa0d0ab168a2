// Whole dry flaps-0 takeoffs through the takeoff window: inputs typed into the
// boxes, Go pressed, the result texts read back. Every case sits where the
// charts' own telling values fix the figures: a temperature and weight on a
// chart row, a whole-thousand pressure altitude (standard altimeter, so the
// field elevation is the pressure altitude), all stopping aids operative.
#include <string>

#include "flaps0_takeoff_script.h"
#include "window_fixture.h"

namespace zarn {

class DryTakeoffWindowTest : public WindowTest {
protected:
  void SetUp() override {
    WindowTest::SetUp();
    OpenTakeoffWindow();
  }
  Form1T &t() { return TakeoffWindow(); }

  /// Flaps 0, dry, level runway (see GoFlaps0).
  void Go(const Flaps0Takeoff &c) { GoFlaps0(t(), c, 0); }
};

TEST_F(DryTakeoffWindowTest, FiguresFollowTheChartsTellingValues) {
  const Flaps0Takeoff cases[] = {
      // Band 0 at 15 degC, row 7 (30000 lb): field length 5168 ft, V1 130,
      // VR 136, V2 153 kt; no wind, level: no correction.
      {"sea level, 30000 lb", "0", "10000", "0", "0", "30000", "Weight Not Limited!",
       "Max TOW Allowed ........ 30000 (lb)\r\n", "Takeoff Distance .......  5168 (ft)\r\n", 130,
       136, 153},
      // Band 0 at 15 degC, row 12 (25000 lb): 3892 ft, V1 115, VR 124,
      // V2 142 kt (V1 stays above Vmcg + 5).
      {"sea level, 25000 lb", "0", "10000", "0", "0", "25000", "Weight Not Limited!",
       "Max TOW Allowed ........ 25000 (lb)\r\n", "Takeoff Distance .......  3892 (ft)\r\n", 115,
       124, 142},
      // 6000 ft, 15 degC, 30000 lb: the entries give 7330 ft (the band 6000
      // value both field-length charts hold), V1 134, VR 138, V2 154 kt.
      {"6000 ft, 30000 lb", "6000", "12000", "0", "0", "30000", "Weight Not Limited!",
       "Max TOW Allowed ........ 30000 (lb)\r\n", "Takeoff Distance .......  7330 (ft)\r\n", 134,
       138, 154},
      // Sea level, 30000 lb, 10 kt headwind: 5168 ft + 10 x Rh(5168), with
      // the headwind rate's 4000-8500 ft piece Rh(5168) = -19.3017 ft/kt:
      // 4974.98 ft, shown 4975. The speeds do not depend on wind.
      {"sea level, 30000 lb, 10 kt headwind", "0", "10000", "0", "10", "30000",
       "Weight Not Limited!", "Max TOW Allowed ........ 30000 (lb)\r\n",
       "Takeoff Distance .......  4975 (ft)\r\n", 130, 136, 153},
      // Sea level, 5000 ft of runway, 30000 lb proposed: 5168 ft does not fit.
      // Band 0 at 15 degC gives 4853 ft at 29000 lb and 5168 ft at 30000 lb,
      // so the runway admits 29000 + 1000 x 147/315 = 29466.7 lb; the
      // distance shown is the runway length. At that weight (0.533 of the
      // way from row 7 down to row 8, each speed 3 kt lower on row 8):
      // V1 128.4, VR 134.4, V2 151.4 kt.
      {"field length limited", "0", "5000", "0", "0", "30000", "Field Length Limited!", nullptr,
       "Takeoff Distance .......  5000 (ft)\r\n", 128, 134, 151},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    Go(c);
    ExpectFigures(t(), c);
  }
}

TEST_F(DryTakeoffWindowTest, RunwayLimitedWeightLiesBetweenTheRows) {
  // 5000 ft between 4853 ft (29000 lb) and 5168 ft (30000 lb) of band 0 at
  // 15 degC: the limit is 29466.7 lb, within the search's last step, and
  // the takeoff is computed at it.
  Go({"field length limited", "0", "5000", "0", "0", "30000", "", nullptr, "", 0, 0, 0});
  EXPECT_NEAR(State().TOWLimitLb[1], 29000 + 1000.0 * 147 / 315, 1.0);
  EXPECT_EQ(State().GrossWeightLb, State().TOWLimitLb[1]);
}

} // namespace zarn
