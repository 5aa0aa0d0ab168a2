// Whole wet-runway flaps-12 takeoffs through the takeoff window with the wet
// module as shipped and the dry charts' doubles in place of the dry charts:
// inputs typed into the boxes, Go pressed, the result texts read back. 15
// degC, standard altimeter, still air, level runway, anti-ice off, all
// stopping aids operative. Every figure is a value the wet charts state; the
// wet distance exceeds the dry one in every case, so it is the distance shown.
// Above 6000 ft the takeoff still ends off the chart.
#include "tests/windows/flaps0_takeoff_script.h"
#include "tests/windows/window_fixture.h"

namespace zarn {

class WetShippedWindowTest : public WindowTest {
protected:
  void SetUp() override {
    WindowTest::SetUp();
    OpenTakeoffWindow();
  }
  Form1T &t() { return TakeoffWindow(); }
};

TEST_F(WetShippedWindowTest, WetFlaps12FiguresFollowTheWetChartsStatedValues) {
  const Flaps0Takeoff cases[] = {
      // Sea level, 35650 lb (row 0): 6982 ft, V1 130, VR 143 kt.
      {"sea level, 35650 lb", "0", "10000", "0", "0", "35650", "Weight Not Limited!", nullptr,
       "Takeoff Distance .......  6982 (ft)\r\n", 130, 143, 0},
      // Sea level, 31000 lb (row 6): 5395 ft (dry 4829 ft), V1 114, VR 130 kt.
      {"sea level, 31000 lb", "0", "10000", "0", "0", "31000", "Weight Not Limited!",
       "Max TOW Allowed ........ 31000 (lb)\r\n", "Takeoff Distance .......  5395 (ft)\r\n", 114,
       130, 0},
      // Sea level, 21000 lb (row 16): 4673 ft, V1 and VR 111 kt.
      {"sea level, 21000 lb", "0", "10000", "0", "0", "21000", "Weight Not Limited!",
       "Max TOW Allowed ........ 21000 (lb)\r\n", "Takeoff Distance .......  4673 (ft)\r\n", 111,
       111, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    GoTakeoff(t(), c, 1, *t().OptionFlaps2);
    ExpectDistanceAndSpeeds(t(), c);
  }
}

// Above 6000 ft the high distance table still holds only the off-chart marks:
// no figures, never the dry ones.
TEST_F(WetShippedWindowTest, WetFlaps12TakeoffsAbove6000FtGiveNoFigures) {
  const Flaps0Takeoff high = {
      "8000 ft, 31000 lb", "8000", "10000", "0", "0", "31000", nullptr, nullptr, nullptr, 0, 0, 0};
  GoTakeoff(t(), high, 1, *t().OptionFlaps2);
  EXPECT_EQ(t().LabelWarning->Caption(), "Off the Takeoff Chart!");
  EXPECT_NE(t().TextOutputA->Text().find("No Data!"), std::string::npos) << t().TextOutputA->Text();
}

} // namespace zarn
