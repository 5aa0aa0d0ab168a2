// Wet-runway flaps-12 takeoffs through the takeoff window with the wet
// module as shipped (its distance table still at the off-chart marks) and the
// dry charts' doubles in place of the dry charts: the same inputs that give
// dry figures give none on a wet runway, never the dry ones. (The wet
// flaps-20 takeoffs give figures: see the wet flaps-20 window tests.)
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

TEST_F(WetShippedWindowTest, WetFlaps12TakeoffsGiveNoFigures) {
  // Sea level, 31000 lb: dry flaps 12 4829 ft.
  const Flaps0Takeoff dry = {
      "sea level, 31000 lb", "0", "10000", "0", "0", "31000", nullptr, nullptr, nullptr, 0, 0, 0};
  const struct {
    const char *name;
    platform::OptionButton *flaps;
    const char *dry_distance_line;
  } cases[] = {
      {"flaps 12", t().OptionFlaps2.get(), "Takeoff Distance .......  4829 (ft)\r\n"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    GoTakeoff(t(), dry, 0, *c.flaps);
    EXPECT_EQ(t().LabelWarning->Caption(), "Weight Not Limited!");
    EXPECT_NE(t().TextOutputA->Text().find(c.dry_distance_line), std::string::npos);
    GoTakeoff(t(), dry, 1, *c.flaps);
    EXPECT_EQ(t().LabelWarning->Caption(), "Off the Takeoff Chart!");
    EXPECT_NE(t().TextOutputA->Text().find("No Data!"), std::string::npos)
        << t().TextOutputA->Text();
    EXPECT_EQ(t().TextOutputA->Text().find(c.dry_distance_line), std::string::npos);
  }
}

} // namespace zarn
