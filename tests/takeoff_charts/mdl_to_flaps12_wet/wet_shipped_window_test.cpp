// Whole wet-runway flaps-12 takeoffs through the takeoff window with the wet
// module as shipped and the dry charts' doubles in place of the dry charts:
// inputs typed into the boxes, Go pressed, the result texts read back. 15
// degC, standard altimeter, still air, level runway, anti-ice off, all
// stopping aids operative. Every figure is a value the wet charts state; the
// wet distance exceeds the dry one in every case, so it is the distance shown,
// at every altitude.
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
      // Above 6000 ft the high distance table: the dry doubles hold no band
      // between 6000 and 14000 ft (their distance is 0 there), and the climb
      // limit lies above these weights.
      // Band 8000, 31000 lb (row 6): 8505 ft, V1 121, VR 133 kt.
      {"8000 ft, 31000 lb", "8000", "10000", "0", "0", "31000", "Weight Not Limited!",
       "Max TOW Allowed ........ 31000 (lb)\r\n", "Takeoff Distance .......  8505 (ft)\r\n", 121,
       133, 0},
      // Band 8000, 21000 lb (row 16): 5653 ft, V1 104, VR 108 kt.
      {"8000 ft, 21000 lb", "8000", "10000", "0", "0", "21000", "Weight Not Limited!",
       "Max TOW Allowed ........ 21000 (lb)\r\n", "Takeoff Distance .......  5653 (ft)\r\n", 104,
       108, 0},
      // Band 10000, 29000 lb (row 8): 8513 ft, V1 117, VR 128 kt.
      {"10000 ft, 29000 lb", "10000", "10000", "0", "0", "29000", "Weight Not Limited!",
       "Max TOW Allowed ........ 29000 (lb)\r\n", "Takeoff Distance .......  8513 (ft)\r\n", 117,
       128, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    GoTakeoff(t(), c, 1, *t().OptionFlaps2);
    ExpectDistanceAndSpeeds(t(), c);
  }
}

} // namespace zarn
