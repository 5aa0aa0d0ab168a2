// Whole wet-runway flaps-20 takeoffs through the takeoff window on the module
// as shipped: inputs typed into the boxes, Go pressed, the result texts read
// back. 15 degC, standard altimeter, still air, level runway, anti-ice off, all
// stopping aids operative. Every figure is a value the wet charts state (at
// sea level and at 8000, 12000 and 14000 ft, where they state rows at 15 degC);
// the wet distance exceeds the dry one in every case, so it is the distance
// shown, and V1 lies above Vmcg + 5 kt.
#include "tests/windows/flaps0_takeoff_script.h"
#include "tests/windows/window_fixture.h"

namespace zarn {

class WetFlaps20TakeoffWindowTest : public WindowTest {
protected:
  void SetUp() override {
    WindowTest::SetUp();
    OpenTakeoffWindow();
  }
  Form1T &t() { return TakeoffWindow(); }
};

TEST_F(WetFlaps20TakeoffWindowTest, FiguresFollowTheWetChartsStatedValues) {
  const Flaps0Takeoff cases[] = {
      // Sea level, 35650 lb (row 0): 6658 ft, V1 126, VR 139 kt;
      // the climb limit's sea-level row allows more than the heaviest row.
      {"sea level, 35650 lb", "0", "10000", "0", "0", "35650", "Weight Not Limited!",
       "Max TOW Allowed ........ 35650 (lb)\r\n", "Takeoff Distance .......  6658 (ft)\r\n", 126,
       139, 0},
      // Band 0, 31000 lb (row 6): 5413 ft (dry 4730), V1 114, VR 129 kt, as
      // the wet charts' doubles give them.
      {"sea level, 31000 lb", "0", "10000", "0", "0", "31000", "Weight Not Limited!",
       "Max TOW Allowed ........ 31000 (lb)\r\n", "Takeoff Distance .......  5413 (ft)\r\n", 114,
       129, 0},
      // Sea level, 21000 lb (row 16): 4720 ft (dry 3688 ft), V1 and VR 112 kt.
      {"sea level, 21000 lb", "0", "10000", "0", "0", "21000", "Weight Not Limited!",
       "Max TOW Allowed ........ 21000 (lb)\r\n", "Takeoff Distance .......  4720 (ft)\r\n", 112,
       112, 0},
      // 8000 ft, 21000 lb (row 16 of band 8000): 5684 ft, V1 104, VR 107 kt.
      {"8000 ft, 21000 lb", "8000", "10000", "0", "0", "21000", "Weight Not Limited!",
       "Max TOW Allowed ........ 21000 (lb)\r\n", "Takeoff Distance .......  5684 (ft)\r\n", 104,
       107, 0},
      // 12000 ft, 25000 lb (row 12 of band 12000, below the climb limit there):
      // 6888 ft, V1 100, VR 113 kt.
      {"12000 ft, 25000 lb", "12000", "10000", "0", "0", "25000", "Weight Not Limited!",
       "Max TOW Allowed ........ 25000 (lb)\r\n", "Takeoff Distance .......  6888 (ft)\r\n", 100,
       113, 0},
      // 14000 ft, 23000 lb (row 14 of band 14000): 6873 ft, V1 95, VR 108 kt.
      {"14000 ft, 23000 lb", "14000", "10000", "0", "0", "23000", "Weight Not Limited!",
       "Max TOW Allowed ........ 23000 (lb)\r\n", "Takeoff Distance .......  6873 (ft)\r\n", 95,
       108, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    GoTakeoff(t(), c, 1, *t().OptionFlaps3);
    ExpectDistanceAndSpeeds(t(), c);
  }
}

} // namespace zarn
